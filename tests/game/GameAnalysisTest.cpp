// The game review: where the result turned, from a table of scores, and on a real game with a
// planted blunder reviewed by the engine library.
#include <gtest/gtest.h>

#include "game/GameAnalysis.h"
#include "game/GomokuInterface.h"
#include "game/PositionText.h"

namespace {

constexpr std::int32_t W = 30000;  // a proven win for the side to move

std::vector<BoardPoint> Moves(std::size_t n) {
    std::vector<BoardPoint> m;
    for (std::size_t k = 0; k < n; ++k) m.push_back({static_cast<std::int32_t>(k), 3});
    return m;
}

TEST(ReviewMarking, FindsWhereTheResultTurned) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> scores;  // side to move, after 0..n moves
        std::size_t preset;
        TurnKind kind;
        std::int32_t move;
    };
    const Case cases[] = {
        // White (to move after 3 moves) ignores a four: Black to move then wins at once.
        {"missed defence", {0, 20, -30, 40, W, -W}, 0, TurnKind::MissedDefence, 3},
        // Black had a forced win after 2 moves and let it go; White won in the end.
        {"missed win", {0, 10, W - 9, 200, 900, W - 1, -W}, 0, TurnKind::MissedWin, 2},
        // No proof anywhere: Black's chance drops under 25 % after its move 2 and stays there.
        {"gradual loss", {0, 0, 0, 1500, -1700, 1900, -W}, 0, TurnKind::Lost, 2},
        // Preset stones are never blamed: the first move played is 2.
        {"presets skipped", {0, 0, W, -W}, 2, TurnKind::None, -1},
        // An even game ends without a turning move.
        {"draw", {0, 10, -10, 20, 0}, 0, TurnKind::None, -1},
    };
    for (const Case& c : cases) {
        std::vector<IReviewEngine::Eval> evals;
        for (std::size_t k = 0; k < c.scores.size(); ++k)
            evals.push_back({BoardPoint{static_cast<std::int32_t>(k), 9}, c.scores[k]});
        const ReviewResult r = MarkTurningMove(Moves(c.scores.size() - 1), c.preset, evals);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.turningMove, c.move) << c.name;
        ASSERT_EQ(r.blackWinChance.size(), c.scores.size()) << c.name;
        if (c.move >= 0) {
            ASSERT_TRUE(r.better.has_value()) << c.name;
            EXPECT_EQ(r.better->x, c.move) << c.name << ": the better move is the engine's in that position";
        }
    }
}

TEST(ReviewMarking, WinChanceFollowsTheSideToMove) {
    EXPECT_DOUBLE_EQ(BlackWinChance(0, true), 0.5);
    EXPECT_DOUBLE_EQ(BlackWinChance(W, true), 1.0);
    EXPECT_DOUBLE_EQ(BlackWinChance(W, false), 0.0);
    EXPECT_DOUBLE_EQ(BlackWinChance(-W, false), 1.0);
    EXPECT_GT(BlackWinChance(300, true), 0.5);
    EXPECT_LT(BlackWinChance(300, false), 0.5);
    EXPECT_GT(BlackWinChance(300, true), BlackWinChance(100, true));
}

TEST(ReviewMarking, AProvenResultStaysProvenAlongTheCurve) {
    // A 26-move game that Black, the person, lost at move 13: from the position after it White
    // has a proven win, but a search with a time limit finds it only now and then until the
    // five (moves 15 to 24 read as even or better, as the review once drew them).
    std::vector<std::int32_t> scores(27, 0);
    for (std::size_t k = 0; k <= 12; ++k) scores[k] = k % 2 == 0 ? 100 : -100;
    for (std::size_t k = 13; k <= 26; ++k) scores[k] = k % 2 == 1 ? W - 40 : -(W - 40);  // White wins
    for (std::size_t k = 15; k <= 24; ++k) scores[k] = k % 2 == 1 ? -300 : 900;          // lost proofs
    scores[26] = -W;  // White's five: Black to move has lost
    std::vector<IReviewEngine::Eval> evals;
    for (std::size_t k = 0; k < scores.size(); ++k)
        evals.push_back({BoardPoint{static_cast<std::int32_t>(k), 9}, scores[k]});
    const ReviewResult r = MarkTurningMove(Moves(26), 0, evals);
    for (std::size_t k = 13; k <= 26; ++k) EXPECT_DOUBLE_EQ(r.blackWinChance[k], 0.0) << "position " << k;
    EXPECT_EQ(r.kind, TurnKind::MissedDefence);
    EXPECT_EQ(r.turningMove, 12);
    // A proof for the other side after a proof is a real change and is kept: Black lets a proven
    // win go (position 2), White then has one (5) and wins; nothing is filled across.
    const std::vector<IReviewEngine::Eval> swing =
        KeepProvenResults({{{}, 0}, {{}, 10}, {{}, W}, {{}, 200}, {{}, -900}, {{}, W}, {{}, -W}}, 0);
    const std::int32_t expected[] = {0, 10, W, 200, -900, W, -W};
    for (std::size_t k = 0; k < swing.size(); ++k) EXPECT_EQ(swing[k].score, expected[k]) << "position " << k;
    // Presets are left as they were.
    const std::vector<IReviewEngine::Eval> preset = KeepProvenResults({{{}, W}, {{}, 0}, {{}, W}}, 1);
    EXPECT_EQ(preset[1].score, 0);
}

