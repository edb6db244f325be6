// The engine's forbidden points (Renju, Black) against the hand-checked
// diagrams and against the reference rule on many random positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "tests/engine_rules/support/Engine.h"
#include "tests/engine_rules/support/Fixtures.h"
#include "tests/engine_rules/support/RandomPositions.h"

namespace {

using gomoku_ref::Point;
using gomoku_ref::Stone;
using namespace engine_test;

// Gives "(none)" for an empty list, so that a failure message never shows a blank side.
std::string List(const std::vector<Point>& points) {
    std::string out;
    for (Point p : points) out += gomoku_ref::FormatPoint(p) + " ";
    return out.empty() ? "(none)" : out;
}

// Points in one list and not the other, both ways, for a readable failure.
std::string Difference(const std::vector<Point>& engine, const std::vector<Point>& reference) {
    // Works on sorted copies because std::set_difference needs both ranges in the same order. If
    // the two lists hold the same points in a different order, both sides print "(none)" although
    // the vectors compare unequal.
    std::vector<Point> a = engine;
    std::vector<Point> b = reference;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<Point> only_engine;
    std::vector<Point> only_reference;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only_engine));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(only_reference));
    return "engine only: " + List(only_engine) + "; reference only: " + List(only_reference);
}

// The forbidden rule is a setting of the engine, not of a test object, so it is switched on before
// each test and off again afterwards. TearDown also runs when an ASSERT has ended the test early,
// so the setting does not leak into the next one.
class EngineForbiddenRule : public ::testing::Test {
protected:
    void SetUp() override { SetForbiden(1); }
    void TearDown() override {
        SetForbiden(0);
        Init();
    }
};

TEST_F(EngineForbiddenRule, AgreesWithEveryHandCheckedDiagram) {
    std::string error;
    auto cases = LoadDiagramCases(FixturePath("forbidden.txt"), &error);
    ASSERT_EQ(error, "");
    // Without this check an empty fixture file would let the loop pass without testing anything.
    ASSERT_FALSE(cases.empty());
    for (auto& c : cases) {
        // The qualifier is needed: inside a TEST_F body, plain SetUp would find the fixture's own
        // member function first.
        ASSERT_TRUE(engine_test::SetUp(c.board, Stone::Black)) << c.name;
        auto engine = EngineForbidden();
        auto reference = gomoku_ref::ForbiddenPoints(c.board);
        for (auto [p, mark] : c.probes) {
            // A probe marked T, F or L must be forbidden; any other mark means the point must be
            // allowed.
            bool want = mark == 'T' || mark == 'F' || mark == 'L';
            bool listed = std::find(engine.begin(), engine.end(), p) != engine.end();
            EXPECT_EQ(listed, want) << "case '" << c.name << "' (line " << c.line
                                    << "): " << gomoku_ref::FormatPoint(p) << " should be "
                                    << (want ? "forbidden" : "allowed") << "\n"
                                    << gomoku_ref::FormatBoard(c.board);
        }
        // The probes cover only the marked points. Comparing the whole lists also catches extra or
        // missing points elsewhere, and requires the same order.
        EXPECT_EQ(engine, reference) << "case '" << c.name << "': " << Difference(engine, reference) << "\n"
                                     << gomoku_ref::FormatBoard(c.board);
    }
}

TEST_F(EngineForbiddenRule, ListIsTheSameWhoeverIsToMoveAndEmptyWithTheRuleOff) {
    std::string error;
    auto cases = LoadDiagramCases(FixturePath("forbidden.txt"), &error);
    ASSERT_EQ(error, "");
    const auto& c = cases.front();
    // White is to move here, yet the list must still equal the reference, which is computed from
    // the board alone.
    ASSERT_TRUE(engine_test::SetUp(c.board, Stone::White));
    auto reference = gomoku_ref::ForbiddenPoints(c.board);
    // The position needs at least one forbidden point, or the empty list expected with the rule
    // off would prove nothing.
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(EngineForbidden(), reference);
    // The indexes just outside the list, -1 and the count itself, must both give -1.
    EXPECT_EQ(GetForbidenPos(-1), -1);
    EXPECT_EQ(GetForbidenPos(static_cast<int32_t>(reference.size())), -1);
    SetForbiden(0);
    EXPECT_EQ(GetForbidenCount(), 0);
    EXPECT_EQ(GetForbidenPos(0), -1);
    SetForbiden(1);
    EXPECT_EQ(EngineForbidden(), reference) << "switching the rule back must list the points again";
}

TEST_F(EngineForbiddenRule, UndoRestoresTheList) {
    // Two open threes at j7; the stone at j9 makes them, its undo unmakes them.
    auto moves = gomoku_ref::ParseMoves("h7a1i7a3j8a5j9", 15, nullptr);
    ASSERT_TRUE(moves);
    ASSERT_TRUE(SetUpMoves(15, *moves));
    // Points are zero-based, so {9, 6} is j7: h7-i7 form the row three and j8-j9 the column three.
    EXPECT_EQ(EngineForbidden(), (std::vector<Point>{{9, 6}}));
    ASSERT_EQ(TurnUndo(), 1);
    // With j9 gone, j8 alone makes no three in the column, which leaves one three at j7, and that
    // is allowed.
    EXPECT_EQ(EngineForbidden(), std::vector<Point>{});
    // After the undo six stones remain and Black is to move again, so this puts the black stone
    // back on j9.
    ASSERT_EQ(Turn(9, 8), 1);
    EXPECT_EQ(EngineForbidden(), (std::vector<Point>{{9, 6}}));
}

// Many random dense positions: the engine's full list must equal the
// reference's. A mismatch prints the position so it can become a fixture.
TEST_F(EngineForbiddenRule, AgreesWithReferenceOnRandomPositions) {
    std::mt19937 rng(20261223);
    const int sizes[] = {15, 15, 15, 15, 9, 20};
    int mismatches = 0;
    int with_forbidden = 0;
    // Stops after five mismatches to keep the output readable; ADD_FAILURE does not end the test
    // by itself.
    for (int i = 0; i < 3000 && mismatches < 5; ++i) {
        int size = sizes[i % 6];
        auto pos = MakeClusterPosition(rng, size, 40);
        ASSERT_TRUE(SetUpMoves(size, pos.moves));
        if (SideAfter(pos.moves.size()) == Stone::White) ReverseChessType();
        auto engine = EngineForbidden();
        // The reference takes no side to move, so the expected list is the same whether or not the
        // branch above ran.
        auto reference = gomoku_ref::ForbiddenPoints(pos.board);
        if (!reference.empty()) ++with_forbidden;
        if (engine != reference) {
            ++mismatches;
            ADD_FAILURE() << "size " << size << " position " << gomoku_ref::FormatMoves(pos.moves) << "\n"
                          << Difference(engine, reference) << "\n"
                          << gomoku_ref::FormatBoard(pos.board);
        }
    }
    // The generator must actually produce forbidden points, or this checks little.
    EXPECT_GT(with_forbidden, 300);
}

}  // namespace
