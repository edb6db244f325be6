/*
 * Decides by iterative deepening whether the attacker can force five within k moves, and builds or
 * checks a line of that length. Two mutually recursive searches do the work: AttackerWins tries
 * the moves of the side that attacks, DefenderLoses the answers, and only attacker moves lower k.
 * Both walk one shared position: Play and Undo must stay paired, as they keep the session, the
 * move list and the running hash in step. Decided results go into a table that outlives a single
 * question, so Solve and Check reuse what Length has found. Each public question starts with a new
 * node count.
 */
#include "tools/levels/ShortestWin.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace puzzles {

namespace {

// One direction for each line; the opposite one is reached with negative steps, so no line is
// visited twice.
constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// Fixed random keys of every point and colour (the same on every run).
const std::array<std::uint64_t, kCells * 3>& Keys() {
    // Built on first use and constant afterwards. Keys that changed during a run would part hash_
    // from the entries already in the table.
    static const std::array<std::uint64_t, kCells* 3> keys = [] {
        std::array<std::uint64_t, kCells * 3> out{};
        std::uint64_t state = 0x5EED5EED12345678ull;
        for (auto& k : out) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on every
            // platform.
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            k = z ^ (z >> 31);
        }
        return out;
    }();
    return keys;
}

// Row by row: {2, 1} gives kSize + 2. The point must be on the board, so callers test OnBoard
// first when they step along a line.
std::size_t Index(Pt p) {
    return static_cast<std::size_t>(p.x + kSize * p.y);
}

// The most stones of `s` in one five-point window through p with no stone of the other colour.
int BestWindow(const PuzzleBoard& b, Pt p, Stone s) {
    int best = 0;
    for (const auto& d : kDirs) {
        for (int start = -4; start <= 0; ++start) {
            int own = 0;
            bool clear = true;
            for (int i = start; i < start + 5 && clear; ++i) {
                Pt q{p.x + i * d[0], p.y + i * d[1]};
                // A window that leaves the board can never hold five, so it is dropped like one
                // with a stone of the other colour.
                if (!PuzzleBoard::OnBoard(q)) {
                    clear = false;
                } else if (b.At(q) == s) {
                    ++own;
                } else if (b.At(q) != kEmpty) {
                    clear = false;
                }
            }
            if (clear) best = std::max(best, own);
        }
    }
    return best;
}

// The five points of `s` on the lines through p within four points of it.
int FivesNear(const PuzzleBoard& b, Pt p, Stone s, bool renju, Pt* first = nullptr) {
    int n = 0;
    for (const auto& d : kDirs) {
        for (int k = -4; k <= 4; ++k) {
            if (k == 0) continue;
            Pt q{p.x + k * d[0], p.y + k * d[1]};
            if (PuzzleBoard::OnBoard(q) && b.MakesFive(q, s, renju)) {
                if (n == 0 && first != nullptr) *first = q;
                ++n;
            }
        }
    }
    return n;
}

// Steps of a king: {3, 4} and {5, 9} are max(2, 5) = 5 apart.
int Distance(Pt a, Pt b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

}  // namespace

// att_ is read from session_, so session_ has to be declared before it in the class. The side to
// move after the presets stays the attacker for the object's whole life.
ShortestWin::ShortestWin(const std::vector<Pt>& presets, bool renju, std::int64_t nodeBudget)
    : session_(presets, renju), renju_(renju), att_(session_.ToMove()), budget_(nodeBudget) {
    for (Pt p : presets) played_.push_back(p);
    // Starts the hash from the stones on the board; from here on Play and Undo change it by one
    // key at a time.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Stone s = session_.Board().At({x, y}); s != kEmpty) hash_ ^= Keys()[Index({x, y}) * 3 + s];
}

std::vector<Pt> ShortestWin::Fives(Stone s) const {
    return session_.Board().FivePoints(s, renju_);
}

bool ShortestWin::Legal(Pt p, Stone s) {
    return session_.Legal(p, s);
}

// The colour is read before the session plays, because the move hands the turn over. Legality is
// left to the caller.
void ShortestWin::Play(Pt p) {
    Stone s = session_.ToMove();
    session_.Play(p);
    played_.push_back(p);
    hash_ ^= Keys()[Index(p) * 3 + s];
}

void ShortestWin::Undo() {
    Pt p = played_.back();
    // XOR with the same key takes the stone out again. This must come before session_.Undo(),
    // while the board still shows the stone's colour.
    hash_ ^= Keys()[Index(p) * 3 + session_.Board().At(p)];
    session_.Undo();
    played_.pop_back();
}

