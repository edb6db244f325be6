// Text forms of points and positions: "h8" (column letter from a, row + 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/src/Types.h"

namespace gomoku {

std::string PosToText(Pos p);

// Parses a move list such as "h8i9j10" into points (x, y order as played).
// On failure returns false and sets error to what was wrong and where.
bool ParseMoves(std::string_view text, int size, std::vector<Pos>& out, std::string& error);

}  // namespace gomoku
