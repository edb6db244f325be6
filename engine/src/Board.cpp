#include "engine/src/Board.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace gomoku {

namespace {

struct ZobristTable {
    // What it is for: fixed random keys per colour and point.
    uint64_t stone[2][kCells];
    // Not mixed into stoneHash_, which covers the stones alone: Play and Pass change the side
    // without touching the hash.
    uint64_t side;
    ZobristTable() {
        // A SplitMix64 generator with a constant seed, so a position hashes the same in every run.
        uint64_t s = 0x9E3779B97F4A7C15ull;
        auto next = [&s] {
            uint64_t z = (s += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (auto& row : stone)
            for (auto& k : row) k = next();
        side = next();
    }
};

// Built on first use, so it is ready even if another static object needs it during start-up.
const ZobristTable& Zobrist() {
    static const ZobristTable t;
    return t;
}

// Value of a point for one colour by the pattern it makes in one line.
constexpr int16_t kPatternValue[P_COUNT] = {
    0,     // NONE
    0,     // OVERLINE
    2,     // B1
    5,     // F1
    8,     // B2
    24,    // F2
    26,    // B3
    80,    // F3
    70,    // B4
    320,   // F4
    320,   // F44
    2000,  // F5
};

// A pattern's contribution to a point's summary, packed so that the four
// directions add up in one sum: value in bits 0-15, then counts of fives
// (16-18), fours (19-22, two fours on a line count 2), straight fours
// (23-25) and open threes (26-28).
constexpr uint32_t Packed(Pattern p) {
    // No field can spill into the next when four directions are added: the value reaches at most
    // 8000, fives, straight fours and threes at most 4 each, and fours at most 8.
    uint32_t fives = p == P_F5, fours = p == P_B4 || p == P_F4 ? 1 : p == P_F44 ? 2 : 0;
    uint32_t open = p == P_F4 || p == P_F44, threes = p == P_F3;
    return static_cast<uint32_t>(kPatternValue[p]) | fives << 16 | fours << 19 | open << 23 | threes << 26;
}

constexpr auto kPacked = [] {
    std::array<uint32_t, P_COUNT> t{};
    for (int p = 0; p < P_COUNT; ++p) t[static_cast<std::size_t>(p)] = Packed(static_cast<Pattern>(p));
    return t;
}();

// What a point's four line patterns make for one colour: the hand-set value, the threat flags
// (1 five, 2 four, 4 straight four, 8 three) and the combination.
struct PointShape {
    int value;
    uint8_t flags;
    Combo combo;
};

inline PointShape ShapeOf(const uint8_t* pt, bool renjuBlack) {
    uint32_t sum = kPacked[pt[0]] + kPacked[pt[1]] + kPacked[pt[2]] + kPacked[pt[3]];
    PointShape s{static_cast<int>(sum & 0xFFFF), 0, COMBO_NONE};
    int fives = (sum >> 16) & 7, fours = (sum >> 19) & 15, openFours = (sum >> 23) & 7,
        threes = (sum >> 26) & 7;
    if (fives) {
        s.flags = 1;
        s.combo = COMBO_VOID;
        return s;
    }
    // Points that make two threats at once are worth far more than the sum.
    if (fours >= 2) {
        s.value += 600;
        s.combo = COMBO_FOUR_FOUR;
    } else if (fours == 1 && threes >= 1) {
        s.value += 500;
        s.combo = COMBO_FOUR_THREE;
    } else if (threes >= 2) {
        s.value += 250;
        s.combo = COMBO_THREE_THREE;
    }
    // Black's double threats are forbidden under renju; they are no asset.
    if (renjuBlack && (fours >= 2 || threes >= 2)) {
        s.value = 0;
        s.combo = COMBO_VOID;
    }
    s.flags = static_cast<uint8_t>((fours > 0 ? 2 : 0) | (openFours > 0 ? 4 : 0) | (threes > 0 ? 8 : 0));
    return s;
}

}  // namespace

namespace {

// One row of the shipped table: four line patterns (in any order) and the point's values for
// freestyle (own, opp), renju Black (own, opp) and renju White (own, opp).
struct EvalRow {
    uint8_t patterns[4];
    int16_t values[6];
};

#include "engine/EvalTable.inc"

// The rows spread over every order of the four patterns, so a point's entry is one look-up by
// its patterns as they stand. Static storage, built on first use (thread-safe static).
struct EvalTables {
    // What it is for: the trained table per rule set (freestyle, renju Black, renju White).
    EvalPair set[3][kEvalIndexCount];
};
EvalTables gEvalTables;

const EvalTables& BuiltEvalTables() {
    static const bool built = [] {
        for (const EvalRow& row : kEvalRows) {
            int p[4] = {row.patterns[0], row.patterns[1], row.patterns[2], row.patterns[3]};
            std::sort(p, p + 4);
            do {
                int i = EvalIndex(p[0], p[1], p[2], p[3]);
                for (int t = 0; t < 3; ++t)
                    gEvalTables.set[t][i] = {row.values[2 * t], row.values[2 * t + 1]};
            } while (std::next_permutation(p, p + 4));
        }
        return true;
    }();
    (void)built;
    return gEvalTables;
}

}  // namespace

int TrainedTempo(Rule rule, Color c) {
    if (rule == Rule::FREESTYLE) return kEvalTempo[0];
    if (rule == Rule::RENJU) return kEvalTempo[c == BLACK ? 1 : 2];
    return 0;
}

int HandPointValue(Rule rule, Color c, const uint8_t patterns[4]) {
    return ShapeOf(patterns, rule == Rule::RENJU && c == BLACK).value;
}

const EvalPair* TrainedTable(Rule rule, Color c) {
    const EvalTables& t = BuiltEvalTables();
    if (rule == Rule::FREESTYLE) return t.set[0];
    if (rule == Rule::RENJU) return t.set[c == BLACK ? 1 : 2];
    return nullptr;
}

uint64_t ZobristStone(Color c, int p) {
    return Zobrist().stone[Ci(c)][p];
}
uint64_t ZobristSide() {
    return Zobrist().side;
}

Board::Board() : saved_(static_cast<size_t>(kSavedPerMove) * (kMaxMoves + 1)) {
    Reset(15, Rule::FREESTYLE);
}

void Board::Reset(int size, Rule rule) {
    assert(size >= 5 && size <= kMaxSize && "board size must be 5..20");
    size_ = size;
    rule_ = rule;
    side_ = BLACK;
    count_ = 0;
    savedTop_ = 0;
    stoneHash_ = 0;
    cell_.fill(WALL);
    near_.fill(0);
    candidates_ = PosSet{};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) cell_[MakePos(x, y) + kOff] = EMPTY;
    RecomputeAll();
}

// The stones stay, but both the choice of table and the voiding of Black's double threats depend
// on the rule, so all derived data is rebuilt.
void Board::SetRule(Rule rule) {
    rule_ = rule;
    RecomputeAll();
}

void Board::RecomputeAll() {
    restorableFrom_ = count_;
    const PatternTables& t = Tables();
    table_[0] = ExactFive(BLACK) ? t.exact : t.atLeast;
    table_[1] = ExactFive(WHITE) ? t.exact : t.atLeast;
    evalTable_[0] = TrainedTable(rule_, BLACK);
    evalTable_[1] = TrainedTable(rule_, WHITE);
    if (rule_ == Rule::CARO) {
        table_[0] = table_[1] = CaroTable();
        for (int x = 0; x < size_; ++x)
            for (int y = 0; y < size_; ++y) {
                int i = MakePos(x, y) + kOff;
                for (int d = 0; d < 4; ++d) {
                    int before = 0, after = 0;
                    while (before < 5 && cell_[i - (before + 1) * kDir[d]] != WALL) ++before;
                    while (after < 5 && cell_[i + (after + 1) * kDir[d]] != WALL) ++after;
                    caroEdge_[i][d] = static_cast<uint32_t>(CaroEdge(before, after) * kKeyCount);
                }
            }
    }
    for (int ci = 0; ci < 2; ++ci) {
        Color own = static_cast<Color>(ci + 1);
        valSum_[ci] = 0;
        threats_[ci] = ThreatSets{};
        for (int x = 0; x < size_; ++x)
            for (int y = 0; y < size_; ++y) {
                int p = MakePos(x, y);
                for (int d = 0; d < 4; ++d) {
                    int key = 0;
                    for (int k = -5; k <= 5; ++k) {
                        if (k == 0) continue;
                        int q = p + kOff + k * kDir[d];
                        int digit = 2;
                        if (q >= 0 && q < kArr) {
                            uint8_t v = cell_[q];
                            digit = v == EMPTY ? 0 : v == own ? 1 : 2;
                        }
                        key += digit * kPow3[KeyDigit(k)];
                    }
                    key_[p + kOff][d][ci] = static_cast<uint16_t>(key);
                }
            }
    }
    for (int ci = 0; ci < 2; ++ci) {
        evalSum_[ci][0] = evalSum_[ci][1] = 0;
        for (auto& k : cellEval_[ci])
            for (auto& v : k) v = 0;
        for (auto& v : combo_[ci]) v = COMBO_NONE;
        for (auto& v : cellVal_[ci]) v = 0;
        for (auto& f : flags_[ci]) f = 0;
        for (auto& cellPats : pat_)
            for (auto& pt : cellPats[ci]) pt = P_NONE;
    }
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y) RefreshCell(MakePos(x, y));
}

