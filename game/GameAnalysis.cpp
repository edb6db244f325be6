#include "game/GameAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "framework/Loom.h"
#include "game/GomokuInterface.h"
#include "runtime/core/Log.h"

namespace {

constexpr std::int32_t kProven = IReviewEngine::kWinThreshold;
constexpr std::int32_t kWin = 30000;
// Engine units for a win chance of 1 / (1 + e^-1) (about 73 %): the evaluation gives the side to
// move a few hundred units in a level position, which should read as a modest edge.
constexpr double kScoreScale = 1000.0;

bool BlackMoves(std::size_t index) {
    return index % 2 == 0;
}

// Whether the first `count` moves hold a five (or longer) through the last one of them.
bool LastMoveMadeFive(const std::vector<BoardPoint>& moves, std::size_t count) {
    if (count == 0) return false;
    std::array<int, kBoardSize * kBoardSize> colour{};
    for (std::size_t k = 0; k < count; ++k)
        colour[static_cast<std::size_t>(CellIndex(moves[k]))] = 1 + int(k % 2);
    const BoardPoint last = moves[count - 1];
    const int c = colour[static_cast<std::size_t>(CellIndex(last))];
    const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : dirs) {
        int run = 1;
        for (int sign : {1, -1}) {
            for (int step = 1;; ++step) {
                const BoardPoint p{last.x + sign * step * d[0], last.y + sign * step * d[1]};
                if (p.x < 0 || p.y < 0 || p.x >= kBoardSize || p.y >= kBoardSize) break;
                if (colour[static_cast<std::size_t>(CellIndex(p))] != c) break;
                ++run;
            }
        }
        if (run >= 5) return true;
    }
    return false;
}

// The score of a position the engine has no move in: lost for the side to move after a five, or
// when every free point is forbidden to it; a draw on a full board.
std::int32_t TerminalScore(const std::vector<BoardPoint>& moves, std::size_t count) {
    if (LastMoveMadeFive(moves, count)) return -kWin;
    if (count >= static_cast<std::size_t>(kBoardSize * kBoardSize)) return 0;
    return -kWin;
}

// The engine library through the game's binding: each position is replayed from an empty board.
class LibraryReviewEngine final : public IReviewEngine {
public:
    LibraryReviewEngine(std::shared_ptr<AIInterface> ai, std::int32_t ms) : ai_(std::move(ai)), ms_(ms) {}
    ~LibraryReviewEngine() override { ai_->PluginThinkMaxTime(0); }

    void SetUp(RuleSet rule, const std::vector<BoardPoint>& moves) override {
        ai_->PluginReStart();
        ai_->PluginIsLevel(false);
        ai_->PluginSetForbiden(rule == RuleSet::Renju);
        if (rule == RuleSet::Standard || rule == RuleSet::Caro)
            ai_->PluginSetRule(static_cast<std::int32_t>(rule));
        ai_->PluginThinkMaxTime(ms_);
        for (const BoardPoint& p : moves) ai_->PluginTurn(p.x, p.y);
    }

    Eval Evaluate() override {
        Eval e;
        const std::int32_t packed = ai_->PluginGetBest(0);
        if (packed < 0) return e;
        e.best = UnpackEnginePoint(packed);
        if (auto* library = dynamic_cast<GomokuInterface*>(ai_.get())) {
            // "depth D score S nodes N ...": the score for the side to move.
            std::istringstream in;
            lastLog_ = library->GetLogText();
            in.str(lastLog_);
            for (std::string word; in >> word;) {
                if (word == "score") {
                    in >> e.score;
                    break;
                }
            }
        }
        rt::Log::Debug("GameReview", "position: " + lastLog_);
        return e;
    }

private:
    std::shared_ptr<AIInterface> ai_;
    std::int32_t ms_;
    std::string lastLog_;
};

}  // namespace

double BlackWinChance(std::int32_t score, bool blackToMove) {
    double own;
    if (score >= kProven) {
        own = 1.0;
    } else if (score <= -kProven) {
        own = 0.0;
    } else {
        own = 1.0 / (1.0 + std::exp(-static_cast<double>(score) / kScoreScale));
    }
    return blackToMove ? own : 1.0 - own;
}

std::vector<IReviewEngine::Eval> KeepProvenResults(std::vector<IReviewEngine::Eval> evals,
                                                   std::size_t first) {
    // Who a position is proven for (+1 Black, -1 White, 0 neither), from its side to move.
    auto provenFor = [&](std::size_t k) {
        const int mover = BlackMoves(k) ? 1 : -1;
        if (evals[k].score >= kProven) return mover;
        if (evals[k].score <= -kProven) return -mover;
        return 0;
    };
    // A search with a time limit does not find every proof again a move later; between two
    // positions proven for the same side, with no proof for the other between, the result stands.
    std::size_t last = first;
    int lastSide = 0;
    for (std::size_t k = first; k < evals.size(); ++k) {
        const int side = provenFor(k);
        if (side == 0) continue;
        if (side == lastSide) {
            for (std::size_t j = last + 1; j < k; ++j)
                evals[j].score = (BlackMoves(j) ? 1 : -1) == side ? kWin : -kWin;
        }
        last = k;
        lastSide = side;
    }
    return evals;
}

