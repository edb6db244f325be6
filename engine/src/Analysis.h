// Free analysis: a search of its own on a position of its own, run on its own thread until it is
// stopped, publishing a report that any thread can read at any time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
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
// never holds the engine lock, so a level searches exactly as it would without it.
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
    // Stops the thinking and waits for its thread; the last report stays. True when it was running.
    bool Stop();
    // The latest report; waits only for a copy, never for the search.
    AnalysisReport Latest() const;
    // Blocks until the thinking ends by itself (all lines proven, depth exhausted, time up) or is
    // stopped. For tests and tools.
    void WaitIdle();

private:
    void Think(int nbest, int64_t ms);
    void Publish(const std::vector<AnalysisLine>& lines, int depth, bool thinking);
    void JoinLocked();
    void CompleteWin(AnalysisLine& line);
    // An empty report for a new position or a new start; under reportMu_.
    void NewReport();

    std::mutex controlMu_;  // serialises Reset, Turn, Start and Stop
    std::thread worker_;
    std::atomic<int> stop_{0};
    std::unique_ptr<Board> board_;
    std::unique_ptr<Searcher> searcher_;
    std::vector<Pos> moves_;  // the position as played, kNoPos for a pass
    int size_ = 15;
    Rule rule_ = Rule::FREESTYLE;

    // Written by the worker, read by anyone under reportMu_, held only to copy.
    mutable std::mutex reportMu_;
    std::condition_variable idle_;
    AnalysisReport report_;
    int64_t doneNodes_ = 0;  // nodes of the searches that ended
    std::atomic<int64_t> liveNodes_{0};
    std::chrono::steady_clock::time_point start_;
};

}  // namespace gomoku
