// Search and threat solver: must-win, must-block, VCF lines, levels, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

#include "engine/src/Engine.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"
#include "tests/engine/TestBoard.h"

namespace gomoku {
namespace {

// A level's limits bound by nodes instead of the clock, so the answer is the same on a loaded
// machine: no time limit, and at most `nodes` (or the level's own smaller budget).
SearchLimits NodeBound(int level, int64_t nodes) {
    SearchLimits lim = LevelLimits(level);
    lim.timeMs = 0;
    lim.maxNodes = lim.maxNodes > 0 ? std::min(lim.maxNodes, nodes) : nodes;
    return lim;
}

struct Fixture {
    // What it is for: one board and searcher per test (both are large).
    std::unique_ptr<Board> board = std::make_unique<Board>();
    std::unique_ptr<Searcher> searcher = std::make_unique<Searcher>();

    Pos Best(int level) { return searcher->Run(*board, NodeBound(level, 200000), nullptr).best; }
};

// A position and the points that answer it; every level must find one.
struct TacticCase {
    const char* name;
    Rule rule;
    const char* black;
    const char* white;
    Color toMove;
    const char* answers;  // acceptable moves
    int minLevel;
};

const TacticCase kTactics[] = {
    {"win with five", Rule::FREESTYLE, "h8h9h10h11", "i8i9i10", BLACK, "h7h12", 1},
    {"win with five before blocking", Rule::FREESTYLE, "h8h9h10h11", "c3d3e3f3", BLACK, "h7h12", 1},
    {"white wins with five", Rule::FREESTYLE, "c3d4e5", "h8i8j8k8", WHITE, "g8l8", 1},
    {"block a four", Rule::FREESTYLE, "h8h9h10h11", "i8i9i10", WHITE, "h7h12", 1},
    {"block a split four", Rule::FREESTYLE, "h8h9h11h12", "i8i9j10", WHITE, "h10", 1},
    {"renju white wins with six", Rule::RENJU, "a1a3a5a7a9", "c8d8e8g8h8", WHITE, "f8", 1},
    {"straight four wins", Rule::FREESTYLE, "h8h9h10", "a1a3a5", BLACK, "h7h11", 2},
    {"block an open three", Rule::FREESTYLE, "h8h9h10", "i8i9", WHITE, "h7h11", 1},
    {"block a split three", Rule::FREESTYLE, "h8h9h11", "i8i9", WHITE, "h10h7h12", 3},
    {"four-three wins", Rule::FREESTYLE, "e8f8g8h6h7c3", "d8a1a3b1b5o15", BLACK, "h8", 4},
};

class Tactics : public ::testing::TestWithParam<TacticCase> {};

TEST_P(Tactics, EveryLevelFindsTheAnswer) {
    const TacticCase& c = GetParam();
    std::vector<Pos> ok = test::Parse(c.answers);
    for (int level = c.minLevel; level <= 8; ++level) {
        Fixture f;
        test::SetStones(*f.board, c.rule, c.black, c.white, c.toMove);
        Pos best = f.Best(level);
        EXPECT_NE(std::find(ok.begin(), ok.end(), best), ok.end())
            << c.name << " level " << level << " played " << PosToText(best);
    }
}

INSTANTIATE_TEST_SUITE_P(Search, Tactics, ::testing::ValuesIn(kTactics), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Each step of the threat-aware search (5: with the trained table) answers every tactic, with no
// root solver to help.
TEST_P(Tactics, EverySearchStepFindsTheAnswer) {
    const TacticCase& c = GetParam();
    std::vector<Pos> ok = test::Parse(c.answers);
    for (int steps = 1; steps <= 5; ++steps) {
        Fixture f;
        test::SetStones(*f.board, c.rule, c.black, c.white, c.toMove);
        SearchLimits lim;
        lim.maxDepth = 6;
        ApplySearchSteps(lim, StepsUpTo(steps));
        Pos best = f.searcher->Run(*f.board, lim, nullptr).best;
        EXPECT_NE(std::find(ok.begin(), ok.end(), best), ok.end())
            << c.name << " steps " << steps << " played " << PosToText(best);
    }
}

// Wins the horizon would hide: by fours (the quiescence), by a double threat
// (proven at once), and the loss under two open threes. One ply of main search.
TEST(Search, HorizonSeesForcedWinsAndLosses) {
    struct Case {
        const char* name;
        const char* black;
        const char* white;
        Color toMove;
        int minSteps;  // first step that proves it
        bool win;
    };
    const Case cases[] = {
        {"four then four-four", "h8i8j8h10h11i11", "g8l8a1a3a5a7", BLACK, 2, true},
        {"four-three", "e8f8g8h6h7c3", "d8a1a3b1b5o15", BLACK, 1, true},
        {"two fours at one point", "e5f5g5h6h7h8", "d5h9a1c1a3c3", BLACK, 1, true},
        {"two open threes against", "h8h9h10e3f3g3", "a1a4a7a10a13o1", WHITE, 1, false},
    };
    for (const Case& c : cases)
        for (int steps = c.minSteps; steps <= 5; ++steps) {
            Fixture f;
            test::SetStones(*f.board, Rule::FREESTYLE, c.black, c.white, c.toMove);
            SearchLimits lim;
            lim.maxDepth = 1;
            ApplySearchSteps(lim, StepsUpTo(steps));
            SearchResult r = f.searcher->Run(*f.board, lim, nullptr);
            if (c.win)
                EXPECT_GE(r.score, kWinThreshold) << c.name << " steps " << steps;
            else
                EXPECT_LE(r.score, -kWinThreshold) << c.name << " steps " << steps;
        }
}

// Under caro a four between two of the opponent's stones (O.XXXX.O) is stopped by either five
// point: the five it leaves is closed at both ends. The threat quiescence blocks it as the main
// search does, so two such fours to come are no loss.
TEST(Search, QuiescenceStopsACaroFiveAsTheSearchDoes) {
    Fixture f;
    test::SetStones(*f.board, Rule::CARO, "d8e8f8d12e12f12", "b8i8b12i12a1o1", WHITE);
    for (int depth : {1, 2}) {
        SearchLimits lim;
        lim.maxDepth = depth;
        ApplySearchSteps(lim, StepsUpTo(2));
        SearchResult r = f.searcher->Run(*f.board, lim, nullptr);
        EXPECT_GT(r.score, -kWinThreshold) << "depth " << depth;
    }
}

// Replays a VCF line: every attacker move makes a four (or the five), every
// defender move blocks the one five point, and the line ends in a five or in
// a four whose only defence is forbidden to Black.
void ExpectValidVcf(Board& b, const std::vector<Pos>& line) {
    ASSERT_FALSE(line.empty());
    Color att = b.SideToMove();
    int played = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        Pos p = line[i];
        ASSERT_TRUE(b.IsEmpty(p)) << "move " << i;
        ASSERT_TRUE(IsLegal(b, p)) << "move " << i << " is forbidden";
        if (i % 2 == 0) {
            ASSERT_TRUE(b.Threats(att).four.Test(p) || b.Threats(att).five.Test(p))
                << "attacker move " << i << " is no four";
        } else {
            ASSERT_TRUE(b.Threats(att).five.Test(p)) << "defender move " << i << " does not block";
        }
        b.Play(p);
        ++played;
    }
    if (!b.LastMoveWon()) {
        // The line stops at a four that cannot be blocked.
        ASSERT_EQ(b.SideToMove(), BLACK);
        ASSERT_EQ(b.GetRule(), Rule::RENJU);
        Pos five = static_cast<Pos>(b.Threats(att).five.First());
        EXPECT_TRUE(IsForbidden(b, five));
    }
    while (played--) b.Undo();
}

struct VcfCase {
    const char* name;
    Rule rule;
    const char* black;
    const char* white;
    Color toMove;
    bool hasVcf;
    const char* firstMoves;  // acceptable first moves ("" = any)
};

const VcfCase kVcf[] = {
    {"double four", Rule::FREESTYLE, "e5f5g5h6h7h8", "d5h9a1c1a3c3", BLACK, true, "h5"},
    {"four then four-four", Rule::FREESTYLE, "h8i8j8h10h11i11", "g8l8a1a3a5a7", BLACK, true, ""},
    {"renju: the block is forbidden", Rule::RENJU, "f6g7g9f10h13", "h10h11h12", WHITE, true, "h9"},
    {"freestyle: the same four is blocked", Rule::FREESTYLE, "f6g7g9f10h13", "h10h11h12", WHITE, false, ""},
    {"no fours at all", Rule::FREESTYLE, "h8i9", "h9", BLACK, false, ""},
};

class Vcf : public ::testing::TestWithParam<VcfCase> {};

TEST_P(Vcf, SolverFindsAValidLineOrNone) {
    const VcfCase& c = GetParam();
    Fixture f;
    test::SetStones(*f.board, c.rule, c.black, c.white, c.toMove);
    uint64_t hash = f.board->Hash();
    ThreatLimits lim;
    std::vector<Pos> line = f.searcher->Threats().SolveVcf(*f.board, lim);
    EXPECT_EQ(f.board->Hash(), hash) << "the solver must leave the board as it found it";
    EXPECT_EQ(!line.empty(), c.hasVcf) << c.name;
    if (!line.empty()) {
        ExpectValidVcf(*f.board, line);
        std::vector<Pos> first = test::Parse(c.firstMoves);
        if (!first.empty()) EXPECT_NE(std::find(first.begin(), first.end(), line[0]), first.end()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Threats, Vcf, ::testing::ValuesIn(kVcf), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// VCF lines found on random positions are all valid forcing lines.
TEST(Threats, RandomVcfLinesAreValid) {
    Fixture f;
    std::mt19937 rng(99);
    int found = 0;
    for (int game = 0; game < 200; ++game) {
        Rule rule = game % 2 ? Rule::RENJU : Rule::FREESTYLE;
        f.board->Reset(15, rule);
        int stones = 12 + static_cast<int>(rng() % 30);
        for (int i = 0; i < stones; ++i) {
            Pos p = MakePos(3 + static_cast<int>(rng() % 9), 3 + static_cast<int>(rng() % 9));
            if (!f.board->IsEmpty(p) || !IsLegal(*f.board, p)) continue;
            f.board->Play(p);
            if (f.board->LastMoveWon()) f.board->Undo();
        }
        if (f.board->Threats(Opp(f.board->SideToMove())).five.Any()) continue;
        ThreatLimits lim;
        lim.maxNodes = 20000;
        std::vector<Pos> line = f.searcher->Threats().SolveVcf(*f.board, lim);
        if (line.empty()) continue;
        ++found;
        ExpectValidVcf(*f.board, line);
    }
    EXPECT_GT(found, 10);
}

TEST(Threats, VctFindsThreeThenFourWin) {
    Fixture f;
    // Black: an open two on row 8 and an open two on column h crossing near h8;
    // h8 makes a double open three (a win in freestyle).
    test::SetStones(*f.board, Rule::FREESTYLE, "f8g8h6h7", "a1o1a15o15", BLACK);
    ThreatLimits lim;
    lim.maxDepth = 6;
    std::vector<Pos> line = f.searcher->Threats().SolveVct(*f.board, lim);
    ASSERT_FALSE(line.empty());
    // Replay: it must end in Black's five.
    int played = 0;
    for (Pos p : line) {
        ASSERT_TRUE(f.board->IsEmpty(p));
        f.board->Play(p);
        ++played;
    }
    EXPECT_TRUE(f.board->LastMoveWon());
}

// Every level answers random positions with a free, legal point.
TEST(Levels, ReturnLegalFreePoints) {
    std::mt19937 rng(2024);
    for (int level = 1; level <= 8; ++level) {
        Fixture f;
        for (int n = 0; n < 12; ++n) {
            Rule rule = n % 3 == 0 ? Rule::FREESTYLE : n % 3 == 1 ? Rule::RENJU : Rule::STANDARD;
            f.board->Reset(15, rule);
            int stones = static_cast<int>(rng() % 40);
            for (int i = 0; i < stones; ++i) {
                Pos p = MakePos(static_cast<int>(rng() % 15), static_cast<int>(rng() % 15));
                if (!f.board->IsEmpty(p) || !IsLegal(*f.board, p)) continue;
                f.board->Play(p);
                if (f.board->LastMoveWon()) f.board->Undo();
            }
            Pos best = f.searcher->Run(*f.board, NodeBound(level, 20000), nullptr).best;
            ASSERT_NE(best, kNoPos) << "level " << level;
            ASSERT_TRUE(f.board->OnBoard(PosX(best), PosY(best)));
            ASSERT_TRUE(f.board->IsEmpty(best)) << "level " << level;
            ASSERT_TRUE(IsLegal(*f.board, best)) << "level " << level << " chose a forbidden point";
        }
    }
}

TEST(Levels, SearchIsDeterministicWithoutTimeLimit) {
    Fixture a, b;
    for (Fixture* f : {&a, &b}) test::PlayMoves(*f->board, Rule::FREESTYLE, "h8i9j10h9h10i10");
    SearchLimits lim = LevelLimits(5);
    lim.timeMs = 0;
    SearchResult ra = a.searcher->Run(*a.board, lim, nullptr);
    SearchResult rb = b.searcher->Run(*b.board, lim, nullptr);
    EXPECT_EQ(ra.best, rb.best);
    EXPECT_EQ(ra.nodes, rb.nodes);
}

TEST(Levels, BoardWithoutLegalPointGivesNoMove) {
    Fixture f;
    // Fill the board with a pattern that has no five: pairs of colours in
    // staggered columns; the last free point stays empty.
    f.board->Reset(5, Rule::FREESTYLE);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            if (f.board->SideToMove() != (((x + 2 * y) / 2) % 2 ? BLACK : WHITE)) f.board->Pass();
            f.board->Play(MakePos(x, y));
            ASSERT_FALSE(f.board->LastMoveWon()) << x << "," << y;
        }
    EXPECT_EQ(f.searcher->Run(*f.board, LevelLimits(8), nullptr).best, kNoPos);
}

}  // namespace
}  // namespace gomoku
