/*
 * Looks for a forced win by alternating an attacker step, which needs one move that works, with a
 * defender step, which needs every reply to fail. VcfAtt and VcfDef use fours alone; VctAtt and
 * VctDef add threes, and SolveVct turns to them only after the fours found nothing. They share a
 * node count, an abort flag and a path of moves that Tried pushes and pops; a win copies that path
 * into line_. Each entry point must reset the count, flag and path before it recurses. Refuted
 * positions stay in the table from one solve to the next, until ClearTable.
 */
#include "engine/src/Threat.h"

#include <algorithm>

#include "engine/src/Renju.h"

namespace gomoku {

namespace {
// Mixed into the board hash to keep the two searches apart in one table: a position with no win by
// fours may still have one by threes.
constexpr uint64_t kVcfSalt = 0x5bd1e9955bd1e995ull;
constexpr uint64_t kVctSalt = 0x27d4eb2f165667c5ull;
}  // namespace

// Depth -1 is below every depth the searches ask for, so an unused slot never answers, even for a
// key of 0.
ThreatSolver::ThreatSolver() : table_(size_t{1} << kTableBits, Entry{0, -1}) {}

void ThreatSolver::ClearTable() {
    std::fill(table_.begin(), table_.end(), Entry{0, -1});
}

bool ThreatSolver::Stopped() {
    // Once set, the flag makes each later node return false, so the whole recursion unwinds.
    if (aborted_) return true;
    if (nodes_ >= maxNodes_) aborted_ = true;
    // The stop flag and the clock are read only when the count is a multiple of 256; a solve that
    // ends after 200 nodes never looks at them.
    if ((nodes_ & 255) == 0 && ((stop_ && stop_->load(std::memory_order_relaxed) > 0) ||
                                (deadline_ != std::chrono::steady_clock::time_point::max() &&
                                 std::chrono::steady_clock::now() >= deadline_)))
        aborted_ = true;
    return aborted_;
}

bool ThreatSolver::KnownFail(uint64_t key, int depth) const {
    const Entry& e = table_[key & ((size_t{1} << kTableBits) - 1)];
    // Positions with equal low bits share a slot, hence the full key test. A failure at depth 8
    // also answers for depth 6, but not for 10.
    return e.key == key && e.depth >= depth;
}

void ThreatSolver::StoreFail(uint64_t key, int depth) {
    if (aborted_) return;  // an aborted subtree proves nothing
    Entry& e = table_[key & ((size_t{1} << kTableBits) - 1)];
    e.key = key;
    // Capping only understates the proof: a failure at depth 200 kept as 127 is still true.
    e.depth = static_cast<int8_t>(std::min(depth, 127));
}

// Judges the point for the side to move, so it must be asked before Tried plays the stone.
bool ThreatSolver::Legal(const Board& b, Pos p) const {
    return !(b.GetRule() == Rule::RENJU && b.SideToMove() == BLACK && IsForbidden(b, p));
}

int ThreatSolver::OrderedFours(const Board& b, Color att, Pos* out) const {
    int n = 0;
    int score[kMaxMoves];
    const ThreatSets& t = b.Threats(att);
    t.four.ForEach([&](int p) {
        out[n] = static_cast<Pos>(p);
        // With cell values 40 and 90, a straight four at 40 scores 100040 and is tried before the
        // plain four at 90.
        score[n] = b.CellValue(att, p) + (t.openFour.Test(p) ? 100000 : 0);
        ++n;
    });
    // Insertion sort: lists are short.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && score[j] > score[j - 1]; --j) {
            std::swap(score[j], score[j - 1]);
            std::swap(out[j], out[j - 1]);
        }
    return n;
}

void ThreatSolver::RecordWin() {
    // ply_ keeps counting past the end of path_, so the copy is cut at kMaxLine. Each win found
    // overwrites the last, so the final line follows the last defence tried.
    line_.assign(path_, path_ + std::min(ply_, kMaxLine));
}

bool ThreatSolver::FiveNow(const Board& b, Color att) {
    if (!b.Threats(att).five.Any()) return false;
    // The five goes on the path without being played on the board: the line needs it, the search
    // does not.
    PushPath(static_cast<Pos>(b.Threats(att).five.First()));
    RecordWin();
    PopPath();
    return true;
}

