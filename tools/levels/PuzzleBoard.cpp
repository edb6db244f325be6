/*
 * Answers questions about lines of five and builds a position key that ignores orientation. Run
 * counts a row through one point as if the stone stood there; RunThrough, MakesFive and
 * HasFiveOnBoard are built on it, and FivePoints asks MakesFive about the whole board. Nothing
 * here changes the board, so an answer holds only until the next Set.
 */
#include "tools/levels/PuzzleBoard.h"

#include <algorithm>

namespace puzzles {

namespace {

constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The image of p under symmetry k (0..7): optional transpose, then optional flips.
Pt Transform(Pt p, int k) {
    // With k = 5, bits 4 and 1 are set: point (2, 5) is swapped to (5, 2), then flipped in x to
    // (9, 2).
    int x = p.x, y = p.y;
    if (k & 4) std::swap(x, y);
    if (k & 1) x = kSize - 1 - x;
    if (k & 2) y = kSize - 1 - y;
    return {x, y};
}

}  // namespace

std::string Name(Pt p) {
    return std::string(1, static_cast<char>('a' + p.x)) + std::to_string(p.y + 1);
}

int PuzzleBoard::Count() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](Stone s) { return s != kEmpty; }));
}

int PuzzleBoard::Run(Pt p, int dx, int dy, Stone s) const {
    // Starts at one for p itself without looking at what p holds, so an empty point can be tested
    // as if played.
    int n = 1;
    for (int sign : {1, -1}) {
        for (Pt q{p.x + sign * dx, p.y + sign * dy}; OnBoard(q) && At(q) == s;
             q = {q.x + sign * dx, q.y + sign * dy})
            ++n;
    }
    return n;
}

int PuzzleBoard::RunThrough(Pt p, Stone s) const {
    int best = 0;
    for (const auto& d : kDirs) best = std::max(best, Run(p, d[0], d[1], s));
    return best;
}

bool PuzzleBoard::MakesFive(Pt p, Stone s, bool renju) const {
    if (At(p) != kEmpty) return false;
    bool exact = renju && s == kBlack;
    for (const auto& d : kDirs) {
        int n = Run(p, d[0], d[1], s);
        if (exact ? n == 5 : n >= 5) return true;
    }
    return false;
}

std::vector<Pt> PuzzleBoard::FivePoints(Stone s, bool renju) const {
    std::vector<Pt> out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (MakesFive({x, y}, s, renju)) out.push_back({x, y});
    return out;
}

bool PuzzleBoard::HasFiveOnBoard() const {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Stone s = At({x, y});
            if (s == kEmpty) continue;
            for (const auto& d : kDirs)
                if (Run({x, y}, d[0], d[1], s) >= 5) return true;
        }
    }
    return false;
}

std::string PuzzleBoard::SymmetryKey() const {
    std::string best;
    for (int k = 0; k < 8; ++k) {
        std::string key(kCells, '.');
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                Pt q = Transform({x, y}, k);
                key[static_cast<std::size_t>(q.x + kSize * q.y)] = ".xo"[At({x, y})];
            }
        }
        // The smallest of the eight strings is kept; symmetric positions produce the same eight,
        // so they share it.
        if (best.empty() || key < best) best = std::move(key);
    }
    return best;
}

}  // namespace puzzles
