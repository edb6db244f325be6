// A rule-based beginner for matches: it makes a five when it can, blocks every
// four and open three, and otherwise extends its own lines, with some chance
// in its choices. The weakest level is measured against it.
#pragma once

#include <cstdint>
#include <random>

#include "engine/src/Board.h"

namespace match {

struct BeginnerStyle {
    // Chance (0..1) of overlooking the opponent's open three in a move.
    double missThree = 0.0;
    // Random points added to each candidate's shape score (0..noise).
    int noise = 40;
};

// The beginner's move for the side to move, or kNoPos when no point is left.
// Never plays a point forbidden to it.
gomoku::Pos BeginnerMove(gomoku::Board& b, const BeginnerStyle& style, std::mt19937_64& rng);

}  // namespace match
