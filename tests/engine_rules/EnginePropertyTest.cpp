// Properties every level must keep: GetBest returns a free on-board point
// that is legal for the side to move, and -1 exactly when no move exists
// (full board, or a five already on the board).
#include <gtest/gtest.h>

#include <random>

#include "tests/engine_rules/support/Engine.h"
#include "tests/engine_rules/support/RandomPositions.h"

namespace {

using gomoku_ref::Board;
using gomoku_ref::Point;
using gomoku_ref::Stone;
using namespace engine_test;

class EngineProperty : public ::testing::Test {
protected:
    void TearDown() override {
        SetForbiden(0);
        ThinkMaxTime(0);
        Init();
    }
};

TEST_F(EngineProperty, EveryLevelReturnsALegalFreePoint) {
    std::mt19937 rng(4242);
    for (int level = 1; level <= 8; ++level) {
        // Levels 5 and up think for up to a second: fewer positions, capped time.
        int positions = level >= 7 ? 6 : level >= 5 ? 12 : 30;
        ThinkMaxTime(level >= 5 ? 60 : 0);
        for (int i = 0; i < positions; ++i) {
            bool renju = i % 2 == 1;
            int size = i % 5 == 4 ? 9 : 15;
            auto pos = MakeClusterPosition(rng, size, 30);
            SetForbiden(renju ? 1 : 0);
            ASSERT_TRUE(SetUpMoves(size, pos.moves));
            SetLevel(level);
            int32_t v = GetBest(1);
            std::string where = "level " + std::to_string(level) + (renju ? " renju" : " freestyle") +
                                " size " + std::to_string(size) + " " + gomoku_ref::FormatMoves(pos.moves);
            ASSERT_NE(v, -1) << where;
            Point p = Unpack(v);
            ASSERT_TRUE(pos.board.IsEmpty(p.x, p.y)) << where << ": returned " << v;
            if (renju && SideAfter(pos.moves.size()) == Stone::Black) {
                EXPECT_FALSE(gomoku_ref::IsForbidden(pos.board, p))
                    << where << ": forbidden " << gomoku_ref::FormatPoint(p);
            }
            // Asking does not change the position: the same point is still free.
            EXPECT_EQ(Turn(p.x, p.y), 1) << where;
        }
    }
}

// A full board with no five anywhere: every row is XXOOX / OOXXO shifted.
Board FullDrawnBoard(int size) {
    Board b(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) b.Set(x, y, ((x + 2 * y) / 2) % 2 == 0 ? Stone::Black : Stone::White);
    return b;
}

TEST_F(EngineProperty, NoMoveOnAFullOrFinishedBoard) {
    for (int size : {5, 6, 7, 15}) {
        Board full = FullDrawnBoard(size);
        ASSERT_FALSE(gomoku_ref::HasWinningLine(full, Stone::Black, gomoku_ref::Rule::Freestyle)) << size;
        ASSERT_FALSE(gomoku_ref::HasWinningLine(full, Stone::White, gomoku_ref::Rule::Freestyle)) << size;
        ASSERT_TRUE(engine_test::SetUp(full, Stone::Black));
        for (int level : {1, 4, 8}) {
            SetLevel(level);
            EXPECT_EQ(GetBest(1), -1) << "full board " << size << " level " << level;
        }
        EXPECT_EQ(GetBest(0), -1) << "full board " << size;
    }
    // A five already on the board, for either colour and under either rule.
    std::mt19937 rng(99);
    ThinkMaxTime(60);
    for (int i = 0; i < 24; ++i) {
        auto pos = MakeClusterPosition(rng, 15, 20);
        Stone winner = i % 2 == 0 ? Stone::Black : Stone::White;
        Board b = pos.board;
        int y = 1 + i % 12;
        // Exactly five, its ends kept empty: a finished line under every rule.
        for (int x = 2; x < 7; ++x) b.Set(x, y, winner);
        b.Set(1, y, Stone::Empty);
        b.Set(7, y, Stone::Empty);
        SetForbiden(i % 4 < 2 ? 0 : 1);
        ASSERT_TRUE(engine_test::SetUp(b, i % 3 == 0 ? Stone::Black : Stone::White));
        SetLevel(1 + i % 8);
        EXPECT_EQ(GetBest(1), -1) << "five on row " << y + 1 << "\n" << gomoku_ref::FormatBoard(b);
        EXPECT_EQ(GetBest(0), -1) << "five on row " << y + 1;
    }
}

TEST_F(EngineProperty, OneFreePointLeftIsPlayed) {
    Board b = FullDrawnBoard(7);
    b.Set(3, 3, Stone::Empty);
    ASSERT_FALSE(gomoku_ref::HasWinningLine(b, Stone::Black, gomoku_ref::Rule::Freestyle));
    for (Stone side : {Stone::Black, Stone::White}) {
        ASSERT_TRUE(engine_test::SetUp(b, side));
        SetLevel(3);
        EXPECT_EQ(GetBest(1), Pack({3, 3}));
    }
}

}  // namespace
