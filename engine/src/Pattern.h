// Precomputed line-pattern tables, indexed by the ten neighbours of a point.
#pragma once

#include <cstdint>

#include "engine/src/Types.h"

namespace gomoku {

// A line key describes, for one colour, the ten points at offsets -5..-1 and
// +1..+5 of a point along one direction, as base-3 digits: 0 empty, 1 own
// stone, 2 blocked (opponent stone or wall). Offset k has digit index
// k + 5 for k < 0 and k + 4 for k > 0.
inline constexpr int kKeyCount = 59049;  // 3^10

inline constexpr int KeyDigit(int offset) {
    return offset < 0 ? offset + 5 : offset + 4;
}

extern const uint16_t kPow3[10];

// Tables of the pattern a stone on the centre point would make, for the two
// kinds of five: exactly five, and five or more.
struct PatternTables {
    // What each table is for: pattern of the centre for a line key.
    uint8_t exact[kKeyCount];
    uint8_t atLeast[kKeyCount];
};

// Built once on first use (thread-safe static).
const PatternTables& Tables();

// Caro needs to know which blocked points of a line are the board's edge, since the edge does
// not close a five and an opponent stone does. The edge is fixed for a point and a direction: it
// is given by how many points of the line lie on the board before and after it (0..5, 5 also
// meaning more). The caro table holds one block of kKeyCount patterns per such pair; a line's
// pattern is CaroTable()[CaroEdge(before, after) * kKeyCount + key], with digit 2 of the key
// standing for an opponent stone where the point is on the board and for the edge beyond it.
inline constexpr int kCaroEdges = 36;
inline constexpr int CaroEdge(int before, int after) {
    return before * 6 + after;
}
// Built on first use, only by a caro game (thread-safe static).
const uint8_t* CaroTable();

// What makes a five of the centre's colour, for classifying a line.
enum class FiveRule : uint8_t {
    AtLeast,  // five or more in a row
    Exact,    // exactly five
    Caro      // exactly five, not closed by opponent stones at both ends
};

// Classifies one line directly (used by the table builders and by tests):
// cells[0..10] with cells[5] the centre (treated as own); 0 empty, 1 own,
// 2 opponent stone, 3 the board's edge (blocks like a stone, but closes no caro five).
Pattern ClassifyLine(const int8_t cells[11], FiveRule rule);
inline Pattern ClassifyLine(const int8_t cells[11], bool exactFive) {
    return ClassifyLine(cells, exactFive ? FiveRule::Exact : FiveRule::AtLeast);
}

}  // namespace gomoku
