// Line patterns and the renju forbidden-point rule.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/src/Pattern.h"
#include "engine/src/Renju.h"
#include "tests/engine/TestBoard.h"

namespace gomoku {
namespace {

// A line as text: 11 cells, the centre (index 5) is the stone being judged;
// 'x' own, '.' empty, 'o' blocked.
Pattern Classify(const char* line, bool exact) {
    // Cells become 1 for own, 2 for blocked and 0 for every other character. A '*' left in the
    // text would therefore count as an empty centre, so the caller has to write 'x' at index 5
    // first.
    int8_t c[11];
    for (int i = 0; i < 11; ++i) c[i] = line[i] == 'x' ? 1 : line[i] == 'o' ? 2 : 0;
    return ClassifyLine(c, exact);
}

// One row of the line table. The '*' in `line` marks the centre, which the test turns into an own
// stone. `exact` selects the rule in which six in a row is not a five.
struct LineCase {
    const char* line;
    bool exact;
    Pattern expected;
};

TEST(PatternTable, ClassifiesLines) {
    // The pairs that differ only in `exact` pin the overline rule: "..xxx*xx..." fills cells 2 to
    // 7, six stones, so it is P_F5 when six counts and P_OVERLINE when it does not. In
    // "..x.x*x.x..", cell 3 completes 2 to 6 and cell 7 completes 4 to 8, two separate fives,
    // hence P_F44. In the last case cell 2 gives exactly five but cell 7 gives six, so under
    // `exact` just one completing cell remains and the four is P_B4.
    const LineCase cases[] = {
        {"...xx*xx...", false, P_F5},   {"..xxx*xx...", false, P_F5},   {"..xxx*xx...", true, P_OVERLINE},
        {"...xx*xx.x.", true, P_F5},    {"....x*xx...", false, P_F4},   {"o...x*xx..o", false, P_F4},
        {"...ox*xx...", false, P_B4},   {"...x.*xx...", false, P_B4},   {"..x.x*x.x..", false, P_F44},
        {"....x*x....", false, P_F3},   {"...ox*x....", false, P_B3},   {"....x*.x...", false, P_F3},
        {"....o*xx..o", false, P_B3},   {".....*x....", false, P_F2},   {"....o*x....", false, P_B2},
        {"....o*.o...", false, P_NONE}, {"ooooo*ooooo", false, P_NONE}, {"...xx*x.x..", true, P_B4},
    };
    for (const LineCase& c : cases) {
        // The literal cannot be written to, so the centre is set in a copy. Only the 11 cells are
        // copied, with no terminator, which is enough because Classify reads by index; the failure
        // message prints the original text.
        char line[12];
        std::copy(c.line, c.line + 11, line);
        line[5] = 'x';
        EXPECT_EQ(Classify(line, c.exact), c.expected) << c.line << (c.exact ? " exact" : " five or more");
    }
}

// Rebuilds the line behind a random key and checks that both table entries equal what ClassifyLine
// computes from the cells. The fixed seed gives the same 5000 keys on every run, so a reported key
// can be reproduced.
TEST(PatternTable, TableMatchesDirectClassification) {
    const PatternTables& t = Tables();
    std::mt19937 rng(7);
    for (int n = 0; n < 5000; ++n) {
        int key = static_cast<int>(rng() % kKeyCount);
        int8_t c[11];
        int k = key;
        for (int i = 0; i < 11; ++i) {
            // A key holds ten base-3 digits, lowest digit first, for the cells other than the
            // centre. Key 5, for example, gives c[0] = 2, then k = 1 gives c[1] = 1, and the rest
            // are 0. This order has to stay in step with the one used to build the tables.
            if (i == 5) continue;
            c[i] = static_cast<int8_t>(k % 3);
            k /= 3;
        }
        // The centre has no digit in the key: the tables describe lines whose centre is already an
        // own stone.
        c[5] = 1;
        ASSERT_EQ(t.exact[key], ClassifyLine(c, true)) << key;
        ASSERT_EQ(t.atLeast[key], ClassifyLine(c, false)) << key;
    }
}

// Caro lines: 'o' an opponent stone, '|' the board's edge, which closes no five.
TEST(PatternTable, ClassifiesCaroLines) {
    const struct {
        const char* line;
        Pattern expected;
    } cases[] = {
        {".oxxx*xo...", P_OVERLINE},  // five closed at both ends: no win
        {"..xxx*xo...", P_F5},        // closed at one end
        {"|||xx*xxo..", P_F5},        // the edge does not close it
        {"||||x*xxx||", P_F5},        // nor both edges
        {"..xxx*xx...", P_OVERLINE},  // six
        {"oxxx.*o....", P_NONE},      // room for one five only, and it would be closed
        {"o.xxx*.o...", P_B4},        // O.XXXX.O: a stone on either end closes the other
        {"..xxx*.o...", P_B4},        // a four whose five is open on one side
        {"..o.x*x..o.", P_B3},        // becomes at best a four that one stone answers
        {"....x*x..o.", P_F3},        // .XXX.. with room: a real open three
        {"oxxxx*o....", P_OVERLINE},  // a five closed at both ends, right at the centre
    };
    for (const auto& c : cases) {
        int8_t cells[11];
        for (int i = 0; i < 11; ++i)
            cells[i] = c.line[i] == 'x' ? 1 : c.line[i] == 'o' ? 2 : c.line[i] == '|' ? 3 : 0;
        cells[5] = 1;
        EXPECT_EQ(static_cast<int>(ClassifyLine(cells, FiveRule::Caro)), static_cast<int>(c.expected))
            << c.line;
    }
}

// Every edge block of the caro table holds the direct classification of its lines.
TEST(PatternTable, CaroTableMatchesDirectClassification) {
    const uint8_t* caro = CaroTable();
    std::mt19937 rng(25);
    for (int n = 0; n < 20000; ++n) {
        int before = static_cast<int>(rng() % 6), after = static_cast<int>(rng() % 6);
        int key = 0;
        int8_t c[11];
        for (int i = 0; i < 11; ++i) {
            if (i == 5) {
                c[i] = 1;
                continue;
            }
            bool edge = i < 5 ? 5 - i > before : i - 5 > after;
            c[i] = edge ? 3 : static_cast<int8_t>(rng() % 3);
            key += (edge ? 2 : c[i]) * kPow3[i < 5 ? i : i - 1];
        }
        ASSERT_EQ(caro[CaroEdge(before, after) * kKeyCount + key], ClassifyLine(c, FiveRule::Caro))
            << "before " << before << " after " << after << " key " << key;
    }
}

// One forbidden-rule case: Black and White stones, the point asked about.
struct ForbiddenCase {
    const char* name;
    const char* black;
    const char* white;
    const char* point;
    ForbiddenKind kind;  // None: not forbidden
};

using K = ForbiddenKind;
// The cases cover the order of precedence (five, then overline, then the doubles) and what counts
// as a three or four. In "two fours on one line", g8 joins d8, f8, h8 and j8: e8 then completes d
// to h and i8 completes f to j. In "three whose only straight four is forbidden", d8 leaves i8 as
// the one point that makes a straight four, but i8 would itself form threes with i6-i7 and with
// j7-k6. The row is thus no real three, and only the column three remains.
const ForbiddenCase kForbiddenCases[] = {
    {"double three", "f8g8h6h7", "", "h8", K::DoubleThree},
    {"double four", "e8f8g8h5h6h7", "", "h8", K::DoubleFour},
    {"four three is allowed", "e8f8g8h6h7", "", "h8", K::None},
    {"single open three", "f8g8", "", "h8", K::None},
    {"overline", "c8d8e8g8h8", "", "f8", K::Overline},
    {"overline vertical", "h4h5h6h7h9", "", "h8", K::Overline},
    {"overline with a four across is named an overline", "c8d8e8g8h8f5f6f7", "", "f8", K::Overline},
    {"five beats overline elsewhere", "d8e8f8g8h4h5h6h7h9", "", "h8", K::None},
    {"five beats double three", "d8e8f8g8h6h7i7j6", "", "h8", K::None},
    {"two fours on one line", "d8f8h8j8", "", "g8", K::DoubleFour},
    {"two fours on one line, diagonal", "d4f6h8j10", "", "g7", K::DoubleFour},
    {"blocked three is no three", "f8g8h6h7", "e8", "h8", K::None},
    {"split three counts", "e8g8h6h7", "", "h8", K::DoubleThree},
    {"three against the edge is no three", "a8b8c6c7", "", "c8", K::None},
    {"three one step from the edge counts", "b8c8d6d7", "", "d8", K::DoubleThree},
    {"three at the top edge", "h1h2f3g3", "", "h3", K::None},
    {"three whose only straight four is forbidden", "f8g8i6i7j7k6h6h7", "d8", "h8", K::None},
    {"same three with the other end free", "f8g8i6i7j7k6h6h7", "", "h8", K::DoubleThree},
    {"double three across diagonals", "f6g7g9f10", "", "h8", K::DoubleThree},
    {"occupied point is not forbidden", "f8g8h6h7h8", "", "h8", K::None},
};

class ForbiddenRule : public ::testing::TestWithParam<ForbiddenCase> {};

TEST_P(ForbiddenRule, MatchesTable) {
    const ForbiddenCase& c = GetParam();
    auto b = std::make_unique<Board>();
    // Black is left to move, since the forbidden rule concerns Black's next stone.
    test::SetStones(*b, Rule::RENJU, c.black, c.white, BLACK);
    Pos p = test::Parse(c.point)[0];
    const bool forbidden = c.kind != ForbiddenKind::None;
    // The quick check, the exact check and the classifier are tested separately, so a failure
    // shows which of the three disagrees with the table.
    EXPECT_EQ(IsForbidden(*b, p), forbidden) << c.name;
    EXPECT_EQ(IsForbiddenExact(*b, p), forbidden) << c.name << " (exact check)";
    EXPECT_EQ(ClassifyForbidden(*b, p), c.kind) << c.name << " (reason)";
}

INSTANTIATE_TEST_SUITE_P(Renju, ForbiddenRule, ::testing::ValuesIn(kForbiddenCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in parameter names and needs them to
    // be unique, so two case names must not differ in punctuation alone.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The fast path (line patterns first) must agree with the exact check everywhere.
TEST(ForbiddenRule, FastPathAgreesWithExactCheckOnRandomPositions) {
    auto b = std::make_unique<Board>();
    std::mt19937 rng(12345);
    int forbiddenSeen = 0;
    for (int game = 0; game < 300; ++game) {
        b->Reset(15, Rule::RENJU);
        // Between 10 and 59 draws; a draw that hits an occupied point is skipped, so the board may
        // hold fewer stones.
        int stones = 10 + static_cast<int>(rng() % 50);
        // Stones cluster in the middle so that threes and fours are common.
        for (int i = 0; i < stones; ++i) {
            int x = 3 + static_cast<int>(rng() % 9), y = 3 + static_cast<int>(rng() % 9);
            Pos p = MakePos(x, y);
            if (!b->IsEmpty(p)) continue;
            // An occasional pass gives one colour two stones in a row, so the stone counts need
            // not be balanced.
            if (rng() % 3 == 0) b->Pass();
            b->Play(p);
        }
        b->ForEachEmpty([&](Pos p) {
            bool fast = IsForbidden(*b, p);
            forbiddenSeen += fast;
            ASSERT_EQ(fast, IsForbiddenExact(*b, p)) << "game " << game << " point " << PosToText(p);
        });
    }
    EXPECT_GT(forbiddenSeen, 100);  // the positions did exercise the rule
}

TEST(Board, UndoRestoresEverything) {
    auto a = std::make_unique<Board>();
    auto fresh = std::make_unique<Board>();
    test::PlayMoves(*a, Rule::RENJU, "h8i9h10j8i7g9h6");
    uint64_t hash = a->Hash();
    int sumB = a->ValueSum(BLACK), sumW = a->ValueSum(WHITE);
    for (Pos p : test::Parse("k11l12f5e4")) a->Play(p);
    // The number of undos must match the four moves played just above.
    for (int i = 0; i < 4; ++i) a->Undo();
    EXPECT_EQ(a->Hash(), hash);
    EXPECT_EQ(a->ValueSum(BLACK), sumB);
    EXPECT_EQ(a->ValueSum(WHITE), sumW);
    // Same as a board built directly.
    test::PlayMoves(*fresh, Rule::RENJU, "h8i9h10j8i7g9h6");
    for (Color c : {BLACK, WHITE}) {
        EXPECT_EQ(a->EvalOwn(c), fresh->EvalOwn(c));
        EXPECT_EQ(a->EvalOpp(c), fresh->EvalOpp(c));
    }
    // The index also runs over cells outside the 15x15 board, so OnBoard filters them out;
    // patterns are compared at empty points only.
    for (int p = 0; p < kCells; ++p)
        for (int d = 0; d < 4; ++d)
            if (fresh->IsEmpty(static_cast<Pos>(p)) && fresh->OnBoard(PosX(p), PosY(p)))
                ASSERT_EQ(a->PatternAt(WHITE, d, p), fresh->PatternAt(WHITE, d, p));
}

// Whether two boards hold the same stones and everything derived from them; names the first
// difference.
::testing::AssertionResult SameDerivedState(const Board& a, const Board& b) {
    if (a.Hash() != b.Hash()) return ::testing::AssertionFailure() << "hash";
    for (Color c : {BLACK, WHITE}) {
        if (a.ValueSum(c) != b.ValueSum(c)) return ::testing::AssertionFailure() << "value sum " << c;
        if (a.TracksTrainedEval() && (a.EvalOwn(c) != b.EvalOwn(c) || a.EvalOpp(c) != b.EvalOpp(c)))
            return ::testing::AssertionFailure() << "trained sums " << c;
        const ThreatSets &x = a.Threats(c), &y = b.Threats(c);
        if (x.five.w != y.five.w || x.four.w != y.four.w || x.openFour.w != y.openFour.w ||
            x.three.w != y.three.w)
            return ::testing::AssertionFailure() << "threat sets " << c;
    }
    if (a.Candidates().w != b.Candidates().w) return ::testing::AssertionFailure() << "candidates";
    for (int x = 0; x < a.Size(); ++x)
        for (int y = 0; y < a.Size(); ++y) {
            const Pos p = MakePos(x, y);
            if (!a.IsEmpty(p)) continue;
            for (Color c : {BLACK, WHITE}) {
                if (a.CellValue(c, p) != b.CellValue(c, p) || a.ComboAt(c, p) != b.ComboAt(c, p))
                    return ::testing::AssertionFailure() << "summary of " << PosToText(p) << " for " << c;
                for (int d = 0; d < 4; ++d)
                    if (a.PatternAt(c, d, p) != b.PatternAt(c, d, p))
                        return ::testing::AssertionFailure() << "pattern of " << PosToText(p) << " for " << c;
            }
        }
    return ::testing::AssertionSuccess();
}

// Long runs of moves taken back, in every rule, with the rule and the trained evaluation switched
// in the middle of a game: the board always equals one built afresh from the stones left.
TEST(Board, TakingBackMovesRestoresWhatAFreshBoardHolds) {
    auto b = std::make_unique<Board>();
    auto fresh = std::make_unique<Board>();
    std::mt19937 rng(99);
    for (Rule rule : {Rule::FREESTYLE, Rule::STANDARD, Rule::RENJU, Rule::CARO}) {
        b->TrackTrainedEval(rule == Rule::RENJU);
        b->Reset(15, rule);
        std::vector<std::pair<Pos, Color>> played;
        for (int step = 0; step < 160; ++step) {
            if (step == 60) b->SetRule(rule == Rule::CARO ? Rule::FREESTYLE : Rule::CARO);
            if (step == 100) b->TrackTrainedEval(!b->TracksTrainedEval());
            if (!played.empty() && rng() % 3 == 0) {
                for (int k = 1 + static_cast<int>(rng() % 6); k > 0 && !played.empty(); --k) {
                    b->Undo();
                    played.pop_back();
                }
            } else {
                std::vector<Pos> near;
                b->ForEachEmpty([&](Pos p) {
                    if (PosX(p) >= 3 && PosX(p) <= 11 && PosY(p) >= 3 && PosY(p) <= 11) near.push_back(p);
                });
                if (near.empty()) break;
                if (rng() % 4 == 0) b->Pass();
                played.emplace_back(near[rng() % near.size()], b->SideToMove());
                b->Play(played.back().first);
            }
            fresh->TrackTrainedEval(b->TracksTrainedEval());
            fresh->Reset(15, b->GetRule());
            for (auto [p, c] : played) {
                if (fresh->SideToMove() != c) fresh->Pass();
                fresh->Play(p);
            }
            if (fresh->SideToMove() != b->SideToMove()) fresh->Pass();
            ASSERT_TRUE(SameDerivedState(*b, *fresh)) << "rule " << int(rule) << " step " << step;
        }
    }
}

// The trained evaluation sums, kept stone by stone, equal a recount of the points' table
// entries by their four line patterns (and the mover's constant); a rule without a table keeps none.
TEST(Board, EvalSumsMatchARecount) {
    auto b = std::make_unique<Board>();
    std::mt19937 rng(7);
    for (Rule rule : {Rule::FREESTYLE, Rule::STANDARD, Rule::RENJU}) {
        // Kept from the start in two rules; turned on mid-game in the third, after which the
        // sums must agree as well.
        b->TrackTrainedEval(rule != Rule::STANDARD);
        b->Reset(15, rule);
        for (int move = 0; move < 90; ++move) {
            if (move == 30) b->TrackTrainedEval(true);
            std::vector<Pos> empty;
            b->ForEachEmpty([&](Pos p) { empty.push_back(p); });
            b->Play(empty[rng() % empty.size()]);
            if (move % 9 == 4) b->Undo();
            if (!b->TracksTrainedEval()) continue;
            ASSERT_EQ(b->HasTrainedEval(), rule != Rule::STANDARD);
            for (Color c : {BLACK, WHITE}) {
                const EvalPair* t = TrainedTable(rule, c);
                int own = TrainedTempo(rule, c), opp = 0;
                if (t)
                    b->ForEachEmpty([&](Pos p) {
                        const EvalPair& e = t[EvalIndex(b->PatternAt(c, 0, p), b->PatternAt(c, 1, p),
                                                        b->PatternAt(c, 2, p), b->PatternAt(c, 3, p))];
                        own += e.own;
                        opp += e.opp;
                    });
                ASSERT_EQ(b->EvalOwn(c), own) << "rule " << int(rule) << " move " << move;
                ASSERT_EQ(b->EvalOpp(c), opp) << "rule " << int(rule) << " move " << move;
            }
        }
    }
}

// The same shape, six in a row from c8 to h8, is judged under three rules: a five in freestyle,
// not in standard, and a five for White under renju.
TEST(Board, ExactFiveRules) {
    auto b = std::make_unique<Board>();
    // Black c8 d8 e8 f8 h8: g8 makes six.
    test::SetStones(*b, Rule::FREESTYLE, "c8d8e8f8h8", "", BLACK);
    EXPECT_TRUE(b->MakesFive(BLACK, test::Parse("g8")[0]));
    test::SetStones(*b, Rule::STANDARD, "c8d8e8f8h8", "", BLACK);
    EXPECT_FALSE(b->MakesFive(BLACK, test::Parse("g8")[0]));
    test::SetStones(*b, Rule::RENJU, "", "c8d8e8f8h8", WHITE);
    EXPECT_TRUE(b->MakesFive(WHITE, test::Parse("g8")[0]));  // White wins with six under renju
}

// The shipped table values shapes as players do: for the side to move a four-three over a three
// with a two, over an open three, over an open two, over nothing; for the other side a straight
// four over an open three; and renju's double fours and double threes, forbidden to Black, worth
// less to Black than the shapes it may play.
TEST(Board, TrainedTableRanksShapes) {
    auto at = [](Rule rule, Color c, Pattern a, Pattern b = P_NONE) {
        return TrainedTable(rule, c)[EvalIndex(a, b, P_NONE, P_NONE)];
    };
    for (auto [rule, c] :
         {std::pair{Rule::FREESTYLE, BLACK}, std::pair{Rule::RENJU, BLACK}, std::pair{Rule::RENJU, WHITE}}) {
        SCOPED_TRACE(std::to_string(int(rule)) + " " + std::to_string(int(c)));
        // The order of the patterns does not matter.
        EXPECT_EQ(at(rule, c, P_B4, P_F3).own, at(rule, c, P_F3, P_B4).own);
        EXPECT_GT(at(rule, c, P_B4, P_F3).own, at(rule, c, P_F3, P_F2).own);
        EXPECT_GT(at(rule, c, P_F3, P_F2).own, at(rule, c, P_F3).own);
        EXPECT_GT(at(rule, c, P_F3).own, at(rule, c, P_F2).own);
        EXPECT_GT(at(rule, c, P_F2).own, at(rule, c, P_NONE).own);
        EXPECT_GT(at(rule, c, P_F4).opp, at(rule, c, P_F3).opp);
    }
    EXPECT_LT(at(Rule::RENJU, BLACK, P_B4, P_B4).own, at(Rule::RENJU, BLACK, P_B4, P_F2).own);
    EXPECT_LT(at(Rule::RENJU, BLACK, P_F3, P_F3).own, at(Rule::RENJU, BLACK, P_F3, P_F2).own);
    EXPECT_EQ(TrainedTable(Rule::FREESTYLE, BLACK), TrainedTable(Rule::FREESTYLE, WHITE));
    EXPECT_EQ(TrainedTable(Rule::STANDARD, BLACK), nullptr);
    EXPECT_EQ(TrainedTable(Rule::CARO, WHITE), nullptr);
}

}  // namespace
}  // namespace gomoku
