// Game start, stones and turns, the line and end checks, and the engine calls they make, on the
// in-memory board with a scripted engine.
#include <gtest/gtest.h>

#include "framework/Messages.h"
#include "tests/game/GameLogicTestAccess.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Runs the game flow on a fake board and reads the outcome from the cells, the recorded
// notifications, the engine's call log, and the sounds and hints. A test usually enters a game,
// clears what the start itself recorded, plays stones, and then compares exact lists, so both
// order and count matter. The table tests reuse one logic object for all rows, which is why each
// row first sets or restarts the state it depends on. Payload unpacks a notification for checking,
// and PlayLines feeds two point lists in turn.
class GameFlowTest : public GameFixture {
protected:
    // Plays `black` and `white` alternately (Black first) in a two-player game.
    void PlayLines(const std::vector<BoardPoint>& black, const std::vector<BoardPoint>& white) {
        // The loop runs over Black's list, so White's may be equal or shorter. With five black and
        // four white points, the ninth stone is Black's fifth. White points beyond Black's count
        // would not be played.
        for (std::size_t i = 0; i < black.size(); ++i) {
            Play(black[i].x, black[i].y);
            if (i < white.size()) Play(white[i].x, white[i].y);
        }
    }
};

// The payload of a recorded notification (a default one, and a failure, when it has another type).
template <class M>
M Payload(const MessageContent& content) {
    // As gives null when the content holds another type. The check records the failure without
    // stopping, since a fatal googletest assertion cannot be used in a function that returns a
    // value, and the default M spares the caller a null dereference.
    const M* message = content.As<M>();
    EXPECT_NE(message, nullptr) << "payload of another type";
    return message != nullptr ? *message : M{};
}

TEST_F(GameFlowTest, SetAILevelMapsDifficultiesToEngineLevels) {
    struct Case {
        GameModel model;
        std::uint32_t before, level, engineLevel;
    };
    // In AI and Pvp the level is mapped: 0 and 1 both give engine level 1, 5 gives 4, and 9 or 40
    // leave the earlier level (6 and 3 here) in place. The other modes take the number unchanged,
    // so Level keeps 20003 and Double turns 4 into 0.
    const Case cases[] = {
        {GameModel::AI, 0, 0, 1},        {GameModel::AI, 0, 1, 1},     {GameModel::AI, 0, 2, 2},
        {GameModel::AI, 0, 3, 3},        {GameModel::AI, 0, 4, 4},     {GameModel::AI, 0, 5, 4},
        {GameModel::AI, 0, 6, 6},        {GameModel::AI, 0, 7, 7},     {GameModel::Pvp, 0, 8, 8},
        {GameModel::AI, 6, 9, 6},        {GameModel::Pvp, 3, 40, 3},   {GameModel::Level, 0, 20003, 20003},
        {GameModel::Challenge, 5, 9, 9}, {GameModel::Double, 4, 0, 0},
    };
    for (const Case& c : cases) {
        // Mode and engine level are written directly because the result depends on both. Without a
        // known earlier level, the rows for 9 and 40 could not show that it is kept.
        GameLogicTestAccess::Model(*logic) = c.model;
        GameLogicTestAccess::EngineLevel(*logic) = c.before;
        logic->SetAILevel(c.level);
        EXPECT_EQ(logic->GetModelLevelIndex(), c.engineLevel) << "level " << c.level;
        // The title keeps the requested number even where the engine gets another one: level 5
        // plays at 4 but is still titled 5.
        EXPECT_EQ(logic->GetTitleIndex(), c.level);
    }
}

