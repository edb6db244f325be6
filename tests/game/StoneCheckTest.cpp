// Stones placed as given or not at all: the first five, and the first stone the board cannot hold
// (a point forbidden to Black under the rule, asked of the real engine; a stone after a five).
#include <gtest/gtest.h>

#include "game/GomokuInterface.h"
#include "game/PositionText.h"
#include "game/StoneCheck.h"

namespace {

std::vector<BoardPoint> Stones(const char* text) {
    PositionParse parsed = ParsePosition(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.moves;
}

TEST(StoneCheck, FindsTheFirstFiveOfEitherColour) {
    struct Case {
        const char* stones;
        std::optional<std::size_t> five;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"a8a6b8b6c8c6d8d6", std::nullopt},  // two fours, no five
        {"a8a6b8b6c8c6d8d6e8", 8},           // Black's row
        {"a1a8b1a9c1a10d1a11o15a12", 9},     // White's column, a Black stone between
        {"h8o1i9o3j10o5k11o7l12", 8},        // a diagonal
        {"h8o1g9o3f10o5e11o7d12", 8},        // the other diagonal
        {"a8o1b8o3c8o5e8o7f8o9d8", 10},      // six in a row counts as five here
        {"a8a6b8b6c8c6d8d6e8e6k5", 8},       // the five, then more stones
    };
    for (const Case& c : cases) EXPECT_EQ(FirstFive(Stones(c.stones)), c.five) << c.stones;
}

class StoneCheckWithEngine : public ::testing::Test {
protected:
    GomokuInterface engine{GOMOKU_TEST_LIBRARY};
};

TEST_F(StoneCheckWithEngine, RefusesTheFirstStoneThatCannotStandAsGiven) {
    ASSERT_TRUE(engine.IsLoaded()) << engine.LoadError();
    struct Case {
        const char* name;
        const char* stones;
        RuleSet rule;
        std::optional<StoneProblem::Kind> kind;
        std::size_t index;
        std::int32_t reason;
    };
    constexpr auto kForbidden = StoneProblem::Kind::Forbidden, kAfterFive = StoneProblem::Kind::AfterFive;
    const Case cases[] = {
        {"a playable game", "h8h9i8i9j8", RuleSet::Renju, std::nullopt, 0, 0},
        {"double three for Black", "f8a15g8a13h10a11h9a9h8o1n2", RuleSet::Renju, kForbidden, 8, 1},
        {"the same stones without the rule", "f8a15g8a13h10a11h9a9h8o1n2", RuleSet::Freestyle, std::nullopt,
         0, 0},
        {"double three for White is no fault", "a1f8a3g8a5h10a7h9o15h8", RuleSet::Renju, std::nullopt, 0, 0},
        {"stones after a five", "a8a6b8b6c8c6d8d6e8e6k5", RuleSet::Renju, kAfterFive, 8, 0},
        {"stones after a five, freestyle", "a8a6b8b6c8c6d8d6e8e6k5", RuleSet::Freestyle, kAfterFive, 8, 0},
        {"the game ends on its five", "a8a6b8b6c8c6d8d6e8", RuleSet::Renju, std::nullopt, 0, 0},
        {"a forbidden stone after the five is the five's fault", "a8o1b8o3c8o5d8o7e8o9f8a15g8a13h10a11h9a9h8",
         RuleSet::Renju, kAfterFive, 8, 0},
        {"six in a row wins in freestyle", "a8o1b8o3c8o5e8o7f8o9d8o11", RuleSet::Freestyle, kAfterFive, 10,
         0},
        {"six in a row is no win in standard", "a8o1b8o3c8o5e8o7f8o9d8o11", RuleSet::Standard, std::nullopt,
         0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<BoardPoint> stones = Stones(c.stones);
        const std::optional<StoneProblem> problem = CheckStones(stones, c.rule, engine);
        ASSERT_EQ(problem.has_value(), c.kind.has_value()) << c.name;
        if (!problem) continue;
        EXPECT_EQ(problem->kind, *c.kind) << c.name;
        EXPECT_EQ(problem->index, c.index) << c.name;
        EXPECT_EQ(problem->point, stones[c.index]) << c.name;
        EXPECT_EQ(problem->forbiddenKind, c.reason) << c.name;
    }
}

}  // namespace
