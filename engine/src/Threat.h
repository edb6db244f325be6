// Threat-space solvers: VCF (continuous fours) and VCT (continuous threes and fours).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/src/Board.h"

namespace gomoku {

// Limits of one solve; a solve stops when any of them is reached.
struct ThreatLimits {
    int maxDepth = 30;  // attacker moves
    int64_t maxNodes = 200000;
    const std::atomic<int>* stop = nullptr;  // above 0: stop early (raised from another thread)
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// Solves forced wins for the side to move on the board, leaving the board as
// it found it. Keeps its own transposition table of refuted positions.
class ThreatSolver {
public:
    ThreatSolver();
    ThreatSolver(const ThreatSolver&) = delete;
    ThreatSolver& operator=(const ThreatSolver&) = delete;

    // Both return the winning line (attacker first, both sides' moves), or an
    // empty line when none was found within the limits.
    std::vector<Pos> SolveVcf(Board& b, const ThreatLimits& lim);
    std::vector<Pos> SolveVct(Board& b, const ThreatLimits& lim);
    // Quick check used inside the main search: a VCF without building the line.
    bool HasVcf(Board& b, int maxDepth, int64_t maxNodes);

    int64_t Nodes() const { return nodes_; }
    void SetStop(const std::atomic<int>* stop) { stop_ = stop; }
    void ClearTable();

private:
    static constexpr int kTableBits = 16;
    static constexpr int kMaxLine = 128;

    struct Entry {
        // What it is for: a position (with its solve kind) known not to win at a depth.
        uint64_t key;
        int8_t depth;
    };

    bool Stopped();
    bool KnownFail(uint64_t key, int depth) const;
    void StoreFail(uint64_t key, int depth);
    bool Legal(const Board& b, Pos p) const;
    int OrderedFours(const Board& b, Color att, Pos* out) const;

    bool VcfAtt(Board& b, int depth);
    bool VcfDef(Board& b, int depth);
    bool VctAtt(Board& b, int depth);
    bool VctDef(Board& b, int depth);
    // Plays p (recording it on the path), runs next, and takes p back on every exit.
    template <class F>
    bool Tried(Board& b, Pos p, F&& next) {
        ScopedMove move(b, p);
        PushPath(p);
        bool won = next();
        PopPath();
        return won;
    }
    void PushPath(Pos p) {
        if (ply_ < kMaxLine) path_[ply_] = p;
        ++ply_;
    }
    void PopPath() { --ply_; }
    void RecordWin();
    bool FiveNow(const Board& b, Color att);
    void RecordDoubleFive(const Board& b, Color att);
    // Defender to move against the attacker's five points: true when it has no stone that stops
    // them all, or when every such stone loses to next().
    template <class F>
    bool EveryDefenceLoses(Board& b, F&& next);

    std::vector<Entry> table_;
    int64_t nodes_ = 0;
    int64_t maxNodes_ = 0;
    const std::atomic<int>* stop_ = nullptr;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    bool aborted_ = false;
    int ply_ = 0;
    Pos path_[kMaxLine]{};
    std::vector<Pos> line_;
};

}  // namespace gomoku
