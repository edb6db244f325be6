// The streaming analysis through the C interface: proven wins, top moves, reading the report
// while it thinks (run this suite in the thread-sanitizer build too), stopping, and the levels
// playing as they would without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/src/Engine.h"

namespace {

using Stones = std::vector<std::pair<int, int>>;

int32_t Pack(int x, int y) {
    return (x + 4) * 32 + (y + 4);
}

// A level of the game: an eight-move chain of fours for Black, to move (stones alternate from
// Black).
const Stones kEightFourChain = {
    {8, 5},  {6, 7},  {7, 5},   {8, 6},  {10, 8}, {10, 7}, {6, 5}, {7, 7},  {9, 5},  {10, 5},
    {11, 3}, {5, 5},  {4, 4},   {8, 7},  {9, 7},  {5, 7},  {4, 7}, {9, 2},  {13, 1}, {9, 6},
    {7, 8},  {10, 3}, {11, 4},  {10, 6}, {10, 4}, {12, 2}, {7, 6}, {11, 6}, {12, 6}, {9, 4},
    {8, 3},  {12, 7}, {13, 8},  {5, 6},  {5, 4},  {5, 8},  {5, 9}, {4, 3},  {11, 5}, {9, 3},
    {4, 11}, {11, 0}, {11, 2},  {11, 1}, {6, 12}, {9, 1},  {9, 0}, {11, 8}, {13, 7}, {14, 8},
    {5, 10}, {12, 9}, {13, 10}, {13, 9}, {6, 6},  {14, 7}, {6, 9}, {3, 12}, {6, 4},  {7, 4}};

// A quiet opening: no threats for a long way.
const Stones kOpening = {{7, 7}, {8, 8}, {8, 6}, {6, 8}};

// The analysis board and the game board, both set to the same stones.
void SetBoards(int forbid, const Stones& stones) {
    SetForbiden(forbid);
    Init();
    Start(15);
    ASSERT_EQ(AnalyzeReset(-1), forbid ? 4 : 0);
    for (auto [x, y] : stones) {
        ASSERT_EQ(Turn(x, y), 1);
        ASSERT_EQ(AnalyzeTurn(x, y), 1);
    }
}

void WaitIdle() {
    gomoku::Engine::Instance().Analysis().WaitIdle();
}

struct Taken {
    int32_t serial, thinking, best, score, proven, depth, nodes, pvLength, lines;
    std::vector<int32_t> pv, lineMoves;
};

Taken Take() {
    Taken t{};
    t.serial = AnalyzeInfo(ANALYSIS_TAKE, 0);
    t.thinking = AnalyzeInfo(ANALYSIS_THINKING, 0);
    t.best = AnalyzeInfo(ANALYSIS_BEST, 0);
    t.score = AnalyzeInfo(ANALYSIS_SCORE, 0);
    t.proven = AnalyzeInfo(ANALYSIS_PROVEN, 0);
    t.depth = AnalyzeInfo(ANALYSIS_DEPTH, 0);
    t.nodes = AnalyzeInfo(ANALYSIS_NODES, 0);
    t.pvLength = AnalyzeInfo(ANALYSIS_PV_LENGTH, 0);
    t.lines = AnalyzeInfo(ANALYSIS_LINES, 0);
    for (int32_t i = 0; i < t.pvLength; ++i) t.pv.push_back(AnalyzeInfo(ANALYSIS_PV_MOVE, i));
    for (int32_t i = 0; i < t.lines; ++i) t.lineMoves.push_back(AnalyzeInfo(ANALYSIS_LINE_MOVE, i));
    return t;
}

bool Occupied(const Stones& stones, int32_t packed) {
    return std::any_of(stones.begin(), stones.end(),
                       [&](auto s) { return Pack(s.first, s.second) == packed; });
}

TEST(Analysis, FindsAndProvesTheForcedWin) {
    for (int forbid : {0, 1}) {
        SCOPED_TRACE(forbid);
        SetBoards(forbid, kEightFourChain);
        ASSERT_EQ(AnalyzeStart(3, 0), 1);
        WaitIdle();  // every line proven, or the depth runs out: it ends by itself
        Taken t = Take();
        EXPECT_EQ(t.thinking, 0);
        EXPECT_GT(t.nodes, 0) << "the count stays once it has ended";
        ASSERT_GT(t.proven, 0) << "a win for the side to move";
        EXPECT_EQ(t.proven % 2, 1) << "the five is the winner's own move";
        EXPECT_LE(t.proven, 15);
        EXPECT_GT(AnalyzeInfo(ANALYSIS_SCORE, 0), 29000);
        ASSERT_FALSE(t.pv.empty());
        EXPECT_EQ(t.pv.front(), t.best);
        // The line is a real win: played on the game board, it ends in Black's five.
        for (int32_t p : t.pv) ASSERT_EQ(Turn((p >> 5) - 4, (p & 31) - 4), 1);
        EXPECT_EQ(GetBest(0), -1) << "the board holds a five after the line";
        EXPECT_EQ(static_cast<int32_t>(t.pv.size()) % 2, 1);
    }
}

TEST(Analysis, TopMovesAreDistinctAndTheBestComesFirst) {
    SetBoards(0, kOpening);
    ASSERT_EQ(AnalyzeStart(3, 0), 1);
    while (AnalyzeInfo(ANALYSIS_TAKE, 0) >= 0 &&
           (AnalyzeInfo(ANALYSIS_LINES, 0) < 3 || AnalyzeInfo(ANALYSIS_DEPTH, 0) < 4))
        std::this_thread::yield();
    AnalyzeStop();
    Taken t = Take();
    ASSERT_EQ(t.lines, 3);
    EXPECT_EQ(t.lineMoves[0], t.best);
    for (int32_t i = 1; i < t.lines; ++i)
        EXPECT_GE(AnalyzeInfo(ANALYSIS_LINE_SCORE, i - 1), AnalyzeInfo(ANALYSIS_LINE_SCORE, i))
            << "best first";
    std::vector<int32_t> sorted = t.lineMoves;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "three different moves";
    for (int32_t m : t.lineMoves) EXPECT_FALSE(Occupied(kOpening, m));
    EXPECT_GE(t.depth, 1);
    EXPECT_GT(t.nodes, 0);
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_LINE_MOVE, 3), -1);
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_PV_MOVE, t.pvLength), -1);
    EXPECT_EQ(AnalyzeInfo(99, 0), -1);
}