TEST_F(GameFlowTest, StartConfiguresTheEngineForEachMode) {
    struct Case {
        GameModel model;
        bool playerBlack;
        std::uint32_t index;
        ChessType player;
        std::vector<std::string> calls;
    };
    // Calls are compared as a whole list, so their order is part of the rule: the forbidden switch
    // comes before Init and Start, and the colour before the level. Double ignores the colour
    // choice and the index, giving the person Black and the engine level 8. Network stops after
    // Start, with no colour, level or level flag sent.
    const Case cases[] = {
        {GameModel::AI,
         true,
         3,
         ChessType::Black,
         {"SetForbiden 0", "Init", "Start 15", "SetPlayerChess 1", "SetLevel 3", "IsLevel 0"}},
        {GameModel::AI,
         false,
         0,
         ChessType::White,
         {"SetForbiden 0", "Init", "Start 15", "SetPlayerChess 2", "SetLevel 1", "IsLevel 0"}},
        {GameModel::Pvp,
         true,
         1,
         ChessType::Black,
         {"SetForbiden 0", "Init", "Start 15", "SetPlayerChess 1", "SetLevel 1", "IsLevel 0"}},
        {GameModel::Double,
         false,
         0,
         ChessType::Black,
         {"SetForbiden 0", "Init", "Start 15", "SetPlayerChess 1", "SetLevel 8", "IsLevel 0"}},
        {GameModel::Network, true, 0, ChessType::White, {"SetForbiden 0", "Init", "Start 15"}},
    };
    for (const Case& c : cases) {
        engine->ClearCalls();
        // Starting each row from White shows which modes set the colour. The rows that expect
        // Black prove that the start changed it, and the Network row proves that it left it alone.
        GameLogicTestAccess::PlayerChess(*logic) = ChessType::White;
        logic->ChoosePersonBlack(c.playerBlack);
        logic->EnterGame(c.model, c.index);
        EXPECT_EQ(engine->Calls(), c.calls) << GameModelName(c.model);
        EXPECT_EQ(logic->GetPlayerChess(), c.player) << GameModelName(c.model);
        EXPECT_EQ(input.playerChess, c.player);
        EXPECT_EQ(logic->GetGameState(), GameStage::Start);
        EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    }
}

TEST_F(GameFlowTest, StartClearsTheBoardAndAnnouncesAnEmptyLastStone) {
    std::vector<std::pair<GameModel, std::uint32_t>> analytics;
    logic->Services().gameModeStart = [&](GameModel m, std::uint32_t i) { analytics.emplace_back(m, i); };
    logic->EnterGame(GameModel::Double);
    for (int x = 0; x < 5; ++x) Play(x, x < 4 ? 0 : 5);  // B W B W B, no five
    ASSERT_EQ(Stones(), 5u);
    recorder.notes.clear();
    // Drawing is counted relative to this value because the first start and its stones may already
    // have drawn. The restart may add exactly one.
    int draws = board.drawCount;

    logic->RestartGame();

    EXPECT_EQ(board.drawCount, draws + 1);
    EXPECT_EQ(Stones(), 0u);
    EXPECT_EQ(board.CountOf(ChessType::Black) + board.CountOf(ChessType::White), 0);
    // The order is fixed: hint button, last stone, then the start itself. A listener to GAME_START
    // has therefore already been told that there is no last stone, which is sent as a null cell.
    ASSERT_EQ(recorder.notes.size(), 3u);
    EXPECT_EQ(recorder.notes[0].id, MessageID::UI_GAME_BTN_HINT);
    EXPECT_TRUE(Payload<ButtonsLitMessage>(recorder.notes[0].content).lit);
    EXPECT_EQ(recorder.notes[1].id, MessageID::GAME_ENDCHESSPOS);
    EXPECT_EQ(Payload<LastStoneMessage>(recorder.notes[1].content).cell, nullptr);
    EXPECT_EQ(recorder.notes[2].id, MessageID::GAME_START);
    EXPECT_EQ(board.decorationClears, 6);  // three kinds of decoration, two starts
    // The hook was installed before EnterGame, so entry 0 belongs to the first start and entry 1
    // to the restart.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[1], std::make_pair(GameModel::Double, 1u));  // index 0 is reported as 1
}

