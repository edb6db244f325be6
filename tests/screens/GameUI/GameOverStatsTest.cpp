// The statistics against the computer on the game-over panel: the label, the win count with this
// game counted after a win only, and the whole part of the rate in percent.
#include <gtest/gtest.h>

#include "screens/GameOverUI/GameOverUI.h"

namespace {

struct StatsCase {
    std::int32_t wins, losses, draws;
    GameResult result;
    std::uint32_t label;
    std::int32_t shownWins, percent;
};

TEST(GameOverStats, CountsTheWinBeforeTheRecordIsStored) {
    const StatsCase cases[] = {
        {0, 0, 0, GameResult::Win, 23, 1, 100},   // a first win
        {1, 0, 0, GameResult::Lose, 40, 1, 100},  // a loss is stored afterwards
        {2, 1, 0, GameResult::Win, 23, 3, 75},
        {1, 2, 0, GameResult::Win, 23, 2, 50},
        {2, 1, 0, GameResult::Lose, 40, 2, 66},  // two thirds
        {0, 0, 0, GameResult::Lose, 40, 0, 0},   // no game yet
        {0, 3, 1, GameResult::Lose, 40, 0, 0},
        {1, 0, 1, GameResult::Win, 23, 2, 66},  // draws count in the rate
    };
    for (const StatsCase& c : cases) {
        const WinStats s = GameOverUI::ComputeWinStats(c.wins, c.losses, c.draws, c.result);
        SCOPED_TRACE(::testing::Message() << c.wins << "/" << c.losses << "/" << c.draws);
        EXPECT_EQ(s.label, c.label);
        EXPECT_EQ(s.wins, c.shownWins);
        EXPECT_EQ(s.ratePercent, c.percent);
    }
}

}  // namespace