// Readers on other threads take reports while the search runs and while another thread stops
// it; under the thread sanitizer this is the check that nothing is shared unguarded.
TEST(Analysis, ReportIsReadWhileItThinks) {
    SetBoards(0, kOpening);
    ASSERT_EQ(AnalyzeStart(2, 0), 1);
    std::atomic<bool> sawProgress{false};
    auto reader = [&] {
        int32_t lastNodes = 0, lastSerial = -1;
        for (;;) {
            Taken t = Take();
            EXPECT_GE(t.serial, lastSerial);
            if (t.thinking) EXPECT_GE(t.nodes, lastNodes) << "nodes only grow while it thinks";
            lastSerial = t.serial;
            lastNodes = t.nodes;
            if (t.best != -1) {
                EXPECT_FALSE(Occupied(kOpening, t.best));
                EXPECT_EQ(t.pv.front(), t.best);
            }
            if (t.depth >= 3 && t.lines == 2) sawProgress = true;
            if (!t.thinking) return;
            std::this_thread::yield();
        }
    };
    std::thread r1(reader), r2(reader);
    while (!sawProgress) std::this_thread::yield();
    std::thread stopper([] { EXPECT_EQ(AnalyzeStop(), 1); });
    stopper.join();
    r1.join();
    r2.join();
    Taken after = Take();
    EXPECT_EQ(after.thinking, 0);
    EXPECT_NE(after.best, -1) << "the last report stays after a stop";
    EXPECT_EQ(AnalyzeStop(), 0) << "nothing left to stop";
}

