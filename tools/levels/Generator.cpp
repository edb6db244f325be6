/*
 * Makes gomoku puzzles by letting the engine play against itself at unequal levels and picking
 * positions where the side to move has a proven short win. PlanFor sets the ideas and limits of a
 * chapter, ReadOpenings supplies the starting stones, and GenerateChapter plays the games and
 * screens their positions. A candidate goes to Evaluate, which solves it with the rule off and on,
 * proves the lines and lets ClassifyPuzzle fill in the derived fields. Solutions are lists of
 * alternating stones that start with the attacker, so a win in n moves has 2n - 1 entries. The
 * engine keeps its position between calls, so it must be set up through Game before it is asked
 * for a move or a winning line.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "engine/include/gomoku.h"
#include "tools/levels/PuzzleProof.h"
#include "tools/levels/ShortestWin.h"

namespace puzzles {

namespace {

// The order is shared with LinesThrough: 0 is the row, 1 the column, 2 the diagonal where x and y
// grow together, 3 the other one.
constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
constexpr int kStrongLow = 5, kStrongHigh = 7;  // the stronger side's engine levels
constexpr int kMaxGamePlies = 80;               // a game is given up after this many stones
constexpr int kRuleOnSlack = 2;                 // a rule-on win may be this many moves longer

// Splits the engine's packed point: x sits above the low five bits, y in them, and both are
// shifted by 4. For example 363 is 11 * 32 + 11 and gives (7, 7).
Pt Unpack(std::int32_t v) {
    return {(v >> 5) - 4, (v & 31) - 4};
}

// The colours come from the order alone: entries 0, 2, 4 are black and 1, 3, 5 white. Reordering a
// preset list therefore changes the position.
PuzzleBoard BoardOf(const std::vector<Pt>& presets) {
    PuzzleBoard b;
    for (std::size_t i = 0; i < presets.size(); ++i) b.Set(presets[i], i % 2 == 0 ? kBlack : kWhite);
    return b;
}

// Follows from the same order: 8 stones leave Black to move, 9 leave White.
Stone SideToMove(const std::vector<Pt>& presets) {
    return presets.size() % 2 == 0 ? kBlack : kWhite;
}

// The lines (0..3 of kDirs) through m on which the five points `fives` lie.
int LinesThrough(Pt m, const std::vector<Pt>& fives) {
    // Two five points on one line count once. With m at (7, 7), fives at (3, 7) and (8, 7) give 1,
    // the two ends of a four, while (8, 7) and (7, 3) give 2.
    std::set<int> lines;
    for (Pt f : fives) {
        int dx = f.x - m.x, dy = f.y - m.y;
        if (dy == 0) {
            lines.insert(0);
        } else if (dx == 0) {
            lines.insert(1);
        } else if (dx == dy) {
            lines.insert(2);
        } else if (dx == -dy) {
            lines.insert(3);
        } else {
            // The set grows with each such insert, so 4 plus its size is a number not used before,
            // and every five off m's lines counts as a line of its own.
            lines.insert(4 + static_cast<int>(lines.size()));  // a five away from m's lines
        }
    }
    return static_cast<int>(lines.size());
}

// The lines through m (a stone of s) on which s has a point that makes two fives on that line.
int ThreesThrough(const PuzzleBoard& board, Pt m, Stone s, bool renju) {
    // For each line, tries a further stone q up to four steps from m and counts the points that
    // would then make five. With stones at (5, 7), (6, 7) and m = (7, 7) on an open row, q = (4,
    // 7) leaves fives at (3, 7) and (8, 7), so the row counts. One such q is enough, and the
    // result is at most 4.
    int threes = 0;
    for (const auto& d : kDirs) {
        bool three = false;
        for (int k = -4; k <= 4 && !three; ++k) {
            Pt q{m.x + k * d[0], m.y + k * d[1]};
            if (k == 0 || !PuzzleBoard::OnBoard(q) || board.At(q) != kEmpty) continue;
            PuzzleBoard after = board;
            after.Set(q, s);
            int fives = 0;
            for (int j = -5; j <= 5; ++j) {
                Pt r{m.x + j * d[0], m.y + j * d[1]};
                if (PuzzleBoard::OnBoard(r) && after.At(r) == kEmpty && after.MakesFive(r, s, renju)) ++fives;
            }
            three = fives >= 2;
        }
        threes += three ? 1 : 0;
    }
    return threes;
}

// Whether every attacker move of the line but the last makes a four (or more).
bool AllFours(const std::vector<Pt>& presets, const std::vector<Pt>& line, bool renju) {
    // Replays the line and asks, after each attacker stone, whether the attacker has a point that
    // makes five. The last stone is exempt because it is the five itself, so a line of one stone
    // passes.
    PuzzleBoard b = BoardOf(presets);
    Stone att = SideToMove(presets);
    for (std::size_t i = 0; i < line.size(); ++i) {
        Stone s = i % 2 == 0 ? att : Other(att);
        b.Set(line[i], s);
        if (s == att && i + 1 < line.size() && b.FivePoints(att, renju).empty()) return false;
    }
    return true;
}

// The engine's game, mirrored on a plain board.
class Game {
public:
    // Clears the move list before replaying, since Play takes each colour from its length. The
    // argument must therefore not be the reference returned by Moves(), which would be emptied
    // before the loop reads it.
    void Reset(const std::vector<Pt>& moves, bool renju) {
        renju_ = renju;
        SetForbiden(renju ? 1 : 0);
        Init();
        Start(kSize);
        board_ = PuzzleBoard();
        moves_.clear();
        for (Pt p : moves) Play(p);
    }
    void Play(Pt p) {
        Turn(p.x, p.y);
        // The colour is read before the point is appended; the other way round every stone would
        // get the opposite colour.
        board_.Set(p, SideToMove(moves_));
        moves_.push_back(p);
    }
    // The engine's move at `level` for the side to move; off the board when it has none.
    Pt EngineMove(int level) {
        std::int32_t v = GetLevelBest(level);
        // A negative answer becomes (-1, -1), which fails the caller's OnBoard test and ends the
        // game.
        return v < 0 ? Pt{-1, -1} : Unpack(v);
    }
    const std::vector<Pt>& Moves() const { return moves_; }
    const PuzzleBoard& Board() const { return board_; }
    bool Renju() const { return renju_; }

private:
    bool renju_ = false;
    PuzzleBoard board_;
    std::vector<Pt> moves_;
};

bool OnEdge(Pt p) {
    return p.x == 0 || p.y == 0 || p.x == kSize - 1 || p.y == kSize - 1;
}

// Solves, proves and grades the position of `moves` for `plan`; false when it is no puzzle of it.
bool Evaluate(const std::vector<Pt>& moves, const ChapterPlan& plan,
              const std::function<bool(Idea, int)>& wanted, Puzzle& out) {
    // Clears what an earlier call left. After a false return the puzzle may be partly filled and
    // must not be used.
    out = Puzzle();
    out.presets = moves;
    // The checks run from cheap to costly: the stone count and edges come before the search, and
    // the wanted idea before the proof.
    if (!CheckLook(moves, plan.look).empty()) return false;
    // The shortest win without the rule, within the plan's lengths.
    out.freestyle = ShortestWin(moves, false).Solve(plan.maxMoves);
    if (out.freestyle.empty()) return false;
    // A line of 5 stones is 3 attacker moves and 2 replies: (5 + 1) / 2 = 3.
    int length = static_cast<int>(out.freestyle.size() + 1) / 2;
    if (length < plan.minMoves || !wanted(IdeaOf(moves, out.freestyle, false), length)) return false;
    if (!ProveSolution(moves, out.freestyle, false).empty()) return false;
    // With the rule: its own shortest win, or (for Black's shapes that the rule forbids) none.
    out.renju = ShortestWin(moves, true).Solve(std::min(12, length + kRuleOnSlack));
    if (!out.renju.empty() && !ProveSolution(moves, out.renju, true).empty()) return false;
    // A missing or differently reading rule-on win drops the position, except for Black's double
    // four and double three. Those stay as puzzles for the rule off, with the rule-on line cleared
    // so that classification and naming ignore it.
    if (!RuleOnReadingFault(moves, out.freestyle, out.renju).empty()) {
        Idea idea = IdeaOf(moves, out.freestyle, false);
        bool forbiddenShape =
            SideToMove(moves) == kBlack && (idea == Idea::kDoubleFour || idea == Idea::kDoubleThree);
        if (!forbiddenShape) return false;
        out.freestyleOnly = true;
        out.renju.clear();
    }
    ClassifyPuzzle(out);
    return true;
}

}  // namespace

// TaskOf builds its keys from the English names, so two ideas must not share one, or distinctTasks
// would treat them as the same task.
const char* IdeaName(Idea idea, bool chinese) {
    switch (idea) {
        case Idea::kFourToFive:
            return chinese ? "冲四成五" : "Four to Five";
        case Idea::kGapToFive:
            return chinese ? "填空成五" : "Fill the Gap";
        case Idea::kDiagonalFour:
            return chinese ? "斜线成五" : "Diagonal Five";
        case Idea::kDiagonalGap:
            return chinese ? "斜线填空" : "Diagonal Gap";
        case Idea::kOpenFour:
            return chinese ? "活四" : "Open Four";
        case Idea::kDoubleFour:
            return chinese ? "双四" : "Double Four";
        case Idea::kFourThree:
            return chinese ? "四三" : "Four-Three";
        case Idea::kDoubleThree:
            return chinese ? "双三" : "Double Three";
        case Idea::kFourThreeChain:
            return chinese ? "连冲活四" : "Chain to Open Four";
        case Idea::kDoubleFourChain:
            return chinese ? "连冲双四" : "Chain to Double Four";
        case Idea::kSqueeze:
            return chinese ? "紧逼" : "Squeeze";
        case Idea::kCounter:
            return chinese ? "反击" : "Counter";
    }
    return "";
}

// Returns the first fault found, or an empty string when the position fits. Both stone limits are
// inclusive.
std::string CheckLook(const std::vector<Pt>& presets, const LookRules& look) {
    const int n = static_cast<int>(presets.size());
    if (n < look.minStones || n > look.maxStones)
        return std::to_string(n) + " stones, not " + std::to_string(look.minStones) + "-" +
               std::to_string(look.maxStones);
    for (Pt p : presets)
        if (OnEdge(p)) return "a stone on the edge line at " + Name(p);
    return "";
}

// Each list for chapters 1 to 8 has 12 ideas, and GenerateChapter gives slot i the idea at i
// modulo the list's length. Changing the order of a list thus changes which idea each slot asks
// for.
ChapterPlan PlanFor(int chapter, int challenges) {
    using I = Idea;
    auto twice = [](std::vector<Idea> v) {
        std::vector<Idea> out = v;
        out.insert(out.end(), v.begin(), v.end());
        return out;
    };
    ChapterPlan p;
    p.chapter = chapter;
    switch (chapter) {
        case 1:
            // Gaps and double fours are rare at the end of a game: the chains stand in for them.
            p.ideas = {I::kFourToFive,  I::kDiagonalFour, I::kGapToFive,      I::kOpenFour,
                       I::kDoubleFour,  I::kFourThree,    I::kFourToFive,     I::kDiagonalFour,
                       I::kDiagonalGap, I::kOpenFour,     I::kFourThreeChain, I::kDoubleFourChain};
            p.minMoves = 1, p.maxMoves = 4, p.look = {7, 18}, p.weakLevelLow = 1, p.weakLevelHigh = 1;
            break;
        case 2:
            p.ideas = twice({I::kOpenFour, I::kDoubleFour, I::kFourThree, I::kDoubleThree, I::kSqueeze,
                             I::kFourThreeChain});
            p.minMoves = 2, p.maxMoves = 5, p.look = {9, 21}, p.weakLevelLow = 1, p.weakLevelHigh = 2;
            break;
        case 3:
            p.ideas = twice({I::kFourThree, I::kDoubleThree, I::kSqueeze, I::kFourThreeChain,
                             I::kDoubleFourChain, I::kSqueeze});
            p.minMoves = 3, p.maxMoves = 5, p.look = {11, 24}, p.weakLevelLow = 1, p.weakLevelHigh = 2;
            break;
        case 4:
            p.ideas = {I::kFourThree,      I::kFourThreeChain, I::kSqueeze,        I::kFourThree,
                       I::kFourThreeChain, I::kSqueeze,        I::kFourThreeChain, I::kDoubleFourChain,
                       I::kSqueeze,        I::kFourThreeChain, I::kSqueeze,        I::kFourThreeChain};
            p.minMoves = 3, p.maxMoves = 6, p.look = {13, 27}, p.weakLevelLow = 1, p.weakLevelHigh = 3;
            // After this many games in a row without a new puzzle, open slots accept any idea of
            // the plan rather than only their own.
            p.relaxAfter = 60;
            break;
        case 5:
            // Long chains are rare as the shortest win of a played position: the four-three, the
            // shortest chain, stands in for them.
            p.ideas = {I::kFourThree,      I::kFourThreeChain, I::kDoubleFourChain, I::kFourThreeChain,
                       I::kFourThree,      I::kFourThreeChain, I::kDoubleFourChain, I::kFourThreeChain,
                       I::kFourThreeChain, I::kSqueeze,        I::kFourThreeChain,  I::kSqueeze};
            p.minMoves = 3, p.maxMoves = 8, p.look = {15, 30}, p.weakLevelLow = 2, p.weakLevelHigh = 3;
            p.relaxAfter = 100;
            break;
        case 6:
            p.ideas = twice(
                {I::kSqueeze, I::kSqueeze, I::kFourThreeChain, I::kSqueeze, I::kSqueeze, I::kFourThreeChain});
            p.minMoves = 3, p.maxMoves = 7, p.look = {17, 33}, p.weakLevelLow = 2, p.weakLevelHigh = 4;
            p.relaxAfter = 60;
            break;
        case 7:
            for (int i = 0; i < 6; ++i) p.ideas.insert(p.ideas.end(), {I::kCounter, I::kSqueeze});
            p.minMoves = 2, p.maxMoves = 7, p.look = {19, 36}, p.weakLevelLow = 3, p.weakLevelHigh = 4;
            p.relaxAfter = 60;
            break;
        case 8:
            p.ideas = twice(
                {I::kCounter, I::kSqueeze, I::kFourThreeChain, I::kSqueeze, I::kCounter, I::kFourThreeChain});
            p.minMoves = 4, p.maxMoves = 8, p.look = {21, 40}, p.weakLevelLow = 3, p.weakLevelHigh = 5;
            p.relaxAfter = 60;
            break;
        default:
            // Any chapter outside 1 to 8 is a challenge set, with one idea per challenge from a
            // cycle of four. Zero challenges give an empty list, which GenerateChapter can take
            // only with a count of 0, since it divides by the list's length.
            for (int k = 0; k < challenges; ++k) {
                static const Idea kCycle[4] = {I::kFourThreeChain, I::kSqueeze, I::kCounter, I::kSqueeze};
                p.ideas.push_back(kCycle[k % 4]);
            }
            p.chapter = 0;
            p.minMoves = 3, p.maxMoves = 8, p.look = {15, 36}, p.weakLevelLow = 2, p.weakLevelHigh = 4;
            // Lets several challenges share idea, length and side; otherwise a long set would run
            // out of distinct tasks.
            p.distinctTasks = false;
            p.relaxAfter = 60;
            break;
    }
    return p;
}

// The key that distinctTasks compares, for example "Squeeze|4|B" for a win in 4 with Black to
// play.
std::string TaskOf(Idea idea, int moves, bool blackToPlay) {
    return std::string(IdeaName(idea, false)) + "|" + std::to_string(moves) + "|" + (blackToPlay ? "B" : "W");
}

// The output depends on the state alone, so the same seed repeats the same draws. The sums and
// products are meant to wrap, which is defined for unsigned integers.
std::uint64_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Reads one opening per line as letter and row pairs: "h8i9" gives (7, 7) and (8, 8). Reading
// stops at a space or carriage return and keeps the stones before it. A line with a bad point is
// dropped whole and without a message, as is one with no stones.
std::vector<Opening> ReadOpenings(const std::string& text, bool renju) {
    std::vector<Opening> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        Opening o;
        o.renju = renju;
        bool ok = !line.empty();
        std::set<int> seen;
        for (std::size_t i = 0; ok && i < line.size();) {
            char c = line[i];
            if (c == '\r' || c == ' ') break;
            if (c < 'a' || c >= 'a' + kSize) {
                ok = false;
                break;
            }
            std::size_t j = i + 1;
            int row = 0;
            // Takes two digits at most. In "h123" the row is 12, and the 3 is then read as a
            // column letter, which rejects the line.
            while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j])) && j - i <= 2)
                row = row * 10 + (line[j++] - '0');
            Pt p{c - 'a', row - 1};
            // Needs at least one digit, a point on the board and one not seen before in the line.
            // OnBoard is tested first, so the number put in the set is different for each point.
            ok = j > i + 1 && PuzzleBoard::OnBoard(p) && seen.insert(p.x + kSize * p.y).second;
            o.stones.push_back(p);
            i = j;
        }
        if (ok && !o.stones.empty()) out.push_back(o);
    }
    return out;
}

// Returns the filled slots, which can be fewer than count when maxGames games in a row bring
// nothing. The keys already in the list block repeats and new ones are added, so passing the same
// list for every chapter keeps puzzles from recurring across them. An empty progress function is
// allowed.
std::vector<Puzzle> GenerateChapter(const ChapterPlan& plan, std::size_t count, std::uint64_t seed,
                                    const std::vector<Opening>& allOpenings, int maxGames,
                                    std::vector<std::string>& keys,
                                    const std::function<void(const std::string&)>& progress) {
    struct SlotState {
        Idea idea;
        bool filled = false;
        Puzzle puzzle;
    };
    std::vector<SlotState> slots;
    for (std::size_t i = 0; i < count; ++i)
        slots.push_back({plan.ideas[i % plan.ideas.size()], false, Puzzle()});
    const std::set<Idea> planIdeas(plan.ideas.begin(), plan.ideas.end());
    // Plans of fours only are screened with the engine's VCF alone (its VCT is the slow part).
    const bool threes = std::any_of(plan.ideas.begin(), plan.ideas.end(), [](Idea i) {
        return i == Idea::kDoubleThree || i == Idea::kSqueeze || i == Idea::kCounter;
    });
    std::set<std::string> tasks;
    std::vector<Opening> openings;
    for (const Opening& o : allOpenings) {
        // Stones are not taken off again, so an opening with an edge stone would fail CheckLook in
        // every later position. One that already has maxStones stones leaves no room for the
        // engine move that screening requires.
        bool edge = std::any_of(o.stones.begin(), o.stones.end(), OnEdge);
        if (!edge && static_cast<int>(o.stones.size()) < plan.look.maxStones) openings.push_back(o);
    }
    // Without openings there is nothing to draw from below.
    if (openings.empty()) return {};
    Rng rng(seed * 0x100000001B3ull + static_cast<std::uint64_t>(plan.chapter) * 0x9E3779B97F4A7C15ull);
    Game game;
    // Games since the last filled slot, not games in total: every puzzle taken sets it back to 0,
    // and both relaxAfter and maxGames are measured against it.
    int sinceProgress = 0;
    bool relaxed = false;
    auto remaining = [&] {
        return std::count_if(slots.begin(), slots.end(), [](const SlotState& s) { return !s.filled; });
    };
    // The open slot that takes a puzzle of this idea and task, or -1.
    auto slotFor = [&](Idea idea, const std::string& task) {
        if (plan.distinctTasks && tasks.count(task) != 0) return -1;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].filled && slots[i].idea == idea) return static_cast<int>(i);
        if (relaxed && planIdeas.count(idea) != 0)
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (!slots[i].filled) return static_cast<int>(i);
        return -1;
    };
    for (int games = 0; remaining() > 0 && sinceProgress < maxGames; ++games) {
        ++sinceProgress;
        if (!relaxed && sinceProgress >= plan.relaxAfter) {
            relaxed = true;
            if (progress) progress("chapter " + std::to_string(plan.chapter) + ": open levels take any idea");
        }
        // Step 1. An opening, the two sides' levels, and which colour is the stronger.
        const Opening& opening =
            openings[static_cast<std::size_t>(rng.Below(static_cast<int>(openings.size())))];
        // The + 1 makes the upper level reachable, here 5 to 7; the weaker side's range is
        // inclusive in the same way.
        const int strong = kStrongLow + rng.Below(kStrongHigh - kStrongLow + 1);
        const int weak = plan.weakLevelLow + rng.Below(plan.weakLevelHigh - plan.weakLevelLow + 1);
        const Stone strongSide = rng.Below(2) == 0 ? kBlack : kWhite;
        game.Reset(opening.stones, opening.renju);
        bool taken = false;
        // The + 1 lets a position with exactly maxStones stones still be screened: with a limit of
        // 18 the loop runs at 18 and stops at 19.
        while (!taken &&
               static_cast<int>(game.Moves().size()) < std::min(kMaxGamePlies, plan.look.maxStones + 1)) {
            // This has to be a copy, because game.Reset(moves) below clears the game's own list
            // before it replays the stones.
            const std::vector<Pt> moves = game.Moves();
            const int stones = static_cast<int>(moves.size());
            const Stone att = SideToMove(moves);
            // Step 2. Screen the position: a five to make, the engine's VCF, or its VCT.
            if (stones >= plan.look.minStones && stones > static_cast<int>(opening.stones.size())) {
                // Stays 0 when no win is found, and every plan asks for at least 1 move, so such
                // positions are passed over. The tests go from cheap to slow, each running only
                // when the one before found nothing.
                int lineMoves = 0;
                if (!game.Board().FivePoints(att, false).empty()) {
                    lineMoves = 1;
                } else if (int vcf = GetVcfNode(-1); vcf > 0) {
                    lineMoves = (vcf + 1) / 2;
                } else if (int vct = threes ? GetVctNode(-1) : 0; vct > 0) {
                    lineMoves = (vct + 1) / 2;
                }
                // The shortest win is no longer than the engine's line.
                if (lineMoves >= plan.minMoves) {
                    Puzzle p;
                    auto wanted = [&](Idea idea, int length) {
                        return slotFor(idea, TaskOf(idea, length, att == kBlack)) >= 0;
                    };
                    bool ok = Evaluate(moves, plan, wanted, p);
                    // Puts the engine back on this position under the opening's rule, so the game
                    // goes on from here if the candidate is refused.
                    game.Reset(moves, opening.renju);
                    ok = ok && std::find(keys.begin(), keys.end(), p.key) == keys.end();
                    const int length = static_cast<int>(p.freestyle.size() + 1) / 2;
                    // After a failed Evaluate these values mean nothing; they are used only when
                    // ok is true.
                    const std::string task = TaskOf(p.idea, length, att == kBlack);
                    int slot = ok ? slotFor(p.idea, task) : -1;
                    if (slot >= 0) {
                        slots[static_cast<std::size_t>(slot)].filled = true;
                        slots[static_cast<std::size_t>(slot)].puzzle = p;
                        tasks.insert(task);
                        keys.push_back(p.key);
                        sinceProgress = 0;
                        // A game yields one puzzle at most. The next moves would give nearly the
                        // same position again.
                        taken = true;
                        if (progress)
                            progress("chapter " + std::to_string(plan.chapter) + " slot " +
                                     std::to_string(slot) + ": " + task +
                                     (p.freestyleOnly ? " (rule off only)" : "") + ", " +
                                     std::to_string(stones) + " stones, game " + std::to_string(games) +
                                     ", " + std::to_string(remaining()) + " open");
                        break;
                    }
                }
            }
            // Step 3. The next move by the side's level; a five or a stone on the edge ends the game.
            Pt next = game.EngineMove(att == strongSide ? strong : weak);
            // OnBoard comes first because the engine may have no move, and At needs a real point.
            // An edge stone ends the game since no later position could pass CheckLook.
            if (!PuzzleBoard::OnBoard(next) || game.Board().At(next) != kEmpty || OnEdge(next)) break;
            // Tested before the stone is played, so a position that is already won is not
            // screened.
            if (game.Board().MakesFive(next, att, opening.renju)) break;
            game.Play(next);
        }
    }
    // Easier first: the shortest wins, the ideas in turn among equals.
    std::vector<std::pair<std::size_t, std::size_t>> order;
    // Pairs sort by line length and then by slot number. If slots 0, 1 and 2 hold lines of 5, 1
    // and 5 stones, the order is 1, 0, 2. Unfilled slots are left out.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].filled) order.push_back({slots[i].puzzle.freestyle.size(), i});
    std::sort(order.begin(), order.end());
    std::vector<Puzzle> out;
    for (auto [length, i] : order) out.push_back(slots[i].puzzle);
    return out;
}

// Solves for the rule off first, then on, and needs a win in both. When only the second fails it
// returns false with freestyle already replaced.
bool SolveShortest(Puzzle& p, int maxMoves) {
    for (bool renju : {false, true}) {
        ShortestWin search(p.presets, renju);
        std::vector<Pt> line = search.Solve(maxMoves);
        if (line.empty()) return false;
        (renju ? p.renju : p.freestyle) = line;
    }
    return true;
}

// The order of the tests decides the result. A five threatened by the opponent makes the position
// a counter whatever the solution, even a win in one; after that the number of moves picks the
// branch, and whatever fits no pattern is a squeeze.
Idea IdeaOf(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju) {
    PuzzleBoard b = BoardOf(presets);
    const Stone att = SideToMove(presets);
    if (!b.FivePoints(Other(att), renju).empty()) return Idea::kCounter;
    if (solution.empty()) return Idea::kSqueeze;
    const int moves = static_cast<int>(solution.size() + 1) / 2;
    const Pt m = solution.front();
    if (moves == 1) {
        for (const auto& d : kDirs) {
            PuzzleBoard after = b;
            after.Set(m, att);
            if (after.RunThrough(m, att) < 5) continue;
            // Counts m and the attacker's unbroken stones on both sides of it. The first direction
            // that reaches five names the idea, so rows and columns come before diagonals.
            int run = 1;
            for (int sign : {1, -1})
                for (Pt q{m.x + sign * d[0], m.y + sign * d[1]}; PuzzleBoard::OnBoard(q) && b.At(q) == att;
                     q = {q.x + sign * d[0], q.y + sign * d[1]})
                    ++run;
            if (run < 5) continue;
            const Pt a{m.x + d[0], m.y + d[1]}, c{m.x - d[0], m.y - d[1]};
            // Own stones on both sides of m mean it fills a gap. With stones at x = 3, 4, 6 and 7
            // the point x = 5 is a gap, while with x = 3 to 6 the point x = 7 only extends the
            // four.
            const bool gap =
                PuzzleBoard::OnBoard(a) && PuzzleBoard::OnBoard(c) && b.At(a) == att && b.At(c) == att;
            const bool diagonal = d[0] != 0 && d[1] != 0;
            return diagonal ? (gap ? Idea::kDiagonalGap : Idea::kDiagonalFour)
                            : (gap ? Idea::kGapToFive : Idea::kFourToFive);
        }
        return Idea::kFourToFive;
    }
    b.Set(m, att);
    const std::vector<Pt> fives = b.FivePoints(att, renju);
    // Fives on two lines after the first stone are a double four; on one line they are the ends of
    // an open four.
    if (moves == 2) return LinesThrough(m, fives) >= 2 ? Idea::kDoubleFour : Idea::kOpenFour;
    // One five point means the first stone made a single four; with a win in 3 that reads as a
    // four-three. With no five point, two lines that can each become an open four make a double
    // three.
    if (moves == 3 && fives.size() == 1) return Idea::kFourThree;
    if (moves == 3 && fives.empty() && ThreesThrough(b, m, att, renju) >= 2) return Idea::kDoubleThree;
    if (AllFours(presets, solution, renju)) {
        // The finish: the attacker's last move before the five, an open four or a double four.
        PuzzleBoard end = BoardOf(presets);
        // Stops before the last reply and the five. Of 7 stones, entries 0 to 4 are placed and
        // entry 4 is the finishing move. At least 3 moves remain in this branch, so the index size
        // - 3 is valid.
        for (std::size_t i = 0; i + 2 < solution.size(); ++i)
            end.Set(solution[i], i % 2 == 0 ? att : Other(att));
        const Pt last = solution[solution.size() - 3];
        return LinesThrough(last, end.FivePoints(att, renju)) >= 2 ? Idea::kDoubleFourChain
                                                                   : Idea::kFourThreeChain;
    }
    return Idea::kSqueeze;
}

// Checks that the rule-on line can be explained like the rule-off one: same idea, and every reply
// to a four stops one of its fives. Returns the first fault as text, or an empty string.
std::string RuleOnReadingFault(const std::vector<Pt>& presets, const std::vector<Pt>& freestyle,
                               const std::vector<Pt>& renju) {
    if (renju.empty()) return "no win with the rule on";
    const Idea off = IdeaOf(presets, freestyle, false), on = IdeaOf(presets, renju, true);
    if (off != on)
        return std::string("with the rule on the win is a ") + IdeaName(on, false) + ", not a " +
               IdeaName(off, false);
    PuzzleBoard b = BoardOf(presets);
    const Stone att = SideToMove(presets);
    // Steps over attacker stones in pairs with their replies; the closing five has no reply and is
    // left out. When the stone leaves several five points, a reply on one of them is enough.
    for (std::size_t i = 0; i + 1 < renju.size(); i += 2) {
        b.Set(renju[i], att);
        const std::vector<Pt> fives = b.FivePoints(att, true);
        if (!fives.empty() && std::find(fives.begin(), fives.end(), renju[i + 1]) == fives.end())
            return "entry " + std::to_string(i + 1) + " (" + Name(renju[i + 1]) +
                   "): the reply blocks nothing, the block being forbidden";
        b.Set(renju[i + 1], Other(att));
    }
    return "";
}

// Needs presets, a non-empty freestyle line and the final renju line, since the kind, the unique
// first move and the name are all worked out from them.
void ClassifyPuzzle(Puzzle& p) {
    const std::vector<Pt>& moves = p.presets;
    PuzzleBoard b = BoardOf(moves);
    p.key = b.SymmetryKey();
    p.kind = p.freestyle.size() == 1 ? "five" : AllFours(moves, p.freestyle, false) ? "vcf" : "vct";
    Stone att = SideToMove(moves);
    // The same test as the first one in IdeaOf, so this is true exactly when the idea is kCounter.
    p.defendFirst = !b.FivePoints(Other(att), false).empty();
    p.idea = IdeaOf(moves, p.freestyle, false);
    // For "vct" the answer is false without a search. A rule-on line, when there is one, must have
    // a unique first move as well.
    p.uniqueFirst = p.kind != "vct" && FirstMoveUnique(moves, p.freestyle, false) &&
                    (p.renju.empty() || FirstMoveUnique(moves, p.renju, true));
    // Comes last because the name is built from p.idea.
    NamePuzzle(p);
}

void NamePuzzle(Puzzle& p) {
    static const char* kRegionCn[3][3] = {
        {"左上", "上方", "右上"}, {"左侧", "中央", "右侧"}, {"左下", "下方", "右下"}};
    static const char* kRegionEn[3][3] = {{"Upper Left", "Top", "Upper Right"},
                                          {"Left", "Centre", "Right"},
                                          {"Lower Left", "Bottom", "Lower Right"}};
    Pt first = p.freestyle.front();
    // Cuts the board into thirds: 0 to 4, 5 to 9, and 10 upwards. Rows count from the top, so a
    // small y is named as upper.
    int col = first.x < 5 ? 0 : first.x < 10 ? 1 : 2;
    int row = first.y < 5 ? 0 : first.y < 10 ? 1 : 2;
    int moves = static_cast<int>(p.freestyle.size() + 1) / 2;
    // The move count goes into the name only if it holds for both rules, or if there is no rule-on
    // line. A squeeze of 7 stones starting at (7, 7) becomes "4-Move Squeeze · Centre"; if the
    // rule-on line has 9 stones, it is just "Squeeze · Centre".
    const bool sameLength = p.renju.empty() || p.renju.size() == p.freestyle.size();
    const bool counts = p.idea == Idea::kSqueeze || p.idea == Idea::kCounter ||
                        p.idea == Idea::kFourThreeChain || p.idea == Idea::kDoubleFourChain;
    std::string cn = IdeaName(p.idea, true), en = IdeaName(p.idea, false);
    if (counts && sameLength) {
        cn += std::to_string(moves) + "步";
        en = std::to_string(moves) + "-Move " + en;
    }
    p.nameCn = cn + "·" + kRegionCn[row][col];
    p.nameEn = en + " · " + kRegionEn[row][col];
}

}  // namespace puzzles
