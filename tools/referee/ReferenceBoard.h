// A deliberately plain five-in-a-row board and Renju rule, written to check the
// engine against: no tables, no incremental state, every answer recomputed from
// the stones by the rule's own definitions. Slow on purpose; obviously correct
// is the goal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gomoku_ref {

// What stands on a point; the values match the engine's colour codes.
enum class Stone : uint8_t { Empty = 0, Black = 1, White = 2 };

// Which line wins: freestyle (five or more), standard (exactly five, both
// colours), renju (Black exactly five and forbidden moves, White five or more),
// caro (exactly five, both colours, unless opponent stones stand on both ends;
// the edge of the board is no such end).
enum class Rule : uint8_t { Freestyle, Standard, Renju, Caro };

// A board coordinate: x is the column from the left, y the row from the top.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    friend auto operator<=>(const Point&, const Point&) = default;
};

inline Stone Opponent(Stone s) {
    return s == Stone::Black ? Stone::White : Stone::Black;
}

// The four line directions through a point: horizontal, vertical, both diagonals.
inline constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// A square board of stones; the only state the rule needs.
class Board {
public:
    explicit Board(int size = 15);

    int Size() const { return size_; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
    Stone At(int x, int y) const { return OnBoard(x, y) ? cells_[Index(x, y)] : Stone::Empty; }
    bool IsEmpty(int x, int y) const { return OnBoard(x, y) && At(x, y) == Stone::Empty; }
    void Set(int x, int y, Stone s) { cells_[Index(x, y)] = s; }
    int StoneCount() const;
    bool Full() const { return StoneCount() == size_ * size_; }

    // Length of the unbroken run of colour s through (x, y) along (dx, dy),
    // counting (x, y) itself as s whatever is on it.
    int RunThrough(int x, int y, int dx, int dy, Stone s) const;

private:
    int Index(int x, int y) const { return y * size_ + x; }
    int size_;
    std::vector<Stone> cells_;
};

// --- Line shapes for a stone of colour s standing at p (it must be on the board). ---

// The longest run through p over the four directions.
int LongestRun(const Board& b, Point p, Stone s);
// True when p is part of a run of exactly five in some direction.
bool HasExactFive(const Board& b, Point p, Stone s);
// True when p is part of a run of exactly five in some direction that has no
// opponent stone on at least one of its two ends (a caro win).
bool HasOpenEndedFive(const Board& b, Point p, Stone s);

// --- The Renju rule for Black. ---

// Number of distinct fours through the black stone at p along direction d: a
// four is a set of four black stones (p among them) that one more black stone
// on an empty point of the line turns into exactly five. A straight four
// (.XXXX.) is one four with two such points; X.XXX.X seen from its middle is
// two fours.
int FoursInDirection(const Board& b, Point p, int d);
// True when the black stone at p lies on a three along d: some empty point m of
// that line gives a straight four through p and m (four in a row, both ends
// empty, each end making exactly five), and a black stone at m is not itself
// forbidden. `depth` guards the recursion; each level adds a stone, so it ends.
bool IsThreeInDirection(Board& b, Point p, int d, int depth);

// Why a point is forbidden to Black, or not.
enum class Verdict : uint8_t { Allowed, Five, Overline, DoubleFour, DoubleThree, Occupied };
const char* VerdictName(Verdict v);

// The verdict for a black stone at the empty point p. Five (exactly five in any
// direction) is checked first and is never forbidden.
Verdict Judge(Board& b, Point p, int depth = 0);
inline bool IsForbidden(Board& b, Point p) {
    Verdict v = Judge(b, p);
    return v == Verdict::Overline || v == Verdict::DoubleFour || v == Verdict::DoubleThree;
}
// Every empty point forbidden to Black, rows top to bottom, each row left to right.
std::vector<Point> ForbiddenPoints(const Board& b);

// --- Game outcome of a move, for adjudication. ---

// What a move does to the game.
enum class MoveResult : uint8_t { Continue, Win, Foul };
// Judges the stone of colour s that has just been placed at p under the rule:
// Win when it completes a winning line, Foul when Black broke the Renju rule
// (checked with the stone taken back), otherwise Continue.
MoveResult JudgeMove(Board& b, Point p, Stone s, Rule rule);
// True when colour s has a winning line anywhere on the board under the rule.
bool HasWinningLine(const Board& b, Stone s, Rule rule);

// --- Position notation: "h8i9j10", stones in order, Black first; letter is the
// column from 'a', number is the row plus one, row 1 at the top. ---

// Where and why reading a move list stopped.
struct ParseError {
    size_t offset = 0;  // index into the text where reading stopped
    std::string what;
};
// Parses the moves; fails on a bad letter or number, a point off the board or a
// point played twice.
std::optional<std::vector<Point>> ParseMoves(std::string_view text, int size, ParseError* err);
std::string FormatPoint(Point p);
std::string FormatMoves(const std::vector<Point>& moves);
// A diagram of the board, one row a line: X Black, O White, . empty, with
// column letters and row numbers, for failure messages.
std::string FormatBoard(const Board& b);

}  // namespace gomoku_ref
