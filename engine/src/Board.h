// The game position with incrementally kept line patterns, threat sets and evaluation sums.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/src/Pattern.h"
#include "engine/src/Types.h"

namespace gomoku {

// A set of packed points as a 1024-bit mask; iteration is in index order.
struct PosSet {
    std::array<uint64_t, kCells / 64> w{};

    void Set(int p) { w[p >> 6] |= uint64_t{1} << (p & 63); }
    void Clear(int p) { w[p >> 6] &= ~(uint64_t{1} << (p & 63)); }
    void Assign(int p, bool on) { on ? Set(p) : Clear(p); }
    bool Test(int p) const { return (w[p >> 6] >> (p & 63)) & 1; }
    bool Any() const {
        for (uint64_t x : w)
            if (x) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (uint64_t x : w) n += std::popcount(x);
        return n;
    }
    int First() const {
        for (int i = 0; i < kCells / 64; ++i)
            if (w[i]) return i * 64 + std::countr_zero(w[i]);
        return kNoPos;
    }
    template <class F>
    void ForEach(F&& f) const {
        for (int i = 0; i < kCells / 64; ++i)
            for (uint64_t x = w[i]; x; x &= x - 1) f(i * 64 + std::countr_zero(x));
    }
    PosSet operator|(const PosSet& o) const {
        PosSet r;
        for (int i = 0; i < kCells / 64; ++i) r.w[i] = w[i] | o.w[i];
        return r;
    }
};

// Per-colour sets of empty points by what a stone there would make.
struct ThreatSets {
    PosSet five;      // makes five (a win)
    PosSet four;      // makes a four of any kind (not five)
    PosSet openFour;  // makes a straight four or two fours on a line
    PosSet three;     // makes an open three
};

inline constexpr int kMaxMoves = kMaxSize * kMaxSize;

// What one colour would make at an empty point with several lines at once,
// beyond the sum of its line patterns (an evaluation feature).
enum Combo : uint8_t {
    COMBO_NONE,        // at most one threat
    COMBO_FOUR_FOUR,   // two fours
    COMBO_FOUR_THREE,  // a four and an open three
    COMBO_THREE_THREE,
    COMBO_VOID,  // a five point, or a double threat forbidden to Black in renju: no shape value
    COMBO_COUNT
};

// The trained evaluation: each empty point adds, for each colour, one entry of a table indexed
// by the point's four line patterns for that colour (so shapes that combine lines, a four-three
// or two threes, have values of their own): the entry's `own` when that colour is to move, its
// `opp` otherwise. The table is made by tools/train from deep searches of this engine and ships as
// engine/data/eval-table.txt, built into the library.
struct EvalPair {
    int16_t own;
    int16_t opp;
};
inline constexpr int kEvalIndexCount = P_COUNT * P_COUNT * P_COUNT * P_COUNT;
inline constexpr int EvalIndex(int p0, int p1, int p2, int p3) {
    return ((p0 * P_COUNT + p1) * P_COUNT + p2) * P_COUNT + p3;
}
// The table for c under the rule, kEvalIndexCount entries, or null where the rule has none
// (standard and caro: the search keeps the hand-set values there).
const EvalPair* TrainedTable(Rule rule, Color c);
// The hand-set value of an empty point for c by its four line patterns (what CellValue holds;
// the trainer starts from it).
int HandPointValue(Rule rule, Color c, const uint8_t patterns[4]);
// What c's sum gains as the side to move beyond its points (0 where the rule has no table).
int TrainedTempo(Rule rule, Color c);

// The position: stones on a wall-padded board plus everything derived from
// them, kept up to date by Play/Undo. Copying is disabled: searches work on
// the one board in place.
uint64_t ZobristSide();

class Board {
public:
    Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void Reset(int size, Rule rule);
    void SetRule(Rule rule);  // recomputes patterns for the new rule

    int Size() const { return size_; }
    Rule GetRule() const { return rule_; }
    Color SideToMove() const { return side_; }
    int MoveCount() const { return count_; }
    Pos MoveAt(int i) const { return moves_[i]; }
    Pos LastMove() const { return count_ ? moves_[count_ - 1] : kNoPos; }
    uint64_t Hash() const { return stoneHash_ ^ (side_ == WHITE ? ZobristSide() : 0); }

    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
    Color At(int p) const { return static_cast<Color>(cell_[p + kOff]); }
    bool IsEmpty(int p) const { return cell_[p + kOff] == EMPTY; }
    bool IsNear(int p) const { return near_[p + kOff] > 0; }
    // Empty points within two lines of a stone (the usual move candidates).
    const PosSet& Candidates() const { return candidates_; }

    // Plays a stone of the side to move on an empty in-board point.
    void Play(Pos p);
    // Takes back the latest stone; its colour is to move again.
    void Undo();
    // Passes the move to the other side.
    void Pass();

