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
    {
        std::lock_guard<std::mutex> hold(jobMu_);
        quit_ = true;
        stop_.store(1);
    }
    jobReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void Analyzer::NewReport() {
    AnalysisReport fresh;
    fresh.serial = report_.serial + 1;
    report_ = std::move(fresh);
    doneNodes_ = 0;
}

void Analyzer::Retire(bool keepLines) {
    uint64_t retired = 0;
    {
        std::lock_guard<std::mutex> hold(jobMu_);
        pending_.reset();
        stop_.store(1);
        retired = ++nextJob_;  // no job has this id: what the old one still says is dropped
    }
    std::lock_guard<std::mutex> hold(reportMu_);
    if (!keepLines) {
        NewReport();
    } else if (report_.thinking) {
        report_.nodes = doneNodes_ + (liveJob_.load() == reportedJob_ ? liveNodes_.load() : 0);
        report_.thinking = false;
        report_.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
        ++report_.serial;
    }
    reportedJob_ = retired;
    idle_.notify_all();
}

void Analyzer::Reset(int size, Rule rule) {
    std::lock_guard<std::mutex> hold(controlMu_);
    Retire(false);
    size_ = size;
    rule_ = rule;
    moves_.clear();
}

bool Analyzer::Turn(int x, int y) {
    std::lock_guard<std::mutex> hold(controlMu_);
    if (x < 0 && y < 0) {
        moves_.push_back(kNoPos);
    } else {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return false;
        const Pos p = MakePos(x, y);
        if (std::find(moves_.begin(), moves_.end(), p) != moves_.end()) return false;
        moves_.push_back(p);
    }
    Retire(false);
    return true;
}

bool Analyzer::Start(int nbest, int64_t ms) {
    std::lock_guard<std::mutex> hold(controlMu_);
    Retire(false);
    // Step 1. The position on the control side's board: something to think about (no five yet
    // and a legal point left), and Black's forbidden points for the report.
    if (!check_) check_ = std::make_unique<Board>();
    Board& b = *check_;
    b.Reset(size_, rule_);
    for (Pos p : moves_) {
        if (p == kNoPos)
            b.Pass();
        else
            b.Play(p);
    }
    bool playable = false;
    if (!b.HasFive()) b.ForEachEmpty([&](Pos p) { playable = playable || IsLegal(b, p); });
    std::vector<Pos> forbidden;
    if (rule_ == Rule::RENJU)
        b.ForEachEmpty([&](Pos p) {
            if (IsForbidden(b, p)) forbidden.push_back(p);
        });
    // Step 2. The report belongs to the new job before the thread can see it, so not one of its
    // reports is lost; then the job is handed over (the thread is made on first use).
    Job job;
    job.moves = moves_;
    job.size = size_;
    job.rule = rule_;
    job.nbest = std::clamp(nbest, 1, 5);
    job.ms = std::max<int64_t>(ms, 0);
    {
        std::lock_guard<std::mutex> jobs(jobMu_);
        job.id = ++nextJob_;
    }
    {
        std::lock_guard<std::mutex> report(reportMu_);
        reportedJob_ = job.id;
        report_.forbidden = std::move(forbidden);
        report_.thinking = playable;
        start_ = std::chrono::steady_clock::now();
        if (!playable) idle_.notify_all();
    }
    if (!playable) return false;
    {
        std::lock_guard<std::mutex> jobs(jobMu_);
        pending_ = std::move(job);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    jobReady_.notify_all();
    return true;
}

bool Analyzer::Stop() {
    std::lock_guard<std::mutex> hold(controlMu_);
    bool thinking = false;
    {
        std::lock_guard<std::mutex> report(reportMu_);
        thinking = report_.thinking;
    }
    Retire(true);
    return thinking;
}

AnalysisReport Analyzer::Latest() const {
    std::lock_guard<std::mutex> hold(reportMu_);
    AnalysisReport r = report_;
    if (r.thinking) {
        r.nodes =
            doneNodes_ + (liveJob_.load() == reportedJob_ ? liveNodes_.load(std::memory_order_relaxed) : 0);
        r.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
    }
    return r;
}

void Analyzer::WaitIdle() {
    std::unique_lock<std::mutex> hold(reportMu_);
    idle_.wait(hold, [&] { return !report_.thinking; });
}

// The thread: takes the latest job, thinks until it ends or is stopped, and waits for the next.
void Analyzer::Run() {
    board_ = std::make_unique<Board>();
    searcher_ = std::make_unique<Searcher>();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(jobMu_);
            jobReady_.wait(hold, [&] { return quit_ || pending_.has_value(); });
            if (quit_) return;
            job = std::move(*pending_);
            pending_.reset();
            stop_.store(0);  // under jobMu_: a change made after this raises it again
        }
        liveJob_.store(job.id);
        liveNodes_.store(0);
        board_->Reset(job.size, job.rule);
        for (Pos p : job.moves) {
            if (p == kNoPos)
                board_->Pass();
            else
                board_->Play(p);
        }
        Think(job);
    }
}

void Analyzer::AddNodes(const Job& job, int64_t nodes) {
    std::lock_guard<std::mutex> hold(reportMu_);
    if (Current(job)) doneNodes_ += nodes;
    liveNodes_.store(0, std::memory_order_relaxed);
}

void Analyzer::Publish(const Job& job, const std::vector<AnalysisLine>& lines, int depth, bool thinking) {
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
    if (!Current(job)) return;
    report_.lines = std::move(shown);
    report_.depth = depth;
    report_.thinking = thinking;
    if (!thinking) report_.nodes = doneNodes_;  // the count stands once the thread has ended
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
void Analyzer::Think(const Job& job) {
    const int nbest = job.nbest;
    const int64_t ms = job.ms;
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
            // The first pass answers at once (a new position shows its first result within tens
            // of milliseconds); the threat searches at the root join from the second on.
            if (depth == 1) lim.vct = lim.vctOpp = false;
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
            AddNodes(job, r.nodes);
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
            Publish(job, next, shownDepth, true);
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
    Publish(job, lines, shownDepth, false);
}

}  // namespace gomoku
