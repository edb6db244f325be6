#pragma once
// Draws meshes through SDL_RenderGeometry in canvas units, on a window's renderer or
// offscreen on a software renderer, and owns the textures and glyphs made for it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/render/Color.h"
#include "runtime/render/Font.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Texture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace rt {

// The mapping from canvas units to pixels: the width is fixed at `referenceWidth`
// units, the height follows the output's aspect, the origin is the centre, y up.
struct CanvasView {
    int pixelWidth = 1080, pixelHeight = 1920;
    float referenceWidth = 1080;

    float PixelsPerUnit() const { return static_cast<float>(pixelWidth) / referenceWidth; }
    float Width() const { return referenceWidth; }
    float Height() const { return static_cast<float>(pixelHeight) / PixelsPerUnit(); }
    float ToPixelX(float x) const { return static_cast<float>(pixelWidth) * 0.5f + x * PixelsPerUnit(); }
    float ToPixelY(float y) const { return static_cast<float>(pixelHeight) * 0.5f - y * PixelsPerUnit(); }
    // From window pixels (or points, with the matching size) back to canvas units.
    float ToCanvasX(float px) const { return (px - static_cast<float>(pixelWidth) * 0.5f) / PixelsPerUnit(); }
    float ToCanvasY(float py) const {
        return (static_cast<float>(pixelHeight) * 0.5f - py) / PixelsPerUnit();
    }
};

// Counters of one frame, for --stats and the benchmark.
struct DrawStats {
    int meshes = 0, batches = 0, triangles = 0;
};

// One drawing target. Meshes drawn one after another with the same texture and clip
// are sent in one SDL_RenderGeometry call. Main thread only.
class RenderDevice {
public:
    // Draws into an existing renderer (the window's); does not own it.
    explicit RenderDevice(SDL_Renderer* renderer);
    // An offscreen target of the given pixel size on SDL's software renderer.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int pixelWidth, int pixelHeight);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Starts a frame: reads the output size (drawable pixels, so HiDPI is crisp) and
    // clears to `clear`.
    void BeginFrame(Color clear);
    // Queues a mesh whose local space maps to canvas units by `toCanvas`; vertex alphas
    // are multiplied by `alpha`.
    void Draw(const Mesh& mesh, const Affine2& toCanvas, float alpha = 1.0f);
    // Clipping to a canvas rectangle (intersected with the current one).
    void PushClip(const Rect& rect);
    void PopClip();
    // Sends what is queued; shows nothing.
    void Flush();
    // Flushes, frees idle textures; a window's caller then presents.
    void EndFrame();
    void Present();

    // Writes what has been drawn to a PNG file; false (logged) on failure.
    bool SavePNG(const std::string& file);
    // RGBA of one output pixel of what has been drawn (after Flush), for tests.
    Color32 ReadPixel(int x, int y);

    // Whether the software renderer's fill-and-copy path for upright quads is used (on by
    // default; off draws every mesh as triangles, as a GPU renderer does).
    void SetDirectQuads(bool on) { directQuads_ = on; }
    // Whether that path takes shortcuts that give the very same pixels: stretched copies
    // made once and then copied 1:1, opaque parts of textures copied without blending (by
    // rows on an offscreen target), a clear skipped when the first fill covers the output
    // (on by default; off for tests that compare the two).
    void SetExactShortcuts(bool on) { shortcuts_ = on; }
    const CanvasView& View() const { return view_; }
    float PixelsPerUnit() const { return view_.PixelsPerUnit(); }
    TextureCache& Textures() { return *textures_; }
    GlyphCache& Glyphs() { return *glyphs_; }
    SDL_Renderer* Native() const { return renderer_; }
    const DrawStats& Stats() const { return stats_; }
    // Bytes held in textures (images and glyph pages).
    std::size_t TextureBytes() const;

private:
    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    void ApplyClip();
    void Append(const Mesh& mesh, int firstIndex, int endIndex, Texture* texture, const Affine2& t,
                float alpha);
    // Software renderer: draws the mesh's upright, one-colour quads as rectangle fills and
    // texture copies, which SDL's software renderer does several times faster than
    // triangles; false when the mesh is not made of such quads.
    bool DrawQuadsDirect(const Mesh& mesh, const Affine2& t, float alpha);
    // Software renderer: `src` of `texture` stretched once to w x h pixels, as SDL's linear
    // stretch would make it on each draw, so the draw is a 1:1 copy; nullptr when it cannot
    // be made (the caller stretches as before).
    Texture* Stretched(Texture& texture, const SDL_Rect& src, int w, int h);
    // Software renderer, a 1:1 copy at full alpha: copies the texture's opaque part without
    // blending and blends the rest; false when the opaque part is too small to bother.
    bool CopyOpaquePart(Texture& texture, const SDL_Rect& src, const SDL_Rect& dst);
    // Copies `src` of an opaque part of `texture` to (dx, dy) of an offscreen target by rows,
    // within the output and the clip; false when the texture or target does not allow it.
    bool CopyRows(Texture& texture, const SDL_Rect& src, int dx, int dy);
    // Issues the clear BeginFrame deferred, if it is still due.
    void ClearIfPending();
    // Whether `dst` lies wholly inside the output and the current clip (no part cut off).
    bool Unclipped(const SDL_Rect& dst) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned for offscreen targets
    bool ownsRenderer_ = false;
    bool software_ = false;
    bool directQuads_ = true;
    bool shortcuts_ = true;
    CanvasView view_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::vector<Rect> clips_;
    // The batch being built: SDL_Vertex-compatible floats and indices.
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    Texture* batchTexture_ = nullptr;
    DrawStats stats_;
    // Stretched copies by (source serial, source rect, size), freed when idle for a while.
    struct StretchedEntry {
        std::unique_ptr<Texture> texture;  // null when it could not be made
        std::uint64_t lastUsed = 0;
    };
    std::map<std::array<std::uint64_t, 7>, StretchedEntry> stretched_;
    std::size_t stretchedBytes_ = 0;
    std::uint64_t frame_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // the clip in pixels, when clipped_
    bool clipped_ = false;
    Color32 clearColor_{0, 0, 0, 255};
    bool clearPending_ = false;
};

}  // namespace rt