// The stones alone do not tell whose turn it is (a pass leaves hash_ unchanged) nor how many moves
// are left, so both are mixed in. Without them a "no" for k = 2 would be read as the answer for k
// = 3.
std::uint64_t ShortestWin::Key(int k, bool attackerToMove) const {
    return hash_ ^ (static_cast<std::uint64_t>(k) * 0x9E3779B97F4A7C15ull) ^
           (attackerToMove ? 0x1234567ull : 0);
}

// Finds the points where a stone of `s` leaves two or more fives. With stones at x = 5, 6, 7 in a
// row and 4, 8 and 9 empty, a stone at 8 threatens both 4 and 9. The colour is passed in, so the
// question can be asked while the other side is to move.
std::vector<Pt> ShortestWin::OpenFourPoints(Stone s) {
    const PuzzleBoard& b = session_.Board();
    std::vector<Pt> out;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Pt q{x, y};
            // Fewer than three stones in every open window cannot become a four with one more, so
            // the board copy is saved.
            if (b.At(q) != kEmpty || BestWindow(b, q, s) < 3 || !Legal(q, s)) continue;
            PuzzleBoard after = b;
            after.Set(q, s);
            if (FivesNear(after, q, s, renju_) >= 2) out.push_back(q);
        }
    }
    return out;
}

// Lists fours before threes, so the search tries the most forcing moves first and often stops
// early. `s` must be the side to move, because the rule check below plays c through the session.
std::vector<Pt> ShortestWin::ThreatMoves(Stone s, bool threes) {
    const PuzzleBoard& b = session_.Board();
    std::vector<Pt> fours, others;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Pt c{x, y};
            if (b.At(c) != kEmpty) continue;
            int window = BestWindow(b, c, s);
            // A four needs three stones in a window beforehand; a three needs two, since c makes
            // the third and the follow-up the fourth.
            if (window < (threes ? 2 : 3) || !Legal(c, s)) continue;
            PuzzleBoard after = b;
            after.Set(c, s);
            if (window >= 3 && FivesNear(after, c, s, renju_) >= 1) {
                fours.push_back(c);
                // A move that makes a four is listed once, even when it makes a three as well.
                continue;
            }
            if (!threes) continue;
            // A three: a point on its lines then gives two fives (legal for the attacker once c
            // stands; asked of the engine only under the rule, once for all such points).
            std::vector<Pt> openFours;
            for (const auto& d : kDirs) {
                for (int k = -4; k <= 4; ++k) {
                    Pt q{c.x + k * d[0], c.y + k * d[1]};
                    if (k == 0 || !PuzzleBoard::OnBoard(q) || after.At(q) != kEmpty ||
                        BestWindow(after, q, s) < 3)
                        continue;
                    after.Set(q, s);
                    if (FivesNear(after, q, s, renju_) >= 2) openFours.push_back(q);
                    // Takes the trial stone back so that the next q is judged with c alone added.
                    after.Set(q, kEmpty);
                }
            }
            bool three = !openFours.empty();
            if (three && renju_ && s == kBlack) {
                // The pass skips the defender's turn, so the engine judges each q with the
                // attacker to move and c standing. The second pass hands the turn back before
                // Undo. These calls go straight to the session because they cancel out, leaving
                // hash_ and played_ correct.
                session_.Play(c);
                session_.Pass();
                three = std::any_of(openFours.begin(), openFours.end(),
                                    [&](Pt q) { return session_.Legal(q, s); });
                session_.Pass();
                session_.Undo();
            }
            if (three) others.push_back(c);
        }
    }
    fours.insert(fours.end(), others.begin(), others.end());
    return fours;
}