void Board::TrackTrainedEval(bool on) {
    if (on == trackTrained_) return;
    trackTrained_ = on;
    restorableFrom_ = count_;  // the points saved so far hold the sums as they were kept
    for (int ci = 0; ci < 2; ++ci) {
        evalSum_[ci][0] = evalSum_[ci][1] = 0;
        for (auto& k : cellEval_[ci])
            for (auto& v : k) v = 0;
    }
    if (!on || !evalTable_[0]) return;
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            for (int ci = 0; ci < 2; ++ci) Summarize(ci, MakePos(x, y));
}

void Board::RefreshCell(int p) {
    int i = p + kOff;
    for (int ci = 0; ci < 2; ++ci) {
        if (cell_[i] == EMPTY) {
            for (int d = 0; d < 4; ++d) pat_[i][ci][d] = LinePattern(ci, i, d);
        }
        Summarize(ci, p);
    }
}

// Recomputes a point's value and threat flags for one colour from its four
// line patterns; the threat sets change only where the flags do.
void Board::Summarize(int ci, int p) {
    int i = p + kOff;
    int value = 0;
    uint8_t flags = 0;
    Combo combo = COMBO_NONE;
    if (cell_[i] == EMPTY) {
        const uint8_t* pt = pat_[i][ci];
        PointShape s = ShapeOf(pt, rule_ == Rule::RENJU && ci == 0);
        value = s.value;
        flags = s.flags;
        combo = s.combo;
        if (trackTrained_ && evalTable_[ci]) {
            const EvalPair e = evalTable_[ci][EvalIndex(pt[0], pt[1], pt[2], pt[3])];
            evalSum_[ci][0] += e.own - cellEval_[ci][0][i];
            evalSum_[ci][1] += e.opp - cellEval_[ci][1][i];
            cellEval_[ci][0][i] = e.own;
            cellEval_[ci][1][i] = e.opp;
        }
    } else if (trackTrained_ && evalTable_[ci]) {
        evalSum_[ci][0] -= cellEval_[ci][0][i];
        evalSum_[ci][1] -= cellEval_[ci][1][i];
        cellEval_[ci][0][i] = cellEval_[ci][1][i] = 0;
    }
    combo_[ci][i] = combo;
    valSum_[ci] += value - cellVal_[ci][i];
    cellVal_[ci][i] = static_cast<int16_t>(value);
    SetFlags(ci, p, flags);
}

