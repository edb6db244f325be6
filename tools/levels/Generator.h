#pragma once
// The puzzle generator: plays games between our stronger engine levels and weaker ones from the
// balanced openings, stops a game where the side to move has a forced win of the kind a level
// asks for, proves it under both rules and fills the chapters and challenges.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/PuzzleBoard.h"

namespace puzzles {

// What a puzzle teaches: the shape its shortest win (rule off) turns on.
enum class Idea {
    kFourToFive,       // win in 1: the four's end
    kGapToFive,        // win in 1: the gap inside the four
    kDiagonalFour,     // win in 1: a diagonal four's end
    kDiagonalGap,      // win in 1: a diagonal four's gap
    kOpenFour,         // win in 2: two fives on one line
    kDoubleFour,       // win in 2: fours on two lines at once
    kFourThree,        // win in 3: a four that also makes an open three
    kDoubleThree,      // win in 3: two open threes at once
    kFourThreeChain,   // fours only, won by an open four at the end
    kDoubleFourChain,  // fours only, won by a double four at the end
    kSqueeze,          // threes and fours
    kCounter,          // the opponent threatens five first: block, then win
};

// Short names of an idea (English, Chinese) and its key in the tables below.
const char* IdeaName(Idea idea, bool chinese);

// One proven puzzle, ready to be written.
struct Puzzle {
    std::vector<Pt> presets;    // alternate from Black
    std::vector<Pt> freestyle;  // solution without the forbidden rule
    std::vector<Pt> renju;      // solution with it (its own length and star limit); empty when the
                                // puzzle ships for the rule off only
    std::string kind;           // "five", "vcf" or "vct"
    Idea idea = Idea::kFourToFive;
    bool defendFirst = false;    // the opponent threatens five at the start
    bool uniqueFirst = false;    // the first move is the only winning four or five (both rules)
    bool freestyleOnly = false;  // with the rule on it is another puzzle (see RuleOnReadingFault)
    std::string nameCn, nameEn;
    std::string key;  // the same for all symmetric images
};

// How a position must look to pass for one from a game: the stone count of its chapter, and no
// stone on the board's edge lines.
struct LookRules {
    int minStones = 0, maxStones = 0;
};

// Empty when the presets pass the look rules; otherwise what fails.
std::string CheckLook(const std::vector<Pt>& presets, const LookRules& look);

// What one chapter (or the challenges) is made of: the ideas of its levels in turn, the range of
// their shortest wins in moves (rule off), how its positions look and the weaker side's levels.
struct ChapterPlan {
    int chapter = 0;  // 1..8, 0 for the challenges
    std::vector<Idea> ideas;
    int minMoves = 1, maxMoves = 1;
    LookRules look;
    int weakLevelLow = 1, weakLevelHigh = 1;
    bool distinctTasks = true;  // no two levels with the same task (idea, length, side)
    int relaxAfter = 120;       // games without a find before open levels take any idea of the plan
};

// The plan of chapter 1..8, or of the challenges (0).
ChapterPlan PlanFor(int chapter, int challenges = 60);

// "idea|moves|side": two levels of a chapter never share it.
std::string TaskOf(Idea idea, int moves, bool blackToPlay);

// Small reproducible random numbers (the same sequence on every platform and library).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// An opening: stones alternating from Black, and whether it was balanced for the forbidden rule.
struct Opening {
    std::vector<Pt> stones;
    bool renju = false;
};

// Reads openings in position notation ("h8i9j10", one a line); lines that do not parse are skipped.
std::vector<Opening> ReadOpenings(const std::string& text, bool renju);

// Fills the levels of `plan` in order of difficulty (shortest win, then the ideas in turn), each a
// distinct puzzle whose key is not in `keys` (keys of the puzzles taken are added). The games and
// so the puzzles depend only on `seed`, the plan and the openings. Gives up after `maxGames`
// games without a find; `count` puzzles are wanted (12 a chapter).
std::vector<Puzzle> GenerateChapter(const ChapterPlan& plan, std::size_t count, std::uint64_t seed,
                                    const std::vector<Opening>& openings, int maxGames,
                                    std::vector<std::string>& keys,
                                    const std::function<void(const std::string&)>& progress);

// A short name from the idea and where it is played; the number of moves only for the long
// kinds and only when both rules give the same.
void NamePuzzle(Puzzle& p);

// Kind, idea, defence-first, unique first move and names of a puzzle whose presets and solutions
// are set.
void ClassifyPuzzle(Puzzle& p);

// The idea of a shortest win `solution` (rule off) after `presets`.
Idea IdeaOf(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju);

// Why the rule-on reading of a puzzle is not the same puzzle: no win under the rule, a win that
// turns on another idea, or a scripted reply that blocks nothing because the only block is
// forbidden to Black. Empty when the rule-on reading is sound.
std::string RuleOnReadingFault(const std::vector<Pt>& presets, const std::vector<Pt>& freestyle,
                               const std::vector<Pt>& renju);

// The shortest solution under each rule by the exact threat search, or false when a rule has no
// win within `maxMoves` or the search cannot decide it within its budget.
bool SolveShortest(Puzzle& p, int maxMoves);

}  // namespace puzzles
