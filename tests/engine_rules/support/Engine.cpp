/*
 * Loads positions into the engine and reads its forbidden points back as reference coordinates.
 * Both loaders call Init and Start before placing stones with Turn, and give up at the first Start
 * or Turn that does not return 1.
 */
#include "tests/engine_rules/support/Engine.h"

namespace engine_test {

using gomoku_ref::Point;
using gomoku_ref::Stone;

bool SetUp(const gomoku_ref::Board& board, Stone to_move) {
    Init();
    if (Start(board.Size()) != 1) return false;
    Stone side = Stone::Black;
    for (int y = 0; y < board.Size(); ++y)
        for (int x = 0; x < board.Size(); ++x) {
            Stone s = board.At(x, y);
            if (s == Stone::Empty) continue;
            // Stones go in by scan order, not playing order. Two Black stones in succession leave
            // side at White, so the turn is passed before the second.
            if (s != side) ReverseChessType();
            if (Turn(x, y) != 1) return false;
            side = gomoku_ref::Opponent(s);
        }
    if (side != to_move) ReverseChessType();
    return true;
}

bool SetUpMoves(int size, const std::vector<Point>& moves) {
    Init();
    if (Start(size) != 1) return false;
    for (Point p : moves)
        if (Turn(p.x, p.y) != 1) return false;
    return true;
}

std::vector<Point> EngineForbidden() {
    std::vector<Point> out;
    int32_t n = GetForbidenCount();
    for (int32_t i = 0; i < n; ++i) out.push_back(Unpack(GetForbidenPos(i)));
    return out;
}

}  // namespace engine_test