TEST_F(GameFlowTest, PutChessPlaysTheSideToMoveAndTellsEveryone) {
    logic->EnterGame(GameModel::Double);
    // The start sends notifications of its own. Once they are cleared, each stone accounts for two
    // entries, so 0 and 1 belong to (7, 7), and 2 and 3 to (8, 8).
    recorder.notes.clear();
    engine->ClearCalls();

    Play(7, 7);
    Play(8, 8);

    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Black);
    EXPECT_EQ(board.TypeAt(8, 8), ChessType::White);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    // The sound names the side that moves next, not the one that just played: Black's stone is
    // followed by GameTurnWhite.
    EXPECT_EQ(sounds, (std::vector<std::string>{"GameTurnWhite", "GameTurnBlack"}));
    EXPECT_EQ(engine->Calls(), (std::vector<std::string>{"Turn 7,7", "Turn 8,8"}));
    ASSERT_EQ(recorder.notes.size(), 4u);
    EXPECT_EQ(recorder.notes[2].id, MessageID::GAME_UPDATE_CHESS);
    EXPECT_EQ(Payload<StonesChangedMessage>(recorder.notes[2].content).stones, 2);
    EXPECT_EQ(recorder.notes[3].id, MessageID::GAME_ENDCHESSPOS);
    // Compared by address: the message points at the board's own cell, not at a copy of it.
    EXPECT_EQ(Payload<LastStoneMessage>(recorder.notes[3].content).cell, &board.At(8, 8));
}

TEST_F(GameFlowTest, StonesThatCannotBePlayedAreIgnored) {
    logic->EnterGame(GameModel::Double);
    Play(3, 3);
    recorder.notes.clear();
    engine->ClearCalls();

    Play(3, 3);   // occupied
    Play(15, 0);  // off the board, although 15 + 15 * 0 indexes the cell (0, 1)
    Play(-1, 4);
    // With Watch as the side to move nobody has the turn, so even the free cell (5, 5) is dropped
    // without a hint.
    logic->SetCurChessTurn(ChessType::Watch);
    Play(5, 5);
    // White is the proper side after Black's single stone. Restoring it leaves the stage as the
    // sole reason for the refusal below.
    logic->SetCurChessTurn(ChessType::White);
    EXPECT_TRUE(recorder.notes.empty());
    EXPECT_TRUE(engine->Calls().empty());
    EXPECT_TRUE(hints.empty());
    EXPECT_EQ(board.TypeAt(0, 1), ChessType::Watch);

    logic->SetGameState(GameStage::Wait);  // refused with the busy toast
    logic->PutChess({5, 5});
    EXPECT_EQ(hints.size(), 1u);
    EXPECT_EQ(Stones(), 1u);
}

