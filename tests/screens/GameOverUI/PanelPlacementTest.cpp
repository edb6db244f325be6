// The game-over panel keeps clear of the line that ended the game, moving as little as it can.
#include <gtest/gtest.h>

#include "screens/GameOverUI/PanelPlacement.h"

namespace {

// A line of five cells of 66 units, centred at (x, y): across the board or down it.
rt::Rect Row(float x, float y) {
    return {x - 165, y - 33, 330, 66};
}
rt::Rect Column(float x, float y) {
    return {x - 33, y - 165, 66, 330};
}

// A phone screen of 1920 units, its centre at the panel root's centre; the banner's strip kept.
constexpr float kBottom = -960 + 180, kTop = 960;

}  // namespace

TEST(PanelPlacement, MovesOffTheLineAsLittleAsItCan) {
    const PanelSpans spans;
    struct Case {
        const char* what;
        rt::Rect line;
        PanelPlacement expected;
    };
    const Case cases[] = {
        {"a line below the panel leaves it home", Row(0, -300), {}},
        {"a line at the board's side leaves it home", Column(-400, 200), {}},
        {"a line across the panel's top: the panel alone goes under it",
         Row(0, 300),
         {300 - 33 - spans.gap - spans.panelTop, 0}},
        {"a line down the middle: still room under it",
         Column(0, 40),
         {40 - 165 - spans.gap - spans.panelTop, 0}},
        {"a long line low in the panel, just under the headings: the panel alone above it",
         Column(0, -250),
         {-250 + 165 + spans.gap - spans.buttonBottom, 0}},
        {"a long line lower in the panel: everything, headings too, goes above it",
         Column(0, -150),
         {0, -150 + 165 + spans.gap - spans.buttonBottom}},
        {"no room above or under: as low as it may go, covering the least",
         Column(0, -50),
         {kBottom - spans.buttonBottom, 0}},
    };
    for (const Case& c : cases) {
        const PanelPlacement got = PlaceClearOf(c.line, kBottom, kTop, spans);
        EXPECT_EQ(got, c.expected) << c.what;
        // Wherever it goes, it stays on the screen.
        EXPECT_GE(spans.buttonBottom + got.panel + got.root, kBottom) << c.what;
        EXPECT_LE(spans.headingTop + got.root, kTop) << c.what;
    }
}

TEST(PanelPlacement, WithNoRoomAnywhereHomeWinsWhenItCoversLess) {
    // A short screen: going as low as it may would cover more of the line than staying home.
    const PanelSpans spans;
    EXPECT_EQ(PlaceClearOf(Column(0, -100), -300, 700, spans), PanelPlacement{});
}
