// The free analysis as the game binds it (the real libGomoku, loaded by name) and the texts the
// analysis screen makes of its reports.
#include <gtest/gtest.h>

#include <thread>

#include "data/ConfigManager.h"
#include "game/AnalysisPosition.h"
#include "game/AnalysisTexts.h"
#include "game/GomokuInterface.h"
#include "runtime/core/Assets.h"

namespace {

// Waits for the analysis to end by itself (a proven position ends once every line is proven).
EngineAnalysisReport WaitForEnd(GomokuInterface& engine) {
    // Polls until a report says thinking is false, and returns that same report, so its lines and
    // pv belong to the finished analysis. There is no time limit, so use it only on a position
    // whose analysis ends by itself.
    EngineAnalysisReport r = engine.ReadAnalysis();
    while (r.thinking) {
        std::this_thread::yield();
        r = engine.ReadAnalysis();
    }
    return r;
}

TEST(AnalysisBinding, StonesOutOfTurnAndTheSideToMoveReachTheEngine) {
    GomokuInterface engine(GOMOKU_TEST_LIBRARY);
    // An ASSERT, because without the library every later check would fail for the same reason.
    ASSERT_TRUE(engine.HasAnalysis());
    // White's four on row 5 (h5 is its fifth point): played as a puzzle would lay it out, four
    // white stones in a row without black ones between; then White to move wins at once and
    // Black to move must block.
    std::vector<AnalysisStone> stones;
    // y counts down from the top, so y = 10 is row 5, and x = 3 to 6 gives d5 to g5. Both ends, c5
    // and h5, are free.
    for (int x = 3; x <= 6; ++x) stones.push_back({{x, 10}, ChessType::White});
    // Four white stones against one black: the stone count cannot tell whose turn it is, so toMove
    // has to reach the engine for the two passes to differ.
    stones.push_back({{0, 0}, ChessType::Black});
    for (ChessType toMove : {ChessType::White, ChessType::Black}) {
        SCOPED_TRACE(static_cast<int>(toMove));
        ASSERT_TRUE(engine.StartAnalysis(stones, toMove, RuleSet::Freestyle, 3, 0));
        const EngineAnalysisReport r = WaitForEnd(engine);
        ASSERT_FALSE(r.lines.empty());
        const BoardPoint best = r.lines.front().move;
        if (toMove == ChessType::White) {
            // Either end completes the five, so both are accepted; which one comes first is the
            // engine's choice. A proven value of 1 is a win with the very next stone.
            EXPECT_TRUE((best == BoardPoint{2, 10}) || (best == BoardPoint{7, 10}));
            EXPECT_EQ(r.lines.front().proven, 1);
        } else {
            // Black can block one end only and White plays the other. Just the sign is checked:
            // negative means a proven loss for the side to move.
            EXPECT_LT(r.lines.front().proven, 0) << "an open four cannot be held";
        }
        ASSERT_FALSE(r.pv.empty());
        // The main line must begin with the move listed first, or the screen would show a best
        // move and a continuation that disagree.
        EXPECT_EQ(r.pv.front(), best);
    }
    // A five on the board: nothing to analyse.
    stones.push_back({{7, 10}, ChessType::White});
    // h5 joins d5 to g5 into a finished five. The start is refused, and the engine must not be
    // left thinking afterwards.
    EXPECT_FALSE(engine.StartAnalysis(stones, ChessType::Black, RuleSet::Freestyle, 3, 0));
    EXPECT_FALSE(engine.ReadAnalysis().thinking);
}

// A library that cannot be loaded must leave every call usable: starting is refused, stopping does
// nothing harmful, and reading gives a report with serial -1.
TEST(AnalysisBinding, WithoutTheLibraryThereIsNoAnalysis) {
    GomokuInterface missing("/nonexistent/folder/libGomoku.so");
    EXPECT_FALSE(missing.HasAnalysis());
    EXPECT_FALSE(missing.StartAnalysis({}, ChessType::Black, RuleSet::Freestyle, 3, 0));
    missing.StopAnalysis();
    EXPECT_EQ(missing.ReadAnalysis().serial, -1);
}

TEST(AnalysisPosition, RecordMovesAlternateFromBlack) {
    // Three moves but a shown count of 5, so shown must come back as 3. Colours follow the index:
    // 0 Black, 1 White, 2 Black. No side to move is stored.
    const AnalysisPosition p = AnalysisPositionOfMoves({{7, 7}, {8, 8}, {9, 9}}, 5, 1, RuleSet::Caro);
    ASSERT_EQ(p.stones.size(), 3u);
    EXPECT_EQ(p.stones[1].colour, ChessType::White);
    EXPECT_EQ(p.stones[2].colour, ChessType::Black);
    EXPECT_EQ(p.shown, 3u) << "clamped to the game";
    EXPECT_EQ(p.preset, 1u);
    EXPECT_EQ(p.rule, RuleSet::Caro);
    EXPECT_FALSE(p.toMove.has_value());
}

class AnalysisTextsTest : public ::testing::Test {
protected:
    // Runs once for the whole fixture rather than before each test, with the asset roots set
    // before the configuration is loaded.
    static void SetUpTestSuite() {
        rt::Assets::SetRoots({GOMOKU_BUILD_ASSETS});
        ASSERT_TRUE(ConfigManager::Instance().LoadConfig(GameType::Gomoku));
    }
    // Only one line, at h8, is filled in; the other fields keep their defaults, so a verdict can
    // depend only on these two numbers.
    static EngineAnalysisReport Report(std::int32_t score, std::int32_t proven) {
        EngineAnalysisReport r;
        r.lines.push_back({{7, 7}, score, proven});
        return r;
    }
};

// proven counts single stones, while the text counts the winner's own moves. A win in 13 has the
// mover placing stones 1, 3, ... 13, which is 7 moves; a loss at -4 has the opponent placing
// stones 2 and 4, which is 2. The sign is seen from the side to move, so a negative value with
// White to move names Black as the winner.
TEST_F(AnalysisTextsTest, VerdictNamesTheWinnerOrTheChance) {
    struct Case {
        std::int32_t score, proven;
        ChessType toMove;
        EAppLanguage language;
        const char* text;
    } cases[] = {
        {29987, 13, ChessType::Black, EAppLanguage::English, "Black wins in 7"},
        {29987, 13, ChessType::Black, EAppLanguage::Chinese, "黑棋 7 步胜"},
        {-29997, -4, ChessType::White, EAppLanguage::English, "Black wins in 2"},
        {-29999, -2, ChessType::Black, EAppLanguage::Chinese, "白棋 1 步胜"},
        {29999, 1, ChessType::White, EAppLanguage::English, "White wins in 1"},
        {0, 0, ChessType::White, EAppLanguage::English, "White to move · 50% to win"},
        {0, 0, ChessType::Black, EAppLanguage::Chinese, "黑方走 · 胜率 50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnalysisTexts::Verdict(Report(c.score, c.proven), c.toMove, false, c.language), c.text);
    }
    // A report with no lines yet has no verdict to give, so a waiting text stands in.
    EXPECT_EQ(AnalysisTexts::Verdict({}, ChessType::Black, false, EAppLanguage::English), "Thinking…");
    // The game-over flag takes precedence over the report's even score.
    EXPECT_EQ(AnalysisTexts::Verdict(Report(0, 0), ChessType::Black, true, EAppLanguage::English),
              "The game is over");
    // The chance rises with the score and stays inside 0..100.
    EXPECT_GT(AnalysisTexts::ChancePercent(800, 0), AnalysisTexts::ChancePercent(200, 0));
    EXPECT_GT(AnalysisTexts::ChancePercent(200, 0), 50);
    EXPECT_LT(AnalysisTexts::ChancePercent(-200, 0), 50);
    // A proven loss is exactly 0, not merely a small chance.
    EXPECT_EQ(AnalysisTexts::ChancePercent(-20000, -3), 0);
}

TEST_F(AnalysisTextsTest, TopMovesAndFigures) {
    EXPECT_EQ(AnalysisTexts::TopMove({{7, 7}, 0, 0}, EAppLanguage::English), "h8 · 50%");
    // Column letters follow x from a, and rows count up from the bottom, so {0, 14} is a1 and {14,
    // 0} is o15. Five stones to the win make 3 moves of the mover's own.
    EXPECT_EQ(AnalysisTexts::TopMove({{0, 14}, 29995, 5}, EAppLanguage::English), "a1 win 3");
    EXPECT_EQ(AnalysisTexts::TopMove({{14, 0}, -29997, -4}, EAppLanguage::Chinese), "o15 负2");
    EngineAnalysisReport r = Report(0, 0);
    r.depth = 12;
    r.nodes = 1234567;
    r.nps = 980000;
    r.thinking = true;
    EXPECT_EQ(AnalysisTexts::Figures(r, EAppLanguage::English), "Depth 12 · 1.23M nodes · 980.0k/s");
    // The same figures once the search has ended: the Chinese text now gains a closing part saying
    // it has stopped, which the running report above does not have.
    r.thinking = false;
    EXPECT_EQ(AnalysisTexts::Figures(r, EAppLanguage::Chinese), "深度 12 · 节点 1.23M · 980.0k/秒 · 已停止");
    // Below a thousand the number is printed as it is, thousands get one decimal, and millions and
    // billions two. The last value does not fit in 32 bits, hence the 64-bit type.
    for (auto [n, text] :
         {std::pair<std::int64_t, const char*>{950, "950"}, {12345, "12.3k"}, {4000000000, "4.00G"}})
        EXPECT_EQ(AnalysisTexts::Count(n), text);
}

}  // namespace
