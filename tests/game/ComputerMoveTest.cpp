// The computer's moves on the worker with the one-second pause, the opening move, tips, and
// take-back, on the virtual clock with a scripted engine; answers for a board that is gone never land.
#include <gtest/gtest.h>

#include "framework/Messages.h"
#include "tests/game/GameLogicTestAccess.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Plays games through the logic with the engine's answers queued in advance, then moves the clock
// and checks the engine's call log, the stones and the stage. A computer move waits first, is
// searched for in the Wait stage, pauses there for a second and returns the stage to During when
// its stone lands. Timers, searches and pauses belong to the game that started them, and a restart
// at any of these points must leave the new board untouched. The later tests cover taking moves
// back and the replies scripted by a level's solution.
class ComputerMoveTest : public GameFixture {
protected:
    // Starts an AI game with the person as `personBlack`.
    void StartAI(bool personBlack, std::uint32_t level = 3) {
        // The colour must be chosen before the game is entered, since the new game takes it up at
        // its start.
        logic->ChoosePersonBlack(personBlack);
        logic->EnterGame(GameModel::AI, level);
    }
};

TEST_F(ComputerMoveTest, ComputerOpensTwoSecondsAfterTheStartAndPausesOneSecond) {
    engine->QueueBest({7, 7});
    double started = rt::Time::time();
    StartAI(false);
    // Stops two frames short of the two seconds, so that frame rounding cannot start the search
    // early.
    RunFor(2.0 - 2 * kStep);
    EXPECT_EQ(engine->Count("GetBest"), 0);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);

    // The search starts at 2 s; its answer waits one second on the game's clock, then lands.
    ASSERT_TRUE(RunUntil([&] { return logic->GetGameState() == GameStage::Wait; }, 4 * kStep));
    // In the engine's call log a search for the computer's own move appears as "GetBest 1", and
    // one for a tip as "GetBest 0".
    EXPECT_EQ(engine->Count("GetBest 1"), 1);
    // Runs to one frame before the third second after the start, two for the opening wait and one
    // for the pause. It is computed from the saved start time because RunUntil used up a varying
    // number of frames.
    RunFor(started + 3.0 - rt::Time::time() - kStep);
    EXPECT_EQ(Stones(), 0u);
    EXPECT_EQ(logic->GetGameState(), GameStage::Wait);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 1; }, 4 * kStep));

    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Black);
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);  // the person's turn: nothing more is scheduled
    RunFor(3.0);
    EXPECT_EQ(engine->Count("GetBest"), 1);
}

TEST_F(ComputerMoveTest, WithThePersonAsBlackNothingHappensUntilThePersonPlays) {
    StartAI(true);
    RunFor(5.0);
    EXPECT_EQ(engine->Count("GetBest"), 0);
    EXPECT_EQ(Stones(), 0u);
}

TEST_F(ComputerMoveTest, ReplyComesAfterAIPutTimeSearchAndPause) {
    // With 0.5 s before the search and the one-second pause after it, the reply cannot land
    // earlier than 1.5 s after the person's stone, which is the bound checked below.
    board.aiPutTime = 0.5f;
    engine->QueueBest({8, 8});
    StartAI(true);
    Play(7, 7);
    double played = rt::Time::time();
    RunFor(0.5 - 2 * kStep);
    EXPECT_EQ(engine->Count("GetBest"), 0);
    EXPECT_EQ(logic->GetGameState(), GameStage::During);  // the computer to move, still During
    ASSERT_TRUE(RunUntil([&] { return engine->Count("GetBest 1") == 1; }, 1.0));
    EXPECT_GE(rt::Time::time() - played, 0.5);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 3.0));
    EXPECT_GE(rt::Time::time() - played, 1.5);
    EXPECT_EQ(board.TypeAt(8, 8), ChessType::White);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
}

TEST_F(ComputerMoveTest, RestartInTheOpeningWaitCancelsTheOpeningMove) {
    struct Case {
        const char* what;
        bool newPersonBlack;
        int searches;  // in the new game within 5 s
    };
    for (const Case c : {Case{"same settings", false, 1}, Case{"person now Black", true, 0}}) {
        // Both cases run on the same engine, so the calls of the first must not count towards the
        // second.
        engine->ClearCalls();
        engine->QueueBest({3, 3});
        StartAI(false);
        RunFor(1.0);
        logic->ChoosePersonBlack(c.newPersonBlack);
        logic->RestartGame();
        // The restart comes at 1 s, so the old wait would end 1 s into the new game and the new
        // one ends at 2 s. At 1.5 s any search would therefore be a leftover of the old game.
        RunFor(1.5);  // the old wait would have fired by now
        EXPECT_EQ(engine->Count("GetBest"), 0) << c.what;
        // Reaches 5 s in the new game, enough for the search at 2 s and the stone at 3 s if the
        // computer opens.
        RunFor(3.5);
        EXPECT_EQ(engine->Count("GetBest"), c.searches) << c.what;
        EXPECT_EQ(Stones(), static_cast<std::size_t>(c.searches)) << c.what;
    }
}

