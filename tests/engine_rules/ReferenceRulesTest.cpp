// Checks the reference rule itself against the hand-checked diagrams, and the
// notation and adjudication helpers the match tool relies on.
#include <gtest/gtest.h>

#include "tests/engine_rules/support/Fixtures.h"
#include "tools/referee/ReferenceBoard.h"
#include "tools/referee/ReferenceVcf.h"

namespace {

using gomoku_ref::Board;
using gomoku_ref::MoveResult;
using gomoku_ref::Point;
using gomoku_ref::Rule;
using gomoku_ref::Stone;
using gomoku_ref::Verdict;

// A mark outside the four listed letters, lower case included, falls to the default and is checked
// as an allowed point.
Verdict ExpectedVerdict(char mark) {
    switch (mark) {
        case 'T':
            return Verdict::DoubleThree;
        case 'F':
            return Verdict::DoubleFour;
        case 'L':
            return Verdict::Overline;
        case '5':
            return Verdict::Five;
        default:
            return Verdict::Allowed;
    }
}

TEST(ReferenceRule, MatchesEveryHandCheckedProbe) {
    std::string error;
    auto cases = engine_test::LoadDiagramCases(engine_test::FixturePath("forbidden.txt"), &error);
    // The loader's message is checked before the count, so a parse error is reported as itself and
    // not as too few cases. The minimum of 20 keeps an empty or shortened fixture from passing
    // with nothing judged.
    ASSERT_EQ(error, "");
    ASSERT_GE(cases.size(), 20u);
    for (auto& c : cases) {
        // A diagram without probes would go through the inner loop zero times and pass unchecked,
        // so it counts as a failure.
        ASSERT_FALSE(c.probes.empty()) << c.name;
        for (auto [p, mark] : c.probes) {
            Verdict got = gomoku_ref::Judge(c.board, p);
            EXPECT_EQ(got, ExpectedVerdict(mark))
                << "case '" << c.name << "' (line " << c.line << ") at " << gomoku_ref::FormatPoint(p)
                << ": got " << gomoku_ref::VerdictName(got) << "\n"
                << gomoku_ref::FormatBoard(c.board);
        }
    }
}

TEST(ReferenceRule, ForbiddenListIsRowMajorAndSkipsStones) {
    Board b(15);
    // Two crossing open threes at j7 and an overline point at e12.
    for (Point p : {Point{7, 6}, Point{8, 6}, Point{9, 7}, Point{9, 8}, Point{1, 11}, Point{2, 11},
                    Point{3, 11}, Point{5, 11}, Point{6, 11}})
        b.Set(p.x, p.y, Stone::Black);
    // Points are zero-based {x, y}. Stones at x = 7, 8 in row 6 and y = 7, 8 in column 9 meet at
    // {9, 6}, and the gap at x = 4 in row 11 would join 1-3 and 5-6 into six. Row 6 must come
    // before row 11: sorting by column first would put x = 4 ahead of x = 9 and swap the two
    // results.
    auto list = gomoku_ref::ForbiddenPoints(b);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (Point{9, 6}));
    EXPECT_EQ(list[1], (Point{4, 11}));
}

