// The four rule sets where they disagree: a six, a five closed at both ends, a
// four that can only make six, the board's edge beside a five. For each
// position the reference judge, the engine's win detection and the engine's
// moves (taking a win, blocking the only win, its VCF answer) must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine_rules/support/Engine.h"
#include "tools/referee/ReferenceVcf.h"

namespace {

using gomoku_ref::Board;
using gomoku_ref::Point;
using gomoku_ref::Rule;
using gomoku_ref::Stone;
using namespace engine_test;

constexpr Rule kRules[] = {Rule::Freestyle, Rule::Standard, Rule::Renju, Rule::Caro};

int32_t RuleValue(Rule r) {
    return r == Rule::Freestyle ? 0 : r == Rule::Standard ? 1 : r == Rule::Renju ? 4 : 8;
}

const char* RuleName(Rule r) {
    return r == Rule::Freestyle  ? "freestyle"
           : r == Rule::Standard ? "standard"
           : r == Rule::Renju    ? "renju"
                                 : "caro";
}

// One position and one stone played into it, with whether that stone wins
// under freestyle, standard, renju and caro, in that order.
struct RuleCase {
    const char* name;
    int size;
    const char* black;
    const char* white;
    Stone mover;
    const char* move;
    bool wins[4];
};

// Points are written as the reference notation reads them (column letter, row number).
const RuleCase kCases[] = {
    {"black six", 15, "c8d8e8f8h8", "c3e3g3j3", Stone::Black, "g8", {true, false, false, false}},
    {"white six", 15, "c3e3g3j3l3", "c8d8e8f8h8", Stone::White, "g8", {true, false, true, false}},
    {"four that only makes six",
     15,
     "c8d8e8f8h8",
     "b8c3e3g3",
     Stone::Black,
     "g8",
     {true, false, false, false}},
    {"five closed at both ends", 15, "c8d8e8f8", "b8h8c3", Stone::Black, "g8", {true, true, true, false}},
    {"diagonal five closed at both ends",
     15,
     "d4e5f6g7",
     "c3i9m2",
     Stone::Black,
     "h8",
     {true, true, true, false}},
    {"white five closed at both ends",
     15,
     "b8h8c3m2",
     "c8d8e8f8",
     Stone::White,
     "g8",
     {true, true, true, false}},
    {"five closed at one end", 15, "c8d8e8f8", "h8c3", Stone::Black, "g8", {true, true, true, true}},
    {"five on the edge, stone at the other end",
     15,
     "a8b8c8d8",
     "f8c3",
     Stone::Black,
     "e8",
     {true, true, true, true}},
    {"five in the corner, stone at the other end",
     15,
     "a1b2c3d4",
     "f6m2",
     Stone::Black,
     "e5",
     {true, true, true, true}},
    {"five between both edges", 5, "a3b3c3d3", "a1b1c1", Stone::Black, "e3", {true, true, true, true}},
    {"six reaching the edge", 15, "a8b8c8d8f8", "g8c3e3j3", Stone::Black, "e8", {true, false, false, false}},
};

Board MakeBoard(const RuleCase& c, std::string* error = nullptr) {
    std::string ignored;
    if (!error) error = &ignored;
    Board b(c.size);
    for (auto [text, stone] : {std::pair{c.black, Stone::Black}, std::pair{c.white, Stone::White}}) {
        gomoku_ref::ParseError err;
        auto points = gomoku_ref::ParseMoves(text, c.size, &err);
        if (!points) {
            *error = std::string("bad stones `") + text + "`: " + err.what;
            return b;
        }
        for (Point p : *points) {
            if (!b.IsEmpty(p.x, p.y)) *error = std::string("point taken twice in `") + text + "`";
            b.Set(p.x, p.y, stone);
        }
    }
    return b;
}

Point MoveOf(const RuleCase& c) {
    auto p = gomoku_ref::ParseMoves(c.move, c.size, nullptr);
    return p && p->size() == 1 ? p->front() : Point{-1, -1};
}

class EngineRuleSets : public ::testing::Test {
protected:
    void TearDown() override {
        SetRule(0);
        ThinkMaxTime(0);
        Init();
    }
};

TEST_F(EngineRuleSets, TheSetCallTakesTheFourRulesAndRefusesOthers) {
    for (Rule r : kRules) EXPECT_EQ(SetRule(RuleValue(r)), RuleValue(r));
    EXPECT_EQ(SetRule(8), 8);
    for (int32_t bad : {-1, 2, 3, 5, 9, 12, 1 << 20}) EXPECT_EQ(SetRule(bad), -1) << bad;
    // A refused value leaves the rule as it was: caro still judges a closed five as no win.
    ASSERT_TRUE(engine_test::SetUp(MakeBoard(kCases[3]), Stone::Black));
    ASSERT_EQ(Turn(MoveOf(kCases[3]).x, MoveOf(kCases[3]).y), 1);
    EXPECT_EQ(IsWin(), 0);
    // The forbidden-rule switch keeps its meaning: on is renju, off is freestyle.
    EXPECT_EQ(SetForbiden(1), 1);
    EXPECT_EQ(IsWin(), 1);
    EXPECT_EQ(SetForbiden(0), 0);
    EXPECT_EQ(IsWin(), 1);
}

TEST_F(EngineRuleSets, JudgeAndEngineAgreeOnEveryStone) {
    for (const RuleCase& c : kCases) {
        std::string error;
        Board before = MakeBoard(c, &error);
        ASSERT_EQ(error, "") << c.name;
        Point move = MoveOf(c);
        ASSERT_TRUE(before.IsEmpty(move.x, move.y)) << c.name;
        for (int r = 0; r < 4; ++r) {
            Rule rule = kRules[r];
            std::string where = std::string(c.name) + ", " + RuleName(rule);
            Board after = before;
            after.Set(move.x, move.y, c.mover);
            bool judged = gomoku_ref::JudgeMove(after, move, c.mover, rule) == gomoku_ref::MoveResult::Win;
            EXPECT_EQ(judged, c.wins[r]) << where << ": the judge";
            EXPECT_EQ(gomoku_ref::HasWinningLine(after, c.mover, rule), c.wins[r])
                << where << ": the judge's scan";

            ASSERT_EQ(SetRule(RuleValue(rule)), RuleValue(rule));
            ASSERT_TRUE(engine_test::SetUp(before, c.mover)) << where;
            ASSERT_EQ(Turn(move.x, move.y), 1) << where;
            EXPECT_EQ(IsWin(), c.wins[r] ? 1 : 0) << where << ": the engine's win detection";
            if (c.wins[r]) EXPECT_EQ(GetBest(1), -1) << where << ": a won game has no move";
        }
    }
}

// Before the stone: the mover takes a win when the judge sees one, the other side blocks the
// mover's only win, and the engine's VCF answer is the judge's.
TEST_F(EngineRuleSets, EngineMovesFollowTheRule) {
    ThinkMaxTime(200);
    for (const RuleCase& c : kCases) {
        Board before = MakeBoard(c);
        Stone other = gomoku_ref::Opponent(c.mover);
        for (Rule rule : kRules) {
            std::string where = std::string(c.name) + ", " + RuleName(rule);
            ASSERT_EQ(SetRule(RuleValue(rule)), RuleValue(rule));
            auto wins = gomoku_ref::WinningPoints(before, c.mover, rule);
            auto threats = gomoku_ref::WinningPoints(before, other, rule);

            ASSERT_TRUE(engine_test::SetUp(before, c.mover)) << where;
            int32_t length = GetVcfNode(-1);
            if (gomoku_ref::SolveVcf(before, c.mover, rule, 2))
                EXPECT_GT(length, 0) << where << ": missed the VCF";
            if (length > 0) {
                std::vector<Point> line;
                for (int32_t k = 0; k < length; ++k) line.push_back(Unpack(GetVcfNode(k)));
                std::string why;
                EXPECT_TRUE(gomoku_ref::CheckVcfLine(before, c.mover, rule, line, &why))
                    << where << ": engine line " << gomoku_ref::FormatMoves(line) << ": " << why;
            }
            for (int level : {2, 8}) {
                if (wins.empty()) break;
                SetLevel(level);
                Point p = Unpack(GetBest(1));
                EXPECT_NE(std::find(wins.begin(), wins.end(), p), wins.end())
                    << where << " level " << level << ": played " << gomoku_ref::FormatPoint(p);
            }

            if (wins.size() != 1 || !threats.empty()) continue;
            ASSERT_TRUE(engine_test::SetUp(before, other)) << where;
            Board work = before;
            if (!gomoku_ref::IsLegalMove(work, wins[0], other, rule)) continue;
            for (int level : {2, 8}) {
                SetLevel(level);
                EXPECT_EQ(Unpack(GetBest(1)), wins[0]) << where << " level " << level << ": must block";
            }
        }
    }
}

}  // namespace