TEST_F(GameFlowTest, FiveOrMoreWinsForEitherColourAlongEveryLine) {
    struct Case {
        const char* what;
        std::vector<BoardPoint> black, white;
        GameResult result;  // seen from Black
        int highlighted;    // stones of the line, the last one included
    };
    // White's filler stones are spaced so that they form no line. In the rows of six, the gap
    // comes last because five in a row would end the game early: Black holds 1, 2, 3, 5, 6 and
    // then plays 4, jumping from a run of three to six. When White is to win, Black needs a spare
    // stone such as (14, 14) so that White gets its final turn. White's wins read as Lose because
    // the result is Black's.
    const Case cases[] = {
        {"row, Black",
         {{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}},
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}},
         GameResult::Win,
         5},
        {"column at the left edge",
         {{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}},
         {{5, 0}, {7, 0}, {9, 0}, {11, 0}},
         GameResult::Win,
         5},
        {"diagonal into the corner",
         {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}},
         {{5, 0}, {7, 0}, {9, 0}, {11, 0}},
         GameResult::Win,
         5},
        {"anti-diagonal",
         {{2, 12}, {3, 11}, {4, 10}, {5, 9}, {6, 8}},
         {{5, 0}, {7, 0}, {9, 0}, {11, 0}},
         GameResult::Win,
         5},
        {"six with the gap filled last",
         {{1, 3}, {2, 3}, {3, 3}, {5, 3}, {6, 3}, {4, 3}},
         {{0, 9}, {2, 9}, {4, 9}, {6, 9}, {8, 9}},
         GameResult::Win,
         6},
        {"White's six, the gap filled last",
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {14, 14}},
         {{3, 12}, {4, 12}, {5, 12}, {7, 12}, {8, 12}, {6, 12}},
         GameResult::Lose,
         6},
        {"White's row of five",
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {14, 14}},
         {{9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}},
         GameResult::Lose,
         5},
    };
    for (const Case& c : cases) {
        // Each row needs a new start, which empties the board and leaves the GotoEnd stage reached
        // by the row before.
        logic->EnterGame(GameModel::Double);
        recorder.notes.clear();
        PlayLines(c.black, c.white);
        auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
        ASSERT_EQ(overs.size(), 1u) << c.what;
        EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).model, GameModel::Double);
        EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).result, c.result) << c.what;
        EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).person, ChessType::Black) << c.what;
        EXPECT_EQ(logic->GetGameState(), GameStage::GotoEnd) << c.what;
        EXPECT_EQ(board.FiveCount(), c.highlighted) << c.what;
        EXPECT_FALSE(logic->Stones().back() == nullptr);
        // The cast holds because the logic plays on the fixture's FakeBoard, whose cells are
        // FakeCell objects. The `five` flag exists on that type.
        EXPECT_TRUE(static_cast<FakeCell*>(logic->Stones().back())->five)
            << "the last stone is ringed with the rest of its line";
    }
    // The next start switches the highlights off.
    logic->StartGame();
    EXPECT_EQ(board.FiveCount(), 0);
}

TEST_F(GameFlowTest, FourIsNotFiveAndALineStopsAtTheEdgeAndAtOtherPieces) {
    logic->EnterGame(GameModel::Double);
    // Black at (11..14, 0) and (0, 1): 15 + 0 * 15 would be (0, 1); a line never wraps.
    board.At(0, 1).SetInfo(std::make_shared<ChessInfo>(ChessInfo{ChessType::Black}));
    // In a flat index of x + 15 * y, these stones are 11 to 14 and the planted (0, 1) is 15. A
    // search that stepped through indices would count five, while one that checks x and y stops at
    // four.
    PlayLines({{11, 0}, {12, 0}, {13, 0}, {14, 0}}, {{5, 5}, {6, 6}, {8, 8}});
    EXPECT_TRUE(recorder.Of(MessageID::GAME_GAMEOVER).empty());
    // A forbidden marker ends a line like a foreign stone.
    logic->EnterGame(GameModel::Double);
    board.At(6, 2).SetInfo(std::make_shared<ChessInfo>(ChessInfo{ChessType::Forbiden}));
    // The four stones end at (5, 2), directly beside the marker at (6, 2). If the marker counted
    // as Black, this would be five.
    PlayLines({{2, 2}, {3, 2}, {4, 2}, {5, 2}}, {{5, 9}, {6, 9}, {8, 9}});
    EXPECT_TRUE(recorder.Of(MessageID::GAME_GAMEOVER).empty());
    // Asks the line check directly, from the last stone along the row. The step {1, 0} gives the
    // direction, and four stones must answer false.
    EXPECT_FALSE(logic->CheckOneLine({5, 2}, ChessType::Black, BoardPoint{1, 0}));
}

// The no-five filling: colour of (x, y) by ((x / 2) + y) % 2, runs of at most two in every line.
ChessType FillColour(int x, int y) {
    // Integer division pairs the columns, so row 0 reads B B W W B B and the next row is its
    // inverse. Columns alternate, and the main diagonal reads B W W B B W. No run gets near five,
    // whichever stone is played last.
    return ((x / 2) + y) % 2 == 0 ? ChessType::Black : ChessType::White;
}

