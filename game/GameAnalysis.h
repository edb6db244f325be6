#pragma once
// Reviews a finished game with the engine at full strength: the win chance of every position,
// and the move where the result turned (a missed win, a missed defence, or the move after which
// the game was lost) with the better move there. Runs on a worker; the screen polls it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"

// The engine as the review uses it: set up a position, ask for the best move and its score.
class IReviewEngine {
public:
    // The engine's view of one position: its best move and the score for the side to move.
    struct Eval {
        std::optional<BoardPoint> best;  // none on a full or finished board
        std::int32_t score = 0;          // engine units, side to move; |score| >= kWinThreshold is proven
    };
    static constexpr std::int32_t kWinThreshold = 29000;

    virtual ~IReviewEngine() = default;
    virtual void SetUp(RuleSet rule, const std::vector<BoardPoint>& moves) = 0;
    virtual Eval Evaluate() = 0;
};

// Black's chance to win for a score seen from the side to move (who played `moves` stones).
double BlackWinChance(std::int32_t score, bool blackToMove);

// What went wrong where.
enum class TurnKind { None = 0, MissedWin, MissedDefence, Lost };

// The finished review of one game.
struct ReviewResult {
    // Black's win chance before each move and after the last: moves.size() + 1 entries, from the
    // first move after the preset stones (earlier entries are copies of that one).
    std::vector<double> blackWinChance;
    std::vector<std::optional<BoardPoint>> bestMove;  // the engine's move in each position
    TurnKind kind = TurnKind::None;
    std::int32_t turningMove = -1;     // index into moves of the move that turned the game
    std::optional<BoardPoint> better;  // the engine's move in the position before it
};

// The scores with every position between two proven for the same side (and none proven for the
// other between them) proven for that side too, from position `first` on.
std::vector<IReviewEngine::Eval> KeepProvenResults(std::vector<IReviewEngine::Eval> evals, std::size_t first);

// Marks the turning move from the scores of every position (scores[k]: the position after k
// moves, side to move), proven results kept along the way (KeepProvenResults). Pure, so every
// case is testable without an engine.
ReviewResult MarkTurningMove(const std::vector<BoardPoint>& moves, std::size_t presetStones,
                             const std::vector<IReviewEngine::Eval>& evals);

// One review on the thread pool. Start on the main thread; poll Progress() and Done(); Cancel()
// never waits (the worker notices between two positions).
class GameReview {
public:
    GameReview(std::shared_ptr<IReviewEngine> engine, RuleSet rule, std::vector<BoardPoint> moves,
               std::size_t presetStones);
    ~GameReview();

    void Start();
    void Cancel();
    // Positions reviewed so far, of Total().
    int Progress() const { return shared_->done.load(); }
    int Total() const { return shared_->total; }
    bool Done() const { return shared_->finished.load(); }
    bool Cancelled() const { return shared_->cancel.load(); }
    // The result once Done() and not cancelled.
    std::optional<ReviewResult> Result() const;

    // Runs the whole review on the calling thread (tools, tests).
    static ReviewResult RunNow(IReviewEngine& engine, RuleSet rule, const std::vector<BoardPoint>& moves,
                               std::size_t presetStones);

private:
    // What the worker and the screen share; the worker keeps it alive after the review is gone.
    struct Shared {
        std::shared_ptr<IReviewEngine> engine;
        RuleSet rule = RuleSet::Freestyle;
        std::vector<BoardPoint> moves;
        std::size_t presetStones = 0;
        int total = 0;
        std::atomic<int> done{0};
        std::atomic<bool> cancel{false};
        std::atomic<bool> finished{false};
        mutable std::mutex mutex;
        std::optional<ReviewResult> result;
    };
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};

class AIInterface;
// The engine library behind a game's binding, as a review engine (full-strength tips with a
// fixed time a position; the levels' own time limits come back when it is destroyed).
std::shared_ptr<IReviewEngine> MakeLibraryReviewEngine(std::shared_ptr<AIInterface> ai,
                                                       std::int32_t msPerPosition);
