// The puzzle goal under the board: who plays and the shortest win in both languages (Chinese
// numerals in Chinese), the move limit of the rule in force, and the three-star limits.
#include <gtest/gtest.h>

#include "game/ChessMapData.h"
#include "screens/GameUI/PuzzleGoal.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class PuzzleGoalTest : public screenstest::ScreensFixture {};

TEST_F(PuzzleGoalTest, SaysWhoPlaysAndTheShortestWinInBothLanguages) {
    struct Case {
        ChessType player;
        int moves;
        EAppLanguage language;
        const char* text;
    };
    for (const Case& c : {Case{ChessType::White, 3, EAppLanguage::English, "White to play and win in 3"},
                          Case{ChessType::Black, 3, EAppLanguage::Chinese, "黑先三步胜"},
                          Case{ChessType::White, 1, EAppLanguage::Chinese, "白先一步胜"},
                          Case{ChessType::Black, 10, EAppLanguage::Chinese, "黑先十步胜"},
                          Case{ChessType::Black, 12, EAppLanguage::Chinese, "黑先十二步胜"}}) {
        EXPECT_EQ(PuzzleTaskText(c.player, c.moves, c.language), c.text);
    }
}

TEST_F(PuzzleGoalTest, TheMoveLimitIsTheRuleInForceAndTheNameLeadsWhenThereIsOne) {
    ChessMapData level;
    level.PlayerType = ChessType::Black;
    level.Step = 3;
    level.RenjuStep = 4;
    level.Time = 65;
    EXPECT_EQ(PuzzleGoalText(level, false, "3-Move Chain · Centre", EAppLanguage::English),
              "3-Move Chain · Centre: Black to play and win in 3\n3 stars: moves ≤ 3, time ≤ 65 s");
    EXPECT_EQ(PuzzleGoalText(level, true, "", EAppLanguage::English),
              "Black to play and win in 4\n3 stars: moves ≤ 4, time ≤ 65 s");
    EXPECT_EQ(PuzzleGoalText(level, true, "连冲·中央", EAppLanguage::Chinese),
              "连冲·中央：黑先四步胜\n三星：4步内、65秒内取胜");
    level.RenjuStep = -1;  // a record without its own limit for the rule: as without it
    EXPECT_EQ(PuzzleGoalText(level, true, "", EAppLanguage::English),
              "Black to play and win in 3\n3 stars: moves ≤ 3, time ≤ 65 s");
}

}  // namespace