TEST_F(ComputerMoveTest, MoveSearchedForARestartedGameNeverLands) {
    engine->QueueBest({3, 3});
    StartAI(true);
    Play(7, 7);
    // The order matters: the engine is held before the search starts, the frames run until the
    // worker is inside it, and it is released only after the restart. The answer is thus certain
    // to arrive for a board that no longer exists.
    engine->Hold();
    FrameUntilSearchRuns();
    logic->RestartGame();  // while the engine searches for the old board
    engine->Release();
    RunFor(3.0);
    EXPECT_EQ(Stones(), 0u);
    // A cell without a stone reads as Watch.
    EXPECT_EQ(board.TypeAt(3, 3), ChessType::Watch);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);  // the stale search did not enter Wait
}

TEST_F(ComputerMoveTest, MoveInItsPauseWhenTheGameRestartsNeverLands) {
    engine->QueueBest({3, 3});
    StartAI(true);
    Play(7, 7);
    // Reaching Wait means the move is already on its way, so this restart has to stop the pending
    // stone and also take the stage out of Wait.
    ASSERT_TRUE(RunUntil([&] { return logic->GetGameState() == GameStage::Wait; }, 2.0));
    logic->RestartGame();
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
    RunFor(3.0);
    EXPECT_EQ(Stones(), 0u);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
    // The new game plays on normally.
    engine->QueueBest({9, 9});
    Play(7, 7);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 3.0));
    EXPECT_EQ(board.TypeAt(9, 9), ChessType::White);
}

TEST_F(ComputerMoveTest, ReplyTimerOfARestartedGameNeverStartsASearch) {
    StartAI(true);
    Play(7, 7);
    RunFor(0.25);
    logic->RestartGame();
    RunFor(3.0);
    // The count covers the whole test, so zero shows that the search began neither before the
    // restart nor after it.
    EXPECT_EQ(engine->Count("GetBest"), 0);
}

TEST_F(ComputerMoveTest, ComputerPointOnAnOccupiedOrMissingCellIsIgnored) {
    // The first value is the cell the person has just taken and the second names no cell at all.
    // In both cases the stone is dropped, the stage goes back to During and the turn stays with
    // White.
    for (std::int32_t raw : {PackEnginePoint({7, 7}), -1}) {
        engine->QueueRaw(raw);
        StartAI(true);
        Play(7, 7);
        RunFor(3.0);
        EXPECT_EQ(Stones(), 1u);
        EXPECT_EQ(logic->GetGameState(), GameStage::During);
        EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);
    }
}

TEST_F(ComputerMoveTest, TipSuggestsForTheSideToMoveAndRestoresTheStageWithoutACell) {
    logic->EnterGame(GameModel::Double);
    Play(7, 7);
    std::vector<IChessCell*> shown;
    auto action = [&](IChessCell& cell) { shown.push_back(&cell); };

    engine->QueueBest({8, 8});
    logic->TipChessByAI(action);
    EXPECT_EQ(logic->GetGameState(), GameStage::Wait);
    ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 1.0));
    // Compares addresses: the action receives the board's own cell, not a copy.
    EXPECT_EQ(shown[0], &board.At(8, 8));
    EXPECT_EQ(engine->Count("GetBest 0"), 1);
    EXPECT_EQ(logic->GetGameState(), GameStage::During);
    EXPECT_EQ(Stones(), 1u);  // a tip plays nothing

    // No point to suggest: the busy toast, and the board takes input again.
    logic->SetGameState(GameStage::Start);
    // The queued answer is used up, so the engine has no point to offer. The stage was set to
    // Start beforehand to show that a tip restores the stage it found and does not simply set
    // During.
    logic->TipChessByAI(action);
    ASSERT_TRUE(RunUntil([&] { return !hints.empty(); }, 1.0));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);

    // No action: nothing shown, no toast, stage back.
    logic->TipChessByAI(nullptr);
    RunFor(0.1);
    // Still the one toast from the step before.
    EXPECT_EQ(hints.size(), 1u);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
}

TEST_F(ComputerMoveTest, TipForARestartedGameIsDropped) {
    logic->EnterGame(GameModel::Double);
    std::vector<IChessCell*> shown;
    engine->QueueBest({8, 8});
    // Held before the tip is asked for, so the answer cannot arrive ahead of the restart.
    engine->Hold();
    logic->TipChessByAI([&](IChessCell& cell) { shown.push_back(&cell); });
    logic->RestartGame();
    engine->Release();
    RunFor(0.5);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
}