TEST_F(GameFlowTest, FullBoardWithoutFiveIsOneDrawAndKeepsTheStage) {
    logic->EnterGame(GameModel::Double);
    std::vector<BoardPoint> black, white;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) (FillColour(x, y) == ChessType::Black ? black : white).push_back({x, y});
    // Eight even rows hold 8 black cells each and seven odd rows hold 7, so 64 + 49 = 113 against
    // 112 for White. Black leads by exactly one, which lets strict alternation from Black use up
    // both lists.
    ASSERT_EQ(black.size(), 113u);
    PlayLines(black, white);

    ASSERT_EQ(Stones(), 225u);
    auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).result, GameResult::Draw);
    // A win moves the stage to GotoEnd but a draw leaves it at During, so the stage alone does not
    // tell that a game was drawn. The notification does.
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
}

// Fills every cell but `except` with a piece that belongs to nobody, so a test reaches a full board fast.
void FillAllBut(FakeBoard& board, const std::vector<BoardPoint>& except) {
    for (FakeCell& cell : board.cells) {
        bool keep = false;
        for (BoardPoint p : except) keep = keep || p == cell.point;
        // The piece is set on the cell itself, not played, so it causes no turn, engine call or
        // notification. TypeAt answers Watch for an empty cell as well, so the type does not tell
        // a filled cell from a free one.
        if (!keep) cell.SetInfo(std::make_shared<ChessInfo>(ChessInfo{ChessType::Watch}));
    }
}

TEST_F(GameFlowTest, FiveOnTheLastFreeCellIsOnlyAWin) {
    logic->EnterGame(GameModel::Double);
    // Nine cells stay free for five black and four white stones. Black's fifth, at (4, 14),
    // completes the line and fills the board at once, so both end checks apply to it and just one
    // game-over message may result.
    FillAllBut(board, {{0, 14}, {1, 14}, {2, 14}, {3, 14}, {4, 14}, {9, 14}, {10, 14}, {11, 14}, {12, 14}});
    PlayLines({{0, 14}, {1, 14}, {2, 14}, {3, 14}, {4, 14}}, {{9, 14}, {10, 14}, {11, 14}, {12, 14}});
    auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).result, GameResult::Win);
    EXPECT_EQ(logic->GetGameState(), GameStage::GotoEnd);
}

TEST_F(GameFlowTest, BlackWithoutAFreePointLosesOnlyWhenTheStoredRuleIsOn) {
    for (int stored : {1, 0}) {
        logic->SetForbiddenRule(stored == 1);
        // The default of -1 separates a stored 0 from a value that was not written at all.
        EXPECT_EQ(rt::Prefs::GetInt("gomokeForbiden", -1), stored);
        // The rule has to be set before this call, because the start is where the engine is told
        // about it.
        logic->EnterGame(GameModel::Double);
        recorder.notes.clear();
        // Two free cells; after White's stone the engine reports the last one as forbidden.
        FillAllBut(board, {{7, 7}, {8, 8}, {9, 9}});
        Play(7, 7);
        // Set between the two stones, so the point is reported when White's move hands the turn to
        // Black. (9, 9) is then the last free cell, and marking it leaves Black no reply.
        engine->SetForbidden({PackEnginePoint({9, 9})});
        Play(8, 8);
        // Cleared so that the next pass does not start with this point still reported.
        engine->SetForbidden({});
        auto overs = recorder.Of(MessageID::GAME_GAMEOVER);
        if (stored == 1) {
            EXPECT_EQ(board.TypeAt(9, 9), ChessType::Forbiden);
            ASSERT_EQ(overs.size(), 1u);
            EXPECT_EQ(Payload<GameOverMessage>(overs[0].content).result, GameResult::Lose);  // Black's result
            EXPECT_EQ(logic->GetGameState(), GameStage::GotoEnd);
        } else {
            // Without the rule no point is forbidden: Black still has the last one to play.
            EXPECT_EQ(board.TypeAt(9, 9), ChessType::Watch);
            EXPECT_TRUE(overs.empty());
        }
    }
}

