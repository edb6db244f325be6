// Forbidden-point markers: shown only while Black is to move, kept in step with the engine's
// answer after every stone and take-back, and treated as occupied cells by the game flow.
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Drives a game through the fixture's logic while an engine double answers forbidden-point queries
// from a list the test sets. That list stays in force until replaced, so whether a marker shows
// depends on whose turn it is and on what already fills the cell. Tests compare three views: the
// cells on the board, the markers held by the logic, and the calls the double recorded. SetUp
// enters a two-player game with the rule on, and two tests then set up a different game of their
// own.
class ForbiddenTest : public GameFixture {
protected:
    void SetUp() override {
        logic->SetForbiddenRule(true);
        logic->EnterGame(GameModel::Double);
    }
    int Markers() { return board.CountOf(ChessType::Forbiden); }
};

TEST_F(ForbiddenTest, MarkersAppearAfterWhiteAndVanishAfterBlack) {
    engine->SetForbidden({PackEnginePoint({5, 5}), PackEnginePoint({6, 6})});
    Play(7, 7);  // Black: White to move, no marker
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(logic->ForbiddenMarkers().empty());
    EXPECT_EQ(logic->ForbiddenPoints().size(), 2u);  // reported points are kept even when not shown

    Play(8, 8);  // White: Black to move
    EXPECT_EQ(board.TypeAt(5, 5), ChessType::Forbiden);
    EXPECT_EQ(board.TypeAt(6, 6), ChessType::Forbiden);
    EXPECT_EQ(logic->ForbiddenMarkers().size(), 2u);

    Play(9, 9);
    EXPECT_EQ(Markers(), 0);
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
}

TEST_F(ForbiddenTest, MarkedCellCannotBePlayed) {
    engine->SetForbidden({PackEnginePoint({5, 5})});
    Play(7, 7);
    Play(8, 8);
    ASSERT_EQ(board.TypeAt(5, 5), ChessType::Forbiden);
    // Drops the Turn calls of the two accepted stones, so the count below covers only the refused
    // one.
    engine->ClearCalls();
    Play(5, 5);
    EXPECT_EQ(engine->Count("Turn"), 0);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    EXPECT_EQ(Stones(), 2u);
}

TEST_F(ForbiddenTest, RepeatedOccupiedAndOffBoardPointsAreSkipped) {
    rt::LogCapture log;
    // Five reports leave one marker: the second (4, 4) is a duplicate, (7, 7) holds Black's stone,
    // and the last two are off the board and only logged.
    engine->SetForbidden({PackEnginePoint({4, 4}), PackEnginePoint({4, 4}), PackEnginePoint({7, 7}),
                          PackEnginePoint({15, 0}), PackEnginePoint({-2, 3})});
    Play(7, 7);
    Play(8, 8);
    EXPECT_EQ(logic->ForbiddenMarkers().size(), 1u);
    EXPECT_EQ(board.TypeAt(4, 4), ChessType::Forbiden);
    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Black);
    EXPECT_EQ(board.TypeAt(0, 1), ChessType::Watch);  // 15 + 15 * 0 is not a cell of (15, 0)
    EXPECT_TRUE(log.Contains("禁手点超出棋盘！ Pos:15,0"));
    EXPECT_TRUE(log.Contains("禁手点超出棋盘！ Pos:-2,3"));
}

TEST_F(ForbiddenTest, RuleOffStillAsksTheEngineAtTakeBack) {
    logic->SetForbiddenRule(false);
    engine->ClearCalls();
    // SetUp entered its game with the rule on; starting again hands the changed rule to the
    // engine, as its first call.
    logic->StartGame();
    EXPECT_EQ(engine->Calls()[0], "SetForbiden 0");
    Play(7, 7);
    Play(8, 8);
    EXPECT_EQ(engine->Count("GetForbidenCount"), 0);  // rule off: not asked after a stone
    // White's stone comes back, so White is to move and no marker is due whatever the engine
    // answers.
    logic->TakeBackChess();
    EXPECT_EQ(engine->Count("GetForbidenCount"), 1);
    EXPECT_EQ(Markers(), 0);
}

TEST_F(ForbiddenTest, TakeBackToBlackToMoveShowsTheMarkersAgain) {
    engine->SetForbidden({PackEnginePoint({5, 5})});
    Play(7, 7);
    Play(8, 8);
    Play(9, 9);
    EXPECT_EQ(Markers(), 0);
    logic->TakeBackChess();  // Black's stone comes back: Black to move
    EXPECT_EQ(board.TypeAt(5, 5), ChessType::Forbiden);
    logic->TakeBackChess();  // White's: White to move
    EXPECT_EQ(Markers(), 0);
}

TEST_F(ForbiddenTest, PresetsLeavingBlackToMoveShowMarkersBeforeTheFirstStone) {
    auto level = std::make_shared<ChessMapData>();
    level->PlayerType = ChessType::Black;
    level->ChessData = {{7, 7}, {8, 8}};
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(2); };
    logic->Services().loadPosition = [&](const std::string&) { return level; };
    // Must be set before EnterGame: no stone is played afterwards, so the marker can only come
    // from entering the level. One Black and one White preset leave Black to move.
    engine->SetForbidden({PackEnginePoint({6, 6})});
    logic->EnterGame(GameModel::Level, 10001);
    EXPECT_EQ(board.TypeAt(6, 6), ChessType::Forbiden);
    EXPECT_EQ(logic->ForbiddenMarkers().size(), 1u);
}

TEST_F(ForbiddenTest, StartClearsTheMarkersAndPassesTheRuleToTheEngine) {
    engine->SetForbidden({PackEnginePoint({5, 5})});
    Play(7, 7);
    Play(8, 8);
    ASSERT_EQ(Markers(), 1);
    // Makes Calls()[0] the first call of StartGame itself. The double still lists (5, 5), so the
    // zero below is not due to an empty answer.
    engine->ClearCalls();
    logic->StartGame();
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(logic->ForbiddenMarkers().empty());
    EXPECT_EQ(engine->Calls()[0], "SetForbiden 1");
}

}  // namespace
