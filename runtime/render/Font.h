#pragma once
// Fonts by name (Font/NAME.json), found through fontconfig, and their glyphs packed in
// atlas textures per pixel size.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rt {

// A font file and the face inside it (.ttc files hold several).
struct FontFile {
    std::string path;
    int index = 0;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// What a font name means: the file of its family first, then its fallbacks in order.
struct FontFace {
    std::string name;
    std::vector<FontFile> files;
    std::uint32_t id = 0;  // unique per face made, so glyph caches key on a number
};

// What Font/NAME.json says: {"family": "...", "style": "Bold", "fallbacks": ["...", ...]}
// ("style" optional, for the family only).
struct FontSpec {
    std::string family;
    std::string style;
    std::vector<std::string> fallbacks;
};

// Parses a font spec. Returns false with `error` naming the file and the field.
bool ParseFontSpec(std::string_view text, std::string_view fileName, FontSpec& spec, std::string& error);

// Resolves font names and families to files through fontconfig. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // The face a font name means; nullptr when Font/NAME is missing or malformed
    // (logged once with its path). An empty name means the default face. A family Font/NAME
    // names that is not installed is substituted by fontconfig, and logged once a family.
    const FontFace* Find(std::string_view fontName);
    // What a text with no font name uses: the system's sans-serif with a CJK fallback.
    const FontFace* Default();
    // The best file fontconfig offers for a family (and style, e.g. "Bold"); empty path
    // when it has none at all. `installed`, when given, is set to whether the file is of that
    // family rather than a substitute.
    FontFile MatchFamily(const std::string& family, const std::string& style = {}, bool* installed = nullptr);
    // Any installed font file that has the codepoint (cached); empty path when none.
    FontFile FileForCodepoint(char32_t codepoint);
    void ClearCache();

private:
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces_;
    std::map<char32_t, FontFile> byCodepoint_;
    std::unique_ptr<FontFace> default_;
    std::set<std::string> reportedFamilies_;  // missing families already logged
};

// Where a glyph sits in an atlas page and how to place it against the pen.
struct Glyph {
    Texture* texture = nullptr;  // nullptr: nothing to draw (space, missing glyph)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int offsetX = 0, offsetY = 0;  // top-left of the bitmap from (pen x, line top), pixels
    int width = 0, height = 0;     // bitmap size in pixels
    int advance = 0;               // pen advance in pixels
    int fileSlot = -1;             // which file of the face drew it, -1 a system fallback (no kerning)
};

// Metrics of a face at a pixel size: taken from its first file.
struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
};

// Opened fonts and the glyph atlas pages of one render device. A glyph is rendered
// once per (file, pixel size) into a shared page texture; the layout of text then
// only adds quads. When every page is full the pages are reset and `Generation()`
// changes, so cached text meshes know to rebuild.
class GlyphCache {
public:
    explicit GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph for a codepoint in a face at a pixel size, trying the face's files in
    // order and then any installed font that has it.
    const Glyph& Get(const FontFace& face, int pixelSize, char32_t codepoint);
    LineMetrics Metrics(const FontFace& face, int pixelSize);
    // Kerning between two glyphs drawn by the same file, in pixels.
    int Kerning(const FontFace& face, int pixelSize, int fileSlot, char32_t left, char32_t right);
    // True when the face's own files (not the system-wide search) have the codepoint.
    bool FaceHas(const FontFace& face, char32_t codepoint);

    std::uint32_t Generation() const { return generation_; }
    // Runs before the pages are reset, so the device can send what it has queued on them.
    void SetBeforeReset(std::function<void()> call) { beforeReset_ = std::move(call); }
    std::size_t Bytes() const;
    void Clear();

    static constexpr int kPageSize = 1024;

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    TTF_Font* Open(const FontFile& file, int pixelSize);
    // Open() for a face's file by slot, through a cache keyed on numbers only.
    TTF_Font* FaceFont(const FontFace& face, int slot, int pixelSize);
    bool Pack(SDL_Surface* glyph, int x0, int y0, int w, int h, Glyph& out);
    Glyph Render(TTF_Font* font, char32_t codepoint, int slot);
    void ResetPages();

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;        // (path, index, px)
    std::map<std::tuple<std::uint32_t, int, int>, TTF_Font*> faceFonts_;  // (face id, slot, px)
    // (face id, px, codepoint) -> glyph
    std::map<std::tuple<std::uint32_t, int, char32_t>, Glyph> glyphs_;
    std::vector<Page> pages_;
    std::uint32_t generation_ = 1;
    bool pagesFull_ = false;
    std::function<void()> beforeReset_;
};

}  // namespace rt