// The threat sets change only where a point's flags do.
void Board::SetFlags(int ci, int p, uint8_t flags) {
    int i = p + kOff;
    uint8_t changed = flags ^ flags_[ci][i];
    if (!changed) return;
    flags_[ci][i] = flags;
    ThreatSets& ts = threats_[ci];
    if (changed & 1) ts.five.Assign(p, flags & 1);
    if (changed & 2) ts.four.Assign(p, flags & 2);
    if (changed & 4) ts.openFour.Assign(p, flags & 4);
    if (changed & 8) ts.three.Assign(p, flags & 8);
}

void Board::Save(int ci, int i) {
    SavedPoint& s = saved_[static_cast<size_t>(savedTop_++)];
    s.i = static_cast<int16_t>(i);
    s.ci = static_cast<uint8_t>(ci);
    s.flags = flags_[ci][i];
    s.combo = combo_[ci][i];
    std::memcpy(s.pat, pat_[i][ci], sizeof s.pat);
    s.value = cellVal_[ci][i];
    s.eval[0] = cellEval_[ci][0][i];
    s.eval[1] = cellEval_[ci][1][i];
}

// Puts back the points saved from `from` on, latest first; the sums follow the points.
void Board::RestoreSince(int from) {
    while (savedTop_ > from) {
        const SavedPoint& s = saved_[static_cast<size_t>(--savedTop_)];
        const int i = s.i, ci = s.ci;
        std::memcpy(pat_[i][ci], s.pat, sizeof s.pat);
        combo_[ci][i] = s.combo;
        valSum_[ci] += s.value - cellVal_[ci][i];
        cellVal_[ci][i] = s.value;
        evalSum_[ci][0] += s.eval[0] - cellEval_[ci][0][i];
        evalSum_[ci][1] += s.eval[1] - cellEval_[ci][1][i];
        cellEval_[ci][0][i] = s.eval[0];
        cellEval_[ci][1][i] = s.eval[1];
        SetFlags(ci, i - kOff, s.flags);
    }
}

