/*
 * Lays text out inside a rectangle and appends one textured quad per visible glyph to a mesh.
 * LayoutText decodes the UTF-8, and Shape fetches glyphs from the GlyphCache, sets pen positions
 * and breaks lines, all in whole pixels; with best fit on, it is run again at other sizes.
 * LayoutText then places the lines by the anchor and converts to canvas units, where y runs up.
 * The glyph pointers in a Shaped come from the cache and must not be kept across a reset of its
 * pages, so the quads are built straight from the last Shape.
 */
#include "runtime/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Font.h"

namespace rt {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // Stays 0 for a byte that cannot start a character, such as a stray continuation byte
        // 0x80, which `ok` below then refuses.
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const unsigned cc = s[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each following byte adds six bits: E4 BD A0 starts as 4, becomes 0x13D, then 0x4F60.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next valid start; the
            // overlong pair C0 80 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

namespace {

// Ideographs and kana may break anywhere; Latin text breaks at spaces.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end)
    int width = 0;              // pixels
};

struct Shaped {
    std::vector<const Glyph*> glyphs;  // per character
    std::vector<int> pens;             // pen x of each character within its line
    std::vector<Line> lines;
    LineMetrics metrics;
    int maxWidth = 0;
    int lineHeight = 0;
    int blockHeight = 0;
};

int PixelSize(float units, float ppu) {
    return std::clamp(static_cast<int>(std::lround(units * ppu)), 1, 512);
}

// Steps 1-2: glyphs, then lines broken at explicit newlines and, when wrapping, at the
// last break opportunity before the width runs out.
Shaped Shape(GlyphCache& cache, const std::u32string& chars, const FontFace& face, int px,
             const TextSettings& st, int widthPx) {
    Shaped sh;
    sh.metrics = cache.Metrics(face, px);
    sh.lineHeight = static_cast<int>(std::lround(sh.metrics.lineSkip * st.lineSpacing));
    sh.glyphs.resize(chars.size(), nullptr);
    sh.pens.resize(chars.size(), 0);
    const std::uint32_t generation = cache.Generation();
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != '\n') sh.glyphs[i] = &cache.Get(face, px, chars[i]);
    }
    if (generation != cache.Generation()) {  // pages were reset midway: fetch again
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] != '\n') sh.glyphs[i] = &cache.Get(face, px, chars[i]);
        }
    }
    Line line;
    int pen = 0;
    size_t lastBreak = 0;  // 0: no break opportunity in this line yet
    auto finish = [&](size_t end, int width) {
        line.end = end;
        line.width = width;
        sh.lines.push_back(line);
        sh.maxWidth = std::max(sh.maxWidth, width);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == '\n') {
            finish(i, pen);
            // The newline belongs to no line, and a text ending in one gets an empty last line:
            // "a" and a newline make two.
            line = Line{i + 1, i + 1, 0};
            pen = 0;
            lastBreak = 0;
            continue;
        }
        int kern = 0;
        if (i > line.begin && sh.glyphs[i - 1] && sh.glyphs[i - 1]->fileSlot == sh.glyphs[i]->fileSlot) {
            kern = cache.Kerning(face, px, sh.glyphs[i]->fileSlot, chars[i - 1], c);
        }
        const int advance = sh.glyphs[i]->advance;
        // A line keeps at least one character however narrow the width, so breaking always moves
        // on. A space never sets off a break; it may hang past the edge.
        if (st.wrap && i > line.begin && c != ' ' && pen + kern + advance > widthPx) {
            // With 10-pixel characters and a width of 45, "ab cd" overflows at d: lastBreak is 3,
            // the kept part is "ab" with width 20, and c moves to pen 0 of the next line. Without
            // a break opportunity the word is cut before the current character.
            size_t breakAt = lastBreak > line.begin ? lastBreak : i;
            // Width of the kept part, without trailing spaces.
            size_t keepEnd = breakAt;
            while (keepEnd > line.begin && chars[keepEnd - 1] == ' ') --keepEnd;
            int width = 0;
            if (keepEnd > line.begin) {
                width = sh.pens[keepEnd - 1] + sh.glyphs[keepEnd - 1]->advance;
            }
            finish(keepEnd, width);
            size_t next = breakAt;
            while (next < i && chars[next] == ' ') ++next;
            line = Line{next, next, 0};
            // Re-pen the carried-over characters on the new line.
            pen = 0;
            for (size_t k = next; k < i; ++k) {
                sh.pens[k] = pen;
                pen += sh.glyphs[k]->advance;
            }
            lastBreak = 0;
            kern = 0;
        }
        pen += kern;
        sh.pens[i] = pen;
        pen += advance;
        if (c == ' ') lastBreak = i + 1;
        if (BreaksAnywhere(c)) lastBreak = i + 1;
        // Also allows a break before an ideograph, so Latin letters followed by one can part there
        // without a space.
        if (i + 1 < chars.size() && BreaksAnywhere(chars[i + 1])) lastBreak = std::max(lastBreak, i + 1);
    }
    // Trailing spaces do not count towards alignment.
    size_t end = chars.size();
    int width = pen;
    while (end > line.begin && chars[end - 1] == ' ') {
        --end;
        // The pen of the first dropped space is the width up to it: "ab" and two spaces at 10
        // pixels each give 20, not 40.
        width = sh.pens[end];
    }
    finish(chars.size(), width);
    const int n = static_cast<int>(sh.lines.size());
    // Only the steps between lines use the spacing: three lines at 50 with ascent 30 and descent
    // 10 make 2 * 50 + 40 = 140.
    sh.blockHeight = (n - 1) * sh.lineHeight + sh.metrics.ascent + sh.metrics.descent;
    return sh;
}

}  // namespace