TEST(ReferenceRule, JudgeMoveFollowsEachRule) {
    // One row of the table below.
    struct Case {
        const char* stones;  // Black stones only
        // The stone being judged. It must also be among the stones listed, because JudgeMove is
        // given a board with the move already played.
        Point last;
        Rule rule;
        MoveResult want;
    };
    const Case cases[] = {
        {"d8e8f8g8h8", {7, 7}, Rule::Freestyle, MoveResult::Win},
        {"d8e8f8g8h8i8", {8, 7}, Rule::Freestyle, MoveResult::Win},
        {"d8e8f8g8h8i8", {8, 7}, Rule::Standard, MoveResult::Continue},
        {"d8e8f8g8h8", {7, 7}, Rule::Standard, MoveResult::Win},
        {"d8e8f8g8h8i8", {8, 7}, Rule::Renju, MoveResult::Foul},
        {"d8e8f8g8h8", {7, 7}, Rule::Renju, MoveResult::Win},
        {"h8i8h9h10", {7, 7}, Rule::Renju, MoveResult::Continue},
        {"j7i7h7j8j9", {9, 6}, Rule::Renju, MoveResult::Foul},  // j7 made two open threes
        {"j7i7h7j8j9", {9, 6}, Rule::Freestyle, MoveResult::Continue},
    };
    for (const auto& c : cases) {
        Board b(15);
        auto stones = gomoku_ref::ParseMoves(c.stones, 15, nullptr);
        ASSERT_TRUE(stones);
        for (Point p : *stones) b.Set(p.x, p.y, Stone::Black);
        EXPECT_EQ(gomoku_ref::JudgeMove(b, c.last, Stone::Black, c.rule), c.want) << c.stones;
        // Judging a Black move under Renju may mean looking at the point as if it were empty.
        // Callers keep using the same board, so the stone has to be there afterwards.
        EXPECT_EQ(b.At(c.last.x, c.last.y), Stone::Black) << "judging must leave the stone in place";
    }
    // White's overline wins under Renju and loses nothing under freestyle.
    Board w(15);
    // x runs from 3 to 8, which makes six stones. Renju's overline foul binds Black and not White,
    // while Standard does not count a six as a win for White either.
    for (int x = 3; x <= 8; ++x) w.Set(x, 2, Stone::White);
    EXPECT_EQ(gomoku_ref::JudgeMove(w, {8, 2}, Stone::White, Rule::Renju), MoveResult::Win);
    EXPECT_EQ(gomoku_ref::JudgeMove(w, {8, 2}, Stone::White, Rule::Standard), MoveResult::Continue);
}

TEST(ReferenceNotation, ParsesAndWritesMoves) {
    // The column letter counts from a = 0 and the row number from 1, so j10 becomes {9, 9} and o15
    // becomes {14, 14}. Spaces between moves are accepted on reading but not written back, which
    // is why the formatted text differs from the input by one space.
    auto moves = gomoku_ref::ParseMoves("h8i9j10 a1o15", 15, nullptr);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 5u);
    EXPECT_EQ((*moves)[0], (Point{7, 7}));
    EXPECT_EQ((*moves)[2], (Point{9, 9}));
    EXPECT_EQ((*moves)[3], (Point{0, 0}));
    EXPECT_EQ((*moves)[4], (Point{14, 14}));
    EXPECT_EQ(gomoku_ref::FormatMoves(*moves), "h8i9j10a1o15");
}

TEST(ReferenceNotation, RejectsBadText) {
    // One row of the table below.
    struct Case {
        const char* text;
        size_t offset;
    };
    // A move that reads well but is not acceptable is reported at its first character: p1 is off a
    // 15-wide board and the second h8 is a repeat, both at 2. Malformed text is reported where
    // reading stopped: the bare 9 at 3, the missing row number after h at 1, the comma at 2.
    const Case cases[] = {{"h8p1", 2}, {"h8h8", 2}, {"h0", 0},   {"h16", 0},
                          {"h8 9", 3}, {"h", 1},    {"h8,i9", 2}};
    for (const auto& c : cases) {
        gomoku_ref::ParseError err;
        EXPECT_FALSE(gomoku_ref::ParseMoves(c.text, 15, &err)) << c.text;
        EXPECT_EQ(err.offset, c.offset) << c.text << ": " << err.what;
    }
}

}  // namespace

