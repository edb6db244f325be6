#include "runtime/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "runtime/render/RenderSupport.h"

namespace rt {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

RenderDevice::RenderDevice(SDL_Renderer* renderer) : RenderDevice(renderer, nullptr) {}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      textures_(std::make_unique<TextureCache>(renderer)),
      glyphs_(std::make_unique<GlyphCache>(renderer)) {
    // Glyph pages may be reset while text is queued on them: send the queue first.
    glyphs_->SetBeforeReset([this] { Flush(); });
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int pixelWidth, int pixelHeight) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, pixelWidth), std::max(1, pixelHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        render::Log(render::LogLevel::Error,
                    std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        render::Log(render::LogLevel::Error,
                    std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice(renderer, surface));
    device->ownsRenderer_ = true;
    device->textures_->SetSoftwareTarget(true);
    return device;
}

RenderDevice::~RenderDevice() {
    // Textures belong to the renderer: free them before it goes.
    glyphs_->SetBeforeReset(nullptr);
    glyphs_.reset();
    stretched_.clear();
    textures_.reset();
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::size_t RenderDevice::TextureBytes() const {
    return textures_->Bytes() + glyphs_->Bytes() + stretchedBytes_;
}

void RenderDevice::BeginFrame(Color clear) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        view_.pixelWidth = w;
        view_.pixelHeight = h;
    }
    stats_ = DrawStats{};
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    clearColor_ = ToColor32(clear);
    clearPending_ = true;
    // With shortcuts, the clear waits for the first drawing: an opaque fill of the whole
    // output (a screen's background) takes its place, and an opaque copy leaves out its part.
    if (!shortcuts_) ClearIfPending();
}