void Board::UpdateLines(int p, bool save) {
    for (int d = 0; d < 4; ++d)
        for (int k = -5; k <= 5; ++k) {
            if (k == 0) continue;
            int q = p + k * kDir[d];
            int i = q + kOff;
            if (cell_[i] != EMPTY) continue;
            for (int ci = 0; ci < 2; ++ci) {
                uint8_t np = LinePattern(ci, i, d);
                if (np == pat_[i][ci][d]) continue;
                if (save) Save(ci, i);
                pat_[i][ci][d] = np;
                Summarize(ci, q);
            }
        }
}

void Board::Place(int p, Color c) {
    int ci = Ci(c), oi = 1 - ci;
    cell_[p + kOff] = static_cast<uint8_t>(c);
    for (int d = 0; d < 4; ++d)
        for (int k = -5; k <= 5; ++k) {
            if (k == 0) continue;
            // Seen from q, the stone lies at offset k, hence the minus sign. Its digit was 0, so
            // adding w makes it 1 for the owner and adding 2 * w makes it 2 for the opponent.
            int q = p - k * kDir[d] + kOff;
            uint16_t w = kPow3[KeyDigit(k)];
            key_[q][d][ci] = static_cast<uint16_t>(key_[q][d][ci] + w);
            key_[q][d][oi] = static_cast<uint16_t>(key_[q][d][oi] + 2 * w);
        }
    candidates_.Clear(p);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            int q = p + dx * kStride + dy;
            // near_ counts the stones in the 5x5 block around a point, and the first one makes an
            // empty point a candidate. p itself is already occupied and stays out.
            if (near_[q + kOff]++ == 0 && cell_[q + kOff] == EMPTY) candidates_.Set(q);
        }
    stoneHash_ ^= ZobristStone(c, p);
}

void Board::Remove(int p, Color c) {
    int ci = Ci(c), oi = 1 - ci;
    cell_[p + kOff] = EMPTY;
    for (int d = 0; d < 4; ++d)
        for (int k = -5; k <= 5; ++k) {
            if (k == 0) continue;
            int q = p - k * kDir[d] + kOff;
            uint16_t w = kPow3[KeyDigit(k)];
            key_[q][d][ci] = static_cast<uint16_t>(key_[q][d][ci] - w);
            key_[q][d][oi] = static_cast<uint16_t>(key_[q][d][oi] - 2 * w);
        }
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            int q = p + dx * kStride + dy;
            if (--near_[q + kOff] == 0) candidates_.Clear(q);
        }
    // Runs after the loop has taken off the stone's own count, so p becomes a candidate again only
    // if another stone is near.
    if (near_[p + kOff] > 0) candidates_.Set(p);
    stoneHash_ ^= ZobristStone(c, p);
}

