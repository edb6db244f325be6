// The binding to the engine library: loading by name, a missing library, the logs of the binding,
// and whole games against the real libGomoku built with the project.
#include <gtest/gtest.h>

#include "framework/Messages.h"
#include "game/GomokuInterface.h"
#include "runtime/core/Log.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

const std::string kLibrary = GOMOKU_TEST_LIBRARY;  // the built libGomoku.so

class EngineBindingTest : public GameFixture {
protected:
    // Plays `points` alternately from Black in a two-player game.
    void PlayAll(const std::vector<BoardPoint>& points) {
        for (BoardPoint p : points) Play(p.x, p.y);
    }
};

TEST_F(EngineBindingTest, MissingLibraryIsLoggedAndTwoPlayersStillPlay) {
    rt::LogCapture log;
    auto missing = std::make_shared<GomokuInterface>("/nonexistent/folder/libGomoku.so");
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_NE(missing->LoadError().find("/nonexistent/folder/libGomoku.so"), std::string::npos);
    EXPECT_TRUE(log.Contains("engine library \"Gomoku\" unavailable"));
    EXPECT_EQ(missing->PluginGetBest(1), -1);
    EXPECT_EQ(missing->PluginGetForbidenCount(), -1);
    EXPECT_EQ(missing->PluginGetForbidenPos(0), -1);
    EXPECT_EQ(missing->GetLogText(), "");

    logic->SetAI(missing);
    logic->SetRuleSet(RuleSet::Renju);
    logic->EnterGame(GameModel::Double);
    PlayAll({{3, 3}, {3, 4}, {4, 3}, {4, 4}, {5, 3}, {5, 4}, {6, 3}, {6, 4}, {7, 3}});
    auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0].content.As<GameOverMessage>()->result, GameResult::Win);
    EXPECT_EQ(board.CountOf(ChessType::Forbiden), 0);
}

TEST_F(EngineBindingTest, LibraryWithoutTheEngineFunctionsIsRefusedWhole) {
    // Any shared object that lacks the 21 functions, such as the C library itself.
    GomokuInterface wrong("libc.so.6");
    EXPECT_FALSE(wrong.IsLoaded());
    EXPECT_NE(wrong.LoadError().find("lacks"), std::string::npos);
    EXPECT_NE(wrong.LoadError().find("GetForbidenCount"), std::string::npos);
}

TEST_F(EngineBindingTest, FoundByNameNextToTheProgramAndLogsItsSettings) {
    std::shared_ptr<AIInterface> plugin = CreatePlugin(GameType::Gomoku);
    auto* binding = dynamic_cast<GomokuInterface*>(plugin.get());
    ASSERT_NE(binding, nullptr);
    ASSERT_TRUE(binding->IsLoaded()) << binding->LoadError();
    rt::LogCapture log;
    binding->PluginSetLevel(3);
    binding->PluginSetForbiden(true);
    binding->PluginSetForbiden(false);
    EXPECT_TRUE(log.Contains("设置AI等级：3"));
    EXPECT_TRUE(log.Contains("是否是禁手：True"));
    EXPECT_TRUE(log.Contains("是否是禁手：False"));
}

TEST_F(EngineBindingTest, RenjuGameShowsTheEnginesForbiddenPointsWhileBlackIsToMove) {
    auto real = std::make_shared<GomokuInterface>(kLibrary);
    ASSERT_TRUE(real->IsLoaded()) << real->LoadError();
    logic->SetAI(real);
    logic->SetRuleSet(RuleSet::Renju);
    logic->EnterGame(GameModel::Double);
    // Black threatens two open threes through (7, 7): a double three, forbidden under the rule.
    PlayAll({{5, 7}, {0, 0}, {6, 7}, {0, 2}, {7, 5}, {0, 4}, {7, 6}, {14, 14}});
    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Forbiden);
    EXPECT_FALSE(logic->ForbiddenMarkers().empty());
    Play(7, 7);  // refused: the marker occupies the cell
    EXPECT_EQ(Stones(), 8u);
    Play(10, 10);  // Black elsewhere: White to move, no marker left
    EXPECT_EQ(board.CountOf(ChessType::Forbiden), 0);
    logic->TakeBackChess();  // Black to move again: the engine reports the point again
    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Forbiden);
}

TEST_F(EngineBindingTest, TwoPlayerGameToFiveWithTheRealEngine) {
    rt::LogCapture log;
    auto real = std::make_shared<GomokuInterface>(kLibrary);
    ASSERT_TRUE(real->IsLoaded());
    logic->SetAI(real);
    logic->EnterGame(GameModel::Double);
    PlayAll({{7, 7}, {0, 0}, {8, 7}, {0, 1}, {9, 7}, {0, 2}, {10, 7}, {0, 3}, {11, 7}});
    auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0].content.As<GameOverMessage>()->result, GameResult::Win);
    EXPECT_FALSE(log.Contains("engine refused"));
    // The engine saw the same board: a finished game has no move to suggest.
    EXPECT_EQ(real->PluginGetBest(0), -1);
}

TEST_F(EngineBindingTest, ComputerAtLevelOneAnswersOnAFreeCellOfItsOwnGame) {
    rt::LogCapture log;
    auto real = std::make_shared<GomokuInterface>(kLibrary);
    ASSERT_TRUE(real->IsLoaded());
    logic->SetAI(real);
    logic->ChoosePersonBlack(true);
    logic->EnterGame(GameModel::AI, 1);
    for (int move = 0; move < 3; ++move) {
        // The person plays the first free cell of row 1 + 2 * move, away from the computer's stones.
        BoardPoint mine{};
        for (int x = 0; x < 15; ++x) {
            if (board.TypeAt(x, 1 + 4 * move) == ChessType::Watch) {
                mine = {x, 1 + 4 * move};
                break;
            }
        }
        Play(mine.x, mine.y);
        ASSERT_TRUE(RunUntil([&] { return Stones() == static_cast<std::size_t>(2 * move + 2); }, 5.0));
    }
    EXPECT_EQ(board.CountOf(ChessType::White), 3);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    EXPECT_FALSE(log.Contains("engine refused"));
}

TEST_F(EngineBindingTest, RestartWhileTheRealEngineSearchesStartsACleanGame) {
    rt::LogCapture log;
    auto real = std::make_shared<GomokuInterface>(kLibrary);
    ASSERT_TRUE(real->IsLoaded());
    logic->SetAI(real);
    logic->ChoosePersonBlack(true);
    logic->EnterGame(GameModel::AI, 8);
    real->PluginThinkMaxTime(600000);  // this search would take ten minutes if nothing cut it short
    Play(7, 7);
    while (Loom::InFlight() == 0) Frame();  // the level-8 search has been handed to a worker
    logic->RestartGame();                   // Init and Start cut it short; Init restores the time
    RunFor(3.0);
    EXPECT_EQ(Stones(), 0u);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
    // The engine holds the new, empty game: the person's first stone is accepted and answered.
    Play(7, 7);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 5.0));
    EXPECT_FALSE(log.Contains("engine refused"));
}

}  // namespace
