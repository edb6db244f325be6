// Drives libGomoku through its public C interface only, for the rule and
// property tests: sets up reference positions and reads the engine's answers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/include/gomoku.h"
#include "tools/referee/ReferenceBoard.h"

namespace engine_test {

inline int32_t Pack(gomoku_ref::Point p) {
    return (p.x + 4) * 32 + (p.y + 4);
}
inline gomoku_ref::Point Unpack(int32_t v) {
    return {(v >> 5) - 4, (v & 31) - 4};
}

// Loads the position into the engine: a new game of the board's size, every
// stone placed with Turn (passing with ReverseChessType where the colour
// does not alternate), then `to_move` to move. Returns false when the engine
// refused a stone.
bool SetUp(const gomoku_ref::Board& board, gomoku_ref::Stone to_move);
// Plays the moves in order from an empty board of the given size, Black first.
bool SetUpMoves(int size, const std::vector<gomoku_ref::Point>& moves);
// The engine's forbidden points, in the order it reports them.
std::vector<gomoku_ref::Point> EngineForbidden();
// The side to move after the moves (Black when the count is even).
inline gomoku_ref::Stone SideAfter(size_t moves) {
    return moves % 2 == 0 ? gomoku_ref::Stone::Black : gomoku_ref::Stone::White;
}

}  // namespace engine_test
