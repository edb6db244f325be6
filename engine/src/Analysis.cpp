#include "engine/src/Analysis.h"

#include <algorithm>

#include "engine/src/Engine.h"
#include "engine/src/Renju.h"

namespace gomoku {

namespace {

constexpr int kMaxAnalysisDepth = 60;

// Plies to the forced result of a search, signed as AnalysisLine::proven.
int ProvenPlies(const SearchResult& r) {
    if (r.winPlies > 0) return r.winPlies;
    if (r.score >= kWinThreshold) return kWinScore - r.score + 1;
    if (r.score <= -kWinThreshold) return -(kWinScore + r.score + 1);
    return 0;
}

}  // namespace

Analyzer::Analyzer() = default;

Analyzer::~Analyzer() {
    std::lock_guard<std::mutex> hold(controlMu_);
    JoinLocked();
}

void Analyzer::JoinLocked() {
    if (!worker_.joinable()) return;
    stop_.store(1);
    worker_.join();
    stop_.store(0);
    std::lock_guard<std::mutex> hold(reportMu_);
    if (report_.thinking) {
        report_.thinking = false;
        report_.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
        ++report_.serial;
    }
    idle_.notify_all();
}

void Analyzer::NewReport() {
    AnalysisReport fresh;
    fresh.serial = report_.serial + 1;
    report_ = std::move(fresh);
    doneNodes_ = 0;
}

void Analyzer::Reset(int size, Rule rule) {
    std::lock_guard<std::mutex> hold(controlMu_);
    JoinLocked();
    size_ = size;
    rule_ = rule;
    moves_.clear();
    std::lock_guard<std::mutex> report(reportMu_);
    NewReport();
}

bool Analyzer::Turn(int x, int y) {
    std::lock_guard<std::mutex> hold(controlMu_);
    JoinLocked();
    if (x < 0 && y < 0) {
        moves_.push_back(kNoPos);
    } else {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return false;
        const Pos p = MakePos(x, y);
        if (std::find(moves_.begin(), moves_.end(), p) != moves_.end()) return false;
        moves_.push_back(p);
    }
    std::lock_guard<std::mutex> report(reportMu_);
    NewReport();
    return true;
}

bool Analyzer::Start(int nbest, int64_t ms) {
    std::lock_guard<std::mutex> hold(controlMu_);
    JoinLocked();
    // Step 1. The board of the analysis, made once and laid out again from the moves.
    if (!board_) board_ = std::make_unique<Board>();
    if (!searcher_) searcher_ = std::make_unique<Searcher>();
    board_->Reset(size_, rule_);
    for (Pos p : moves_) {
        if (p == kNoPos)
            board_->Pass();
        else
            board_->Play(p);
    }
    // Step 2. Something to think about: no five yet and a legal point left.
    bool playable = false;
    if (!board_->HasFive()) board_->ForEachEmpty([&](Pos p) { playable = playable || IsLegal(*board_, p); });
    std::vector<Pos> forbidden;
    if (rule_ == Rule::RENJU)
        board_->ForEachEmpty([&](Pos p) {
            if (IsForbidden(*board_, p)) forbidden.push_back(p);
        });
    {
        std::lock_guard<std::mutex> report(reportMu_);
        NewReport();
        report_.forbidden = std::move(forbidden);
        report_.thinking = playable;
        liveNodes_.store(0);
        start_ = std::chrono::steady_clock::now();
    }
    if (!playable) {
        idle_.notify_all();
        return false;
    }
    worker_ = std::thread(
        [this, nbest = std::clamp(nbest, 1, 5), ms = std::max<int64_t>(ms, 0)] { Think(nbest, ms); });
    return true;
}

bool Analyzer::Stop() {
    std::lock_guard<std::mutex> hold(controlMu_);
    const bool running = worker_.joinable();
    JoinLocked();
    return running;
}

AnalysisReport Analyzer::Latest() const {
    std::lock_guard<std::mutex> hold(reportMu_);
    AnalysisReport r = report_;
    r.nodes = doneNodes_ + (r.thinking ? liveNodes_.load(std::memory_order_relaxed) : 0);
    if (r.thinking)
        r.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
    return r;
}

void Analyzer::WaitIdle() {
    std::unique_lock<std::mutex> hold(reportMu_);
    idle_.wait(hold, [&] { return !report_.thinking; });
}

void Analyzer::Publish(const std::vector<AnalysisLine>& lines, int depth, bool thinking) {
    // Lines of the iteration before that repeat a move found again in this one are left out.
    std::vector<AnalysisLine> shown;
    for (const AnalysisLine& l : lines)
        if (std::none_of(shown.begin(), shown.end(), [&](const AnalysisLine& s) { return s.move == l.move; }))
            shown.push_back(l);
    // Each pass searches with the moves before it left out, so a later pass may score higher
    // than an earlier one at the same depth: the report lists them best first.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const AnalysisLine& a, const AnalysisLine& b) { return a.score > b.score; });
    std::lock_guard<std::mutex> hold(reportMu_);
    report_.lines = std::move(shown);
    report_.depth = depth;
    report_.thinking = thinking;
    if (!thinking)
        report_.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
    ++report_.serial;
    if (!thinking) idle_.notify_all();
}

// A win the tree found ends its line where the table's moves run out; the threat solvers play it
// on to the five, so the line shown is the whole win and its length the true distance.
void Analyzer::CompleteWin(AnalysisLine& line) {
    Board& b = *board_;
    const Color winner = b.SideToMove();
    int played = 0;
    for (Pos p : line.pv) {
        if (!b.IsEmpty(p) || b.HasFive()) break;
        b.Play(p);
        ++played;
    }
    if (played == static_cast<int>(line.pv.size()) && !b.HasFive() && b.SideToMove() == winner) {
        ThreatLimits tl;
        tl.stop = &stop_;
        tl.maxNodes = 20000;
        std::vector<Pos> rest = searcher_->Threats().SolveVcf(b, tl);
        if (rest.empty()) {
            tl.maxDepth = 10;
            rest = searcher_->Threats().SolveVct(b, tl);
        }
        line.pv.insert(line.pv.end(), rest.begin(), rest.end());
        for (Pos p : rest) {
            b.Play(p);
            ++played;
        }
    }
    if (b.HasFive() && played == static_cast<int>(line.pv.size())) line.proven = played;
    while (played--) b.Undo();
}

// Iterative deepening over all top moves at once: at each depth the best move is searched, then
// the search runs again with the moves found so far left out at the root, all of it on one table,
// so each pass starts from what the others learnt. A proven line is kept as it is.
void Analyzer::Think(int nbest, int64_t ms) {
    const auto deadline = ms > 0 ? std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)
                                 : std::chrono::steady_clock::time_point::max();
    std::vector<AnalysisLine> lines;
    std::vector<int> lineDepth;
    int shownDepth = 0;
    bool timeUp = false;
    for (int depth = 1; depth <= kMaxAnalysisDepth && !timeUp; ++depth) {
        std::vector<Pos> excluded;
        std::vector<AnalysisLine> next = lines;
        int found = 0;
        bool exhausted = false;
        for (int k = 0; k < nbest; ++k) {
            if (k < static_cast<int>(lines.size()) && lines[k].proven != 0) {
                excluded.push_back(lines[k].move);
                ++found;
                continue;
            }
            SearchLimits lim = LevelLimits(8);
            lim.maxDepth = depth;
            lim.timeMs = 0;
            if (ms > 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      deadline - std::chrono::steady_clock::now())
                                      .count();
                if (left <= 0) {
                    timeUp = true;
                    break;
                }
                lim.timeMs = left;
            }
            lim.excludeRoot = &excluded;
            lim.liveNodes = &liveNodes_;
            SearchResult r = searcher_->Run(*board_, lim, &stop_);
            {
                std::lock_guard<std::mutex> hold(reportMu_);
                doneNodes_ += r.nodes;
                liveNodes_.store(0, std::memory_order_relaxed);
            }
            if (stop_.load() > 0) return;  // Stop publishes the end; a cut search proves nothing
            if (r.best == kNoPos) {
                exhausted = true;  // fewer moves than asked for
                break;
            }
            // Time ran out inside this depth: the line of the depth before stands.
            if (ms > 0 && std::chrono::steady_clock::now() >= deadline && r.depth < depth &&
                ProvenPlies(r) == 0 && k < static_cast<int>(lines.size())) {
                timeUp = true;
                break;
            }
            AnalysisLine line{r.best, r.score, ProvenPlies(r), r.pv};
            if (line.proven > 0) CompleteWin(line);
            if (static_cast<int>(next.size()) <= k) next.resize(static_cast<size_t>(k) + 1);
            next[static_cast<size_t>(k)] = std::move(line);
            excluded.push_back(r.best);
            ++found;
            if (k == 0) shownDepth = next[0].proven != 0 ? std::max(depth, r.depth) : std::max(r.depth, 1);
            Publish(next, shownDepth, true);
            if (std::chrono::steady_clock::now() >= deadline) {
                timeUp = true;
                break;
            }
        }
        if (exhausted) next.resize(static_cast<size_t>(found));
        lines = std::move(next);
        if (lines.empty()) break;
        // Every line proven (fewer than asked when no other move is left): nothing more to learn.
        if (std::all_of(lines.begin(), lines.end(), [](const AnalysisLine& l) { return l.proven != 0; }))
            break;
    }
    Publish(lines, shownDepth, false);
}

}  // namespace gomoku