ReviewResult MarkTurningMove(const std::vector<BoardPoint>& moves, std::size_t presetStones,
                             const std::vector<IReviewEngine::Eval>& measured) {
    ReviewResult r;
    const std::size_t n = moves.size();
    if (measured.size() != n + 1) return r;
    const std::vector<IReviewEngine::Eval> evals = KeepProvenResults(measured, std::min(presetStones, n));
    for (std::size_t k = 0; k <= n; ++k) {
        r.blackWinChance.push_back(BlackWinChance(evals[k].score, BlackMoves(k)));
        r.bestMove.push_back(evals[k].best);
    }
    // The loser, when the game has one: the side whose chance ends low.
    const double final = r.blackWinChance[n];
    const bool decided = std::abs(final - 0.5) >= 0.25;
    const bool blackLost = final < 0.5;
    auto byLoser = [&](std::size_t i) { return !decided || BlackMoves(i) == blackLost; };
    auto mark = [&](TurnKind kind, std::size_t i) {
        r.kind = kind;
        r.turningMove = static_cast<std::int32_t>(i);
        r.better = evals[i].best;
    };
    // Step 1. The loser's first move that gave up a proven win or walked into a proven loss (in
    // a drawn game, either side's).
    for (std::size_t i = presetStones; i < n; ++i) {
        if (!byLoser(i)) continue;
        const std::int32_t before = evals[i].score;      // the mover's view
        const std::int32_t after = -evals[i + 1].score;  // the mover's view after the move
        if (before >= kProven && after < kProven) {
            mark(TurnKind::MissedWin, i);
            return r;
        }
        if (before > -kProven && after <= -kProven) {
            mark(TurnKind::MissedDefence, i);
            return r;
        }
    }
    // Step 2. Otherwise the loser's last move before the stretch in which its chance stayed
    // under 25 % to the end.
    if (!decided) return r;
    auto loserChance = [&](std::size_t k) {
        return blackLost ? r.blackWinChance[k] : 1.0 - r.blackWinChance[k];
    };
    std::size_t from = n;
    while (from > presetStones && loserChance(from - 1) < 0.25) --from;
    for (std::size_t i = from; i-- > presetStones;) {
        if (BlackMoves(i) == blackLost) {
            mark(TurnKind::Lost, i);
            break;
        }
    }
    return r;
}

namespace {

// Evaluates every position from the first move after the presets to the end and marks the
// turning move; none when `cancel` was raised before the last position. `done` counts positions.
std::optional<ReviewResult> Review(IReviewEngine& engine, RuleSet rule, const std::vector<BoardPoint>& moves,
                                   std::size_t presetStones, const std::atomic<bool>* cancel,
                                   std::atomic<int>* done) {
    std::vector<IReviewEngine::Eval> evals(moves.size() + 1);
    const std::size_t first = std::min(presetStones, moves.size());
    for (std::size_t k = first; k <= moves.size(); ++k) {
        if (cancel != nullptr && cancel->load()) return std::nullopt;
        const std::vector<BoardPoint> prefix(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(k));
        engine.SetUp(rule, prefix);
        evals[k] = engine.Evaluate();
        if (!evals[k].best) evals[k].score = TerminalScore(moves, k);
        if (done != nullptr) done->fetch_add(1);
    }
    if (cancel != nullptr && cancel->load()) return std::nullopt;
    for (std::size_t k = 0; k < first; ++k) evals[k] = evals[first];
    return MarkTurningMove(moves, first, evals);
}

}  // namespace

ReviewResult GameReview::RunNow(IReviewEngine& engine, RuleSet rule, const std::vector<BoardPoint>& moves,
                                std::size_t presetStones) {
    return *Review(engine, rule, moves, presetStones, nullptr, nullptr);
}

GameReview::GameReview(std::shared_ptr<IReviewEngine> engine, RuleSet rule, std::vector<BoardPoint> moves,
                       std::size_t presetStones)
    : shared_(std::make_shared<Shared>()) {
    shared_->engine = std::move(engine);
    shared_->rule = rule;
    shared_->presetStones = std::min(presetStones, moves.size());
    shared_->total = static_cast<int>(moves.size() - shared_->presetStones + 1);
    shared_->moves = std::move(moves);
}

GameReview::~GameReview() {
    Cancel();
}

void GameReview::Start() {
    if (started_ || !shared_->engine) return;
    started_ = true;
    std::shared_ptr<Shared> s = shared_;
    Loom::RunAsync([s] {
        std::optional<ReviewResult> result =
            Review(*s->engine, s->rule, s->moves, s->presetStones, &s->cancel, &s->done);
        if (result) {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->result = std::move(result);
        }
        s->engine.reset();  // hands the engine back (restores its think time) on the worker
        s->finished.store(true);
    });
}

void GameReview::Cancel() {
    shared_->cancel.store(true);
}

std::optional<ReviewResult> GameReview::Result() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->result;
}

std::shared_ptr<IReviewEngine> MakeLibraryReviewEngine(std::shared_ptr<AIInterface> ai,
                                                       std::int32_t msPerPosition) {
    if (!ai) return nullptr;
    return std::make_shared<LibraryReviewEngine>(std::move(ai), msPerPosition);
}