// Needs the defender to move. Keeps the replies that leave the attacker no open-four point, plus
// the defender's own fours. An empty result means no reply helps, or that there was nothing to
// stop and no four to make.
std::vector<Pt> ShortestWin::DefenderReplies() {
    const PuzzleBoard& b = session_.Board();
    Stone def = session_.ToMove(), att = Other(def);
    std::vector<Pt> open = OpenFourPoints(att);
    std::vector<bool> seen(kCells, false);
    std::vector<Pt> out;
    auto consider = [&](Pt r) {
        // Points on crossing lines come up repeatedly; marking them before the costly tests means
        // each is judged once.
        if (!PuzzleBoard::OnBoard(r) || b.At(r) != kEmpty || seen[Index(r)]) return;
        seen[Index(r)] = true;
        if (!Legal(r, def)) return;
        PuzzleBoard after = b;
        after.Set(r, def);
        // A four of the defender's own counts even if it stops nothing, because the attacker has
        // to answer it before going on.
        bool counterFour = BestWindow(b, r, def) >= 3 && FivesNear(after, r, def, renju_) >= 1;
        if (counterFour) {
            out.push_back(r);
            return;
        }
        // Whether none of the attacker's open-four points stays one (a defender stone makes no
        // new one).
        Play(r);
        bool stops = true;
        for (Pt q : open) {
            if (q == r || !Legal(q, att)) continue;
            PuzzleBoard next = session_.Board();
            next.Set(q, att);
            if (FivesNear(next, q, att, renju_) >= 2) {
                stops = false;
                break;
            }
        }
        Undo();
        if (stops) out.push_back(r);
    };
    // A five through q lies within four points of it on one of its lines, so the blocks are sought
    // there.
    for (Pt q : open) {
        consider(q);
        for (const auto& d : kDirs)
            for (int k = -4; k <= 4; ++k) consider({q.x + k * d[0], q.y + k * d[1]});
    }
    // The defender's own fours anywhere.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (!seen[Index({x, y})] && b.At({x, y}) == kEmpty && BestWindow(b, {x, y}, def) >= 3)
                consider({x, y});
    return out;
}

// The attacker is to move with k moves left. One winning move is enough for kYes; kNo needs every
// candidate refuted, and a candidate cut off by the budget turns that into kUnknown.
ShortestWin::Result ShortestWin::AttackerWins(int k) {
    if (++spent_ > budget_) return Result::kUnknown;
    ++nodes_;
    Stone def = Other(att_);
    if (!Fives(att_).empty()) return Result::kYes;
    // The last move has to be a five, and there is none on the board.
    if (k <= 1) return Result::kNo;
    const std::uint64_t key = Key(k, true);
    if (auto it = table_.find(key); it != table_.end()) return it->second;
    Result result = Result::kNo;
    std::vector<Pt> threats = Fives(def);
    // The attacker can block only one of two fives, so the position is lost for it.
    if (threats.size() >= 2) {
        result = Result::kNo;
    } else if (threats.size() == 1) {
        // The block is the only move to try and uses up one of the k. If the rule forbids it to
        // the attacker, the result stays kNo.
        if (Legal(threats[0], att_)) {
            Play(threats[0]);
            result = DefenderLoses(k - 1);
            Undo();
        }
    } else {
        bool unknown = false;
        // A three needs three moves to win: the three, the open four, the five. With k = 2 only a
        // four followed by a five fits, so threes are left out.
        for (Pt m : ThreatMoves(att_, k >= 3)) {
            Play(m);
            Result r = DefenderLoses(k - 1);
            Undo();
            if (r == Result::kYes) {
                result = Result::kYes;
                unknown = false;
                break;
            }
            if (r == Result::kUnknown) unknown = true;
        }
        if (unknown) result = Result::kUnknown;
    }
    // kUnknown reflects the budget spent so far, not the position, so storing it would spoil later
    // questions.
    if (result != Result::kUnknown) table_[key] = result;
    return result;
}

