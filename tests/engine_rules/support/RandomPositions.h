// Random but plausible positions for cross-checks: dense local clusters of
// stones, played as an alternating game so each one prints in the notation.
#pragma once

#include <random>
#include <vector>

#include "tools/referee/ReferenceBoard.h"

namespace engine_test {

// A position as the moves that make it, and the board they give.
struct RandomPosition {
    int size = 15;
    std::vector<gomoku_ref::Point> moves;
    gomoku_ref::Board board{15};
};

// Black plays inside a small square around a random centre (so its shapes are
// dense), White in a wider one. Stops before any move that would make five or
// more for either colour, so no position holds a finished line.
inline RandomPosition MakeClusterPosition(std::mt19937& rng, int size, int max_moves) {
    RandomPosition pos;
    pos.size = size;
    pos.board = gomoku_ref::Board(size);
    std::uniform_int_distribution<int> centre(0, size - 1);
    int cx = centre(rng);
    int cy = centre(rng);
    std::uniform_int_distribution<int> near(-3, 3);
    std::uniform_int_distribution<int> wide(-6, 6);
    int target = std::uniform_int_distribution<int>(4, max_moves)(rng);
    gomoku_ref::Stone side = gomoku_ref::Stone::Black;
    for (int tries = 0; tries < 400 && static_cast<int>(pos.moves.size()) < target; ++tries) {
        bool black = side == gomoku_ref::Stone::Black;
        gomoku_ref::Point p{cx + (black ? near(rng) : wide(rng)), cy + (black ? near(rng) : wide(rng))};
        if (!pos.board.IsEmpty(p.x, p.y)) continue;
        pos.board.Set(p.x, p.y, side);
        if (gomoku_ref::LongestRun(pos.board, p, side) >= 5) {
            pos.board.Set(p.x, p.y, gomoku_ref::Stone::Empty);
            continue;
        }
        pos.moves.push_back(p);
        side = gomoku_ref::Opponent(side);
    }
    return pos;
}

}  // namespace engine_test
