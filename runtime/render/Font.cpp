/*
 * Turns font names into ordered lists of font files and rasterizes glyphs from them into shared
 * texture pages. A FontFace from the library goes to GlyphCache::Get, which picks the file that
 * has the code point, renders and trims the glyph, packs it into a page and remembers the result.
 * The two classes are tied by the face id, which keys the cached fonts and glyphs. When the pages
 * run out, all glyphs are dropped together and a generation counter moves on, so anything holding
 * glyphs or texture pointers must fetch them again.
 */
#include "runtime/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/render/RenderSupport.h"
#include "runtime/render/Texture.h"

namespace rt {

namespace {

// Upper bound on glyph texture memory: needing a fifth page makes Get empty the cache instead of
// growing it.
constexpr int kMaxPages = 4;
constexpr int kPad = 1;  // empty pixels around each glyph so filtering never bleeds

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

namespace {
// Ids start at 1 and keep rising even across ClearCache, so a reloaded face cannot match glyphs
// cached under an earlier face's id.
std::uint32_t NextFaceId() {
    static std::uint32_t lastId = 0;
    return ++lastId;
}
}  // namespace

// The face is built once and kept even when no file was found, so the families are not matched
// again until ClearCache; the result is null in that case.
const FontFace* FontLibrary::Default() {
    if (!default_) {
        default_ = std::make_unique<FontFace>();
        default_->name = "(default)";
        default_->id = NextFaceId();
        for (const char* family : {"sans-serif", "WenQuanYi Micro Hei", "Noto Sans CJK SC"}) {
            FontFile ff = MatchFamily(family);
            // Different families can resolve to the same file; keeping it once avoids asking the
            // same font twice for a missing glyph.
            if (!ff.path.empty() &&
                std::find(default_->files.begin(), default_->files.end(), ff) == default_->files.end()) {
                default_->files.push_back(ff);
            }
        }
    }
    return default_->files.empty() ? nullptr : default_.get();
}

// An empty name means the default face. The returned pointer belongs to the library and stays good
// until ClearCache.
const FontFace* FontLibrary::Find(std::string_view fontName) {
    if (fontName.empty()) return Default();
    if (auto it = faces_.find(fontName); it != faces_.end()) return it->second.get();
    std::unique_ptr<FontFace> face;
    const std::string path = "Font/" + std::string(fontName);
    const std::string file = render::FindResourceFile(path, {".json"});
    std::string text, error;
    FontSpec spec;
    if (file.empty() || !render::ReadTextFile(file, text)) {
        render::Log(render::LogLevel::Error, path + " asset == null pls check the path");
    } else if (!ParseFontSpec(text, path + ".json", spec, error)) {
        render::Log(render::LogLevel::Error, "font " + error);
    } else {
        face = std::make_unique<FontFace>();
        face->name = std::string(fontName);
        face->id = NextFaceId();
        // Order is priority: the main family with its style comes first, then the fallbacks with
        // no style. Slot 0 of the face also supplies the line metrics.
        std::vector<std::pair<std::string, std::string>> wanted{{spec.family, spec.style}};
        for (const auto& f : spec.fallbacks) wanted.emplace_back(f, std::string());
        for (const auto& [f, style] : wanted) {
            bool installed = false;
            FontFile ff = MatchFamily(f, style, &installed);
            // The insert runs only for a family that is not installed, so each such family is
            // logged once however many fonts name it. A missing main family is a warning, a
            // missing fallback only information.
            if (!installed && reportedFamilies_.insert(f).second)
                render::Log(f == spec.family ? render::LogLevel::Warning : render::LogLevel::Info,
                            path + ": font family \"" + f + "\" is not installed; " +
                                (ff.path.empty() ? std::string("no substitute either")
                                                 : "substituted by " + ff.path));
            if (!ff.path.empty() &&
                std::find(face->files.begin(), face->files.end(), ff) == face->files.end()) {
                face->files.push_back(ff);
            }
        }
        if (face->files.empty()) {
            render::Log(render::LogLevel::Error, path + ": no installed font for family " + spec.family);
            face.reset();
        }
    }
    // Taken before the move below empties the pointer. A null face is stored too, so a broken font
    // is read and logged once, not on every lookup.
    const FontFace* result = face.get();
    faces_.emplace(std::string(fontName), std::move(face));
    return result;
}

// Destroys every FontFace, so pointers from Find and Default must not be used afterwards.
void FontLibrary::ClearCache() {
    faces_.clear();
    reportedFamilies_.clear();
    default_.reset();
    byCodepoint_.clear();
}

GlyphCache::~GlyphCache() {
    Clear();
}

void GlyphCache::ResetPages() {
    // Runs while the page textures still exist, giving the owner a chance to finish with them
    // before they are destroyed below.
    if (beforeReset_) beforeReset_();
    glyphs_.clear();
    pages_.clear();
    pagesFull_ = false;
    ++generation_;
}

void GlyphCache::Clear() {
    ResetPages();
    // The fonts are closed only through this map. faceFonts_ holds the same pointers without
    // owning them, so it must be emptied along with it.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    faceFonts_.clear();
}

std::size_t GlyphCache::Bytes() const {
    std::size_t total = 0;
    for (const auto& p : pages_) total += p.texture ? p.texture->Bytes() : 0;
    return total;
}

TTF_Font* GlyphCache::Open(const FontFile& file, int pixelSize) {
    auto key = std::make_tuple(file.path, file.index, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        render::Log(render::LogLevel::Error, std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font) {
        render::Log(render::LogLevel::Error, "cannot open font " + file.path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_.emplace(std::move(key), font);  // a failure is remembered so it is logged once
    return font;
}

TTF_Font* GlyphCache::FaceFont(const FontFace& face, int slot, int pixelSize) {
    if (slot < 0 || slot >= static_cast<int>(face.files.size())) return nullptr;
    // Integer key, so a repeated lookup avoids copying the file path as Open does for its own key.
    // A null from a failed open is stored as well.
    const auto key = std::make_tuple(face.id, slot, pixelSize);
    if (auto it = faceFonts_.find(key); it != faceFonts_.end()) return it->second;
    TTF_Font* font = Open(face.files[static_cast<size_t>(slot)], pixelSize);
    faceFonts_.emplace(key, font);
    return font;
}

bool GlyphCache::FaceHas(const FontFace& face, char32_t codepoint) {
    for (const auto& f : face.files) {
        // Any size serves here, since which code points a font covers does not depend on it.
        TTF_Font* font = Open(f, 16);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) return true;
    }
    return false;
}

LineMetrics GlyphCache::Metrics(const FontFace& face, int pixelSize) {
    LineMetrics m;
    if (face.files.empty()) return m;
    if (TTF_Font* font = FaceFont(face, 0, pixelSize)) {
        m.ascent = TTF_FontAscent(font);
        // SDL_ttf gives the descent as a negative number below the baseline; it is stored
        // positive, so -5 becomes 5.
        m.descent = -TTF_FontDescent(font);
        m.lineSkip = TTF_FontLineSkip(font);
    }
    return m;
}

// Both glyphs must come from the same file slot. Slot -1, a glyph from outside the face, finds no
// font and gives 0.
int GlyphCache::Kerning(const FontFace& face, int pixelSize, int fileSlot, char32_t left, char32_t right) {
    TTF_Font* font = FaceFont(face, fileSlot, pixelSize);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

bool GlyphCache::Pack(SDL_Surface* glyph, int x0, int y0, int w, int h, Glyph& out) {
    // A glyph larger than a page fails without setting pagesFull_, because emptying the pages
    // would not help and Get would retry forever.
    if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) return false;
    // Moves the page's cursor as it tests: a full row starts a new shelf below the tallest glyph
    // so far. Only the newest page is tried.
    auto fits = [&](Page& p) {
        if (p.cursorX + w + kPad * 2 > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        return p.shelfY + h + kPad * 2 <= kPageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) {
            pagesFull_ = true;
            return false;
        }
        SDL_Texture* native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                kPageSize, kPageSize);
        if (!native) {
            render::Log(render::LogLevel::Error, std::string("cannot make a glyph page: ") + SDL_GetError());
            return false;
        }
        // A new texture's contents are undefined, so it is cleared to keep the padding
        // transparent.
        std::vector<std::uint32_t> zero(static_cast<size_t>(kPageSize) * kPageSize, 0);
        SDL_UpdateTexture(native, nullptr, zero.data(), kPageSize * 4);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        Page page;
        page.texture = std::make_unique<Texture>(native, kPageSize, kPageSize);
        pages_.push_back(std::move(page));
        if (!fits(pages_.back())) return false;
    }
    Page& p = pages_.back();
    const SDL_Rect dst{p.cursorX + kPad, p.shelfY + kPad, w, h};
    // Points at the trimmed corner inside the surface; passing the full pitch lets SDL step over
    // the margins without a copy.
    const auto* pixels =
        static_cast<const std::uint8_t*>(glyph->pixels) + static_cast<ptrdiff_t>(y0) * glyph->pitch + x0 * 4;
    SDL_UpdateTexture(p.texture->Native(), &dst, pixels, glyph->pitch);
    // A 10 by 12 glyph on an empty page lands at (1, 1), moves the cursor to 12 and makes the
    // shelf 14 high; the next one starts at x 13.
    p.cursorX += w + kPad * 2;
    p.shelfHeight = std::max(p.shelfHeight, h + kPad * 2);
    out.texture = p.texture.get();
    const float inv = 1.0f / kPageSize;
    out.u0 = static_cast<float>(dst.x) * inv;
    out.v0 = static_cast<float>(dst.y) * inv;
    out.u1 = static_cast<float>(dst.x + w) * inv;
    out.v1 = static_cast<float>(dst.y + h) * inv;
    return true;
}

Glyph GlyphCache::Render(TTF_Font* font, char32_t codepoint, int slot) {
    Glyph g;
    g.fileSlot = slot;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
    }
    // White, so that multiplying by a text colour yields that colour.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return g;
    }
    // Trim the empty margin so pages hold more glyphs.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A blank glyph such as a space leaves right at -1: it takes no page room and keeps only its
    // advance.
    if (right >= left) {
        const int w = right - left + 1, h = bottom - top + 1;
        if (Pack(surface, left, top, w, h, g)) {
            g.width = w;
            g.height = h;
            // The surface starts left of the pen only when minx is negative: minx -2 with left 0
            // gives -2, minx 3 with left 3 gives 3.
            g.offsetX = std::min(0, minx) + left;
            g.offsetY = top;
        }
    }
    SDL_FreeSurface(surface);
    return g;
}

// The reference, and the texture in it, last only until the next reset, which a later Get may
// trigger.
const Glyph& GlyphCache::Get(const FontFace& face, int pixelSize, char32_t codepoint) {
    const auto key = std::make_tuple(face.id, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    bool found = false;
    for (size_t i = 0; i < face.files.size() && !found; ++i) {
        TTF_Font* font = FaceFont(face, static_cast<int>(i), pixelSize);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) {
            g = Render(font, codepoint, static_cast<int>(i));
            found = true;
        }
    }
    // Other installed fonts are searched only for code points above the space; slot -1 marks a
    // glyph from outside the face.
    if (!found && codepoint > 0x20) {
        const FontFile any = FontLibrary::Instance().FileForCodepoint(codepoint);
        if (TTF_Font* font = any.path.empty() ? nullptr : Open(any, pixelSize)) {
            g = Render(font, codepoint, -1);
            found = true;
        }
    }
    if (!found && !face.files.empty()) {
        // Nobody has it: draw the first file's missing-glyph box so the gap is visible.
        if (TTF_Font* font = Open(face.files.front(), pixelSize)) g = Render(font, codepoint, 0);
    }
    // The glyph just made found no room, so it is dropped and made again. The second pass starts
    // with no pages, and whatever passed Pack's size check fits a fresh one, so this does not
    // repeat.
    if (pagesFull_) {
        // Every page is full: start over. Text built on old pages rebuilds on the new generation.
        ResetPages();
        return Get(face, pixelSize, codepoint);
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace rt
