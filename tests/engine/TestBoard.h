// Helpers for engine tests: set up positions from stone lists.
#pragma once

#include <string>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Notation.h"

namespace gomoku::test {

inline std::vector<Pos> Parse(const std::string& moves, int size = 15) {
    std::vector<Pos> pts;
    std::string err;
    if (!ParseMoves(moves, size, pts, err)) return {};
    return pts;
}

// Places the given Black and White stones (any counts), then leaves `toMove` to move.
inline void SetStones(Board& b, Rule rule, const std::string& black, const std::string& white, Color toMove) {
    b.Reset(15, rule);
    std::vector<Pos> bs = Parse(black), ws = Parse(white);
    for (Pos p : bs) {
        if (b.SideToMove() != BLACK) b.Pass();
        b.Play(p);
    }
    for (Pos p : ws) {
        if (b.SideToMove() != WHITE) b.Pass();
        b.Play(p);
    }
    if (b.SideToMove() != toMove) b.Pass();
}

// Plays a move list in order, colours alternating from Black.
inline void PlayMoves(Board& b, Rule rule, const std::string& moves) {
    b.Reset(15, rule);
    for (Pos p : Parse(moves)) b.Play(p);
}

}  // namespace gomoku::test
