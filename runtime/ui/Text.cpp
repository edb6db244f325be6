/*
 * Builds the text mesh and measures preferred sizes, both through LayoutText, and caches the
 * results because layout is the costly step. Settings collects the component's fields and
 * rectangle into one structure for both paths. BuildMesh and Preferred then compare a key of the
 * layout inputs with the stored one and lay out again only when it differs. The glyph generation
 * and device are part of the key, so a mesh is not reused after its glyph pages were reset.
 */
#include "runtime/ui/Text.h"

#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/SceneRenderer.h"

namespace rt {

void Text::Serialize(Fields& f) {
    Graphic::Serialize(f);
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("alignment", alignment);
    f("horizontalOverflow", horizontalOverflow);
    f("lineSpacing", lineSpacing);
    f("resizeTextForBestFit", resizeTextForBestFit);
    f("resizeTextMinSize", resizeTextMinSize);
    f("resizeTextMaxSize", resizeTextMaxSize);
}

// The face can come back null, so both callers test it before laying out. The rectangle is passed
// as edges in local units.
TextSettings Text::Settings(const MeshContext& ctx) {
    TextSettings st;
    st.face = FontLibrary::Instance().Find(font);  // empty: the default face
    st.fontSize = static_cast<float>(fontSize);
    st.alignment = alignment;
    st.wrap = horizontalOverflow == WrapMode::Wrap;
    st.lineSpacing = lineSpacing;
    st.bestFit = resizeTextForBestFit;
    st.minSize = static_cast<float>(resizeTextMinSize);
    st.maxSize = static_cast<float>(resizeTextMaxSize);
    st.color = ToColor32(DrawColor());
    const Rect r = transform()->rect();
    st.x0 = r.x;
    st.y0 = r.y;
    st.x1 = r.x + r.width;
    st.y1 = r.y + r.height;
    st.pixelsPerUnit = ctx.pixelsPerUnit;
    return st;
}

void Text::BuildMesh(Mesh& mesh, const MeshContext& ctx) {
    if (!ctx.device || text.empty()) return;
    const TextSettings st = Settings(ctx);
    if (!st.face) return;
    // A new setting that affects layout must be added here as well as in Settings, or changing it
    // would keep showing the old mesh.
    CacheKey key{text,
                 font,
                 fontSize,
                 static_cast<int>(alignment),
                 static_cast<int>(horizontalOverflow),
                 resizeTextForBestFit ? 1 : 0,
                 resizeTextMinSize,
                 resizeTextMaxSize,
                 lineSpacing,
                 st.x0,
                 st.y0,
                 st.x1,
                 st.y1,
                 st.pixelsPerUnit,
                 ctx.device->Glyphs().Generation(),
                 ctx.device};
    if (!(key == key_)) {
        cached_.Clear();
        metrics_ = LayoutText(ctx.device->Glyphs(), text, st, cached_);
        // With the generation read before layout, a reset during it would make the fresh result
        // look stale on the next build.
        key.generation = ctx.device->Glyphs().Generation();  // layout may have reset the pages
        key_ = std::move(key);
    }
    mesh = cached_;
    // Colour is not part of the layout: fades and tints only recolour.
    for (Vertex& v : mesh.vertices) v.color = st.color;
}

// Index 0 asks for the width and 1 for the height; each has its own key and value, so alternating
// queries don't evict each other. Without a device, text or face the size is 0.
float Text::Preferred(int which) {
    RenderDevice* device = SceneRenderer::CurrentDevice();
    if (!device || text.empty()) return 0;
    MeshContext ctx{device, device->PixelsPerUnit()};
    TextSettings st = Settings(ctx);
    if (!st.face) return 0;
    // Best fit would choose a size to suit the current rectangle; the preferred size is measured
    // at fontSize instead.
    st.bestFit = false;
    if (which == 0) st.wrap = false;  // width: the longest line unwrapped; height: at this width
    // Unused inputs are zeroed so they can't force a new measurement: the width ignores the
    // rectangle entirely, and the height depends on its left and right edges but not on top and
    // bottom.
    CacheKey key{text,
                 font,
                 fontSize,
                 static_cast<int>(alignment),
                 st.wrap ? 0 : 1,
                 0,
                 0,
                 0,
                 lineSpacing,
                 which == 0 ? 0 : st.x0,
                 0,
                 which == 0 ? 0 : st.x1,
                 0,
                 st.pixelsPerUnit,
                 device->Glyphs().Generation(),
                 device};
    if (!(key == preferredKey_[which])) {
        // LayoutText needs a mesh to write to, but only its metrics are kept.
        Mesh scratch;
        const TextMetrics m = LayoutText(device->Glyphs(), text, st, scratch);
        preferred_[which] = which == 0 ? m.width : m.height;
        key.generation = device->Glyphs().Generation();
        preferredKey_[which] = std::move(key);
    }
    return preferred_[which];
}

float Text::preferredWidth() {
    return Preferred(0);
}

float Text::preferredHeight() {
    return Preferred(1);
}

}  // namespace rt
