// A plain VCF (victory by continuous fours) search and line checker on the
// reference board, to judge the engine's threat solver: exhaustive within a
// move bound, no ordering tricks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/referee/ReferenceBoard.h"

namespace gomoku_ref {

// Empty points where a stone of colour s would win now under the rule.
std::vector<Point> WinningPoints(const Board& b, Stone s, Rule rule);
// True when colour s may play the empty point p under the rule (only Black
// under Renju has forbidden points; a five is always allowed).
bool IsLegalMove(Board& b, Point p, Stone s, Rule rule);

// The shortest VCF for `attacker` (to move) with at most max_fours attacker
// moves, as the whole line (attacker, defender, ..., attacker's five), or
// nullopt when there is none within the bound. Iterative deepening makes the
// first line found the shortest.
std::optional<std::vector<Point>> SolveVcf(const Board& b, Stone attacker, Rule rule, int max_fours);

// Replays a claimed VCF line and says whether it proves a win: every attacker
// move is legal and makes a four (or the final five), the defender never has a
// five of its own to play instead, each defender move blocks the only
// completing point (or one of several, which then loses anyway), and the last
// move makes five. Under Renju a Black defender that cannot block because the
// point is forbidden has lost at that point: such a line ends on that point, or
// on the four itself.
// On failure *why says where.
bool CheckVcfLine(const Board& b, Stone attacker, Rule rule, const std::vector<Point>& line,
                  std::string* why);

}  // namespace gomoku_ref
