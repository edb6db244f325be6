#pragma once
// A plain 15 x 15 board for the puzzle tools: stones, fives and five points along the four lines,
// and a key of a position that is the same for all eight symmetries of the board.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace puzzles {

inline constexpr int kSize = 15;
inline constexpr int kCells = kSize * kSize;

// A board point: x the column from the left, y the row from the top.
struct Pt {
    int x = 0;
    int y = 0;
    bool operator==(const Pt&) const = default;
};

enum Stone : std::int8_t { kEmpty = 0, kBlack = 1, kWhite = 2 };

inline Stone Other(Stone s) {
    return s == kBlack ? kWhite : kBlack;
}

// "h8"-style name of a point, for messages (column letter a.., row number 1.. from the top).
std::string Name(Pt p);

// Stones on the board; no rule knowledge beyond what a line of five means.
class PuzzleBoard {
public:
    static bool OnBoard(Pt p) { return p.x >= 0 && p.x < kSize && p.y >= 0 && p.y < kSize; }
    Stone At(Pt p) const { return cells_[static_cast<std::size_t>(p.x + kSize * p.y)]; }
    void Set(Pt p, Stone s) { cells_[static_cast<std::size_t>(p.x + kSize * p.y)] = s; }
    int Count() const;

    // Longest run of `s` through p along any line, counting p as `s`.
    int RunThrough(Pt p, Stone s) const;
    // Whether a stone of `s` on the empty point p completes five: exactly five for Black under the
    // forbidden rule (an overline does not win), five or more otherwise.
    bool MakesFive(Pt p, Stone s, bool renju) const;
    // Every empty point where `s` would complete five.
    std::vector<Pt> FivePoints(Stone s, bool renju) const;
    // Whether the board already holds five or more in a row of either colour.
    bool HasFiveOnBoard() const;

    // The same string for a position and its seven mirror images and rotations.
    std::string SymmetryKey() const;

private:
    int Run(Pt p, int dx, int dy, Stone s) const;
    std::array<Stone, kCells> cells_{};
};

}  // namespace puzzles