TEST_F(ComputerMoveTest, CanTakeBackFollowsModeColourAndPresets) {
    struct Case {
        const char* what;
        GameModel model;
        bool personBlack;
        std::size_t presets;  // laid out by a level position
        std::size_t stones;   // on the board in all
        bool expected;
    };
    // A move can be taken back only if there are more stones than presets. Against an opponent, a
    // person playing White also needs more than the other side's opening stone, so one stone is
    // not enough and two are.
    const Case cases[] = {
        {"two players, empty", GameModel::Double, true, 0, 0, false},
        {"two players, one stone", GameModel::Double, true, 0, 1, true},
        {"person Black, one stone", GameModel::AI, true, 0, 1, true},
        {"person White, opening only", GameModel::AI, false, 0, 1, false},
        {"person White, two stones", GameModel::Pvp, false, 0, 2, true},
        {"level, presets only", GameModel::Level, true, 3, 3, false},
        {"level, one more", GameModel::Level, true, 3, 4, true},
        {"challenge, presets only", GameModel::Challenge, false, 4, 4, false},
    };
    auto level = std::make_shared<ChessMapData>();
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(3); };
    logic->Services().loadPosition = [&](const std::string&) { return level; };
    for (const Case& c : cases) {
        level->ChessData.clear();
        // Presets go on a different line from the stones played below, so the two never collide.
        for (std::size_t i = 0; i < c.presets; ++i) level->ChessData.push_back({static_cast<int>(i), 0});
        // In a level or challenge the person's colour comes from the position, in the other modes
        // from ChoosePersonBlack, so both are set from the same case value.
        level->PlayerType = c.personBlack ? ChessType::Black : ChessType::White;
        logic->ChoosePersonBlack(c.personBlack);
        logic->EnterGame(c.model, 10001);
        for (std::size_t i = c.presets; i < c.stones; ++i) Play(static_cast<int>(i), 5);
        // Stops if a stone was not accepted, since the answer below depends on the exact number.
        ASSERT_EQ(Stones(), c.stones) << c.what;
        EXPECT_EQ(logic->CanTakeBack(), c.expected) << c.what;
    }
}

TEST_F(ComputerMoveTest, TakeBackRemovesThePersonsMoveWithTheComputersAnswer) {
    engine->QueueBest({8, 8});
    StartAI(true);
    Play(7, 7);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 3.0));
    recorder.notes.clear();

    logic->TakeBackChess();

    EXPECT_EQ(Stones(), 0u);
    EXPECT_EQ(board.TypeAt(7, 7), ChessType::Watch);
    EXPECT_EQ(board.TypeAt(8, 8), ChessType::Watch);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
    // The engine and the input undo stone by stone, so each is called twice.
    EXPECT_EQ(engine->Count("TurnUndo"), 2);
    EXPECT_EQ(input.clearDataCount, 2);
    // The listeners are told once for the whole take-back, after both stones are gone: first the
    // new count of 0, then the last stone, which is null because the board is empty.
    ASSERT_EQ(recorder.notes.size(), 2u);
    EXPECT_EQ(recorder.notes[0].id, MessageID::GAME_UPDATE_CHESS);
    EXPECT_EQ(recorder.notes[0].content.As<StonesChangedMessage>()->stones, 0);
    EXPECT_EQ(recorder.notes[1].id, MessageID::GAME_ENDCHESSPOS);
    EXPECT_EQ(recorder.notes[1].content.As<LastStoneMessage>()->cell, nullptr);
}

TEST_F(ComputerMoveTest, TakeBackCountsPerMode) {
    struct Case {
        const char* what;
        GameModel model;
        int played;  // stones played after the start, alternating from Black
        int removed;
        ChessType turn;  // to move afterwards
    };
    // Between two players one stone goes and its colour moves again: after Black, White, Black it
    // is Black's turn. In a match two go, the opponent's answer and the person's own stone, so
    // four stones become two with Black to move.
    const Case cases[] = {
        {"two players: one stone, its colour moves again", GameModel::Double, 3, 1, ChessType::Black},
        {"two players after White", GameModel::Double, 4, 1, ChessType::White},
        {"network: nothing", GameModel::Network, 2, 0, ChessType::Black},
        {"match: back to the person's stone", GameModel::Pvp, 4, 2, ChessType::Black},
    };
    for (const Case& c : cases) {
        logic->ChoosePersonBlack(true);
        GameLogicTestAccess::PlayerChess(*logic) = ChessType::Black;
        logic->EnterGame(c.model, 1);
        for (int i = 0; i < c.played; ++i) {
            // PutChess is refused in Wait, so the stage is set before each stone to have it
            // accepted whatever the previous one left behind.
            logic->SetGameState(GameStage::During);
            logic->PutChess({i, 9});
        }
        recorder.notes.clear();
        logic->TakeBackChess();
        EXPECT_EQ(Stones(), static_cast<std::size_t>(c.played - c.removed)) << c.what;
        EXPECT_EQ(logic->GetCurChessTurn(), c.turn) << c.what;
        // The last stone is announced once in every case, even in the network game, where nothing
        // is removed.
        EXPECT_EQ(recorder.Of(MessageID::GAME_ENDCHESSPOS).size(), 1u) << c.what;
    }
}

