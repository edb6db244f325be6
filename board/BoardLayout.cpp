#include "board/BoardLayout.h"

#include <algorithm>
#include <cmath>

rt::Vec2 CountGridCenter(std::int32_t screenWidth, std::int32_t screenHeight) {
    return {static_cast<float>(screenWidth / 2),
            static_cast<float>(screenHeight) * 0.5f + static_cast<float>(screenHeight / 50)};
}

LayoutResult ComputeLayout(const LayoutInput& in) {
    LayoutResult out;
    // Step 1. The centre.
    out.centre = CountGridCenter(in.screenWidth, in.screenHeight);
    if (in.columns <= 0 || in.rows <= 0 || in.gridSize <= 0) return out;

    // Step 4. Each dimension's share per cell, fractions dropped toward zero.
    auto trunc = [](float v) { return static_cast<std::int32_t>(v); };
    out.a = (trunc(in.canvasWidth) - trunc(in.canvasWidth * in.remainWidthScale)) / in.columns;
    out.b = (trunc(in.canvasHeight) - trunc(in.canvasHeight * in.remainHeightScale)) / in.rows;

    // Step 5. The smallest, never above the maximum, made even.
    std::int32_t c = std::min({out.a, out.b, in.maxGridSize});
    c -= c % 2;
    out.cellSize = c;

    // Step 6. The scale of a cell against the drawn grid.
    out.scale = static_cast<float>(c) / static_cast<float>(in.gridSize);

    // Step 7. The top-left cell; 7 = the cells on each side of the middle one.
    const float halfCols = static_cast<float>((in.columns - 1) / 2);
    const float halfRows = static_cast<float>((in.rows - 1) / 2);
    const float cf = static_cast<float>(c);
    const rt::Vec2 origin{out.centre.x - halfCols * cf, out.centre.y + halfRows * cf + in.offsetY};

    // Step 8. Row by row from the top, positions relative to the screen's centre.
    const float halfW = static_cast<float>(in.screenWidth / 2);
    const float halfH = static_cast<float>(in.screenHeight / 2);
    out.cells.reserve(static_cast<std::size_t>(in.columns * in.rows));
    for (std::int32_t i = 0; i < in.rows; ++i) {
        for (std::int32_t j = 0; j < in.columns; ++j) {
            MapData d;
            d.Index = j + in.columns * i;
            d.IndexPos = {j, i};
            d.pos = {origin.x + static_cast<float>(j) * cf - halfW,
                     origin.y - static_cast<float>(i) * cf - halfH, 0};
            d.size = {out.scale, out.scale, 1};
            out.cells.push_back(d);
        }
    }
    return out;
}

std::int32_t BoardImageSide(float s0, std::int32_t mapWidth) {
    const double s = static_cast<double>(s0);
    const double side = s * 100.0 * mapWidth + s * 100.0 * 20.5 / 37.5;
    return static_cast<std::int32_t>(std::nearbyint(side));  // the default rounding: halves to even
}
