// A search leaves nothing behind that changes a later one: levels 1-7 answer a
// position the same way fresh, after other games, and after tips at full strength.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/src/Notation.h"

namespace {

// A position with its rule.
struct Case {
    const char* moves;
    int forbid;
};

constexpr Case kCases[] = {
    {"h8i9j10", 0},        {"k6j4g12l7", 0},    {"h11f7h4f10f8h5l12k9", 0}, {"h8h9i8g8i10j9", 0},
    {"e5c8e7d6d8b5e2", 1}, {"i7h6h4i6j4j5", 1}, {"h8i9h10j8i7g9", 1},
};

// Puts the case's stones on the board of the current game.
void Place(const Case& c) {
    std::vector<gomoku::Pos> pts;
    std::string error;
    ASSERT_TRUE(gomoku::ParseMoves(c.moves, 15, pts, error)) << error;
    for (gomoku::Pos p : pts) ASSERT_EQ(Turn(gomoku::PosX(p), gomoku::PosY(p)), 1) << c.moves;
}

// The move of every level 1-7 in every case, each case set up by a new game.
std::vector<std::vector<int32_t>> MovesAfterNewGames(bool tipFirst) {
    std::vector<std::vector<int32_t>> moves;
    for (const Case& c : kCases) {
        std::vector<int32_t>& row = moves.emplace_back(8, -1);
        for (int level = 7; level >= 1; --level) {
            SetForbiden(c.forbid);
            ReStart();
            Place(c);
            if (tipFirst) {
                // A full-strength tip in the same position fills every table.
                ThinkMaxTime(40);
                EXPECT_GE(GetBest(0), 0);
                ThinkMaxTime(0);
            }
            SetLevel(level);
            row[static_cast<size_t>(level)] = GetBest(1);
        }
    }
    return moves;
}

TEST(CleanSlate, LevelsAnswerTheSameWhateverWasSearchedBefore) {
    // Step 1. Each position and level in a freshly initialised engine.
    std::vector<std::vector<int32_t>> fresh;
    for (const Case& c : kCases) {
        std::vector<int32_t>& row = fresh.emplace_back(8, -1);
        for (int level = 1; level <= 7; ++level) {
            SetForbiden(c.forbid);
            Init();
            Start(15);
            Place(c);
            SetLevel(level);
            row[static_cast<size_t>(level)] = GetBest(1);
            ASSERT_GE(row[static_cast<size_t>(level)], 0);
        }
    }
    // Step 2. Other work first: a game played on, solver runs and long searches.
    SetForbiden(0);
    Init();
    Start(15);
    ThinkMaxTime(60);
    for (int i = 0; i < 12; ++i) {
        int32_t v = GetBest(i % 2 == 0 ? 0 : 1);
        ASSERT_GE(v, 0);
        ASSERT_EQ(Turn((v >> 5) - 4, (v & 31) - 4), 1);
    }
    GetVctNode(-1);
    ThinkMaxTime(0);

    // Step 3. The same positions again, set up by RESTART as in a match, in
    // another order, with and without a tip searched just before.
    EXPECT_EQ(MovesAfterNewGames(false), fresh);
    EXPECT_EQ(MovesAfterNewGames(true), fresh);
}

}  // namespace