TextMetrics LayoutText(GlyphCache& cache, std::string_view text, const TextSettings& st, Mesh& out) {
    TextMetrics result;
    if (!st.face || st.face->files.empty() || st.pixelsPerUnit <= 0) return result;
    const std::u32string chars = DecodeUtf8(text);
    const float ppu = st.pixelsPerUnit;
    const int widthPx = std::max(0, static_cast<int>(std::floor((st.x1 - st.x0) * ppu)));
    const int heightPx = std::max(0, static_cast<int>(std::floor((st.y1 - st.y0) * ppu)));

    // Step 1. The size: fixed, or the largest that fits when best fit is on.
    int px = PixelSize(st.fontSize, ppu);
    Shaped sh = Shape(cache, chars, *st.face, px, st, widthPx);
    if (st.bestFit) {
        int lo = PixelSize(st.minSize, ppu), hi = PixelSize(st.maxSize, ppu);
        if (lo > hi) std::swap(lo, hi);
        auto fits = [&](const Shaped& s) { return s.maxWidth <= widthPx && s.blockHeight <= heightPx; };
        px = hi;
        sh = Shape(cache, chars, *st.face, px, st, widthPx);
        if (!fits(sh)) {
            int good = lo;
            // Halving relies on smaller sizes fitting whenever a larger one does. From 10 to 40,
            // with 22 the largest that fits, it tries 25, 17, 21, 23 and 22. If none fits, `good`
            // stays the minimum and the text overflows.
            while (lo < hi) {  // the largest size in [lo, hi) that fits
                const int mid = (lo + hi) / 2;
                if (fits(Shape(cache, chars, *st.face, mid, st, widthPx))) {
                    good = mid;
                    lo = mid + 1;
                } else {
                    hi = mid;
                }
            }
            px = good;
            // The last size tried need not be the chosen one, and trying others may have reset the
            // glyph pages, so shape again.
            sh = Shape(cache, chars, *st.face, px, st, widthPx);
        }
    }

    // Step 2. Where the block and each line start, by the anchor.
    const int anchor = static_cast<int>(st.alignment);
    // Counts the anchors row by row from the top left, three to a row: 5 gives column 2 and row 1,
    // the right edge at mid-height.
    const int column = anchor % 3, row = anchor / 3;
    int top = 0;  // pixels below the rectangle's top edge
    if (row == 1) top = (heightPx - sh.blockHeight) / 2;
    if (row == 2) top = heightPx - sh.blockHeight;

    // Step 3. One quad per visible glyph, pixel-aligned within the rectangle.
    Texture* current = nullptr;
    for (size_t li = 0; li < sh.lines.size(); ++li) {
        const Line& line = sh.lines[li];
        int left = 0;
        if (column == 1) left = (widthPx - line.width) / 2;
        if (column == 2) left = widthPx - line.width;
        const int lineTop = top + static_cast<int>(li) * sh.lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph* g = sh.glyphs[i];
            if (!g || !g->texture || g->width == 0) continue;
            if (g->texture != current) {
                if (out.texture == nullptr && out.runs.empty()) {
                    out.texture = g->texture;
                } else {
                    // A mesh of one texture needs no runs. At the second, the first run is added
                    // from index 0 and the new one from the current index count, so this must come
                    // before AddQuad: with 60 indices there, the runs start at 0 and 60.
                    if (out.runs.empty()) out.runs.push_back({0, out.texture});
                    out.runs.push_back({static_cast<int>(out.indices.size()), g->texture});
                }
                current = g->texture;
            }
            const float gx0 = st.x0 + static_cast<float>(left + sh.pens[i] + g->offsetX) / ppu;
            const float gy1 = st.y1 - static_cast<float>(lineTop + g->offsetY) / ppu;
            const float gx1 = gx0 + static_cast<float>(g->width) / ppu;
            const float gy0 = gy1 - static_cast<float>(g->height) / ppu;
            out.AddQuad(gx0, gy0, gx1, gy1, g->u0, g->v0, g->u1, g->v1, st.color);
            ++result.glyphs;
        }
    }
    result.width = static_cast<float>(sh.maxWidth) / ppu;
    result.height = static_cast<float>(sh.blockHeight) / ppu;
    result.lines = static_cast<int>(sh.lines.size());
    // The size really used after rounding: 33 units at 0.75 pixels per unit become 25 pixels,
    // reported as 33.33.
    result.fontSize = static_cast<float>(px) / ppu;
    return result;
}

}  // namespace rt
