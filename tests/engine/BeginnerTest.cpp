// The match tool's rule-based beginner and the engine's beginner level: the
// threats each must answer, the shapes level 1 is meant to overlook, and moves
// that stay next to the stones.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/src/Engine.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"
#include "tests/engine/TestBoard.h"
#include "tools/match/Beginner.h"

namespace gomoku {
namespace {

struct Case {
    const char* name;
    Rule rule;
    const char* black;
    const char* white;
    Color toMove;
    const char* answers;
};

// What both must play: every one of them is forced or wins at once.
const Case kForced[] = {
    {"make five", Rule::FREESTYLE, "h8h9h10h11", "i8i9i10", BLACK, "h7h12"},
    {"five before a block", Rule::FREESTYLE, "h8h9h10h11", "c3d3e3f3", BLACK, "h7h12"},
    {"block a four", Rule::FREESTYLE, "h8h9h10h11", "i8i9i10", WHITE, "h7h12"},
    {"block a split four", Rule::FREESTYLE, "h8h9h11h12", "i8i9j10", WHITE, "h10"},
    {"straight four from its three", Rule::FREESTYLE, "h8h9h10", "a1a3a5", BLACK, "h7h11"},
    {"block a solid open three", Rule::FREESTYLE, "h8h9h10", "i8i9", WHITE, "h7h11"},
};

bool Among(Pos p, const char* answers) {
    std::vector<Pos> ok = test::Parse(answers);
    return std::find(ok.begin(), ok.end(), p) != ok.end();
}

Pos LevelOne(Board& b) {
    auto s = std::make_unique<Searcher>();
    return s->Run(b, LevelLimits(1), nullptr).best;
}

TEST(Beginner, BothAnswerFivesFoursAndOpenThrees) {
    auto b = std::make_unique<Board>();
    std::mt19937_64 rng(3);
    for (const Case& c : kForced) {
        test::SetStones(*b, c.rule, c.black, c.white, c.toMove);
        for (int i = 0; i < 8; ++i) {
            Pos p = match::BeginnerMove(*b, match::BeginnerStyle{}, rng);
            EXPECT_TRUE(Among(p, c.answers)) << c.name << ": the beginner played " << PosToText(p);
        }
        Pos p = LevelOne(*b);
        EXPECT_TRUE(Among(p, c.answers)) << c.name << ": level 1 played " << PosToText(p);
    }
}

TEST(Beginner, StyleAndLevelOneMissWhatBeginnersMiss) {
    auto b = std::make_unique<Board>();
    // A beginner told to miss every three does not block one.
    test::SetStones(*b, Rule::FREESTYLE, "h8h9h10", "i8i9", WHITE);
    std::mt19937_64 rng(5);
    match::BeginnerStyle careless;
    careless.missThree = 1.0;
    careless.noise = 0;
    EXPECT_FALSE(Among(match::BeginnerMove(*b, careless, rng), "h7h11"));
    // The careful one blocks a broken three too; level 1 overlooks it.
    test::SetStones(*b, Rule::FREESTYLE, "h8h9h11", "i8i9", WHITE);
    EXPECT_TRUE(Among(match::BeginnerMove(*b, match::BeginnerStyle{}, rng), "h10h7h12"));
    EXPECT_FALSE(Among(LevelOne(*b), "h10h7h12"));
}

TEST(Beginner, MovesStayNextToTheStonesAndAreLegal) {
    std::mt19937_64 rng(11);
    auto b = std::make_unique<Board>();
    for (int game = 0; game < 6; ++game) {
        Rule rule = game % 2 ? Rule::RENJU : Rule::FREESTYLE;
        b->Reset(15, rule);
        // Both players alternate until a five or 60 stones.
        for (int ply = 0; ply < 60 && !b->LastMoveWon(); ++ply) {
            bool levelOne = (ply + game) % 2 == 0;
            Pos p = levelOne ? LevelOne(*b) : match::BeginnerMove(*b, match::BeginnerStyle{}, rng);
            ASSERT_NE(p, kNoPos);
            ASSERT_TRUE(IsLegal(*b, p)) << (levelOne ? "level 1" : "beginner") << " played " << PosToText(p);
            if (b->MoveCount() > 0) EXPECT_TRUE(b->IsNear(p)) << PosToText(p) << " is far from every stone";
            b->Play(p);
        }
    }
}

}  // namespace
}  // namespace gomoku
