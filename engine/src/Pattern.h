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

// Classifies one line directly (used by the table builder and by tests):
// cells[0..10] with cells[5] the centre (treated as own); 0 empty, 1 own,
// 2 blocked.
Pattern ClassifyLine(const int8_t cells[11], bool exactFive);

}  // namespace gomoku
