#include "engine/src/Renju.h"

#include <array>

namespace gomoku {

namespace {

// Scratch copy of the stones for hypothetical Black stones; the recursion of
// the double-three rule places and lifts stones on it.
class ExactChecker {
public:
    explicit ExactChecker(const Board& b) {
        g_.fill(WALL);
        for (int x = 0; x < b.Size(); ++x)
            for (int y = 0; y < b.Size(); ++y) {
                Pos p = MakePos(x, y);
                g_[p + kOff] = static_cast<uint8_t>(b.At(p));
            }
    }

    bool Forbidden(int p) { return Classify(p) != ForbiddenKind::None; }

    ForbiddenKind Classify(int p) {
        if (Get(p) != EMPTY) return ForbiddenKind::None;
        Put(p, BLACK);
        ForbiddenKind result = ForbiddenPlaced(p);
        Put(p, EMPTY);
        return result;
    }

private:
    static constexpr int kOff = 6 * kStride;

    uint8_t Get(int p) const { return g_[p + kOff]; }
    void Put(int p, uint8_t v) { g_[p + kOff] = v; }

    int Run(int p, int d) const {
        int n = 1;
        for (int q = p + kDir[d]; Get(q) == BLACK; q += kDir[d]) ++n;
        for (int q = p - kDir[d]; Get(q) == BLACK; q -= kDir[d]) ++n;
        return n;
    }

    // Number of fours through p along d (a straight four counts once).
    int Fours(int p, int d) {
        int pts[9];
        int n = 0;
        for (int k = -4; k <= 4; ++k) {
            int q = p + k * kDir[d];
            if (k == 0 || Get(q) != EMPTY) continue;
            Put(q, BLACK);
            if (Run(p, d) == 5) pts[n++] = k;
            Put(q, EMPTY);
        }
        if (n == 2 && pts[1] - pts[0] == 5) return 1;
        return n;
    }

    // Whether p (a Black stone) makes a true three along d: one more stone,
    // itself not forbidden, turns it into a straight four.
    bool Three(int p, int d) {
        for (int k = -4; k <= 4; ++k) {
            int q = p + k * kDir[d];
            if (k == 0 || Get(q) != EMPTY) continue;
            Put(q, BLACK);
            bool straight = Run(q, d) < 5 && Fours(p, d) == 1 && StraightFour(p, d);
            Put(q, EMPTY);
            if (straight && !Forbidden(q)) return true;
        }
        return false;
    }

    // Whether the four through p along d has two five points (.XXXX.).
    bool StraightFour(int p, int d) {
        int n = 0;
        for (int k = -4; k <= 4; ++k) {
            int q = p + k * kDir[d];
            if (k == 0 || Get(q) != EMPTY) continue;
            Put(q, BLACK);
            if (Run(p, d) == 5) ++n;
            Put(q, EMPTY);
        }
        return n == 2;
    }

    // The first reason that applies, in the order the rule checks them: overline, then two
    // fours, then two true threes.
    ForbiddenKind ForbiddenPlaced(int p) {
        bool overline = false;
        for (int d = 0; d < 4; ++d) {
            int r = Run(p, d);
            if (r == 5) return ForbiddenKind::None;  // exactly five is never forbidden
            if (r > 5) overline = true;
        }
        if (overline) return ForbiddenKind::Overline;
        int fours = 0;
        int foursIn[4];
        for (int d = 0; d < 4; ++d) {
            foursIn[d] = Fours(p, d);
            fours += foursIn[d];
        }
        if (fours >= 2) return ForbiddenKind::DoubleFour;
        int threes = 0;
        for (int d = 0; d < 4; ++d)
            if (foursIn[d] == 0 && Three(p, d) && ++threes >= 2) return ForbiddenKind::DoubleThree;
        return ForbiddenKind::None;
    }

    std::array<uint8_t, kCells + 12 * kStride> g_{};
};

}  // namespace

bool IsForbiddenExact(const Board& board, Pos p) {
    ExactChecker checker(board);
    return checker.Forbidden(p);
}

ForbiddenKind ClassifyForbidden(const Board& board, Pos p) {
    ExactChecker checker(board);
    return checker.Classify(p);
}

bool IsForbidden(const Board& board, Pos p) {
    if (!board.IsEmpty(p)) return false;
    int fours = 0, threes = 0;
    bool overline = false;
    for (int d = 0; d < 4; ++d) {
        switch (board.PatternAt(BLACK, d, p)) {
            case P_F5:
                return false;
            case P_OVERLINE:
                overline = true;
                break;
            case P_B4:
            case P_F4:
                ++fours;
                break;
            case P_F44:
                fours += 2;
                break;
            case P_F3:
                ++threes;
                break;
            default:
                break;
        }
    }
    if (board.GetRule() != Rule::RENJU)
        return IsForbiddenExact(board, p);  // tables then count overlines as fives
    if (overline || fours >= 2) return true;
    if (threes < 2) return false;
    return IsForbiddenExact(board, p);
}

bool HasPlayableOpenFour(const Board& board, Color c) {
    const PosSet& s = board.Threats(c).openFour;
    if (!(board.GetRule() == Rule::RENJU && c == BLACK)) return s.Any();
    bool any = false;
    s.ForEach([&](int p) {
        if (!any && !IsForbidden(board, static_cast<Pos>(p))) any = true;
    });
    return any;
}

}  // namespace gomoku
