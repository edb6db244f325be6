/*
 * Answers rule questions about a five-in-a-row position by walking lines of stones afresh each
 * time, and converts positions to and from text. Run lengths feed the five and overline tests;
 * Judge combines these with the four and three tests to name Black's fouls, and JudgeMove turns
 * the answers into an outcome under the chosen rule. Judge and IsThreeInDirection call each other,
 * because a three counts only if the point extending it may itself be played. Functions that try a
 * stone work on a copy or restore the caller's board before returning, and that restoring must
 * survive any change.
 */
#include "tools/referee/ReferenceBoard.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <set>

namespace gomoku_ref {

Board::Board(int size) : size_(size), cells_(static_cast<size_t>(size * size), Stone::Empty) {
    // The upper bound is one letter per column, a to z.
    assert(size >= 5 && size <= 26 && "board size out of what the notation can write");
}

int Board::StoneCount() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](Stone s) { return s != Stone::Empty; }));
}

int Board::RunThrough(int x, int y, int dx, int dy, Stone s) const {
    int n = 1;
    // At returns Empty off the board, so for s == Empty only the OnBoard test ends this walk at
    // the edge.
    for (int k = 1; At(x + k * dx, y + k * dy) == s && OnBoard(x + k * dx, y + k * dy); ++k) ++n;
    for (int k = 1; At(x - k * dx, y - k * dy) == s && OnBoard(x - k * dx, y - k * dy); ++k) ++n;
    return n;
}

namespace {

// k may be negative and the result may lie off the board; callers test it before relying on it.
Point Step(Point p, int d, int k) {
    return {p.x + k * kDirs[d][0], p.y + k * kDirs[d][1]};
}

// Offsets (lo <= 0 <= hi) of the run of colour s through p along d, p counted as s.
std::pair<int, int> RunExtent(const Board& b, Point p, int d, Stone s) {
    // Starting both offsets at zero counts p without reading it. Stones at -2, -1 and 1 give {-2,
    // 1}, a run of 1 - (-2) + 1 = 4.
    int lo = 0;
    int hi = 0;
    while (b.OnBoard(Step(p, d, lo - 1).x, Step(p, d, lo - 1).y) &&
           b.At(Step(p, d, lo - 1).x, Step(p, d, lo - 1).y) == s)
        --lo;
    while (b.OnBoard(Step(p, d, hi + 1).x, Step(p, d, hi + 1).y) &&
           b.At(Step(p, d, hi + 1).x, Step(p, d, hi + 1).y) == s)
        ++hi;
    return {lo, hi};
}

// The recursion adds one stone a level, so it cannot pass the number of points;
// this bound only documents that.
[[maybe_unused]] constexpr int kMaxDepth = 26 * 26;

}  // namespace

int LongestRun(const Board& b, Point p, Stone s) {
    int best = 0;
    for (const auto& dir : kDirs) best = std::max(best, b.RunThrough(p.x, p.y, dir[0], dir[1], s));
    return best;
}

// One direction with exactly five is enough, even if another direction holds six or more.
bool HasExactFive(const Board& b, Point p, Stone s) {
    for (const auto& dir : kDirs)
        if (b.RunThrough(p.x, p.y, dir[0], dir[1], s) == 5) return true;
    return false;
}

bool HasOpenEndedFive(const Board& b, Point p, Stone s) {
    for (int d = 0; d < 4; ++d) {
        auto [lo, hi] = RunExtent(b, p, d, s);
        if (hi - lo + 1 != 5) continue;
        Point before = Step(p, d, lo - 1), after = Step(p, d, hi + 1);
        // Only an opponent stone closes an end. A five on columns a to e with an opponent on f
        // still wins, since the point before a is off the board.
        bool closedBefore = b.OnBoard(before.x, before.y) && b.At(before.x, before.y) == Opponent(s);
        bool closedAfter = b.OnBoard(after.x, after.y) && b.At(after.x, after.y) == Opponent(s);
        if (!(closedBefore && closedAfter)) return true;
    }
    return false;
}

