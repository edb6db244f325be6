#pragma once
// Lays out UTF-8 text in a rectangle as one quad per glyph.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/Color.h"
#include "runtime/render/Mesh.h"

namespace rt {

class GlyphCache;
struct FontFace;

// Where text sits in its rectangle, as in the usual nine anchors.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Everything the layout of one text depends on.
struct TextSettings {
    const FontFace* face = nullptr;
    float fontSize = 30;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // wrap at the rectangle's width; otherwise lines run over
    float lineSpacing = 1.0f;
    bool bestFit = false;  // shrink (down to minSize) until the text fits the rectangle
    float minSize = 10, maxSize = 40;
    Color32 color;
    // The rectangle, relative to the graphic's pivot, canvas units, y up.
    float x0 = 0, y0 = 0, x1 = 100, y1 = 100;
    float pixelsPerUnit = 1.0f;
};

// What the layout measured, in canvas units.
struct TextMetrics {
    float width = 0, height = 0;  // the laid-out block
    int lines = 0;
    int glyphs = 0;      // quads added (visible glyphs)
    float fontSize = 0;  // the size used (best fit may shrink it)
};

// Decodes UTF-8; invalid bytes become U+FFFD so malformed text still shows.
std::u32string DecodeUtf8(std::string_view text);

// Appends the glyph quads of `text` to `out` (one quad per visible glyph, reading
// order) and returns the measures. No face: nothing is added.
TextMetrics LayoutText(GlyphCache& glyphs, std::string_view text, const TextSettings& settings, Mesh& out);

}  // namespace rt