TEST(Analysis, PositionCallsRestartFromAnEmptyReport) {
    SetBoards(0, kOpening);
    ASSERT_EQ(AnalyzeStart(1, 0), 1);
    const int32_t before = AnalyzeInfo(ANALYSIS_TAKE, 0);
    EXPECT_EQ(AnalyzeTurn(7, 7), 0) << "taken";
    EXPECT_EQ(AnalyzeTurn(15, 0), 0) << "off the board";
    EXPECT_EQ(AnalyzeTurn(9, 9), 1) << "a stone stops the analysis and is played";
    EXPECT_GT(AnalyzeInfo(ANALYSIS_TAKE, 0), before);
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_THINKING, 0), 0);
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_BEST, 0), -1) << "no report of the old position survives";
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_LINES, 0), 0);

    // A five on the board: nothing to think about.
    SetBoards(0, {{0, 0}, {0, 5}, {1, 0}, {1, 5}, {2, 0}, {2, 5}, {3, 0}, {3, 5}, {4, 0}});
    EXPECT_EQ(AnalyzeStart(3, 0), 0);
    Take();
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_THINKING, 0), 0);

    EXPECT_EQ(AnalyzeReset(3), -1) << "no such rule";
    // A pass gives the move to the other side: White, with four in a row to complete.
    SetBoards(0, {{0, 0}, {5, 5}, {0, 14}, {6, 5}, {14, 14}, {7, 5}, {14, 0}, {8, 5}});
    ASSERT_EQ(AnalyzeTurn(-1, -1), 1);
    ASSERT_EQ(AnalyzeStart(1, 0), 1);
    WaitIdle();
    Take();
    EXPECT_EQ(AnalyzeInfo(ANALYSIS_PROVEN, 0), 1);
    const int32_t best = AnalyzeInfo(ANALYSIS_BEST, 0);
    EXPECT_TRUE(best == Pack(4, 5) || best == Pack(9, 5));
}

// The rule is the analysis's own: renju asked for on a freestyle game keeps Black off a double
// three, which is the strongest point without the rule.
TEST(Analysis, RenjuKeepsBlackOffForbiddenPoints) {
    const Stones stones = {{5, 7}, {0, 0}, {6, 7}, {14, 0}, {7, 5}, {0, 14}, {7, 6}, {14, 14}};
    const int32_t doubleThree = Pack(7, 7);
    for (int rule : {0, 4}) {
        SCOPED_TRACE(rule);
        SetBoards(0, stones);
        EXPECT_EQ(AnalyzeReset(rule), rule);
        for (auto [x, y] : stones) ASSERT_EQ(AnalyzeTurn(x, y), 1);
        ASSERT_EQ(AnalyzeStart(3, 0), 1);
        while (AnalyzeInfo(ANALYSIS_TAKE, 0) >= 0 && AnalyzeInfo(ANALYSIS_DEPTH, 0) < 3 &&
               AnalyzeInfo(ANALYSIS_THINKING, 0))
            std::this_thread::yield();
        AnalyzeStop();
        Taken t = Take();
        ASSERT_EQ(t.lines, 3);
        const bool chosen =
            std::find(t.lineMoves.begin(), t.lineMoves.end(), doubleThree) != t.lineMoves.end();
        EXPECT_EQ(chosen, rule == 0);
        // The board's forbidden points come with the report.
        ASSERT_EQ(AnalyzeInfo(ANALYSIS_FORBIDDEN_COUNT, 0), rule == 4 ? 1 : 0);
        EXPECT_EQ(AnalyzeInfo(ANALYSIS_FORBIDDEN_POS, 0), rule == 4 ? doubleThree : -1);
    }
}

// The levels answer from the game's own board and tables: a search running beside them changes
// neither the move nor the node count.
TEST(Analysis, LevelsPlayAsWithoutIt) {
    SetBoards(0, kOpening);
    const int32_t alone = GetLevelBest(5);
    const int32_t nodesAlone = GetSearched();
    ASSERT_EQ(AnalyzeStart(3, 0), 1);
    const int32_t beside = GetLevelBest(5);
    EXPECT_EQ(GetSearched(), nodesAlone);
    EXPECT_EQ(beside, alone);
    AnalyzeStop();
}

}  // namespace
