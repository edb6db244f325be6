// Free analysis: a search of its own on a position of its own, run on its own thread until it is
// stopped, publishing a report that any thread can read at any time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Search.h"

namespace gomoku {

// One of the top moves: the move, its score for the side to move and its line.
struct AnalysisLine {
    Pos move = kNoPos;
    int score = 0;
    // Plies to a forced result, the winning five counted: above 0 the side to move wins, below 0
    // it loses; 0 when nothing is proven.
    int proven = 0;
    std::vector<Pos> pv;
};

// What the analysis knows so far. The first line is the best move.
struct AnalysisReport {
    int64_t serial = 0;  // grows with every report published
    bool thinking = false;
    int depth = 0;  // the deepest search that finished for the best move
    int64_t nodes = 0;
    int64_t timeMs = 0;
    std::vector<AnalysisLine> lines;
    std::vector<Pos> forbidden;  // empty points forbidden to Black on the analysis board, row-major
};

// The analysis has no share in what the levels play: it keeps its own board and tables and
// never holds the engine lock, so a level searches exactly as it would without it. One thread of
// its own thinks on one job at a time; the calls that change what it thinks about never wait for
// it: they hand over a new job (or none) and raise the stop, and the reports of a job that is no
// longer current are dropped.
class Analyzer {
public:
    Analyzer();
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    // Stops the analysis and empties its board (size and rule as given), Black to move.
    void Reset(int size, Rule rule);
    // Stops the analysis and plays a stone of the side to move; x < 0 and y < 0 pass. False when
    // the point is off the board or taken.
    bool Turn(int x, int y);
    // Starts thinking on the position: nbest top moves (1..5), for ms milliseconds (0: until
    // stopped). False when there is nothing to think about (a five on the board, no legal move).
    bool Start(int nbest, int64_t ms);
    // Stops the thinking; the last report stays, marked as not thinking. Returns at once (the
    // search itself stops within milliseconds). True when it was thinking.
    bool Stop();
    // The latest report; waits only for a copy, never for the search.
    AnalysisReport Latest() const;
    // Blocks until the thinking ends by itself (all lines proven, depth exhausted, time up) or is
    // stopped. For tests and tools.
    void WaitIdle();

private:
    // What the thread thinks about: a position and the limits.
    struct Job {
        uint64_t id = 0;
        std::vector<Pos> moves;
        int size = 15;
        Rule rule = Rule::FREESTYLE;
        int nbest = 1;
        int64_t ms = 0;
    };

    void Run();
    void Think(const Job& job);
    // Under reportMu_: false once the job is no longer the one reported.
    bool Current(const Job& job) const { return job.id == reportedJob_; }
    void Publish(const Job& job, const std::vector<AnalysisLine>& lines, int depth, bool thinking);
    void AddNodes(const Job& job, int64_t nodes);
    void CompleteWin(AnalysisLine& line);
    // Drops the running job: stop raised, its reports from now on ignored, a new empty report.
    void Retire(bool keepLines);
    void NewReport();

    std::mutex controlMu_;    // serialises Reset, Turn, Start and Stop; guards moves_, size_, rule_
    std::vector<Pos> moves_;  // the position as played, kNoPos for a pass
    int size_ = 15;
    Rule rule_ = Rule::FREESTYLE;
    std::unique_ptr<Board> check_;  // the control side's board, to answer Start at once

    std::mutex jobMu_;  // guards pending_, quit_ and the stop's reset when a job is taken
    std::condition_variable jobReady_;
    std::optional<Job> pending_;
    bool quit_ = false;
    uint64_t nextJob_ = 0;
    std::atomic<int> stop_{0};
    std::thread worker_;
    // The thread's own: its board and tables.
    std::unique_ptr<Board> board_;
    std::unique_ptr<Searcher> searcher_;

    // Under reportMu_, which is only ever held to copy.
    mutable std::mutex reportMu_;
    std::condition_variable idle_;
    AnalysisReport report_;
    uint64_t reportedJob_ = 0;  // the job whose results the report shows
    int64_t doneNodes_ = 0;     // nodes of its searches that ended
    std::atomic<int64_t> liveNodes_{0};
    std::atomic<uint64_t> liveJob_{0};  // the job liveNodes_ counts for
    std::chrono::steady_clock::time_point start_;
};

}  // namespace gomoku
