// Main search: iterative deepening principal-variation alpha-beta over the board.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Threat.h"
#include "engine/src/TransTable.h"

namespace gomoku {

// What one search may do; the levels are made of these.
struct SearchLimits {
    int maxDepth = 4;         // plies of the main search
    int64_t timeMs = 0;       // 0 = no time limit
    int64_t maxNodes = 0;     // 0 = no node limit
    int noise = 0;            // half-width of the deterministic evaluation noise
    bool leafThreats = true;  // see an opponent's open three at the horizon
    bool vcfSelf = false;     // look for our own VCF at the root
    bool vcfOpp = false;      // defend against the opponent's VCF at the root
    bool vct = false;         // look for our own VCT at the root
    int64_t vctNodes = 0;
    bool inSearchVcf = false;  // short VCF probes inside the tree
    bool vctOpp = false;       // defend against the opponent's VCT at the root
    int64_t vctOppNodes = 0;   // budget of each refutation check
    int width = 8;             // moves a quiet node looks at: width + widthPerPly * depth
    int widthPerPly = 2;
    int lmrSecond = 8;         // from this move on, late moves are reduced by two plies
    bool trainedEval = false;  // evaluate with the trained table (freestyle and renju; step 5)
    // Analysis only (null for play): root moves left out, so a search again finds the next best
    // move (with a list, even an empty one, a forced block is searched for its score too); and a
    // counter the search keeps at its node count for readers on other threads.
    const std::vector<Pos>* excludeRoot = nullptr;
    std::atomic<int64_t>* liveNodes = nullptr;
    // A beginner's move without a tree (level 1): makes five, blocks fours and
    // solid open threes, otherwise extends its own lines; blind to broken
    // threes and to double threats, and it looks at the other side's shapes
    // only a little. `noise` varies its choice.
    bool natural = false;
    // Which steps of the threat-aware selective search are on (bit k-1 for
    // step k; 0 is the plain search):
    //   1 exact replies to threats at every node, proven double-threat wins,
    //     mate-distance pruning;
    //   2 a threat quiescence at the horizon (one's own fours and the forced
    //     replies, with table entries);
    //   3 selectivity: reverse futility, razoring, futility and move-count
    //     pruning of quiet moves, logarithmic late-move reductions, aspiration
    //     windows;
    //   4 time: iterations go on until the time limit (a cut-short one gives the moves it
    //     searched in full);
    //   5 the trained evaluation table (`trainedEval`).
    unsigned steps = 0;
    bool Step(int k) const { return (steps >> (k - 1)) & 1u; }
};

// Outcome of one search.
struct SearchResult {
    Pos best = kNoPos;
    int score = 0;
    int depth = 0;
    int64_t nodes = 0;
    int64_t timeMs = 0;
    int winPlies = 0;  // plies to a forced win for the searching side, 0 = none found
    int selDepth = 0;  // deepest ply the main search reached
    // Main-search nodes when each completed iteration ended (depth 1 first).
    std::vector<int64_t> iterationNodes;
    std::vector<Pos> pv;
    std::vector<Pos> rootMoves;  // final order, best first
    std::string Summary() const;
};

// The searcher owns its tables; the board is borrowed for one call of Run.
class Searcher {
public:
    Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    SearchResult Run(Board& b, const SearchLimits& lim, const std::atomic<int>* interrupt);
    void Clear();
    // Sizes the transposition table to at most `bytes` (0: the default size, which fits a
    // phone); the table is cleared.
    void SetTableMemory(int64_t bytes);
    // What the transposition table takes, in bytes.
    size_t TableBytes() const { return tt_.Bytes(); }
    ThreatSolver& Threats() { return solver_; }

private:
    static constexpr int kMaxPly = 96;

    int NodeStart(int ply, Pos& block);
    int Search(int alpha, int beta, int depth, int ply);
    int Quiesce(int alpha, int beta, int ply, int qply);
    int DoubleThreatWin(int ply);
    bool KeepsThreat(Pos m);
    Pos NaturalMove();
    int Evaluate(int ply);
    int GenMoves(Pos* out, int ply, Pos ttMove, int limit, bool exactDefence = false);
    bool TimeUp();
    int64_t ElapsedMs() const;
    const TTEntry* Probe(uint64_t h) { return tt_.Probe(h); }
    void Store(uint64_t h, int depth, int score, Bound bound, Pos move, int ply);
    int RootSearch(int depth, int alpha, int beta);
    void ExtractPv(SearchResult& r, Pos first);
    void KeepThreatDefences(bool vct, int64_t findNodes, int64_t checkNodes, int64_t deadlineMs);

    Board* b_ = nullptr;
    SearchLimits lim_;
    const std::atomic<int>* interrupt_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    int64_t nodes_ = 0;
    int selDepth_ = 0;
    int staticEval_[kMaxPly + 1]{};  // the evaluation at each ply of the current line
    bool aborted_ = false;
    TransTable tt_;
    Pos killers_[kMaxPly][2]{};
    int history_[2][kCells]{};
    ThreatSolver solver_;
    // Root moves with their latest scores.
    std::vector<Pos> rootMoves_;
    std::vector<int> rootScores_;
};

}  // namespace gomoku
