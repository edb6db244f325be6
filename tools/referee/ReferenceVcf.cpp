#include "tools/referee/ReferenceVcf.h"

#include <algorithm>
#include <set>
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

// The empty points where one stone of colour `blocker` leaves none of `completions` (points
// where the other colour would win now) a win. Only points on the lines through a completion,
// within five of it, can matter: the completion itself, or (caro) a point that closes a five.
std::vector<Point> Defences(Board& b, Stone blocker, const std::vector<Point>& completions, Rule rule) {
    Stone winner = Opponent(blocker);
    std::set<Point> cands;
    for (Point c : completions)
        for (const auto& dir : kDirs)
            for (int k = -5; k <= 5; ++k) {
                Point q{c.x + k * dir[0], c.y + k * dir[1]};
                if (b.IsEmpty(q.x, q.y)) cands.insert(q);
            }
    std::vector<Point> out;
    for (Point q : cands) {
        b.Set(q.x, q.y, blocker);
        bool stops = true;
        for (Point c : completions) {
            if (c == q || !stops) continue;
            b.Set(c.x, c.y, winner);
            if (JudgeMove(b, c, winner, rule) == MoveResult::Win) stops = false;
            b.Set(c.x, c.y, Stone::Empty);
        }
        b.Set(q.x, q.y, Stone::Empty);
        if (stops) out.push_back(q);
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
        auto stops = Defences(b, a_, threats, rule_);
        if (!threats.empty() && stops.empty()) return Fail(key);
        for (int y = 0; y < b.Size(); ++y)
            for (int x = 0; x < b.Size(); ++x) {
                Point p{x, y};
                if (!threats.empty() && std::find(stops.begin(), stops.end(), p) == stops.end()) continue;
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
        auto defences = Defences(b, d_, completions, rule_);
        if (defences.empty()) {
            // No one stone stops every completing point: block one, another wins.
            Point block = completions.front();
            b.Set(block.x, block.y, d_);
            for (Point c : completions) {
                if (c == block) continue;
                b.Set(c.x, c.y, a_);
                bool wins = JudgeMove(b, c, a_, rule_) == MoveResult::Win;
                b.Set(c.x, c.y, Stone::Empty);
                if (!wins) continue;
                line.push_back(block);
                line.push_back(c);
                break;
            }
            b.Set(block.x, block.y, Stone::Empty);
            return true;
        }
        // Every defence the defender may play must lose; the line follows the first one.
        std::vector<Point> first;
        bool any = false;
        for (Point block : defences) {
            if (!IsLegalMove(b, block, d_, rule_)) continue;
            std::vector<Point> sub = line;
            sub.push_back(block);
            b.Set(block.x, block.y, d_);
            bool ok = JudgeMove(b, block, d_, rule_) != MoveResult::Win && Solve(b, fours - 1, sub);
            b.Set(block.x, block.y, Stone::Empty);
            if (!ok) {
                line.pop_back();
                return false;
            }
            if (!any) first = sub;
            any = true;
        }
        if (!any) {
            // A Black defender under Renju that may not block has lost; the line ends on the block.
            line.push_back(defences.front());
            return true;
        }
        line = first;
        return true;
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
            if (i + 1 == line.size()) {
                if (five) return true;
                // A line may also end on a four whose every block is forbidden to a Black defender.
                auto wins = WinningPoints(work, attacker, rule);
                auto defences = Defences(work, defender, wins, rule);
                bool unblockable = !wins.empty() && !defences.empty();
                for (Point d : defences) unblockable = unblockable && !IsLegalMove(work, d, defender, rule);
                return unblockable ? true : fail(i, "the last move does not make five");
            }
            if (five) return fail(i, "five before the end of the line");
            completions = WinningPoints(work, attacker, rule);
            if (completions.empty()) return fail(i, "not a four");
            if (!WinningPoints(work, defender, rule).empty())
                return fail(i, "the defender has a five to play instead");
        } else {
            auto defences = Defences(work, defender, completions, rule);
            // Where no one stone stops the four, the line blocks one of its completing points.
            bool blocks = std::find(defences.begin(), defences.end(), p) != defences.end() ||
                          (defences.empty() &&
                           std::find(completions.begin(), completions.end(), p) != completions.end());
            if (!blocks) return fail(i, "the defender does not block the four");
            // A line may end on a block that a Black defender under Renju may not play.
            if (i + 1 == line.size()) {
                bool all_forbidden = !defences.empty();
                for (Point d : defences)
                    all_forbidden = all_forbidden && !IsLegalMove(work, d, defender, rule);
                if (blocks && all_forbidden) return true;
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
