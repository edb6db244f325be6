// Swap2 for tournament managers: the answer to SWAP2BOARD, decided by the engine's own search.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pbrain {

// A stone as the protocol counts it: 0-based x, y from the top.
using Stone = std::pair<int, int>;

// The answer to SWAP2BOARD for the stones given in the order played (Black first), on a board of
// `size`: three stones "x,y x,y x,y" for an empty board; for three stones "SWAP" (take Black),
// one move (stay White) or two moves (White then Black, the other side chooses); for five
// stones "SWAP" (take Black) or one move as White. An empty string means the stones are not a
// Swap2 position (a count other than 0, 3 or 5, a repeated or off-board stone). On return the
// engine's position is the stones plus the stones of the answer. Its searches are no stronger
// than `level` (a weak brain answers weakly, and quickly), and all of them together take about
// `budgetMs` (the manager's turn; 0 or less: each search keeps the level's own limit). A short
// turn screens fewer proposals and searches them less deeply.
std::string Swap2Answer(const std::vector<Stone>& stones, int size, int level, int budgetMs,
                        std::mt19937& rng);

}  // namespace pbrain