// An engine double: a fixed score everywhere and no move in the last position, as the library
// answers on a full board or when every free point is forbidden to Black.
class EndsWithoutAMove : public IReviewEngine {
public:
    explicit EndsWithoutAMove(std::size_t moves) : moves_(moves) {}
    void SetUp(RuleSet, const std::vector<BoardPoint>& moves) override { at_ = moves.size(); }
    Eval Evaluate() override {
        if (at_ == moves_) return {};
        return {BoardPoint{7, 7}, 0};
    }

private:
    std::size_t moves_, at_ = 0;
};

TEST(ReviewMarking, ReadsTheEndOfAGameWithoutAFive) {
    // A full board without a five (no colour runs longer than two): a draw, nothing turned.
    std::vector<BoardPoint> black, white, full;
    for (std::int32_t y = 0; y < kBoardSize; ++y)
        for (std::int32_t x = 0; x < kBoardSize; ++x)
            ((x / 2 + y) % 2 == 0 ? black : white).push_back({x, y});
    for (std::size_t k = 0; k < black.size(); ++k) {
        full.push_back(black[k]);
        if (k < white.size()) full.push_back(white[k]);
    }
    EndsWithoutAMove draw(full.size());
    const ReviewResult drawn = GameReview::RunNow(draw, RuleSet::Freestyle, full, 0);
    EXPECT_DOUBLE_EQ(drawn.blackWinChance.back(), 0.5);
    EXPECT_EQ(drawn.kind, TurnKind::None);
    // Black to move with every free point forbidden: Black has lost, and its last move (walking
    // into the lost position) is where the game turned.
    const std::vector<BoardPoint> blocked = Moves(6);
    EndsWithoutAMove renju(blocked.size());
    const ReviewResult lost = GameReview::RunNow(renju, RuleSet::Renju, blocked, 0);
    EXPECT_DOUBLE_EQ(lost.blackWinChance.back(), 0.0);
    EXPECT_EQ(lost.kind, TurnKind::Lost);
    EXPECT_EQ(lost.turningMove, 4);
}

// The real engine: White answers Black's four with a move of its own (k7 instead of l8).
TEST(ReviewWithTheEngine, MarksAPlantedBlunder) {
    auto ai = std::make_shared<GomokuInterface>(GOMOKU_TEST_LIBRARY);
    ASSERT_TRUE(ai->IsLoaded()) << ai->LoadError();
    ai->PluginInit();
    ai->PluginStart(15);
    const PositionParse game = ParsePosition("h8g8i8i7j8j7k8k7l8");
    ASSERT_TRUE(game.ok);
    std::shared_ptr<IReviewEngine> engine = MakeLibraryReviewEngine(ai, 100);
    const ReviewResult r = GameReview::RunNow(*engine, RuleSet::Freestyle, game.moves, 0);
    EXPECT_EQ(r.kind, TurnKind::MissedDefence);
    EXPECT_EQ(r.turningMove, 7);
    ASSERT_TRUE(r.better.has_value());
    EXPECT_EQ(FormatPosition({*r.better}), "l8");
    // Black's chance ends at 1 (five on the board) and is proven after the blunder.
    ASSERT_EQ(r.blackWinChance.size(), 10u);
    EXPECT_DOUBLE_EQ(r.blackWinChance[9], 1.0);
    EXPECT_DOUBLE_EQ(r.blackWinChance[8], 1.0);
    EXPECT_LT(r.blackWinChance[7], 1.0);
}

}  // namespace
