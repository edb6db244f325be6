#include "tests/engine_rules/reference/ReferenceVcf.h"

#include <unordered_set>

namespace gomoku_ref {

std::vector<Point> WinningPoints(const Board& b, Stone s, Rule rule) {
    Board work = b;
    std::vector<Point> out;
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x) {
            if (!work.IsEmpty(x, y)) continue;
            work.Set(x, y, s);
            // Only a run of five or more can win; that test is cheap, the rule check is not.
            if (LongestRun(work, {x, y}, s) >= 5 && JudgeMove(work, {x, y}, s, rule) == MoveResult::Win)
                out.push_back({x, y});
            work.Set(x, y, Stone::Empty);
        }
    return out;
}

bool IsLegalMove(Board& b, Point p, Stone s, Rule rule) {
    if (!b.IsEmpty(p.x, p.y)) return false;
    if (rule != Rule::Renju || s != Stone::Black) return true;
    return !IsForbidden(b, p);
}

namespace {

// Winning points on the four lines through p, within four points of it: the
// only places a four just made by the stone at p can be completed.
std::vector<Point> WinningPointsNear(Board& b, Point p, Stone s, Rule rule) {
    std::vector<Point> out;
    for (const auto& dir : kDirs)
        for (int k = -4; k <= 4; ++k) {
            Point q{p.x + k * dir[0], p.y + k * dir[1]};
            if (k == 0 || !b.IsEmpty(q.x, q.y)) continue;
            b.Set(q.x, q.y, s);
            if (LongestRun(b, q, s) >= 5 && JudgeMove(b, q, s, rule) == MoveResult::Win) out.push_back(q);
            b.Set(q.x, q.y, Stone::Empty);
        }
    return out;
}

// Cheap filter: a stone at p can only make a four if some line through p holds
// three stones of its colour within four points.
bool MayMakeFour(const Board& b, Point p, Stone s) {
    for (const auto& dir : kDirs) {
        int n = 0;
        for (int k = -4; k <= 4; ++k)
            if (k != 0 && b.At(p.x + k * dir[0], p.y + k * dir[1]) == s) ++n;
        if (n >= 3) return true;
    }
    return false;
}

std::string Key(const Board& b) {
    std::string k;
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x) k += static_cast<char>('0' + static_cast<int>(b.At(x, y)));
    return k;
}

// Depth-first search for a line of at most `fours` attacker moves; `failed`
// remembers positions already refuted at this bound or more.
class VcfSearch {
public:
    VcfSearch(Stone attacker, Rule rule) : a_(attacker), d_(Opponent(attacker)), rule_(rule) {}

    bool Solve(Board& b, int fours, std::vector<Point>& line) {
        auto wins = WinningPoints(b, a_, rule_);
        if (!wins.empty()) {
            line.push_back(wins.front());
            return true;
        }
        if (fours <= 1) return false;
        std::string key = Key(b) + static_cast<char>('0' + fours);
        if (failed_.count(key)) return false;
        // A defender's own threat must be met at once: the attacker can then only
        // continue on that point.
        auto threats = WinningPoints(b, d_, rule_);
        if (threats.size() > 1) return Fail(key);
        for (int y = 0; y < b.Size(); ++y)
            for (int x = 0; x < b.Size(); ++x) {
                Point p{x, y};
                if (!threats.empty() && !(threats.front() == p)) continue;
                if (!b.IsEmpty(x, y) || !MayMakeFour(b, p, a_)) continue;
                b.Set(x, y, a_);
                auto completions = WinningPointsNear(b, p, a_, rule_);
                b.Set(x, y, Stone::Empty);
                if (completions.empty() || !IsLegalMove(b, p, a_, rule_)) continue;
                b.Set(x, y, a_);
                bool won = TryFour(b, p, completions, fours, line);
                b.Set(x, y, Stone::Empty);
                if (won) return true;
            }
        return Fail(key);
    }

private:
    // The attacker has just played p; it must be a four, and every defence must lose.
    // The defender has no five of its own here: Solve only plays on its threat.
    bool TryFour(Board& b, Point p, const std::vector<Point>& completions, int fours,
                 std::vector<Point>& line) {
        line.push_back(p);
        Point block = completions.front();
        if (completions.size() >= 2) {
            // Two completing points: any block loses to the other one.
            line.push_back(block);
            line.push_back(completions[1]);
            return true;
        }
        if (!IsLegalMove(b, block, d_, rule_)) {
            // A Black defender under Renju that may not block has lost; the line ends with the five.
            line.push_back(block);
            return true;
        }
        b.Set(block.x, block.y, d_);
        line.push_back(block);
        bool ok = JudgeMove(b, block, d_, rule_) != MoveResult::Win && Solve(b, fours - 1, line);
        b.Set(block.x, block.y, Stone::Empty);
        if (!ok) {
            line.pop_back();
            line.pop_back();
        }
        return ok;
    }

    bool Fail(const std::string& key) {
        failed_.insert(key);
        return false;
    }

    Stone a_;
    Stone d_;
    Rule rule_;
    std::unordered_set<std::string> failed_;
};

}  // namespace

std::optional<std::vector<Point>> SolveVcf(const Board& b, Stone attacker, Rule rule, int max_fours) {
    for (int bound = 1; bound <= max_fours; ++bound) {
        Board work = b;
        VcfSearch search(attacker, rule);
        std::vector<Point> line;
        if (search.Solve(work, bound, line)) return line;
    }
    return std::nullopt;
}

bool CheckVcfLine(const Board& b, Stone attacker, Rule rule, const std::vector<Point>& line,
                  std::string* why) {
    Board work = b;
    Stone defender = Opponent(attacker);
    auto fail = [&](size_t i, const std::string& what) {
        if (why)
            *why = "move " + std::to_string(i + 1) + " (" + (i < line.size() ? FormatPoint(line[i]) : "-") +
                   "): " + what;
        return false;
    };
    if (line.empty()) return fail(0, "empty line");
    std::vector<Point> completions;
    for (size_t i = 0; i < line.size(); ++i) {
        Point p = line[i];
        if (!work.IsEmpty(p.x, p.y)) return fail(i, "point not free");
        if (i % 2 == 0) {
            if (!IsLegalMove(work, p, attacker, rule)) return fail(i, "forbidden for the attacker");
            work.Set(p.x, p.y, attacker);
            bool five = JudgeMove(work, p, attacker, rule) == MoveResult::Win;
            if (i + 1 == line.size()) return five ? true : fail(i, "the last move does not make five");
            if (five) return fail(i, "five before the end of the line");
            completions = WinningPoints(work, attacker, rule);
            if (completions.empty()) return fail(i, "not a four");
            if (!WinningPoints(work, defender, rule).empty())
                return fail(i, "the defender has a five to play instead");
        } else {
            bool blocks = false;
            for (Point c : completions) blocks = blocks || c == p;
            if (!blocks) return fail(i, "the defender does not block the four");
            // A line may end on a block that a Black defender under Renju may not play.
            if (i + 1 == line.size()) {
                if (completions.size() == 1 && !IsLegalMove(work, p, defender, rule)) return true;
                return fail(i, "the line ends without a five");
            }
            work.Set(p.x, p.y, defender);
            if (JudgeMove(work, p, defender, rule) == MoveResult::Win)
                return fail(i, "the block makes five for the defender");
        }
    }
    return fail(line.size(), "unreachable");
}

}  // namespace gomoku_ref