void Board::Play(Pos p) {
    assert(IsEmpty(p) && "Play needs an empty point on the board");
    Place(p, side_);
    savedStart_[static_cast<size_t>(count_)] = savedTop_;
    moves_[count_++] = p;
    side_ = Opp(side_);
    Save(0, p + kOff);
    Save(1, p + kOff);
    RefreshCell(p);
    UpdateLines(p, true);
}

void Board::Undo() {
    assert(count_ > 0 && "Undo on an empty board");
    Pos p = moves_[--count_];
    Color c = At(p);
    Remove(p, c);
    side_ = c;
    if (count_ >= restorableFrom_) {
        // The stone's point kept its line patterns while taken: only the summaries come back.
        RestoreSince(savedStart_[static_cast<size_t>(count_)]);
        return;
    }
    RefreshCell(p);
    UpdateLines(p, false);
    restorableFrom_ = count_;
    savedTop_ = 0;
}

// Not recorded in moves_, so Undo takes back the last stone, not the pass.
void Board::Pass() {
    side_ = Opp(side_);
}

bool Board::WinningLine(int p, int d, Color c) const {
    int hi = p, lo = p;
    while (At(hi + kDir[d]) == c) hi += kDir[d];
    while (At(lo - kDir[d]) == c) lo -= kDir[d];
    int n = (hi - lo) / kDir[d] + 1;
    if (!(ExactFive(c) ? n == 5 : n >= 5)) return false;
    // Caro: opponent stones on both ends close the five; the edge (a wall) does not.
    return rule_ != Rule::CARO || !(At(hi + kDir[d]) == Opp(c) && At(lo - kDir[d]) == Opp(c));
}

bool Board::CaroFiveWith(int p, Color c, int closed) const {
    auto at = [&](int q) { return q == p ? c : q == closed ? Opp(c) : At(q); };
    for (int d : kDir) {
        int hi = p, lo = p;
        while (at(hi + d) == c) hi += d;
        while (at(lo - d) == c) lo -= d;
        if ((hi - lo) / d + 1 == 5 && !(at(hi + d) == Opp(c) && at(lo - d) == Opp(c))) return true;
    }
    return false;
}

int Board::FiveDefences(Color c, Pos* out) const {
    const PosSet& fives = threats_[Ci(c)].five;
    int n = fives.Count();
    if (n == 0) return 0;
    if (rule_ != Rule::CARO) {
        if (n > 1) return 0;
        out[0] = static_cast<Pos>(fives.First());
        return 1;
    }
    // Caro: the five points and the open ends of the fives they make are the candidates.
    PosSet cands = fives;
    fives.ForEach([&](int g) {
        for (int d : kDir) {
            int hi = g, lo = g;
            while (At(hi + d) == c) hi += d;
            while (At(lo - d) == c) lo -= d;
            if ((hi - lo) / d + 1 != 5) continue;
            if (IsEmpty(hi + d)) cands.Set(hi + d);
            if (IsEmpty(lo - d)) cands.Set(lo - d);
        }
    });
    int found = 0;
    cands.ForEach([&](int block) {
        if (found == kMaxDefences) return;
        bool stops = true;
        fives.ForEach([&](int g) {
            if (stops && g != block && CaroFiveWith(g, c, block)) stops = false;
        });
        if (stops) out[found++] = static_cast<Pos>(block);
    });
    return found;
}

bool Board::LastMoveWon() const {
    if (count_ == 0) return false;
    Pos p = moves_[count_ - 1];
    Color c = At(p);
    for (int d = 0; d < 4; ++d)
        if (WinningLine(p, d, c)) return true;
    return false;
}

bool Board::HasFive() const {
    for (int i = 0; i < count_; ++i) {
        Pos p = moves_[i];
        Color c = At(p);
        for (int d = 0; d < 4; ++d) {
            if (At(p - kDir[d]) == c) continue;  // judge each line once, from its first stone
            if (WinningLine(p, d, c)) return true;
        }
    }
    return false;
}

}  // namespace gomoku