    Pattern PatternAt(Color c, int dir, int p) const {
        return static_cast<Pattern>(pat_[p + kOff][Ci(c)][dir]);
    }
    const ThreatSets& Threats(Color c) const { return threats_[Ci(c)]; }
    int CellValue(Color c, int p) const { return cellVal_[Ci(c)][p + kOff]; }
    int ValueSum(Color c) const { return valSum_[Ci(c)]; }
    // Trained evaluation sums of c's points, as the side to move / as the other side (see
    // EvalPair). Kept only while asked for, since only a search with the trained evaluation
    // reads them; turning them on recounts them from the points' patterns. Under a rule with no
    // table they stay 0 and HasTrainedEval is false.
    void TrackTrainedEval(bool on);
    bool TracksTrainedEval() const { return trackTrained_; }
    bool HasTrainedEval() const { return trackTrained_ && evalTable_[0] != nullptr; }
    int EvalOwn(Color c) const {
        return evalSum_[Ci(c)][0] + (HasTrainedEval() ? TrainedTempo(rule_, c) : 0);
    }
    int EvalOpp(Color c) const { return evalSum_[Ci(c)][1]; }
    // The combination c would make at p (training and tests).
    Combo ComboAt(Color c, int p) const { return static_cast<Combo>(combo_[Ci(c)][p + kOff]); }
    // Whether five wins for c only when exact (Black in renju, both colours in standard and caro).
    bool ExactFive(Color c) const {
        return rule_ != Rule::FREESTYLE && !(rule_ == Rule::RENJU && c == WHITE);
    }
    // Whether a stone of c on p would make five (p empty).
    bool MakesFive(Color c, int p) const { return threats_[Ci(c)].five.Test(p); }
    // The points where one stone of the other side stops every five point of c: the five
    // point when c has one; in caro also a point that closes a five's open end when its other
    // end is closed, and a five point whose stone closes the others (O.XXXX.O). None when c
    // has no five point, or several that no one stone stops (c wins). Writes at most
    // kMaxDefences points to out, in index order, and returns how many.
    static constexpr int kMaxDefences = 16;
    int FiveDefences(Color c, Pos* out) const;
    // The first of them, or kNoPos.
    Pos FiveDefence(Color c) const {
        Pos d[kMaxDefences];
        return FiveDefences(c, d) > 0 ? d[0] : kNoPos;
    }
    // Whether a stone of c on the empty p would make a caro five with an opponent stone on `closed`.
    bool CaroFiveWith(int p, Color c, int closed) const;
    // A five of either colour through the latest stone.
    bool LastMoveWon() const;
    // A five of either colour anywhere (a game played on past its end).
    bool HasFive() const;

    // Visits every empty in-board point in row-major order (y, then x).
    template <class F>
    void ForEachEmpty(F&& f) const {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Pos p = MakePos(x, y);
                if (IsEmpty(p)) f(p);
            }
    }

private:
    static constexpr int kOff = 6 * kStride;  // room for offsets of +-5 lines outside the walls
    static constexpr int kArr = kCells + 2 * kOff;

    // What Undo puts back instead of recomputing: one point's summary for one colour as it stood
    // before a stone changed it.
    struct SavedPoint {
        int16_t i;  // padded index
        uint8_t ci, flags, combo;
        uint8_t pat[4];
        int16_t value;
        int16_t eval[2];
    };
    static constexpr int kSavedPerMove = 2 + 4 * 10 * 2;  // the stone's point, then its lines

    void Place(int p, Color c);
    void Remove(int p, Color c);
    void RefreshCell(int p);
    void Save(int ci, int i);
    void RestoreSince(int from);
    void SetFlags(int ci, int p, uint8_t flags);
    // c's pattern at the padded index i along d, from the rule's table.
    uint8_t LinePattern(int ci, int i, int d) const {
        uint32_t key = key_[i][d][ci];
        if (rule_ == Rule::CARO) key += caroEdge_[i][d];
        return table_[ci][key];
    }
    // Whether c's stones through p along d make a line that wins under the rule.
    bool WinningLine(int p, int d, Color c) const;
    void Summarize(int ci, int p);
    void UpdateLines(int p, bool save);
    void RecomputeAll();

    int size_ = 15;
    Rule rule_ = Rule::FREESTYLE;
    Color side_ = BLACK;
    int count_ = 0;
    uint64_t stoneHash_ = 0;
    const uint8_t* table_[2] = {nullptr, nullptr};  // pattern table per colour
    std::array<Pos, kMaxMoves + 1> moves_{};
    std::array<uint8_t, kArr> cell_{};
    std::array<uint8_t, kArr> near_{};
    uint16_t key_[kArr][4][2]{};    // per point, direction, colour: adjacent for the updates
    uint32_t caroEdge_[kArr][4]{};  // caro only: the offset of the point's edge block (CaroTable)
    uint8_t pat_[kArr][2][4]{};     // per point, colour, direction: one point's patterns in one word
    int16_t cellVal_[2][kArr]{};
    uint8_t flags_[2][kArr]{};  // threat-set membership per point: 1 five, 2 four, 4 straight four, 8 three
    int valSum_[2] = {0, 0};
    uint8_t combo_[2][kArr]{};
    int16_t cellEval_[2][2][kArr]{};  // per colour, own/opp weighting, point
    int evalSum_[2][2]{};
    bool trackTrained_ = false;
    const EvalPair* evalTable_[2] = {nullptr, nullptr};  // per colour, for the rule
    ThreatSets threats_[2];
    PosSet candidates_;
    // The points each move changed, as they were before it, for Undo; kept from move
    // restorableFrom_ on (a rule change or a new evaluation recounts everything, so the moves
    // before it are taken back by recomputing).
    std::vector<SavedPoint> saved_;
    int savedTop_ = 0;
    std::array<int, kMaxMoves + 1> savedStart_{};
    int restorableFrom_ = 0;
};

// Plays a speculative stone and takes it back when it goes out of scope.
class ScopedMove {
public:
    ScopedMove(Board& b, Pos p) : b_(b) { b_.Play(p); }
    ~ScopedMove() { b_.Undo(); }
    ScopedMove(const ScopedMove&) = delete;
    ScopedMove& operator=(const ScopedMove&) = delete;

private:
    Board& b_;
};

// Zobrist keys, fixed so that hashes and searches repeat run to run.
uint64_t ZobristStone(Color c, int p);
uint64_t ZobristSide();

}  // namespace gomoku
