// The engine's moves where the right answer is known: wins in one, forced
// blocks, open threes, and VCF puzzles whose lines are replayed on the
// reference board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/engine_rules/support/Engine.h"
#include "tests/engine_rules/support/Fixtures.h"
#include "tests/engine_rules/support/RandomPositions.h"
#include "tools/referee/ReferenceVcf.h"

namespace {

using gomoku_ref::Board;
using gomoku_ref::Point;
using gomoku_ref::Rule;
using gomoku_ref::Stone;
using namespace engine_test;

// Rebuilds the position for the reference code. Colours come from the index: move i belongs to the
// side to move after i earlier moves, so the list must be in playing order without passes.
Board BoardOf(int size, const std::vector<Point>& moves) {
    Board b(size);
    for (size_t i = 0; i < moves.size(); ++i) b.Set(moves[i].x, moves[i].y, SideAfter(i));
    return b;
}

// Reads a line through an engine accessor such as GetVcfNode, where indexes 0 to length - 1 give
// packed points and the index equal to the length must give -1. EXPECT is used because a
// GoogleTest ASSERT cannot be placed in a function that returns a value.
std::vector<Point> ReadLine(int32_t (*node)(int32_t), int32_t length) {
    std::vector<Point> line;
    for (int32_t i = 0; i < length; ++i) line.push_back(Unpack(node(i)));
    EXPECT_EQ(node(length), -1) << "the line must end after its length";
    return line;
}

// The rule switch and the time cap stay set in the engine between calls, so both are put back to 0
// and the board is initialised again after each test.
class EngineMoves : public ::testing::Test {
protected:
    void TearDown() override {
        SetForbiden(0);
        ThinkMaxTime(0);
        Init();
    }
};

// Levels 2 and up answer every threat; each level is asked within its own budget (nodes up to
// level 7, the clock only at full strength, where the threat answers come before any search).
TEST_F(EngineMoves, PlaysTheForcedMoveAtEveryLevel) {
    std::string error;
    auto records = LoadRecords(FixturePath("tactics.txt"), 15, &error);
    ASSERT_EQ(error, "");
    ASSERT_GE(records.size(), 10u);
    ThinkMaxTime(0);
    for (const auto& r : records) {
        bool renju = r.kind == "renju-avoid";
        ASSERT_TRUE(r.kind == "five" || r.kind == "block" || r.kind == "three" || renju) << r.text;
        std::vector<Point> answers;
        for (const auto& a : r.answers) answers.insert(answers.end(), a.begin(), a.end());
        for (int level = r.kind == "three" ? 3 : 2; level <= 9; ++level) {
            SetForbiden(renju ? 1 : 0);
            ASSERT_TRUE(SetUpMoves(15, r.moves)) << r.text;
            // Level 9 stands for the tip, GetBest(0), always at full strength.
            if (level <= 8) SetLevel(level);
            int32_t v = GetBest(level <= 8 ? 1 : 0);
            ASSERT_NE(v, -1) << r.text;
            Point p = Unpack(v);
            bool listed = std::find(answers.begin(), answers.end(), p) != answers.end();
            std::string where = "line " + std::to_string(r.line) + " `" + r.text + "` level " +
                                std::to_string(level) + " played " + gomoku_ref::FormatPoint(p);
            if (renju) {
                Board b = BoardOf(15, r.moves);
                EXPECT_FALSE(listed) << where;
                EXPECT_TRUE(b.IsEmpty(p.x, p.y) && !gomoku_ref::IsForbidden(b, p)) << where;
            } else {
                EXPECT_TRUE(listed) << where;
            }
        }
    }
}

TEST_F(EngineMoves, SolvesEveryVcfPuzzleWithAWinningLine) {
    std::string error;
    auto records = LoadRecords(FixturePath("vcf.txt"), 15, &error);
    ASSERT_EQ(error, "");
    int solved = 0;
    for (const auto& r : records) {
        // rfind with position 0 tests for a prefix. A kind of "renju-vcf" would thus be played
        // under renju and expected to have a win, while a kind without "-vcf" expects the engine
        // to find none.
        Rule rule = r.kind.rfind("renju", 0) == 0 ? Rule::Renju : Rule::Freestyle;
        bool has_win = r.kind.find("-vcf") != std::string::npos;
        SetForbiden(rule == Rule::Renju ? 1 : 0);
        ASSERT_TRUE(SetUpMoves(15, r.moves)) << r.text;
        // Index -1 asks for the length of the line, and 0 means that no VCF was found.
        int32_t length = GetVcfNode(-1);
        if (!has_win) {
            EXPECT_EQ(length, 0) << "line " << r.line << ": no VCF exists in `" << r.text << "`";
            continue;
        }
        ASSERT_GT(length, 0) << "line " << r.line << ": missed the VCF of `" << r.text << "`";
        auto line = ReadLine(GetVcfNode, length);
        std::string why;
        // The engine's line is not compared with a stored solution, since a puzzle may have
        // several. It is replayed by the reference checker, which gives its reason in `why`.
        EXPECT_TRUE(
            gomoku_ref::CheckVcfLine(BoardOf(15, r.moves), SideAfter(r.moves.size()), rule, line, &why))
            << "line " << r.line << ": engine line " << gomoku_ref::FormatMoves(line)
            << " does not win: " << why;
        ++solved;
    }
    // Guards against a fixture file with too few winning puzzles to be a useful test.
    EXPECT_GE(solved, 8);
}

// Random dense positions under each rule: whatever VCF the engine reports must
// win when replayed, and every short VCF the reference finds the engine must find too.
TEST_F(EngineMoves, VcfAnswersAgreeWithTheReferenceOnRandomPositions) {
    std::mt19937 rng(77);
    int reference_wins = 0;
    for (int i = 0; i < 600; ++i) {
        const Rule rules[] = {Rule::Freestyle, Rule::Renju, Rule::Standard, Rule::Caro};
        const int32_t values[] = {0, 4, 1, 8};
        Rule rule = rules[i % 4];
        auto pos = MakeClusterPosition(rng, 15, 36);
        Stone attacker = SideAfter(pos.moves.size());
        Stone defender = gomoku_ref::Opponent(attacker);
        if (!gomoku_ref::WinningPoints(pos.board, defender, rule).empty()) continue;
        if (gomoku_ref::HasWinningLine(pos.board, Stone::Black, rule) ||
            gomoku_ref::HasWinningLine(pos.board, Stone::White, rule))
            continue;  // a game already over (a six or a closed five can stand on the board)
        ASSERT_EQ(SetRule(values[i % 4]), values[i % 4]);
        ASSERT_TRUE(SetUpMoves(15, pos.moves));
        int32_t length = GetVcfNode(-1);
        auto reference = gomoku_ref::SolveVcf(pos.board, attacker, rule, 3);
        std::string where =
            "rule " + std::to_string(values[i % 4]) + " " + gomoku_ref::FormatMoves(pos.moves);
        if (reference) {
            ++reference_wins;
            EXPECT_GT(length, 0) << where << ": the engine missed " << gomoku_ref::FormatMoves(*reference);
        }
        if (length > 0) {
            auto line = ReadLine(GetVcfNode, length);
            std::string why;
            EXPECT_TRUE(gomoku_ref::CheckVcfLine(pos.board, attacker, rule, line, &why))
                << where << ": engine line " << gomoku_ref::FormatMoves(line) << ": " << why;
        }
    }
    EXPECT_GT(reference_wins, 45);
}

}  // namespace