TEST_F(GameFlowTest, StepsOfAColourCountOnlyPlayedStones) {
    logic->EnterGame(GameModel::Double);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 0);
    Play(1, 1);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 1);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::White), 0);
    Play(2, 2);
    Play(3, 3);
    // Stones one and three are Black's and stone two is White's, hence 2 and 1.
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 2);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::White), 1);
}

TEST_F(GameFlowTest, PresetStonesAlternateFromBlackAndAreNotMoves) {
    auto level = std::make_shared<ChessMapData>();
    level->PlayerType = ChessType::Black;
    level->ChessData = {{7, 7}, {8, 7}, {7, 8}};
    logic->SetGameType(GameType::Gomoku);
    // The id packs two numbers: 10002 is chapter 1, level 2, which also gives the path Levels/1/2
    // below. The depth returned here reaches the engine as SetLevel 4.
    logic->Services().levelDepth = [](std::uint32_t id) {
        return id == 10002 ? std::optional<std::int32_t>(4) : std::nullopt;
    };
    logic->Services().loadPosition = [&](const std::string& path) {
        return path == "Levels/1/2" ? level : nullptr;
    };
    logic->EnterGame(GameModel::Level, 10002);

    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Black);
    EXPECT_EQ(board.TypeAt(8, 7), ChessType::White);
    EXPECT_EQ(board.TypeAt(7, 8), ChessType::Black);
    // This cast is valid only for preset stones. Cells filled with a plain ChessInfo, as
    // FillAllBut does, must not be read this way.
    auto* preset = static_cast<const GomokeInfo*>(board.At(8, 7).Info());  // preset stones carry GomokeInfo
    ASSERT_NE(preset, nullptr);
    // The field is 0 although the cell reads White, so a preset stone's colour must not be taken
    // from it.
    EXPECT_EQ(preset->chesstype, 0);
    // Three presets were laid from Black on, so White is next even though PlayerType is Black.
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 0);
    EXPECT_EQ(logic->LevelPosition(), level);
    // The presets are sent to the engine as ordinary turns. Here SetPlayerChess comes last, after
    // them, whereas the other modes send it before SetLevel.
    EXPECT_EQ(engine->Calls(),
              (std::vector<std::string>{"SetForbiden 0", "Init", "Start 15", "SetLevel 4", "IsLevel 1",
                                        "Turn 7,7", "Turn 8,7", "Turn 7,8", "SetPlayerChess 1"}));

    // A level without a record leaves the board empty and the position as it was.
    logic->EnterGame(GameModel::Level, 10009);
    EXPECT_EQ(Stones(), 0u);
    // The earlier position survives a failed load, so a non-null LevelPosition does not prove that
    // the current game was laid out from it.
    EXPECT_EQ(logic->LevelPosition(), level);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::Black), 0);
    EXPECT_EQ(logic->GetStepByChessType(ChessType::White), 0);
}

TEST_F(GameFlowTest, ChallengeBeyondTheCountStartsAtOne) {
    std::vector<std::string> paths;
    logic->SetGameType(GameType::Gomoku);
    GameLogicTestAccess::ChallengeCount(*logic) = 30;
    logic->Services().loadPosition = [&](const std::string& path) {
        paths.push_back(path);
        return std::shared_ptr<const ChessMapData>();
    };
    // 31 is past the count of 30 and falls back to 1, while 30 is still accepted. Entering 30
    // second is what leaves the level index at 30 below.
    logic->EnterGame(GameModel::Challenge, 31);
    logic->EnterGame(GameModel::Challenge, 30);
    EXPECT_EQ(paths, (std::vector<std::string>{"ChallengeLv/1", "ChallengeLv/30"}));
    EXPECT_EQ(logic->GetModelLevelIndex(), 30u);
    EXPECT_EQ(logic->LevelPosition(), nullptr);
}

}  // namespace
