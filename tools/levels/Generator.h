#pragma once
// The puzzle generator: plays seeded games of its own, keeps the positions in which the side
// to move wins by force under both rules, grades them and fills the chapters and challenges.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/PuzzleBoard.h"

namespace puzzles {

// One proven puzzle, ready to be written.
struct Puzzle {
    std::vector<Pt> presets;    // alternate from Black
    std::vector<Pt> freestyle;  // solution without the forbidden rule
    std::vector<Pt> renju;      // solution with it (its own length and star limit)
    std::string kind;           // "five", "vcf" or "vct"
    bool defendFirst = false;   // the opponent threatens five at the start
    bool uniqueFirst = false;   // the first move is the only winning four or five (both rules)
    std::string nameCn, nameEn;
    std::string key;  // the same for all symmetric images
};

// What a slot of the content asks for; slots are filled in order, each from the positions found.
struct Slot {
    std::string kind;                   // "five", "vcf", "vct"
    int minLength = 1, maxLength = 99;  // freestyle solution entries
    bool defendFirst = false;           // only positions where the opponent threatens five first
};

// Small reproducible random numbers (the same sequence on every platform and library).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Fills every slot, in order, with distinct puzzles (none equal to another up to symmetry). Gives
// up on a slot's kind after `maxGames` games without progress; `progress` hears each find.
std::vector<Puzzle> Generate(const std::vector<Slot>& slots, std::uint64_t seed, int maxGames,
                             const std::function<void(const std::string&)>& progress);

// A short name from the kind of win and where it is played; the number of moves only when both
// rules give the same.
void NamePuzzle(Puzzle& p);

// Kind, defence-first, unique first move and names of a puzzle whose presets and both solutions
// are set.
void ClassifyPuzzle(Puzzle& p);

// The shortest solution under each rule by the exact threat search, or false when a rule has no
// win within `maxMoves` or the search cannot decide it within its budget.
bool SolveShortest(Puzzle& p, int maxMoves);

}  // namespace puzzles