// The defender is to move and the attacker has k moves left. The mirror of AttackerWins: a single
// reply that holds gives kNo, and kYes needs every reply to fail.
ShortestWin::Result ShortestWin::DefenderLoses(int k) {
    if (++spent_ > budget_) return Result::kUnknown;
    ++nodes_;
    Stone def = Other(att_);
    // Comes before the attacker's fives, since the defender moves first and wins the race.
    if (!Fives(def).empty()) return Result::kNo;
    std::vector<Pt> fives = Fives(att_);
    if (fives.size() >= 2) return k >= 1 ? Result::kYes : Result::kNo;
    if (fives.size() == 1) {
        // The only block is forbidden to the defender, so the five cannot be stopped.
        if (!Legal(fives[0], def)) return Result::kYes;
        Play(fives[0]);
        // k is passed on unchanged, as a defender move costs the attacker nothing.
        Result r = AttackerWins(k);
        Undo();
        return r;
    }
    // With no five threatened the attacker needs at least two more moves, a four and then the
    // five.
    if (k <= 1) return Result::kNo;
    const std::uint64_t key = Key(k, false);
    if (auto it = table_.find(key); it != table_.end()) return it->second;
    // Stands when there is no reply to try: the open four and the five after it fit into the two
    // or more moves left.
    Result result = Result::kYes;
    bool unknown = false;
    std::vector<Pt> replies;
    if (!OpenFourPoints(att_).empty()) {
        replies = DefenderReplies();
    } else {
        // A free move: a stone far away is as good as a pass, so a pass that holds refutes.
        session_.Pass();
        Result pass = AttackerWins(k);
        // Gives the turn back to the defender whatever the answer was; the returns below and the
        // replies further on rely on it.
        session_.Pass();
        if (pass == Result::kNo) {
            table_[key] = Result::kNo;
            return Result::kNo;
        }
        // Without a decided pass, the full board of replies is not tried.
        if (pass == Result::kUnknown) return Result::kUnknown;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (session_.Board().At({x, y}) == kEmpty && Legal({x, y}, def)) replies.push_back({x, y});
    }
    for (Pt r : replies) {
        Play(r);
        Result a = AttackerWins(k);
        Undo();
        if (a == Result::kNo) {
            result = Result::kNo;
            unknown = false;
            break;
        }
        if (a == Result::kUnknown) unknown = true;
    }
    if (unknown) result = Result::kUnknown;
    if (result != Result::kUnknown) table_[key] = result;
    return result;
}

// k grows from 1, so the first kYes is the shortest win. The budget is shared by all depths, not
// renewed for each k.
std::optional<int> ShortestWin::Length(int maxMoves) {
    spent_ = 0;
    for (int k = 1; k <= maxMoves; ++k) {
        Result r = AttackerWins(k);
        if (r == Result::kUnknown) return std::nullopt;
        if (r == Result::kYes) return k;
    }
    return 0;
}

std::optional<int> ShortestWin::LengthAfterReply(Pt reply, int maxMoves) {
    Play(reply);
    std::optional<int> length;
    for (int k = 1; k <= maxMoves; ++k) {
        Result r = AttackerWins(k);
        if (r == Result::kUnknown) break;
        if (r == Result::kYes) {
            length = k;
            break;
        }
    }
    if (!length) length = std::nullopt;
    Undo();
    return length;
}

std::vector<Pt> ShortestWin::Solve(int maxMoves) {
    std::optional<int> total = Length(maxMoves);
    if (!total || *total == 0) return {};
    // The line gets a budget of its own, while the table filled by Length still answers most of
    // the same positions.
    spent_ = 0;
    std::vector<Pt> line;
    Stone def = Other(att_);
    int left = *total;
    std::size_t start = played_.size();
    // Every exit goes through here, so the position returns to the presets and the object can be
    // asked again.
    auto finish = [&](std::vector<Pt> out) {
        while (played_.size() > start) Undo();
        return out;
    };
    while (true) {
        std::vector<Pt> fives = Fives(att_);
        if (!fives.empty()) {
            line.push_back(fives[0]);
            return finish(line);
        }
        Pt move{-1, -1};
        std::vector<Pt> threats = Fives(def);
        // A five of the defender's must be blocked, so its point is the only candidate; otherwise
        // the same threats are tried as in AttackerWins.
        std::vector<Pt> candidates = threats.size() == 1 ? threats : ThreatMoves(att_, left >= 3);
        for (Pt m : candidates) {
            Play(m);
            Result r = DefenderLoses(left - 1);
            Undo();
            if (r == Result::kUnknown) return finish({});
            if (r == Result::kYes) {
                move = m;
                break;
            }
        }
        if (move.x < 0) return finish({});
        line.push_back(move);
        Play(move);
        // From here `left` counts the attacker's moves after the reply. With a win in 3, it is 2
        // once the first move stands.
        --left;
        // The reply that holds out longest; among equals the natural one: a block of a five, else
        // the point nearest the attacker's move.
        std::vector<Pt> attackerFives = Fives(att_);
        Pt reply{-1, -1};
        std::vector<Pt> blocks;
        for (Pt f : attackerFives)
            if (Legal(f, def)) blocks.push_back(f);
        if (!blocks.empty()) {
            reply = blocks[0];
        } else if (!attackerFives.empty()) {
            // No block is open to the defender (each is forbidden to Black): the nearest legal point.
            int best = kSize;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (session_.Board().At({x, y}) == kEmpty && Legal({x, y}, def) &&
                        Distance({x, y}, move) < best) {
                        best = Distance({x, y}, move);
                        reply = {x, y};
                    }
        } else {
            std::vector<Pt> replies = DefenderReplies();
            // Nothing stops the threat or makes a four, so all legal points compete on how long
            // they hold out.
            if (replies.empty()) {
                for (int y = 0; y < kSize; ++y)
                    for (int x = 0; x < kSize; ++x)
                        if (session_.Board().At({x, y}) == kEmpty && Legal({x, y}, def))
                            replies.push_back({x, y});
            }
            // Stable, so points at equal distance keep the order in which they were found and the
            // same position gives the same line.
            std::stable_sort(replies.begin(), replies.end(),
                             [&](Pt a, Pt b) { return Distance(a, move) < Distance(b, move); });
            for (Pt r : replies) {
                Play(r);
                // A reply holds out longest when the attacker cannot win one move sooner. With
                // left = 2 it is refused if the attacker then has a five at once; with left = 1
                // nothing shorter exists.
                Result shorter = left >= 2 ? AttackerWins(left - 1) : Result::kNo;
                Undo();
                if (shorter == Result::kUnknown) return finish({});
                if (shorter == Result::kNo) {
                    reply = r;
                    break;
                }
            }
        }
        if (reply.x < 0) return finish({});
        line.push_back(reply);
        Play(reply);
    }
}

