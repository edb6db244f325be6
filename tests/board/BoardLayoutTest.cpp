// The layout arithmetic, to the unit, on a table of screens and settings.
#include <gtest/gtest.h>

#include "board/BoardLayout.h"

namespace {

// Pins the numbers of the board layout: cell size, scale, cell positions and the side of the board
// image. Each table row is fed through ComputeLayout and its expected values are compared with the
// result. Other tests start from a default LayoutInput, which gives the same 64-unit cells as the
// 1080 x 1920 row, and vary one aspect at a time.
struct LayoutCase {
    const char* what;
    int screenW, screenH;
    float canvasW, canvasH;
    float remainHeight;
    int maxGrid;
    // a is the width share, 1080 / 15 = 72; b is the height share, 1920 * 0.5 / 15 = 64; c is the
    // smallest of a, b and maxGrid, lowered to an even number.
    int a, b, c;
    float s;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, CellSizeAndScale) {
    const LayoutCase& t = GetParam();
    LayoutInput in;
    in.screenWidth = t.screenW;
    in.screenHeight = t.screenH;
    in.canvasWidth = t.canvasW;
    in.canvasHeight = t.canvasH;
    in.remainHeightScale = t.remainHeight;
    in.maxGridSize = t.maxGrid;
    LayoutResult r = ComputeLayout(in);
    EXPECT_EQ(r.a, t.a) << t.what;
    EXPECT_EQ(r.b, t.b) << t.what;
    EXPECT_EQ(r.cellSize, t.c) << t.what;
    EXPECT_FLOAT_EQ(r.scale, t.s) << t.what;
    // Stops the row if the list is short, because the next checks index into it. Even the tiny
    // window with scale 0 must yield all 15 * 15 cells.
    ASSERT_EQ(r.cells.size(), 225u);
    EXPECT_EQ(r.cells[0].size.x, t.s);
    EXPECT_EQ(r.cells[0].size.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTable,
    ::testing::Values(
        LayoutCase{"reference phone", 1080, 1920, 1080, 1920, 0.5f, 100, 72, 64, 64, 0.64f},
        LayoutCase{"reference phone, small maximum", 1080, 1920, 1080, 1920, 0.5f, 60, 72, 64, 60, 0.60f},
        LayoutCase{"odd minimum 71 becomes 70", 1080, 2130, 1080, 2130, 0.5f, 100, 72, 71, 70, 0.70f},
        LayoutCase{"tall phone: the width decides", 1080, 2340, 1080, 2340, 0.5f, 100, 72, 78, 72, 0.72f},
        LayoutCase{"landscape window, fraction dropped", 1080, 607, 1080, 607.5f, 0.5f, 100, 72, 20, 20,
                   0.20f},
        LayoutCase{"no height kept free", 1080, 1920, 1080, 1920, 0.0f, 100, 72, 128, 72, 0.72f},
        LayoutCase{"odd maximum is made even", 1080, 1920, 1080, 1920, 0.5f, 63, 72, 64, 62, 0.62f},
        LayoutCase{"tiny window", 1080, 40, 1080, 40, 0.5f, 100, 72, 1, 0, 0.0f}));

TEST(BoardLayout, CentreUsesIntegerHalvesAndAFiftieth) {
    EXPECT_EQ(CountGridCenter(1080, 1920), (rt::Vec2{540, 998}));     // 960 + 38
    // The half width loses its fraction (1081 / 2 = 540) but the half height keeps it; 1921 / 50
    // is cut to 38.
    EXPECT_EQ(CountGridCenter(1081, 1921), (rt::Vec2{540, 998.5f}));  // 960.5 + 38
}

TEST(BoardLayout, CellsInRowOrderFromTheTopLeftAroundTheScreenCentre) {
    LayoutResult r = ComputeLayout(LayoutInput{});
    ASSERT_EQ(r.cells.size(), 225u);
    struct Expect {
        // index is x + 15 * y, and y counts downwards: row 1 lies at 38 + (7 - 1) * 64 = 422.
        int index, x, y;
        float px, py;
    };
    // Cell centres are 64 apart; the middle cell sits H / 50 = 38 units above the screen centre.
    for (Expect e : {Expect{0, 0, 0, -448, 486}, Expect{14, 14, 0, 448, 486}, Expect{15, 0, 1, -448, 422},
                     Expect{112, 7, 7, 0, 38}, Expect{224, 14, 14, 448, -410}}) {
        const MapData& d = r.cells[static_cast<std::size_t>(e.index)];
        EXPECT_EQ(d.Index, e.index);
        EXPECT_EQ(d.IndexPos, (BoardPoint{e.x, e.y}));
        EXPECT_EQ(d.pos, (rt::Vec3{e.px, e.py, 0})) << "cell " << e.index;
    }
}

TEST(BoardLayout, OffsetMovesTheCellsAndOddHeightsKeepTheirHalf) {
    LayoutInput in;
    in.offsetY = 12;
    EXPECT_EQ(ComputeLayout(in).cells[112].pos, (rt::Vec3{0, 50, 0}));
    in.offsetY = 0;
    // The middle cell's place does not depend on the cell size, so only the centre shows: 960.5 +
    // 38 - 960 = 38.5.
    in.screenHeight = 1921;
    in.canvasHeight = 1921;
    EXPECT_EQ(ComputeLayout(in).cells[112].pos, (rt::Vec3{0, 38.5f, 0}));
}

TEST(BoardLayout, ZeroGridSizeMakesNoCells) {
    LayoutInput in;
    in.gridSize = 0;
    EXPECT_TRUE(ComputeLayout(in).cells.empty());
}

// For 0.64 the sum is 960 + 34.99, so 995. 0.1875 and 0.5625 are exact as floats, which lets them
// reach the half precisely.
TEST(BoardLayout, BoardImageSide) {
    struct Side {
        float s0;
        int side;
    };
    // s0 * 1500 + s0 * 100 * 20.5 / 37.5 to the nearest integer.
    // A side of exactly a half goes to the even neighbour: 291.5 up to 292, 874.5 down to 874.
    for (Side t : {Side{0.64f, 995}, Side{0.60f, 933}, Side{0.70f, 1088}, Side{0.72f, 1119}, Side{1.0f, 1555},
                   Side{0.0f, 0}, Side{0.1875f, 292}, Side{0.5625f, 874}}) {
        EXPECT_EQ(BoardImageSide(t.s0, 15), t.side) << "s0 " << t.s0;
    }
}

}  // namespace
