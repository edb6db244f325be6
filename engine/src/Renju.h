// The renju forbidden-point rule for Black: overline, double four, double three.
#pragma once

#include "engine/src/Board.h"

namespace gomoku {

// Whether a Black stone on the empty point p is forbidden. Uses the board's
// line patterns to settle most points at once and runs the exact recursive
// check only where two open threes might meet. Independent of the board's
// rule setting and of the side to move.
bool IsForbidden(const Board& board, Pos p);

// The exact check alone, straight from the stones (slow; for tests and for
// confirming the fast path).
bool IsForbiddenExact(const Board& board, Pos p);

// Why a Black stone on p would be forbidden. The values travel through the C interface.
enum class ForbiddenKind : int { None = 0, DoubleThree = 1, DoubleFour = 2, Overline = 3 };

// The reason a Black stone on the empty point p is forbidden (None when it is not), from the
// exact check: an overline first, then two fours, then two true threes.
ForbiddenKind ClassifyForbidden(const Board& board, Pos p);

// Whether the side to move may play p under the board's rule.
inline bool IsLegal(const Board& board, Pos p) {
    return board.IsEmpty(p) &&
           !(board.GetRule() == Rule::RENJU && board.SideToMove() == BLACK && IsForbidden(board, p));
}

// Whether c has a point that makes a straight four and that c may play (an
// open three, in other words; a Black three whose four points are all
// forbidden is no threat).
bool HasPlayableOpenFour(const Board& board, Color c);

}  // namespace gomoku