void ThreatSolver::RecordDoubleFive(const Board& b, Color att) {
    // Whichever five point the defender blocks, another wins (in caro, one the block left open).
    const PosSet& attFive = b.Threats(att).five;
    Pos block = static_cast<Pos>(attFive.First());
    Pos win = kNoPos;
    attFive.ForEach([&](int g) {
        if (win == kNoPos && g != block && (b.GetRule() != Rule::CARO || b.CaroFiveWith(g, att, block)))
            win = static_cast<Pos>(g);
    });
    PushPath(block);
    PushPath(win);
    RecordWin();
    PopPath();
    PopPath();
}

// Attacker to move: win now, answer a defender's four with a four, or make a four.
bool ThreatSolver::VcfAtt(Board& b, int depth) {
    ++nodes_;
    if (Stopped()) return false;
    Color att = b.SideToMove(), def = Opp(att);
    // Comes before the defender's fives because the attacker moves first. It also precedes the
    // depth test, so a five is still seen at depth 0.
    if (FiveNow(b, att)) return true;
    if (b.Threats(def).five.Any()) {
        // The defender's four must be stopped, by a stone that is itself a four.
        if (depth <= 0) return false;
        Pos blocks[Board::kMaxDefences];
        int nb = b.FiveDefences(def, blocks);
        for (int i = 0; i < nb; ++i) {
            if (!b.Threats(att).four.Test(blocks[i]) || !Legal(b, blocks[i])) continue;
            if (Tried(b, blocks[i], [&] { return VcfDef(b, depth - 1); })) return true;
            if (aborted_) return false;
        }
        return false;
    }
    if (depth <= 0) return false;
    uint64_t key = b.Hash() ^ kVcfSalt;
    if (KnownFail(key, depth)) return false;
    Pos moves[kMaxMoves];
    int n = OrderedFours(b, att, moves);
    for (int i = 0; i < n; ++i) {
        if (!Legal(b, moves[i])) continue;
        bool won = Tried(b, moves[i], [&] { return VcfDef(b, depth - 1); });
        if (won) return true;
        // False from a cut subtree refutes nothing, so leave before the failure is stored.
        if (aborted_) return false;
    }
    // Reached only when every legal four was refuted at this depth, or there was none.
    StoreFail(key, depth);
    return false;
}

// Defender to move after the attacker's four: block it, unless it cannot be blocked.
bool ThreatSolver::VcfDef(Board& b, int depth) {
    Color def = b.SideToMove(), att = Opp(def);
    if (b.Threats(def).five.Any()) return false;
    // Without a five point the last stone forces nothing, and the defender is free to play
    // anywhere.
    if (!b.Threats(att).five.Any()) return false;
    return EveryDefenceLoses(b, [&] { return VcfAtt(b, depth); });
}

template <class F>
bool ThreatSolver::EveryDefenceLoses(Board& b, F&& next) {
    Color att = Opp(b.SideToMove());
    Pos blocks[Board::kMaxDefences];
    // Callers must have seen a five point for the attacker first, since an empty list is taken as
    // a win below.
    int nb = b.FiveDefences(att, blocks);
    if (nb == 0) {
        RecordDoubleFive(b, att);
        return true;
    }
    bool any = false;
    for (int i = 0; i < nb; ++i) {
        if (!Legal(b, blocks[i])) continue;  // Black may not block on a forbidden point
        any = true;
        // An aborted search also returns false here, so it never passes for a win.
        if (!Tried(b, blocks[i], next)) return false;
    }
    if (!any) RecordWin();  // the line ends on the four Black may not block
    return true;
}

