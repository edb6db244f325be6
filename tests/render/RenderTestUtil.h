#pragma once
// Pixel helpers shared by the drawing tests.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/core/Assets.h"
#include "runtime/core/Math.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/UiComponents.h"

namespace rt {

// Every drawing test starts from the test assets and empty sprite and font caches, so no test
// sees what another one loaded.
inline void ResetDrawingLibraries() {
    RegisterUiComponents();
    Assets::SetRoots({RENDER_TEST_ASSETS});
    SpriteLibrary::Instance().ClearCache();
    FontLibrary::Instance().ClearCache();
}

inline bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels of a canvas rectangle that are close to `ink`.
inline int CountInk(RenderDevice& d, const Rect& r, Color32 ink) {
    const CanvasView& v = d.View();
    int count = 0;
    for (int y = static_cast<int>(v.ToPixelY(r.y + r.height)); y < static_cast<int>(v.ToPixelY(r.y)); ++y) {
        for (int x = static_cast<int>(v.ToPixelX(r.x)); x < static_cast<int>(v.ToPixelX(r.x + r.width));
             ++x) {
            if (Near(d.ReadPixel(x, y), ink, 40)) ++count;
        }
    }
    return count;
}

// Splits the inked columns of a rectangle into runs (glyphs) and returns, per run, a
// signature of its ink: count of ink pixels per row, so different shapes differ.
inline std::vector<std::vector<int>> GlyphInkColumns(RenderDevice& d, const Rect& r, Color32 ink,
                                                     int expected) {
    const CanvasView& v = d.View();
    const int x0 = static_cast<int>(v.ToPixelX(r.x)), x1 = static_cast<int>(v.ToPixelX(r.x + r.width));
    const int y0 = static_cast<int>(v.ToPixelY(r.y + r.height)), y1 = static_cast<int>(v.ToPixelY(r.y));
    std::vector<bool> inked(static_cast<size_t>(x1 - x0), false);
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1 && !inked[static_cast<size_t>(x - x0)]; ++y) {
            if (Near(d.ReadPixel(x, y), ink, 40)) inked[static_cast<size_t>(x - x0)] = true;
        }
    }
    // Runs of inked columns, merging gaps narrower than a few pixels (strokes of one glyph).
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < x1 - x0; ++x) {
        if (!inked[static_cast<size_t>(x)]) continue;
        if (!runs.empty() && x - runs.back().second <= 4) {
            runs.back().second = x;
        } else {
            runs.push_back({x, x});
        }
    }
    std::vector<std::vector<int>> out;
    if (static_cast<int>(runs.size()) != expected) return out;
    for (auto [a, b] : runs) {
        std::vector<int> rows;
        for (int y = y0; y < y1; ++y) {
            int n = 0;
            for (int x = x0 + a; x <= x0 + b; ++x) n += Near(d.ReadPixel(x, y), ink, 40) ? 1 : 0;
            rows.push_back(n);
        }
        out.push_back(rows);
    }
    return out;
}

}  // namespace rt