namespace {

// The puzzle fixtures' own claims, checked with the reference solver, so a
// failing engine test is never a broken puzzle.
TEST(ReferenceVcf, PuzzleLinesWinAndNonePuzzlesHaveNoWin) {
    std::string error;
    auto records = engine_test::LoadRecords(engine_test::FixturePath("vcf.txt"), 15, &error);
    ASSERT_EQ(error, "");
    ASSERT_GE(records.size(), 12u);
    for (const auto& r : records) {
        // The kind must begin with "renju" to select that rule; any other kind is solved as
        // freestyle.
        Rule rule = r.kind.rfind("renju", 0) == 0 ? Rule::Renju : Rule::Freestyle;
        Board b(15);
        for (size_t i = 0; i < r.moves.size(); ++i)
            b.Set(r.moves[i].x, r.moves[i].y, i % 2 ? Stone::White : Stone::Black);
        // The stones alternate with Black first, so the attacker is the side to move: after an
        // even number of stones that is Black, after an odd number White.
        Stone attacker = r.moves.size() % 2 ? Stone::White : Stone::Black;
        auto found = gomoku_ref::SolveVcf(b, attacker, rule, 16);
        if (r.kind.find("-none") != std::string::npos) {
            // The message dereferences found, which is sound because the streamed part is
            // evaluated only when the expectation fails, that is, when a line exists.
            EXPECT_FALSE(found) << "line " << r.line << ": " << gomoku_ref::FormatMoves(*found);
            continue;
        }
        ASSERT_EQ(r.answers.size(), 1u) << "line " << r.line;
        std::string why;
        // Two separate claims are tested: the recorded line passes the checker, and the solver
        // finds a win by itself. The solver's line is not compared with the recorded one, since a
        // puzzle may have several wins.
        EXPECT_TRUE(gomoku_ref::CheckVcfLine(b, attacker, rule, r.answers[0], &why))
            << "line " << r.line << ": " << why;
        EXPECT_TRUE(found) << "line " << r.line;
    }
}

TEST(ReferenceVcf, LineCheckerRejectsBrokenLines) {
    // Four-four at k8 (freestyle): k8 l8 k7 wins; each broken variant must fail.
    auto moves = gomoku_ref::ParseMoves("h8g8i8k12j8a1k9a3k10a5k11a7", 15, nullptr);
    ASSERT_TRUE(moves);
    // Black holds h8 i8 j8 and k9 k10 k11, with White on g8 and k12. k8 therefore makes two fours,
    // each open at one end only, at l8 and at k7.
    Board b(15);
    for (size_t i = 0; i < moves->size(); ++i)
        b.Set((*moves)[i].x, (*moves)[i].y, i % 2 ? Stone::White : Stone::Black);
    // One row of the table below.
    struct Case {
        const char* line;
        bool wins;
    };
    // Lines alternate attacker and defender, starting with the attacker. After k8 White can stop
    // l8 or k7 but not both, so either order wins. k8l8 ends on the defence, and m8 blocks neither
    // five. Starting with k7 or l8 makes a single four whose gap is k8, and White's stone there
    // breaks both lines at once.
    const Case cases[] = {{"k8l8k7", true},  {"k8k7l8", true},  {"k8l8", false},
                          {"k8m8k7", false}, {"k7k8l8", false}, {"l8k8k7", false}};
    for (const auto& c : cases) {
        auto line = gomoku_ref::ParseMoves(c.line, 15, nullptr);
        ASSERT_TRUE(line) << c.line;
        EXPECT_EQ(gomoku_ref::CheckVcfLine(b, Stone::Black, Rule::Freestyle, *line, nullptr), c.wins)
            << c.line;
    }
    // Built by hand because ParseMoves refuses text that names a point twice. The final move lands
    // on White's l8.
    std::vector<Point> repeated{{10, 7}, {11, 7}, {11, 7}};
    EXPECT_FALSE(gomoku_ref::CheckVcfLine(b, Stone::Black, Rule::Freestyle, repeated, nullptr));
    // Under Renju the four-four point is forbidden to Black.
    EXPECT_FALSE(gomoku_ref::CheckVcfLine(b, Stone::Black, Rule::Renju,
                                          *gomoku_ref::ParseMoves("k8l8k7", 15, nullptr), nullptr));
}

}  // namespace
