#include "tools/match/Beginner.h"

#include <vector>

#include "engine/src/Renju.h"

namespace match {

using gomoku::Board;
using gomoku::Color;
using gomoku::Pos;
using gomoku::PosSet;

namespace {

// A point of `set` that the side to move may play, preferring its own shape,
// ties broken at random.
Pos PickFrom(const Board& b, const PosSet& set, std::mt19937_64& rng) {
    Color us = b.SideToMove();
    Pos best = gomoku::kNoPos;
    int bestScore = -1;
    set.ForEach([&](int p) {
        Pos q = static_cast<Pos>(p);
        if (!gomoku::IsLegal(b, q)) return;
        int s = b.CellValue(us, q) * 4 + static_cast<int>(rng() % 4);
        if (s > bestScore) {
            bestScore = s;
            best = q;
        }
    });
    return best;
}

}  // namespace

Pos BeginnerMove(Board& b, const BeginnerStyle& style, std::mt19937_64& rng) {
    Color us = b.SideToMove();
    Color them = gomoku::Opp(us);
    if (b.MoveCount() == 0) return gomoku::MakePos(b.Size() / 2, b.Size() / 2);
    // 1. Its own five; 2. the block of the opponent's five.
    if (Pos p = PickFrom(b, b.Threats(us).five, rng); p != gomoku::kNoPos) return p;
    if (Pos p = PickFrom(b, b.Threats(them).five, rng); p != gomoku::kNoPos) return p;
    // 3. Its own straight four (from its open three).
    if (Pos p = PickFrom(b, b.Threats(us).openFour, rng); p != gomoku::kNoPos) return p;
    // 4. A block of the opponent's open three, at a point where it would make its straight four.
    // A three it overlooks leaves it looking at its own lines only in this move.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    bool overlooked = false;
    if (gomoku::HasPlayableOpenFour(b, them)) {
        overlooked = chance(rng) < style.missThree;
        if (!overlooked)
            if (Pos p = PickFrom(b, b.Threats(them).openFour, rng); p != gomoku::kNoPos) return p;
    }
    // 5. Otherwise it extends its own lines, with an eye on the opponent's.
    Pos best = gomoku::kNoPos;
    int bestScore = -1;
    b.Candidates().ForEach([&](int p) {
        Pos q = static_cast<Pos>(p);
        if (!gomoku::IsLegal(b, q)) return;
        int s = b.CellValue(us, q) * 2 + (overlooked ? 0 : b.CellValue(them, q)) +
                (style.noise > 0 ? static_cast<int>(rng() % static_cast<uint64_t>(style.noise + 1)) : 0);
        if (s > bestScore) {
            bestScore = s;
            best = q;
        }
    });
    if (best != gomoku::kNoPos) return best;
    b.ForEachEmpty([&](Pos q) {
        if (best == gomoku::kNoPos && gomoku::IsLegal(b, q)) best = q;
    });
    return best;
}

}  // namespace match
