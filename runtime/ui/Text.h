#pragma once
// A text in a rectangle, one glyph quad per visible character.
#include <string>
#include <vector>

#include "runtime/render/TextLayout.h"
#include "runtime/ui/Graphic.h"

namespace rt {

class RenderDevice;

// Draws UTF-8 text in a named font (Font/NAME; no name: the system's sans-serif with a
// CJK fallback). A named font that is missing draws nothing (logged once with its path). Glyph k of the mesh
// is vertices 4k..4k+3, in reading order, spaces excluded, so effects can fade single glyphs.
class Text : public Graphic {
    RT_COMPONENT(Text)
public:
    enum class WrapMode { Wrap = 0, Overflow = 1 };

    std::string text;
    std::string font;
    int fontSize = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    WrapMode horizontalOverflow = WrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // A ceiling on the size, set by a TextSizeGroup (0: none); not saved with the text.
    float sizeCap = 0;

    void SetText(std::string value) { text = std::move(value); }
    // The size the text takes alone (best fit under its own maximum, else its font size); 0
    // without a drawing device.
    float NaturalSize();
    // The size the text wants without wrapping (width) and at the current width (height),
    // in local units; 0 before any drawing device exists.
    float preferredWidth();
    float preferredHeight();
    // The measures of the last layout (glyph count, lines, the size best fit chose).
    const TextMetrics& lastMetrics() const { return metrics_; }

    void Serialize(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh, const MeshContext& context) override;

private:
    TextSettings Settings(const MeshContext& context);
    // The layout of the last build, reused while nothing it depends on changed.
    struct CacheKey {
        std::string text, font;
        int fontSize = 0, alignment = 0, overflow = 0, bestFit = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, ppu = 0, cap = 0;
        std::uint32_t generation = 0;
        const void* device = nullptr;
        bool operator==(const CacheKey&) const = default;
    };
    // What the layout of `st` depends on, with a group's ceiling `cap`.
    CacheKey LayoutKey(const TextSettings& st, RenderDevice* device, float cap) const;
    CacheKey key_;
    Mesh cached_;
    TextMetrics metrics_;
    // The last natural-size measure, by what it depends on.
    CacheKey naturalKey_;
    float naturalSize_ = 0;
    // The last preferred-size measures, by what they depend on (layout asks every frame).
    CacheKey preferredKey_[2];
    float preferred_[2] = {0, 0};
    float Preferred(int which);
};

// Gives sibling labels one size: the texts below it (or only those at the paths of `members`,
// relative to it) are capped at the smallest size any of them takes alone, so they shrink
// together when one must. Inactive texts and empty ones do not count.
class TextSizeGroup : public Component {
    RT_COMPONENT(TextSizeGroup)
public:
    std::vector<std::string> members;
    void Serialize(Fields& fields) override;

protected:
    void LateUpdate() override;
};

}  // namespace rt
