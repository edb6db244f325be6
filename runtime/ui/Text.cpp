/*
 * Turns a string into glyph quads, measures it, and keeps both results until something they depend
 * on changes. Each path snapshots the fields as layout settings, builds a key from them and runs
 * LayoutText only when that key differs from the stored one. Drawing, preferred size and natural
 * size keep separate keys, so measuring leaves the drawn mesh alone. The size group compares
 * natural sizes in LateUpdate and writes sizeCap, which the next mesh build picks up.
 */
#include "runtime/ui/Text.h"

#include <algorithm>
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

// The face can come back null, so each caller tests it before laying out.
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

// Values are positional and must follow the member order of CacheKey; swapping two neighbouring
// ints would still compile. A new setting that alters the layout has to be added here too, or a
// stale mesh stays on screen.
Text::CacheKey Text::LayoutKey(const TextSettings& st, RenderDevice* device, float cap) const {
    return {text,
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
            cap,
            device->Glyphs().Generation(),
            device};
}

void Text::BuildMesh(Mesh& mesh, const MeshContext& ctx) {
    if (!ctx.device || text.empty()) return;
    const TextSettings st = Settings(ctx);
    if (!st.face) return;
    CacheKey key = LayoutKey(st, ctx.device, sizeCap);
    if (!(key == key_)) {
        cached_.Clear();
        metrics_ = LayoutText(ctx.device->Glyphs(), text, st, cached_);
        // The first pass shows which size the text really took; only a result above the cap costs
        // a second layout.
        if (sizeCap > 0 && metrics_.fontSize > sizeCap) {
            // A group's ceiling: laid out again at most that size (best fit may still go lower).
            TextSettings capped = st;
            capped.fontSize = std::min(capped.fontSize, sizeCap);
            capped.maxSize = sizeCap;
            // Keeps the range valid when the cap is below the minimum: with sizes 10 to 40, a cap
            // of 22 gives 10 to 22, and a cap of 8 gives 8 to 8.
            capped.minSize = std::min(capped.minSize, sizeCap);
            cached_.Clear();
            metrics_ = LayoutText(ctx.device->Glyphs(), text, capped, cached_);
        }
        key.generation = ctx.device->Glyphs().Generation();  // layout may have reset the pages
        key_ = std::move(key);
    }
    // A copy, since cached_ must survive for later builds with the same key.
    mesh = cached_;
    // Colour is not part of the layout: fades and tints only recolour.
    for (Vertex& v : mesh.vertices) v.color = st.color;
}

// Index 0 is the width and 1 the height, each with its own cache slot. Best fit is switched off,
// so the answer is for fontSize itself.
float Text::Preferred(int which) {
    RenderDevice* device = SceneRenderer::CurrentDevice();
    if (!device || text.empty()) return 0;
    MeshContext ctx{device, device->PixelsPerUnit()};
    TextSettings st = Settings(ctx);
    if (!st.face) return 0;
    st.bestFit = false;
    if (which == 0) st.wrap = false;  // width: the longest line unwrapped; height: at this width
    // Zeros stand for inputs that do not count for this measure, so changing them causes no new
    // layout: the best-fit fields and the rectangle's vertical extent, and for the width its
    // horizontal extent as well.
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
                 0,
                 device->Glyphs().Generation(),
                 device};
    if (!(key == preferredKey_[which])) {
        Mesh scratch;
        const TextMetrics m = LayoutText(device->Glyphs(), text, st, scratch);
        preferred_[which] = which == 0 ? m.width : m.height;
        key.generation = device->Glyphs().Generation();
        preferredKey_[which] = std::move(key);
    }
    return preferred_[which];
}

float Text::NaturalSize() {
    RenderDevice* device = SceneRenderer::CurrentDevice();
    if (!device || text.empty()) return 0;
    MeshContext ctx{device, device->PixelsPerUnit()};
    const TextSettings st = Settings(ctx);
    if (!st.face) return 0;
    if (!st.bestFit) return st.fontSize;
    // Cap 0 keeps the group's ceiling out of the measure; otherwise a capped text would report the
    // cap as its own size and the group could not grow again.
    CacheKey key = LayoutKey(st, device, 0);
    if (!(key == naturalKey_)) {
        Mesh scratch;
        naturalSize_ = LayoutText(device->Glyphs(), text, st, scratch).fontSize;
        key.generation = device->Glyphs().Generation();
        naturalKey_ = std::move(key);
    }
    return naturalSize_;
}

float Text::preferredWidth() {
    return Preferred(0);
}

float Text::preferredHeight() {
    return Preferred(1);
}

void TextSizeGroup::Serialize(Fields& f) {
    f("members", members);
}

// Natural sizes of 30, 22 and 40 give all three texts a cap of 22. Member paths that lead to no
// object, an inactive one or one without a Text are skipped.
void TextSizeGroup::LateUpdate() {
    std::vector<Text*> texts;
    if (members.empty()) {
        texts = GetComponentsInChildren<Text>();
    } else {
        for (const std::string& path : members) {
            GameObject* o = gameObject()->FindChild(path);
            if (Text* t = o != nullptr && o->activeInHierarchy() ? o->GetComponent<Text>() : nullptr)
                texts.push_back(t);
        }
    }
    // 0 means no size found yet; if it stays 0, the loop at the end lifts the ceiling from the
    // collected texts.
    float size = 0;
    for (Text* t : texts) {
        const float natural = t->NaturalSize();
        if (natural > 0 && !t->text.empty() && (size == 0 || natural < size)) size = natural;
    }
    for (Text* t : texts) t->sizeCap = size;
}

}  // namespace rt
