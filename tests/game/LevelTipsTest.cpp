// Puzzle levels in the game flow: the numbered tips from the solution of the rule in force, the
// scripted replies by marker order, and the computer opening when the person plays White.
#include "GameTestSupport.h"
#include "framework/Messages.h"
#include "game/StoneCheck.h"
#include "tests/game/GameLogicTestAccess.h"

namespace {

using gametest::GameFixture;

class LevelTipsTest : public GameFixture {
protected:
    // A level whose solution has 7 entries: the person's moves 0, 2, 4, 6 and replies 1, 3, 5.
    void StartLevel(ChessType player = ChessType::Black, std::vector<BoardPoint> presets = {}) {
        level->PlayerType = player;
        level->ChessData = std::move(presets);
        level->nForbindenClear = {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 2}, {7, 1}};
        level->forbindenClear = {{9, 9}, {10, 10}, {11, 9}};
        logic->SetGameType(GameType::Gomoku);
        logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(2); };
        logic->Services().loadPosition = [this](const std::string&) { return level; };
        logic->EnterGame(GameModel::Level, 10001);
    }
    // The level tips as the in-game screen offers them, shown as the board input's markers.
    std::vector<BoardPoint> ShowTips() {
        std::vector<BoardPoint> tips;
        logic->TipChessInLevel([&tips](IChessCell& cell) { tips.push_back(cell.Point()); });
        input.markers.clear();
        for (BoardPoint p : tips) input.markers.push_back({p});
        return tips;
    }
    // The person's stone, then frames until the computer's answer lands.
    void PlayAndAnswer(int x, int y) {
        std::size_t before = Stones();
        Play(x, y);
        ASSERT_TRUE(RunUntil([&] { return Stones() == before + 2; }, 4.0))
            << "no answer to " << x << "," << y;
    }
    std::shared_ptr<ChessMapData> level = std::make_shared<ChessMapData>();
};

TEST_F(LevelTipsTest, TipsNumberThePersonsMovesOfTheSolutionForTheRuleInForce) {
    StartLevel();
    EXPECT_EQ(ShowTips(), (std::vector<BoardPoint>{{1, 1}, {3, 1}, {5, 1}, {7, 1}}));
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
    logic->SetRuleSet(RuleSet::Renju);
    logic->RestartGame();
    EXPECT_EQ(ShowTips(), (std::vector<BoardPoint>{{9, 9}, {11, 9}}));
    // Without a position there is nothing to show, and the board does not stay in Wait.
    GameLogicTestAccess::Position(*logic) = nullptr;
    logic->SetGameState(GameStage::Start);
    EXPECT_TRUE(ShowTips().empty());
    EXPECT_NE(logic->GetGameState(), GameStage::Wait);
}

TEST_F(LevelTipsTest, RepliesFollowTheMarkersInOrderAndTheSearchTakesOverOtherwise) {
    struct Case {
        const char* what;
        std::vector<BoardPoint> moves;    // the person's stones, each answered
        std::vector<BoardPoint> answers;  // where each answer lands
    };
    const BoardPoint searched{12, 12};  // the engine's own choice
    const std::vector<Case> cases = {
        {"markers 1 then 2", {{1, 1}, {3, 1}}, {{2, 2}, {4, 2}}},
        {"marker 1 then 3", {{1, 1}, {5, 1}}, {{2, 2}, searched}},
        {"marker 2 first", {{3, 1}}, {{4, 2}}},
        {"every marker, then the solution has no more replies",
         {{1, 1}, {3, 1}, {5, 1}, {7, 1}},
         {{2, 2}, {4, 2}, {6, 2}, searched}},
    };
    for (const Case& c : cases) {
        StartLevel();
        ShowTips();
        engine->QueueBest(searched);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            PlayAndAnswer(c.moves[i].x, c.moves[i].y);
            BoardPoint at = c.answers[i];
            EXPECT_EQ(board.TypeAt(at.x, at.y), ChessType::White) << c.what << ": answer " << i;
        }
    }
}

TEST_F(LevelTipsTest, AStoneOffTheMarkersClearsThemForThisAndLaterGames) {
    StartLevel();
    ShowTips();
    engine->QueueBest({12, 12});
    PlayAndAnswer(0, 14);  // off the markers
    EXPECT_EQ(logic->ScriptedReplyStep(), 0);
    EXPECT_GE(input.clearTipsCount, 1);
    // A later stone on a marker's old cell starts no scripted reply.
    engine->QueueBest({13, 13});
    PlayAndAnswer(1, 1);
    EXPECT_EQ(board.TypeAt(13, 13), ChessType::White);
    EXPECT_EQ(board.TypeAt(2, 2), ChessType::Watch);
}