// Replays the stored line move by move against the search, and undoes it on every way out after
// the replay has begun.
std::string ShortestWin::Check(const std::vector<Pt>& solution, int maxMoves) {
    std::optional<int> total = Length(maxMoves);
    if (!total) return "undecided within the search budget";
    if (*total == 0) return "no forced win within " + std::to_string(maxMoves) + " moves";
    // The attacker owns the even entries: 5 entries are (5 + 1) / 2 = 3 attacker moves. A line
    // that is too short passes here and fails in the replay.
    const int stated = static_cast<int>(solution.size() + 1) / 2;
    if (stated > *total)
        return "the solution wins in " + std::to_string(stated) + " but the shortest win is " +
               std::to_string(*total);

    spent_ = 0;
    std::size_t start = played_.size();
    auto finish = [&](std::string why) {
        while (played_.size() > start) Undo();
        return why;
    };
    Stone def = Other(att_);
    int left = *total;
    for (std::size_t i = 0; i < solution.size(); i += 2) {
        Pt m = solution[i];
        std::string entry = "entry " + std::to_string(i) + " (" + Name(m) + ")";
        if (!PuzzleBoard::OnBoard(m) || session_.Board().At(m) != kEmpty || !Legal(m, att_))
            return finish(entry + ": the point is taken or forbidden");
        // Only a five on the very last entry gives the empty string that means success.
        if (session_.Board().MakesFive(m, att_, renju_))
            return finish(i + 1 == solution.size() ? "" : entry + ": makes five but the solution goes on");
        // Also guarantees that entry i + 1 exists when the reply is read below.
        if (i + 1 == solution.size()) return finish(entry + ": the last move does not make five");
        Play(m);
        --left;
        if (DefenderLoses(left) != Result::kYes)
            return finish(entry + ": does not keep the win within " + std::to_string(left + 1) + " moves");
        Pt r = solution[i + 1];
        std::string reply = "entry " + std::to_string(i + 1) + " (" + Name(r) + ")";
        if (!PuzzleBoard::OnBoard(r) || session_.Board().At(r) != kEmpty || !Legal(r, def))
            return finish(reply + ": the reply is taken or forbidden");
        std::vector<Pt> fives = Fives(att_);
        // The reply must be a block only if some block is legal; when the rule forbids them all,
        // any legal point is accepted.
        const bool canBlock = std::any_of(fives.begin(), fives.end(), [&](Pt f) { return Legal(f, def); });
        if (canBlock && std::find(fives.begin(), fives.end(), r) == fives.end())
            return finish(reply + ": blocks none of the attacker's fives");
        Play(r);
        // Replies to a four are forced, so only free choices are tested for holding out longest. A
        // win within left - 1 moves shows that another reply would have lasted longer.
        if (fives.empty() && left >= 2) {
            Result shorter = AttackerWins(left - 1);
            if (shorter == Result::kUnknown) return finish(reply + ": undecided within the search budget");
            if (shorter == Result::kYes)
                return finish(reply + ": not a reply that holds out longest (the attacker then wins in " +
                              std::to_string(left - 1) + ")");
        }
    }
    // Reached when the line is empty or stops after a defender reply.
    return finish("the solution ends without five");
}

}  // namespace puzzles
