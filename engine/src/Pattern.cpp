#include "engine/src/Pattern.h"

#include <array>

namespace gomoku {

const uint16_t kPow3[10] = {1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683};

namespace {

// Length of the run of own stones through the centre.
int RunThroughCentre(const int8_t c[11]) {
    int n = 1;
    for (int i = 4; i >= 0 && c[i] == 1; --i) ++n;
    for (int i = 6; i <= 10 && c[i] == 1; ++i) ++n;
    return n;
}

// Whether the run of own stones through the centre is a five that wins under the rule.
bool IsFive(const int8_t c[11], FiveRule rule) {
    int lo = 5, hi = 5;
    while (lo > 0 && c[lo - 1] == 1) --lo;
    while (hi < 10 && c[hi + 1] == 1) ++hi;
    int run = hi - lo + 1;
    if (rule == FiveRule::AtLeast) return run >= 5;
    if (run != 5) return false;
    if (rule == FiveRule::Exact) return true;
    // A five through the centre lies within offsets -4..+4, so both neighbours are in the line.
    return !(c[lo - 1] == 2 && c[hi + 1] == 2);
}

// Builder with memoised recursion: a line's pattern is defined by the
// patterns of the same line with one more own stone.
struct Builder {
    // What it is for: fills one table of patterns (one edge block of the caro table).
    FiveRule rule;
    std::array<int8_t, kKeyCount> memo{};

    static int Encode(const int8_t c[11]) {
        int key = 0;
        for (int i = 0; i < 11; ++i) {
            if (i == 5) continue;
            key += (c[i] == 3 ? 2 : c[i]) * kPow3[i < 5 ? i : i - 1];
        }
        return key;
    }

    Pattern Classify(int8_t c[11]) {
        int key = Encode(c);
        if (memo[key] >= 0) return static_cast<Pattern>(memo[key]);
        Pattern p = Compute(c);
        memo[key] = static_cast<int8_t>(p);
        return p;
    }

    Pattern Compute(int8_t c[11]) {
        if (RunThroughCentre(c) >= 5) return IsFive(c, rule) ? P_F5 : P_OVERLINE;
        // Five points: empty points that complete a five through the centre.
        int fivePts[10];
        int nFive = 0;
        for (int i = 0; i < 11; ++i) {
            if (i == 5 || c[i] != 0) continue;
            c[i] = 1;
            if (IsFive(c, rule)) fivePts[nFive++] = i;
            c[i] = 0;
        }
        if (nFive == 1) return P_B4;
        // Caro: a stone on one five point can close the other one (O.XXXX.O): one answer
        // stops it, so it is a plain four.
        if (nFive >= 2 && rule == FiveRule::Caro)
            for (int f = 0; f < nFive; ++f) {
                c[fivePts[f]] = 2;
                bool stopped = true;
                for (int g = 0; g < nFive && stopped; ++g) {
                    if (g == f) continue;
                    c[fivePts[g]] = 1;
                    if (IsFive(c, rule)) stopped = false;
                    c[fivePts[g]] = 0;
                }
                c[fivePts[f]] = 0;
                if (stopped) return P_B4;
            }
        if (nFive >= 2) return (nFive == 2 && fivePts[1] - fivePts[0] == 5) ? P_F4 : P_F44;
        // Otherwise the best pattern reachable with one more own stone.
        Pattern best = P_NONE;
        for (int i = 1; i < 10; ++i) {
            if (i == 5 || c[i] != 0) continue;
            c[i] = 1;
            Pattern sub = Classify(c);
            c[i] = 0;
            Pattern got = P_NONE;
            switch (sub) {
                case P_F4:
                    got = P_F3;
                    break;
                case P_F44:
                    got = rule == FiveRule::AtLeast ? P_F3 : P_B3;
                    break;
                case P_B4:
                    got = P_B3;
                    break;
                case P_F3:
                    got = P_F2;
                    break;
                case P_B3:
                    got = P_B2;
                    break;
                case P_F2:
                    got = P_F1;
                    break;
                case P_B2:
                    got = P_B1;
                    break;
                default:
                    break;
            }
            if (got > best) best = got;
        }
        return best;
    }
};

// Fills a table of patterns for the lines of a point with `before` and `after` points of the
// board on either side (5: five or more; the caro table has a block per pair, the others need
// only 5 and 5). Keys whose edge digits are not 2 cannot occur and stay P_NONE.
void Fill(uint8_t* table, FiveRule rule, int before = 5, int after = 5) {
    Builder b;
    b.rule = rule;
    b.memo.fill(-1);
    int8_t c[11];
    for (int key = 0; key < kKeyCount; ++key) {
        int k = key;
        bool possible = true;
        for (int i = 0; i < 11; ++i) {
            if (i == 5) {
                c[i] = 1;
                continue;
            }
            c[i] = static_cast<int8_t>(k % 3);
            k /= 3;
            bool edge = i < 5 ? 5 - i > before : i - 5 > after;
            if (edge) {
                if (c[i] != 2) possible = false;
                c[i] = 3;
            }
        }
        if (possible) table[key] = static_cast<uint8_t>(b.Classify(c));
    }
}

}  // namespace

Pattern ClassifyLine(const int8_t cells[11], FiveRule rule) {
    Builder b;
    b.rule = rule;
    b.memo.fill(-1);
    int8_t c[11];
    for (int i = 0; i < 11; ++i) c[i] = rule == FiveRule::Caro || cells[i] != 3 ? cells[i] : 2;
    c[5] = 1;
    return b.Classify(c);
}

// Static storage, not the heap: the tables live and die with the library
// image, so a host that loads and unloads libGomoku leaks nothing.
namespace {
PatternTables gTables;
}  // namespace

const PatternTables& Tables() {
    static const bool built = [] {
        Fill(gTables.exact, FiveRule::Exact);
        Fill(gTables.atLeast, FiveRule::AtLeast);
        return true;
    }();
    (void)built;
    return gTables;
}

const uint8_t* CaroTable() {
    // Static, like the other tables, and 2 MiB of it: only the pages a caro game fills are ever
    // touched, so the other rules pay nothing for it.
    static uint8_t table[kCaroEdges * kKeyCount];
    static const bool built = [] {
        for (int before = 0; before <= 5; ++before)
            for (int after = 0; after <= 5; ++after)
                Fill(table + CaroEdge(before, after) * kKeyCount, FiveRule::Caro, before, after);
        return true;
    }();
    (void)built;
    return table;
}

}  // namespace gomoku