bool ThreatSolver::VctAtt(Board& b, int depth) {
    ++nodes_;
    if (Stopped()) return false;
    Color att = b.SideToMove(), def = Opp(att);
    if (FiveNow(b, att)) return true;
    if (b.Threats(def).five.Any()) {
        Pos blocks[Board::kMaxDefences];
        int nb = b.FiveDefences(def, blocks);
        for (int i = 0; i < nb; ++i) {
            if (!Legal(b, blocks[i])) continue;
            // A forced block costs no depth, but VctDef still refuses it unless it leaves the
            // attacker a threat of his own.
            if (Tried(b, blocks[i], [&] { return VctDef(b, depth); })) return true;
            if (aborted_) return false;
        }
        return false;
    }
    if (depth <= 0) return false;
    uint64_t key = b.Hash() ^ kVctSalt;
    if (KnownFail(key, depth)) return false;
    Pos moves[kMaxMoves];
    int n = OrderedFours(b, att, moves);
    // Moves below this index are fours; the sort and the open four test apply only to the threes
    // after it.
    int nFours = n;
    b.Threats(att).three.ForEach([&](int p) {
        if (!b.Threats(att).four.Test(p)) moves[n++] = static_cast<Pos>(p);
    });
    // Threes that also build towards fours first.
    std::sort(moves + nFours, moves + n,
              [&](Pos x, Pos y) { return b.CellValue(att, x) > b.CellValue(att, y); });
    for (int i = 0; i < n; ++i) {
        if (!Legal(b, moves[i])) continue;
        // A three counts only when it really threatens a straight four.
        if (Tried(b, moves[i],
                  [&] { return (i < nFours || HasPlayableOpenFour(b, att)) && VctDef(b, depth - 1); }))
            return true;
        if (aborted_) return false;
    }
    StoreFail(key, depth);
    return false;
}

bool ThreatSolver::VctDef(Board& b, int depth) {
    ++nodes_;
    if (Stopped()) return false;
    Color def = b.SideToMove(), att = Opp(def);
    if (b.Threats(def).five.Any()) return false;
    if (b.Threats(att).five.Any()) return EveryDefenceLoses(b, [&] { return VctAtt(b, depth); });
    if (!HasPlayableOpenFour(b, att)) return false;
    // Every defence of an open three: its four points, its five-making ends,
    // and the defender's own fours.
    PosSet cands = b.Threats(att).openFour | b.Threats(att).four | b.Threats(def).four;
    Pos moves[kMaxMoves];
    int m = 0;
    cands.ForEach([&](int p) { moves[m++] = static_cast<Pos>(p); });
    bool any = false;
    for (int i = 0; i < m; ++i) {
        if (!Legal(b, moves[i])) continue;
        any = true;
        // Depth passes through unchanged because it counts attacker moves, not replies.
        bool won = Tried(b, moves[i], [&] { return VctAtt(b, depth); });
        if (!won) return false;
    }
    // No reply reached a recorded win, so the line must be taken here, ending on the attacker's
    // threat.
    if (!any) RecordWin();
    return true;
}

std::vector<Pos> ThreatSolver::SolveVcf(Board& b, const ThreatLimits& lim) {
    nodes_ = 0;
    maxNodes_ = lim.maxNodes;
    stop_ = lim.stop;
    deadline_ = lim.deadline;
    aborted_ = false;
    ply_ = 0;
    line_.clear();
    // Wins inside refuted branches leave their lines behind, which must not be returned.
    if (!VcfAtt(b, lim.maxDepth)) line_.clear();
    return line_;
}

// After the fours, tries depths 2, 4, 6 and so on; a maxDepth of 7 ends at 6.
std::vector<Pos> ThreatSolver::SolveVct(Board& b, const ThreatLimits& lim) {
    std::vector<Pos> vcf = SolveVcf(b, lim);
    if (!vcf.empty()) return vcf;
    int64_t used = nodes_;
    nodes_ = 0;
    // Both searches share one budget: of 200000 nodes, 50000 spent on fours leave 150000. With
    // none left, the first node aborts.
    maxNodes_ = lim.maxNodes > used ? lim.maxNodes - used : 0;
    aborted_ = false;
    ply_ = 0;
    line_.clear();
    // Deepen step by step so short wins are found first and cheaply.
    for (int d = 2; d <= lim.maxDepth && !aborted_; d += 2)
        if (VctAtt(b, d)) return line_;
    line_.clear();
    return line_;
}

// False may also mean the node limit or the stop flag cut the search short.
bool ThreatSolver::HasVcf(Board& b, int maxDepth, int64_t maxNodes) {
    int64_t saved = nodes_;
    nodes_ = 0;
    maxNodes_ = maxNodes;
    deadline_ = std::chrono::steady_clock::time_point::max();  // bounded by nodes alone
    aborted_ = false;
    ply_ = 0;
    bool won = VcfAtt(b, maxDepth);
    // The count started from 0 for this call's own limit; adding the earlier nodes back keeps
    // Nodes() a running total.
    nodes_ += saved;
    return won;
}

}  // namespace gomoku
