// The rule set in the game flow: one setter stores it and tells the engine, old profiles read as
// they were, puzzles keep to freestyle and renju, and the engine decides whether a stone won.
#include <gtest/gtest.h>

#include "tests/game/GameTestSupport.h"

namespace {

using namespace gametest;

class RuleSetTest : public GameFixture {};

TEST_F(RuleSetTest, OneSetterStoresTheRuleAndTellsTheEngine) {
    const struct {
        RuleSet rule;
        int stored, forbidden;
        std::vector<std::string> calls;
    } cases[] = {
        {RuleSet::Standard, 1, 0, {"SetForbiden 0", "SetRule 1"}},
        {RuleSet::Renju, 4, 1, {"SetForbiden 1"}},
        {RuleSet::Caro, 8, 0, {"SetForbiden 0", "SetRule 8"}},
        {RuleSet::Freestyle, 0, 0, {"SetForbiden 0"}},
    };
    for (const auto& c : cases) {
        engine->ClearCalls();
        logic->SetRuleSet(c.rule);
        EXPECT_EQ(logic->GetRuleSet(), c.rule);
        EXPECT_EQ(rt::Prefs::GetInt("Gomoku_ruleSet", -1), c.stored);
        EXPECT_EQ(rt::Prefs::GetInt("gomokeForbiden", -1), c.forbidden)
            << "the menu's switch shows renju only";
        EXPECT_EQ(engine->Calls(), c.calls) << c.stored;
        // Every game start tells the engine again, before the new game.
        engine->ClearCalls();
        logic->EnterGame(GameModel::Double);
        std::vector<std::string> start = c.calls;
        start.insert(start.end(), {"Init", "Start 15"});
        std::vector<std::string> calls = engine->Calls();
        calls.resize(std::min(calls.size(), start.size()));
        EXPECT_EQ(calls, start) << c.stored;
    }
    // The menu's switch sets renju or freestyle through the same setter.
    logic->SetForbiddenRule(true);
    EXPECT_EQ(logic->GetRuleSet(), RuleSet::Renju);
    logic->SetForbiddenRule(false);
    EXPECT_EQ(logic->GetRuleSet(), RuleSet::Freestyle);
}

// A profile from before rule sets has only the switch's value; a damaged rule value falls back
// to it too.
TEST_F(RuleSetTest, AProfileWithoutARuleSetReadsTheSwitch) {
    const struct {
        int ruleSet;  // -1: absent
        int forbidden;
        RuleSet expected;
    } cases[] = {{-1, 1, RuleSet::Renju},
                 {-1, 0, RuleSet::Freestyle},
                 {8, 0, RuleSet::Caro},
                 {3, 1, RuleSet::Renju},
                 {99, 0, RuleSet::Freestyle}};
    for (const auto& c : cases) {
        rt::Prefs::DeleteKey("Gomoku_ruleSet");
        if (c.ruleSet >= 0) rt::Prefs::SetInt("Gomoku_ruleSet", c.ruleSet);
        rt::Prefs::SetInt("gomokeForbiden", c.forbidden);
        GameLogic* fresh = rt::GameObject::Create("Other", main)->AddComponent<GameLogic>();
        EXPECT_EQ(fresh->GetRuleSet(), c.expected) << c.ruleSet << " " << c.forbidden;
    }
}

TEST_F(RuleSetTest, PuzzlesPlayFreestyleOrRenju) {
    for (RuleSet rule : {RuleSet::Standard, RuleSet::Caro, RuleSet::Renju, RuleSet::Freestyle}) {
        logic->SetRuleSet(rule);
        logic->EnterGame(GameModel::Level, 10001);
        const RuleSet expected = rule == RuleSet::Renju ? RuleSet::Renju : RuleSet::Freestyle;
        EXPECT_EQ(logic->RuleInPlay(), expected);
        EXPECT_EQ(engine->Count("SetRule"), rule == RuleSet::Standard || rule == RuleSet::Caro ? 1 : 0)
            << "only the setter named the rule; the puzzle's start did not";
        engine->ClearCalls();
        logic->EnterGame(GameModel::Double);
        EXPECT_EQ(logic->RuleInPlay(), rule) << "a two-player game plays the chosen rule";
        engine->ClearCalls();
    }
}

// The engine's answer decides: a line of five that it calls no win (a closed caro five) goes on,
// and a stone it calls a win ends the game with the line ringed.
TEST_F(RuleSetTest, TheEngineJudgesTheStone) {
    logic->SetRuleSet(RuleSet::Caro);
    logic->EnterGame(GameModel::Double);
    engine->isWin = 0;
    // Black (2..6, 7) between White (1, 7) and (7, 7).
    const std::vector<BoardPoint> black = {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}};
    const std::vector<BoardPoint> white = {{1, 7}, {7, 7}, {0, 0}, {14, 0}};
    for (std::size_t i = 0; i < black.size(); ++i) {
        Play(black[i].x, black[i].y);
        if (i < white.size()) Play(white[i].x, white[i].y);
    }
    EXPECT_TRUE(recorder.Of(MessageID::GAME_GAMEOVER).empty());
    EXPECT_EQ(board.FiveCount(), 0);
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);
    engine->isWin = 1;
    Play(0, 14);
    ASSERT_EQ(recorder.Of(MessageID::GAME_GAMEOVER).size(), 1u);
    EXPECT_EQ(logic->GetGameState(), GameStage::GotoEnd);
}

}  // namespace
