// Basic engine types: colours, rules, packed points and line pattern codes.
#pragma once

#include <cstdint>

namespace gomoku {

// Stone colours; also indexes of per-colour arrays (Black = 0 there).
enum Color : int8_t { EMPTY = 0, BLACK = 1, WHITE = 2, WALL = 3 };

inline constexpr Color Opp(Color c) {
    return c == BLACK ? WHITE : BLACK;
}
inline constexpr int Ci(Color c) {
    return c - 1;
}  // colour -> array index 0/1

// Game rules the engine knows.
enum class Rule : int8_t {
    FREESTYLE,  // five or more wins for both colours
    STANDARD,   // exactly five wins for both colours, no forbidden points
    RENJU,      // Black: exactly five and forbidden points; White: five or more
    CARO        // exactly five, and not when opponent stones close both ends (the edge does not)
};

// A point is its packed value (x + 4) * 32 + (y + 4): it doubles as the index
// into the padded board, whose walls cover x + 4 or y + 4 outside 4 .. size + 3.
using Pos = int16_t;
inline constexpr int kMaxSize = 20;
inline constexpr int kStride = 32;
inline constexpr int kPad = 4;
inline constexpr int kCells = kStride * kStride;  // valid packed indexes 0 .. 1023
inline constexpr Pos kNoPos = -1;
inline constexpr int kDir[4] = {kStride, 1, kStride + 1, kStride - 1};  // (1,0) (0,1) (1,1) (1,-1)

inline constexpr Pos MakePos(int x, int y) {
    return static_cast<Pos>((x + kPad) * kStride + (y + kPad));
}
inline constexpr int PosX(int p) {
    return (p >> 5) - kPad;
}
inline constexpr int PosY(int p) {
    return (p & 31) - kPad;
}

// Line pattern at an empty point for one colour, in one direction: what a
// stone of that colour there would make. Ordered by strength; OVERLINE sits
// low because a long line (or, in caro, a five closed at both ends) is no win.
enum Pattern : uint8_t {
    P_NONE = 0,
    P_OVERLINE,  // would make six or more where only exactly five wins, or a closed caro five
    P_B1,
    P_F1,  // one move from a (blocked / open) two
    P_B2,
    P_F2,  // would make a blocked / open two
    P_B3,
    P_F3,   // would make a blocked three / an open three (one move from a straight four)
    P_B4,   // would make a four (one five point)
    P_F4,   // would make a straight four (two five points, .XXXX.)
    P_F44,  // would make two fours on one line (X.XXX.X)
    P_F5,   // would make five
    P_COUNT
};

inline constexpr int kWinScore = 30000;
inline constexpr int kWinThreshold = kWinScore - 1000;
inline constexpr int kInfinity = 32000;

}  // namespace gomoku