int FoursInDirection(const Board& b, Point p, int d) {
    Board work = b;
    // Each completing point q gives a five; the four is that five minus q,
    // written as the offsets of its stones from p.
    std::set<std::vector<int>> fours;
    // A point that completes a five containing p is at most four steps away. IsEmpty is false off
    // the board, so the edge needs no test of its own.
    for (int k = -4; k <= 4; ++k) {
        Point q = Step(p, d, k);
        if (k == 0 || !work.IsEmpty(q.x, q.y)) continue;
        work.Set(q.x, q.y, Stone::Black);
        auto [lo, hi] = RunExtent(work, q, d, Stone::Black);
        // The five must be exactly five and must contain p (offset -k from q).
        if (hi - lo + 1 == 5 && lo <= -k && -k <= hi) {
            std::vector<int> stones;
            // Offsets i count from q, so adding k makes them count from p, and the set can then
            // merge equal fours. For .XXXX. with p leftmost, q at -1 and q at 4 both give {0, 1,
            // 2, 3}: one four.
            for (int i = lo; i <= hi; ++i)
                if (i != 0) stones.push_back(i + k);
            fours.insert(stones);
        }
        work.Set(q.x, q.y, Stone::Empty);
    }
    return static_cast<int>(fours.size());
}

bool IsThreeInDirection(Board& b, Point p, int d, int depth) {
    for (int k = -4; k <= 4; ++k) {
        Point m = Step(p, d, k);
        if (k == 0 || !b.IsEmpty(m.x, m.y)) continue;
        b.Set(m.x, m.y, Stone::Black);
        auto [lo, hi] = RunExtent(b, m, d, Stone::Black);
        bool straight = false;
        // The four must be exactly four long and include p. With p at 0 and stones at 1 and 2, m
        // at 3 has lo = -3, hi = 0 and -k = -3, which fits; the ends are then -1 and 4.
        if (hi - lo + 1 == 4 && lo <= -k && -k <= hi) {
            // Both ends empty, and the point beyond each end not black (else that
            // end makes six, not five).
            Point e1 = Step(m, d, lo - 1);
            Point e2 = Step(m, d, hi + 1);
            Point f1 = Step(m, d, lo - 2);
            Point f2 = Step(m, d, hi + 2);
            straight = b.IsEmpty(e1.x, e1.y) && b.IsEmpty(e2.x, e2.y) && b.At(f1.x, f1.y) != Stone::Black &&
                       b.At(f2.x, f2.y) != Stone::Black;
        }
        // m must be empty again before Judge is called. Otherwise Judge would return Occupied,
        // which the test below does not exclude, and every such shape would pass as a three.
        b.Set(m.x, m.y, Stone::Empty);
        if (straight) {
            // p stays on the board here, so m is judged with that stone in place. A verdict of
            // Five also lets the three count.
            Verdict v = Judge(b, m, depth + 1);
            if (v != Verdict::Overline && v != Verdict::DoubleFour && v != Verdict::DoubleThree) return true;
        }
    }
    return false;
}

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Allowed:
            return "allowed";
        case Verdict::Five:
            return "five";
        case Verdict::Overline:
            return "overline";
        case Verdict::DoubleFour:
            return "double-four";
        case Verdict::DoubleThree:
            return "double-three";
        case Verdict::Occupied:
            return "occupied";
    }
    return "?";
}

// Places the stone, runs the tests in order of precedence and takes it off again at the single
// exit below. A point off the board yields Occupied, because IsEmpty is false there.
Verdict Judge(Board& b, Point p, int depth) {
    assert(depth < kMaxDepth && "forbidden-point recursion did not end");
    if (!b.IsEmpty(p.x, p.y)) return Verdict::Occupied;
    b.Set(p.x, p.y, Stone::Black);
    Verdict v = Verdict::Allowed;
    // Five comes before overline: a stone making five in one direction and six in another is a
    // five, not a foul.
    if (HasExactFive(b, p, Stone::Black)) {
        v = Verdict::Five;
    } else if (LongestRun(b, p, Stone::Black) >= 6) {
        v = Verdict::Overline;
    } else {
        int fours = 0;
        int threes = 0;
        for (int d = 0; d < 4; ++d) {
            // Fours are summed, not counted once per direction, so two fours on one line already
            // make a double-four.
            int f = FoursInDirection(b, p, d);
            fours += f;
            // A line that holds a four is that four, not also a three.
            if (f == 0 && threes < 2 && IsThreeInDirection(b, p, d, depth)) ++threes;
        }
        // Two fours outrank two threes. One four with one three gives fours = 1 and threes = 1,
        // which stays Allowed.
        if (fours >= 2)
            v = Verdict::DoubleFour;
        else if (threes >= 2)
            v = Verdict::DoubleThree;
    }
    b.Set(p.x, p.y, Stone::Empty);
    return v;
}

std::vector<Point> ForbiddenPoints(const Board& b) {
    // Judge places and lifts stones, so a const board has to be copied first.
    Board work = b;
    std::vector<Point> out;
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x)
            if (work.IsEmpty(x, y) && IsForbidden(work, {x, y})) out.push_back({x, y});
    return out;
}

