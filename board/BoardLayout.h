#pragma once
// The board's layout arithmetic: cell size, scale and the position of every cell from the screen
// and canvas sizes, and the side of the board image. Pure functions, so every case is testable.

#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "runtime/core/Math.h"

// Value record of one cell, copied wherever it is used.
struct MapData {
    std::int32_t Index = 0;  // column + 15 * row
    BoardPoint IndexPos;     // (column, row)
    rt::Vec3 pos;            // local position of the cell's objects (z is 0)
    rt::Vec3 size{1, 1, 1};  // local scale of the cell's objects (s, s, 1)
};

// What the layout reads: the screen (canvas units, integers as the centre arithmetic takes them),
// the size of the board's canvas, and the scene's settings.
struct LayoutInput {
    std::int32_t columns = 15, rows = 15;
    std::int32_t screenWidth = 1080, screenHeight = 1920;
    float canvasWidth = 1080, canvasHeight = 1920;
    float remainWidthScale = 0;
    float remainHeightScale = 0.5f;
    std::int32_t gridSize = 100;
    std::int32_t maxGridSize = 100;
    float offsetY = 0;  // ChessBgOffSet.y
};

// The layout: the steps' intermediate values (for diagnostics and tests) and the cells in row order.
struct LayoutResult {
    rt::Vec2 centre;
    std::int32_t a = 0, b = 0;   // width and height shares per cell
    std::int32_t cellSize = 0;   // c: even, at most maxGridSize
    float scale = 0;             // s = c / gridSize
    std::vector<MapData> cells;  // keys 0 .. columns * rows - 1, row 0 (the top) first
};

// centre = (W / 2 in integers, H * 0.5 + H / 50 in integers).
rt::Vec2 CountGridCenter(std::int32_t screenWidth, std::int32_t screenHeight);
// The whole layout. A grid size of 0 or less cannot scale the template: no cells.
LayoutResult ComputeLayout(const LayoutInput& in);
// Side of the board image for the scale of the first cell: the nearest integer (halves to even)
// to s0 * 100 * width + s0 * 100 * 20.5 / 37.5, width being the board's column count.
std::int32_t BoardImageSide(float s0, std::int32_t mapWidth);