void RenderDevice::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void RenderDevice::Append(const Mesh& mesh, int firstIndex, int endIndex, Texture* texture, const Affine2& t,
                          float alpha) {
    if (firstIndex >= endIndex) return;
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    // Copy the vertices the range uses once, mapped to pixels, and rebase its indices.
    const int base = static_cast<int>(batchVertices_.size());
    const float ppu = view_.PixelsPerUnit();
    // Canvas to pixels is a scale by ppu, y flipped, origin at the output's centre.
    const float ox = static_cast<float>(view_.pixelWidth) * 0.5f + t.tx * ppu;
    const float oy = static_cast<float>(view_.pixelHeight) * 0.5f - t.ty * ppu;
    const float ka = t.a * ppu, kb = -t.b * ppu, kc = t.c * ppu, kd = -t.d * ppu;
    const bool fade = alpha < 0.999f;
    const int vcount = static_cast<int>(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        Vertex p = v;
        p.x = ox + ka * v.x + kc * v.y;
        p.y = oy + kb * v.x + kd * v.y;
        if (software_) {
            // SDL's software rasterizer leaves seams between triangles that share an edge at
            // a fractional position; on whole pixels they meet exactly.
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
        if (fade) p.color.a = static_cast<std::uint8_t>(static_cast<float>(v.color.a) * alpha + 0.5f);
        batchVertices_.push_back(p);
    }
    for (int i = firstIndex; i < endIndex; ++i) {
        const int idx = mesh.indices[static_cast<size_t>(i)];
        if (idx < 0 || idx >= vcount) continue;  // a modifier broke the mesh: drop the index
        batchIndices_.push_back(base + idx);
    }
    // Keep whole triangles only.
    batchIndices_.resize(batchIndices_.size() - (batchIndices_.size() % 3));
    stats_.triangles += (endIndex - firstIndex) / 3;
}

bool RenderDevice::DrawQuadsDirect(const Mesh& mesh, const Affine2& t, float alpha) {
    // Step 1. Only quads as AddQuad makes them, upright, not mirrored.
    if (t.b != 0 || t.c != 0 || t.a <= 0 || t.d <= 0) return false;
    const size_t quads = mesh.vertices.size() / 4;
    if (mesh.vertices.size() % 4 != 0 || mesh.indices.size() != quads * 6) return false;
    for (size_t q = 0; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        const int* idx = &mesh.indices[q * 6];
        if (idx[0] != b || idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b || idx[4] != b + 2 ||
            idx[5] != b + 3)
            return false;
        const Vertex* v = &mesh.vertices[q * 4];
        if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
        if (v[0].v != v[1].v || v[2].v != v[3].v || v[0].u != v[3].u || v[1].u != v[2].u) return false;
        if (!(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color)) return false;
        if (v[1].x < v[0].x || v[0].y < v[3].y) return false;
    }
    // Step 2. One fill or copy per quad, in order, after what is queued.
    Flush();
    const float ppu = view_.PixelsPerUnit();
    const float ox = static_cast<float>(view_.pixelWidth) * 0.5f + t.tx * ppu;
    const float oy = static_cast<float>(view_.pixelHeight) * 0.5f - t.ty * ppu;
    const float kx = t.a * ppu, ky = t.d * ppu;
    size_t run = 0;
    for (size_t q = 0; q < quads; ++q) {
        while (run + 1 < mesh.runs.size() && static_cast<size_t>(mesh.runs[run + 1].firstIndex) <= q * 6)
            ++run;
        Texture* texture = mesh.runs.empty() ? mesh.texture : mesh.runs[run].texture;
        const Vertex* v = &mesh.vertices[q * 4];
        const std::uint8_t a = static_cast<std::uint8_t>(static_cast<float>(v[0].color.a) * alpha + 0.5f);
        if (a == 0) continue;
        // Whole-pixel edges, each rounded on its own, so neighbouring quads (the pieces of a
        // 9-slice, say) meet without a gap or an overlap.
        const int left = static_cast<int>(std::lround(ox + v[0].x * kx));
        const int right = static_cast<int>(std::lround(ox + v[1].x * kx));
        const int top = static_cast<int>(std::lround(oy - v[0].y * ky));
        const int bottom = static_cast<int>(std::lround(oy - v[3].y * ky));
        if (right <= left || bottom <= top) continue;
        const SDL_Rect dst{left, top, right - left, bottom - top};
        if (!texture) {
            if (shortcuts_ && a == 255 && !clipped_ && dst.x <= 0 && dst.y <= 0 &&
                dst.x + dst.w >= view_.pixelWidth && dst.y + dst.h >= view_.pixelHeight) {
                // Every pixel is overwritten with one opaque colour: that is a clear in this colour,
                // which waits in turn, so an opaque copy next may leave out the part it covers.
                clearColor_ = Color32{v[0].color.r, v[0].color.g, v[0].color.b, 255};
                clearPending_ = true;
                ++stats_.batches;
                stats_.triangles += 2;
                continue;
            }
            ClearIfPending();
            SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, v[0].color.r, v[0].color.g, v[0].color.b, a);
            SDL_RenderFillRect(renderer_, &dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
            const int sx0 = static_cast<int>(std::lround(v[0].u * tw)),
                      sx1 = static_cast<int>(std::lround(v[1].u * tw));
            const int sy0 = static_cast<int>(std::lround(v[0].v * th)),
                      sy1 = static_cast<int>(std::lround(v[3].v * th));
            SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            if (src.w <= 0 || src.h <= 0) continue;
            // A stretched copy costs SDL a scratch surface and a stretch on every draw; one
            // made once and copied 1:1 gives the same pixels. Only when nothing is clipped off,
            // since SDL stretches just the visible part of a clipped copy.
            Texture* drawn = texture;
            if (shortcuts_ && (src.w != dst.w || src.h != dst.h) && Unclipped(dst)) {
                if (Texture* s = Stretched(*texture, src, dst.w, dst.h)) {
                    drawn = s;
                    src = SDL_Rect{0, 0, dst.w, dst.h};
                }
            }
            SDL_SetTextureColorMod(drawn->Native(), v[0].color.r, v[0].color.g, v[0].color.b);
            SDL_SetTextureAlphaMod(drawn->Native(), a);
            if (!(shortcuts_ && a == 255 && src.w == dst.w && src.h == dst.h &&
                  CopyOpaquePart(*drawn, src, dst))) {
                ClearIfPending();
                SDL_RenderCopy(renderer_, drawn->Native(), &src, &dst);
            }
            // Triangles take their colour from the vertices only: leave the texture unmodulated.
            SDL_SetTextureColorMod(drawn->Native(), 255, 255, 255);
            SDL_SetTextureAlphaMod(drawn->Native(), 255);
        }
        ++stats_.batches;
        stats_.triangles += 2;
    }
    return true;
}

bool RenderDevice::CopyOpaquePart(Texture& texture, const SDL_Rect& src, const SDL_Rect& dst) {
    // Too small a part is not worth the extra copies.
    constexpr int kMinPixels = 256;
    const PixelRect& o = texture.OpaqueRect();
    const int x0 = std::max(src.x, o.x), x1 = std::min(src.x + src.w, o.x + o.w);
    const int y0 = std::max(src.y, o.y), y1 = std::min(src.y + src.h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < kMinPixels) return false;
    SDL_Texture* native = texture.Native();
    if (clearPending_ && !clipped_) {
        // The opaque part is about to be overwritten: clear only around it.
        const int ox0 = std::max(0, dst.x + x0 - src.x), ox1 = std::min(view_.pixelWidth, dst.x + x1 - src.x);
        const int oy0 = std::max(0, dst.y + y0 - src.y),
                  oy1 = std::min(view_.pixelHeight, dst.y + y1 - src.y);
        if (ox1 > ox0 && oy1 > oy0) {
            clearPending_ = false;
            const int w = view_.pixelWidth, h = view_.pixelHeight;
            const SDL_Rect around[4] = {{0, 0, w, oy0},
                                        {0, oy1, w, h - oy1},
                                        {0, oy0, ox0, oy1 - oy0},
                                        {ox1, oy0, w - ox1, oy1 - oy0}};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
            for (const SDL_Rect& r : around) {
                if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    ClearIfPending();
    auto copy = [&](int px0, int py0, int px1, int py1) {
        if (px1 <= px0 || py1 <= py0) return;
        const SDL_Rect s{px0, py0, px1 - px0, py1 - py0};
        const SDL_Rect d{dst.x + px0 - src.x, dst.y + py0 - src.y, s.w, s.h};
        SDL_RenderCopy(renderer_, native, &s, &d);
    };
    // The blended frame around the opaque part: full-width bands above and below, then the
    // two sides. Each pixel is drawn once, as the single copy would draw it.
    copy(src.x, src.y, src.x + src.w, y0);
    copy(src.x, y1, src.x + src.w, src.y + src.h);
    copy(src.x, y0, x0, y1);
    copy(x1, y0, src.x + src.w, y1);
    // Blending an opaque pixel yields the pixel itself: a plain copy gives the same result.
    if (CopyRows(texture, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, dst.x + x0 - src.x, dst.y + y0 - src.y))
        return true;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(native, &mode);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
    copy(x0, y0, x1, y1);
    SDL_SetTextureBlendMode(native, mode);
    return true;
}

bool RenderDevice::CopyRows(Texture& texture, const SDL_Rect& src, int dx, int dy) {
    // Offscreen targets only, both in ARGB8888, unmodulated: then SDL's own copy is a row
    // memcpy too, but with streaming stores that push the target out of the cache just
    // before the pictures drawn over it read it back.
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Texture* native = texture.Native();
    Uint32 format = 0;
    int access = 0;
    Uint8 r = 0, g = 0, b = 0;
    if (SDL_QueryTexture(native, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureColorMod(native, &r, &g, &b) != 0 || (r & g & b) != 255) {
        return false;
    }
    // The part of the destination inside the output and the clip.
    int cx0 = 0, cy0 = 0, cx1 = view_.pixelWidth, cy1 = view_.pixelHeight;
    if (clipped_) {
        cx0 = std::max(cx0, clipX0_);
        cy0 = std::max(cy0, clipY0_);
        cx1 = std::min(cx1, clipX1_);
        cy1 = std::min(cy1, clipY1_);
    }
    const int x0 = std::max(dx, cx0), x1 = std::min(dx + src.w, cx1);
    const int y0 = std::max(dy, cy0), y1 = std::min(dy + src.h, cy1);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(native, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);  // what is queued goes beneath
    const auto* from = static_cast<const std::uint8_t*>(pixels);
    auto* to = static_cast<std::uint8_t*>(surface_->pixels);
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* s = from + static_cast<ptrdiff_t>(src.y + y - dy) * pitch +
                                static_cast<ptrdiff_t>(src.x + x0 - dx) * 4;
        std::memcpy(to + static_cast<ptrdiff_t>(y) * surface_->pitch + static_cast<ptrdiff_t>(x0) * 4, s,
                    bytes);
    }
    SDL_UnlockTexture(native);
    return true;
}

bool RenderDevice::Unclipped(const SDL_Rect& dst) const {
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > view_.pixelWidth || dst.y + dst.h > view_.pixelHeight)
        return false;
    if (!clipped_) return true;
    return dst.x >= clipX0_ && dst.y >= clipY0_ && dst.x + dst.w <= clipX1_ && dst.y + dst.h <= clipY1_;
}

Texture* RenderDevice::Stretched(Texture& texture, const SDL_Rect& src, int w, int h) {
    // Bounded: beyond this, sizes are animating and stretching each draw is cheaper.
    constexpr std::size_t kMaxBytes = 16u << 20;
    const std::array<std::uint64_t, 7> key{texture.Serial(),
                                           static_cast<std::uint64_t>(src.x),
                                           static_cast<std::uint64_t>(src.y),
                                           static_cast<std::uint64_t>(src.w),
                                           static_cast<std::uint64_t>(src.h),
                                           static_cast<std::uint64_t>(w),
                                           static_cast<std::uint64_t>(h)};
    if (auto it = stretched_.find(key); it != stretched_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (stretchedBytes_ + bytes > kMaxBytes) return nullptr;
    StretchedEntry entry;
    entry.lastUsed = frame_;
    Uint32 format = 0;
    SDL_Texture* native = nullptr;
    if (SDL_QueryTexture(texture.Native(), &format, nullptr, nullptr, nullptr) == 0) {
        native = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (native) {
        // Stretch with no blending into the new texture: SDL's own first step of a blended,
        // stretched copy. The rest of the frame is drawn after, so the switch costs nothing.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture.Native(), &mode);
        SDL_SetTextureBlendMode(texture.Native(), SDL_BLENDMODE_NONE);
        // The texture's own pixels: SDL's software triangles can leave their vertex colour on it.
        SDL_SetTextureColorMod(texture.Native(), 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.Native(), 255);
        bool ok = SDL_SetRenderTarget(renderer_, native) == 0;
        ok = ok && SDL_RenderCopy(renderer_, texture.Native(), &src, nullptr) == 0;
        PixelRect opaque;
        SDL_Texture* retired = nullptr;
        if (ok) {
            std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) ==
                0) {
                opaque = LargestOpaqueRect(pixels.data(), w, h, w * 4, 0xff000000u);
                // In the offscreen target's format, keep it as a streaming texture so its opaque
                // part can be copied by rows (see CopyRows).
                if (surface_ && format == SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Texture* streaming =
                        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
                    if (streaming && SDL_UpdateTexture(streaming, nullptr, pixels.data(), w * 4) == 0) {
                        std::swap(native, streaming);
                    }
                    retired = streaming;
                }
            }
        }
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureBlendMode(texture.Native(), mode);
        if (retired) SDL_DestroyTexture(retired);  // the one not kept, once it is not the target
        if (ok) {
            SDL_SetTextureBlendMode(native, mode);
            SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
            entry.texture = std::make_unique<Texture>(native, w, h);
            entry.texture->SetOpaqueRect(opaque);
            stretchedBytes_ += bytes;
        } else {
            SDL_DestroyTexture(native);
        }
    }
    return stretched_.emplace(key, std::move(entry)).first->second.texture.get();
}

void RenderDevice::Draw(const Mesh& mesh, const Affine2& transform, float alpha) {
    if (mesh.Empty() || mesh.vertices.empty() || alpha <= 0.0f) return;
    ++stats_.meshes;
    if (software_ && directQuads_ && DrawQuadsDirect(mesh, transform, alpha)) return;
    const int n = static_cast<int>(mesh.indices.size());
    if (mesh.runs.empty()) {
        Append(mesh, 0, n, mesh.texture, transform, alpha);
        return;
    }
    for (size_t r = 0; r < mesh.runs.size(); ++r) {
        const int begin = std::clamp(mesh.runs[r].firstIndex, 0, n);
        const int end = r + 1 < mesh.runs.size() ? std::clamp(mesh.runs[r + 1].firstIndex, begin, n) : n;
        Append(mesh, begin, end, mesh.runs[r].texture, transform, alpha);
    }
}

void RenderDevice::Flush() {
    if (!batchIndices_.empty()) {
        ClearIfPending();
        SDL_RenderGeometry(renderer_, batchTexture_ ? batchTexture_->Native() : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
        ++stats_.batches;
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

void RenderDevice::ApplyClip() {
    clipped_ = !clips_.empty();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const int x0 = static_cast<int>(std::lround(view_.ToPixelX(c.x)));
    const int x1 = static_cast<int>(std::lround(view_.ToPixelX(c.x + c.width)));
    const int y0 = static_cast<int>(std::lround(view_.ToPixelY(c.y + c.height)));
    const int y1 = static_cast<int>(std::lround(view_.ToPixelY(c.y)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipX0_ = r.x;
    clipY0_ = r.y;
    clipX1_ = r.x + r.w;
    clipY1_ = r.y + r.h;
    // SDL treats an empty clip rect as "no clip"; a 0-size clip must hide everything.
    if (r.w == 0 || r.h == 0) {
        const SDL_Rect off{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
    } else {
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void RenderDevice::PushClip(const Rect& rect) {
    Flush();
    Rect r = rect;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width);
        const float y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void RenderDevice::PopClip() {
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderDevice::EndFrame() {
    Flush();
    ClearIfPending();
    batchTexture_ = nullptr;
    textures_->EndFrame();
    // Stretched copies of sizes no longer drawn go; so do those of freed textures, whose
    // serials are never drawn again.
    ++frame_;
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (frame_ - it->second.lastUsed > 60) {
            if (it->second.texture) stretchedBytes_ -= it->second.texture->Bytes();
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

bool RenderDevice::SavePNG(const std::string& file) {
    Flush();
    ClearIfPending();
    const int w = view_.pixelWidth, h = view_.pixelHeight;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                      shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The screenshot is what a person sees: opaque, whatever alpha the target kept.
        auto* px = static_cast<std::uint8_t*>(shot->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) px[static_cast<ptrdiff_t>(y) * shot->pitch + x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    if (!ok) render::Log(render::LogLevel::Error, "cannot write screenshot " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

Color32 RenderDevice::ReadPixel(int x, int y) {
    Flush();
    ClearIfPending();
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace rt