// A scripted reply the computer cannot play (a stone is there, or the point is forbidden to its
// colour) would leave the game waiting for good: the engine's own move comes instead.
TEST_F(LevelTipsTest, AScriptedReplyThatCannotBePlayedFallsBackToTheEngine) {
    struct Case {
        const char* what;
        ChessType player;
        std::vector<BoardPoint> presets;
        bool renju;
        std::vector<BoardPoint> before;  // stones played (and answered) before the tips are shown
        BoardPoint marked;               // the marker whose scripted reply cannot be played
    };
    const Case cases[] = {
        {"the reply is a preset stone", ChessType::Black, {{2, 2}, {14, 14}}, false, {}, {1, 1}},
        {"the person took the reply's point before asking for the tips",
         ChessType::Black,
         {},
         false,
         {{2, 2}},
         {1, 1}},
        {"the reply is forbidden to the computer as Black", ChessType::White, {{0, 0}}, true, {}, {9, 9}},
    };
    for (const Case& c : cases) {
        logic->SetForbiddenRule(c.renju);
        engine->SetForbidden(c.renju ? std::vector<std::int32_t>{PackEnginePoint({10, 10})}
                                     : std::vector<std::int32_t>{});
        StartLevel(c.player, c.presets);
        const ChessType computer = c.player == ChessType::Black ? ChessType::White : ChessType::Black;
        for (BoardPoint p : c.before) {
            engine->QueueBest({13, 13});
            PlayAndAnswer(p.x, p.y);
        }
        ShowTips();
        engine->QueueBest({12, 12});
        PlayAndAnswer(c.marked.x, c.marked.y);
        EXPECT_EQ(board.TypeAt(12, 12), computer) << c.what;
        EXPECT_EQ(logic->GetCurChessTurn(), c.player) << c.what;
        EXPECT_NE(logic->GetGameState(), GameStage::Wait) << c.what;
    }
    logic->SetForbiddenRule(false);
}

// A preset position whose game is already won is refused like a missing one; one that fills the
// board without a five is a draw at once.
TEST_F(LevelTipsTest, APresetFiveIsRefusedAndAFullPresetBoardIsADraw) {
    StartLevel(ChessType::Black,
               {{0, 7}, {0, 0}, {1, 7}, {1, 0}, {2, 7}, {2, 0}, {3, 7}, {3, 0}, {4, 7}, {5, 5}});
    EXPECT_EQ(Stones(), 0u);
    EXPECT_TRUE(recorder.Of(MessageID::GAME_GAMEOVER).empty());

    // Black where (x + 2y) mod 4 < 2: no line holds more than two of a colour.
    std::vector<BoardPoint> black, white;
    for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x) ((x + 2 * y) % 4 < 2 ? black : white).push_back({x, y});
    while (black.size() > white.size() + 1) {
        white.push_back(black.back());
        black.pop_back();
    }
    std::vector<BoardPoint> full;
    for (std::size_t i = 0; i < black.size(); ++i) {
        full.push_back(black[i]);
        if (i < white.size()) full.push_back(white[i]);
    }
    ASSERT_EQ(full.size(), 225u);
    ASSERT_FALSE(FirstFive(full).has_value());
    recorder.notes.clear();
    StartLevel(ChessType::White, full);
    EXPECT_EQ(Stones(), 225u);
    const auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
    ASSERT_EQ(overs.size(), 1u);
    ASSERT_FALSE(recorder.Of(MessageID::GAME_START).empty());
    const auto* over = overs[0].content.As<GameOverMessage>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->result, GameResult::Draw);
    RunFor(3);  // no opening move is searched for on a full board
    EXPECT_EQ(engine->Count("GetBest"), 0);
}

TEST_F(LevelTipsTest, WithThePersonAsWhiteTheComputerOpensAfterTwoSeconds) {
    engine->QueueBest({10, 3});
    StartLevel(ChessType::White, {{7, 7}, {8, 7}, {7, 8}, {8, 8}});
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    RunFor(1.9);
    EXPECT_EQ(Stones(), 4u);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 5; }, 2.0));
    EXPECT_EQ(board.TypeAt(10, 3), ChessType::Black);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 1);
}

}  // namespace