TEST_F(ComputerMoveTest, TakeBackAfterThePuzzleComputersOpeningAlsoTakesTheLastPreset) {
    auto level = std::make_shared<ChessMapData>();
    // Four presets leave Black to move and the person is White, so the computer plays the fifth
    // stone.
    level->PlayerType = ChessType::White;
    level->ChessData = {{7, 7}, {8, 7}, {7, 8}, {8, 8}};  // Black to move: the computer opens
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(2); };
    logic->Services().loadPosition = [&](const std::string&) { return level; };
    engine->QueueBest({6, 6});
    logic->EnterGame(GameModel::Level, 10001);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 5; }, 4.0));
    EXPECT_TRUE(logic->CanTakeBack());

    // Takes the computer's stone at (6, 6) and then the newest stone of the person's colour, which
    // is the fourth preset. Five stones become three.
    logic->TakeBackChess();

    EXPECT_EQ(Stones(), 3u);
    EXPECT_EQ(board.TypeAt(8, 8), ChessType::Watch);  // the last preset, White like the person
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);
    // Three stones are fewer than the four presets, so nothing more can be taken back, and White's
    // step count stays at 0 instead of going below it.
    EXPECT_FALSE(logic->CanTakeBack());
    EXPECT_EQ(logic->GetStepByChessType(ChessType::White), 0);
}

TEST_F(ComputerMoveTest, TakeBackInWaitIsRefusedWithTheBusyToast) {
    logic->EnterGame(GameModel::Double);
    Play(1, 1);
    logic->SetGameState(GameStage::Wait);
    recorder.notes.clear();
    logic->TakeBackChess();
    EXPECT_EQ(Stones(), 1u);
    EXPECT_EQ(hints.size(), 1u);
    // A refused take-back leaves the board as it was and sends no message to the listeners.
    EXPECT_TRUE(recorder.notes.empty());
}

TEST_F(ComputerMoveTest, ScriptedRepliesFollowTheMarkersTakenInOrder) {
    auto level = std::make_shared<ChessMapData>();
    level->PlayerType = ChessType::Black;
    // The solution alternates the person's move and its reply: (1, 1) is answered by (2, 2) and
    // (3, 1) by (4, 2). The markers set below are therefore entries 0 and 2.
    level->nForbindenClear = {{1, 1}, {2, 2}, {3, 1}, {4, 2}};
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(2); };
    logic->Services().loadPosition = [&](const std::string&) { return level; };
    logic->EnterGame(GameModel::Level, 10001);
    input.markers = {{{1, 1}}, {{3, 1}}};
    // Queued before the first move on purpose: the scripted replies must leave this answer alone,
    // so that it is still there for the search at the end.
    engine->QueueBest({12, 12});

    Play(1, 1);  // marker 1: the scripted reply is entry 1
    // The step is the index of the reply in the solution list, counted from zero. A scripted reply
    // enters Wait at once, without a search.
    EXPECT_EQ(logic->ScriptedReplyStep(), 1);
    EXPECT_EQ(logic->GetGameState(), GameStage::Wait);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 3.0));
    EXPECT_EQ(board.TypeAt(2, 2), ChessType::White);
    EXPECT_EQ(engine->Count("GetBest"), 0);

    Play(3, 1);  // marker 2 in order: entry 3
    ASSERT_TRUE(RunUntil([&] { return Stones() == 4; }, 3.0));
    EXPECT_EQ(board.TypeAt(4, 2), ChessType::White);

    Play(5, 5);  // off the markers: the computer's own search
    // Step 0 means no scripted reply. (5, 5) is not on a marker, so the engine is asked and its
    // waiting answer (12, 12) lands.
    EXPECT_EQ(logic->ScriptedReplyStep(), 0);
    ASSERT_TRUE(RunUntil([&] { return Stones() == 6; }, 3.0));
    EXPECT_EQ(board.TypeAt(12, 12), ChessType::White);
}

}  // namespace