MoveResult JudgeMove(Board& b, Point p, Stone s, Rule rule) {
    // Both line tests run while the new stone is still on the board, before the Renju branch lifts
    // it. For a lone run of six, Freestyle gives Win, Standard and Caro give Continue, and Renju
    // gives Black a Foul.
    bool exact = HasExactFive(b, p, s);
    bool five_or_more = LongestRun(b, p, s) >= 5;
    switch (rule) {
        case Rule::Freestyle:
            return five_or_more ? MoveResult::Win : MoveResult::Continue;
        case Rule::Standard:
            return exact ? MoveResult::Win : MoveResult::Continue;
        case Rule::Caro:
            return HasOpenEndedFive(b, p, s) ? MoveResult::Win : MoveResult::Continue;
        case Rule::Renju:
            if (s == Stone::White) return five_or_more ? MoveResult::Win : MoveResult::Continue;
            if (exact) return MoveResult::Win;
            // Judge answers only for an empty point, so the stone is lifted and then put back.
            // White has already returned, so the stone to restore is Black.
            b.Set(p.x, p.y, Stone::Empty);
            {
                bool foul = IsForbidden(b, p);
                b.Set(p.x, p.y, Stone::Black);
                return foul ? MoveResult::Foul : MoveResult::Continue;
            }
    }
    return MoveResult::Continue;
}

bool HasWinningLine(const Board& b, Stone s, Rule rule) {
    // Looks only at lines that stand on the board; whether a Renju stone was forbidden when played
    // is not examined here.
    bool exact_only = rule == Rule::Standard || (rule == Rule::Renju && s == Stone::Black);
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x) {
            if (b.At(x, y) != s) continue;
            if (rule == Rule::Caro ? HasOpenEndedFive(b, {x, y}, s)
                : exact_only       ? HasExactFive(b, {x, y}, s)
                                   : LongestRun(b, {x, y}, s) >= 5)
                return true;
        }
    return false;
}

// Empty or blank text is a valid list of no moves. `err` may be null, and it is written only on
// failure.
std::optional<std::vector<Point>> ParseMoves(std::string_view text, int size, ParseError* err) {
    auto fail = [&](size_t at, std::string what) -> std::optional<std::vector<Point>> {
        if (err) *err = {at, std::move(what)};
        return std::nullopt;
    };
    std::vector<Point> moves;
    std::set<Point> seen;
    size_t i = 0;
    while (i < text.size()) {
        // The ctype functions need a value in unsigned char range; a negative char would be
        // undefined behaviour.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        size_t start = i;
        if (!std::isalpha(c)) return fail(i, "expected a column letter");
        int x = std::tolower(c) - 'a';
        ++i;
        // The number must follow its letter directly: "h 8" fails at offset 1, while spaces
        // between points are skipped.
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return fail(i, "expected a row number");
        int row = 0;
        // Stopping at 1000 keeps a long number from overflowing int. "h12345" stops at 1234 and is
        // then rejected as off the board.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && row < 1000)
            row = row * 10 + (text[i++] - '0');
        Point p{x, row - 1};
        // Reports the offset of the letter, where the point begins. Rows count from one, so "h8"
        // is {7, 7} and row 0 is refused.
        if (x >= size || row < 1 || row > size) return fail(start, "point off the board");
        if (!seen.insert(p).second) return fail(start, "point played twice");
        moves.push_back(p);
    }
    return moves;
}

std::string FormatPoint(Point p) {
    return std::string(1, static_cast<char>('a' + p.x)) + std::to_string(p.y + 1);
}

// Needs no separator, since each point starts with a letter and ends with digits; ParseMoves can
// read the result back.
std::string FormatMoves(const std::vector<Point>& moves) {
    std::string out;
    for (Point p : moves) out += FormatPoint(p);
    return out;
}

std::string FormatBoard(const Board& b) {
    std::string out = "    ";
    for (int x = 0; x < b.Size(); ++x) out += std::string(1, static_cast<char>('a' + x)) + " ";
    out += "\n";
    for (int y = 0; y < b.Size(); ++y) {
        std::string row = std::to_string(y + 1);
        // Pads the row number to three characters plus a space, matching the four spaces that open
        // the header, so the columns line up.
        out += std::string(3 - row.size(), ' ') + row + " ";
        for (int x = 0; x < b.Size(); ++x) {
            Stone s = b.At(x, y);
            out += s == Stone::Black ? "X " : s == Stone::White ? "O " : ". ";
        }
        out += "\n";
    }
    return out;
}

}  // namespace gomoku_ref
