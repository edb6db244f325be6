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

bool IsFive(int run, bool exactFive) {
    return exactFive ? run == 5 : run >= 5;
}

// Builder with memoised recursion: a line's pattern is defined by the
// patterns of the same line with one more own stone.
struct Builder {
    // What it is for: fills one table of PatternTables.
    bool exact;
    std::array<int8_t, kKeyCount> memo{};

    static int Encode(const int8_t c[11]) {
        int key = 0;
        for (int i = 0; i < 11; ++i) {
            if (i == 5) continue;
            key += c[i] * kPow3[i < 5 ? i : i - 1];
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
        int run = RunThroughCentre(c);
        if (run >= 5) return IsFive(run, exact) ? P_F5 : P_OVERLINE;
        // Five points: empty points that complete a five through the centre.
        int fivePts[10];
        int nFive = 0;
        for (int i = 0; i < 11; ++i) {
            if (i == 5 || c[i] != 0) continue;
            c[i] = 1;
            if (IsFive(RunThroughCentre(c), exact)) fivePts[nFive++] = i;
            c[i] = 0;
        }
        if (nFive == 1) return P_B4;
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
                    got = exact ? P_B3 : P_F3;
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

void Fill(uint8_t* table, bool exact) {
    Builder b;
    b.exact = exact;
    b.memo.fill(-1);
    int8_t c[11];
    for (int key = 0; key < kKeyCount; ++key) {
        int k = key;
        for (int i = 0; i < 11; ++i) {
            if (i == 5) {
                c[i] = 1;
                continue;
            }
            c[i] = static_cast<int8_t>(k % 3);
            k /= 3;
        }
        table[key] = static_cast<uint8_t>(b.Classify(c));
    }
}

}  // namespace

Pattern ClassifyLine(const int8_t cells[11], bool exactFive) {
    Builder b;
    b.exact = exactFive;
    b.memo.fill(-1);
    int8_t c[11];
    for (int i = 0; i < 11; ++i) c[i] = cells[i];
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
        Fill(gTables.exact, true);
        Fill(gTables.atLeast, false);
        return true;
    }();
    (void)built;
    return gTables;
}

}  // namespace gomoku
