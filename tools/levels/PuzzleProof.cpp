/*
 * Proves and builds forced wins for puzzle positions by driving the engine's threat solver.
 * EngineSession plays each stone both in the engine and on a plain board, so five points are read
 * from the board while forbidden points and winning lines come from the engine. The engine calls
 * take no handle, so sessions share one engine state and must not be used side by side.
 * ProveSolution and BuildSolution walk a line two entries at a time: they test the attacker's
 * move, play it, class the defender's legal replies, then play one. The trial moves inside these
 * steps are undone, so each step starts from the same position on board and engine.
 */
#include "tools/levels/PuzzleProof.h"

#include <algorithm>

#include "engine/include/gomoku.h"

namespace puzzles {

namespace {

// One direction for each of the four lines is enough, because FiveNear steps both backwards and
// forwards along it.
constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The engine packs a point as column times 32 plus row, each stored four too high. For example 363
// gives 363 >> 5 = 11 and 363 & 31 = 11, which is the point (7, 7).
Pt Unpack(std::int32_t v) {
    return {(v >> 5) - 4, (v & 31) - 4};
}

bool Contains(const std::vector<Pt>& list, Pt p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Whether `s` has a five to make on a line through p (within reach of p).
bool FiveNear(const PuzzleBoard& b, Pt p, Stone s, bool renju) {
    for (const auto& d : kDirs) {
        // A five that uses p has its last empty point at most four steps from p, so this range
        // covers fives that a stone on p has just made possible.
        for (int k = -4; k <= 4; ++k) {
            Pt q{p.x + k * d[0], p.y + k * d[1]};
            if (PuzzleBoard::OnBoard(q) && b.MakesFive(q, s, renju)) return true;
        }
    }
    return false;
}

// Whether the attacker's VCF `line` (attacker to move on `b`) still wins move for move: every
// attacker move a four or five, every reply the one block, the defender never left a five.
bool LineHolds(PuzzleBoard b, const std::vector<Pt>& line, Stone att, bool renju) {
    Stone def = Other(att);
    // Even entries are the attacker's moves and odd ones the defender's blocks. The board is a
    // copy, so the stones set here do not reach the caller.
    for (std::size_t i = 0; i < line.size(); i += 2) {
        Pt m = line[i];
        if (b.At(m) != kEmpty) return false;
        if (b.MakesFive(m, att, renju)) return true;
        b.Set(m, att);
        std::vector<Pt> fives = b.FivePoints(att, renju);
        if (fives.empty() || FiveNear(b, m, def, renju)) return false;
        // One stone cannot fill two five points, so the rest of the line need not be followed.
        if (fives.size() >= 2) return true;
        // With a single five point the block is forced; a line that names another reply no longer
        // fits this position.
        if (i + 1 >= line.size() || line[i + 1] != fives[0]) return false;
        b.Set(fives[0], def);
        // The forced block may also complete a four for the defender, who would then make five
        // before the attacker's next four counts.
        if (FiveNear(b, fives[0], def, renju)) return false;
    }
    return false;
}

// Entries count from 0 over both sides' moves, so an even number is an attacker's move and an odd
// one a reply.
std::string Entry(std::size_t i, Pt p) {
    return "entry " + std::to_string(i) + " (" + Name(p) + ")";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The engine's position

EngineSession::EngineSession(const std::vector<Pt>& presets, bool renju) : renju_(renju) {
    SetForbiden(renju ? 1 : 0);
    Init();  // also empties the solver's tables, so a proof does not depend on earlier ones
    Start(kSize);
    for (Pt p : presets) Play(p);
}

// Only the board edge and occupancy are tested here; a point forbidden to Black is accepted, so
// callers ask Legal beforehand.
bool EngineSession::Play(Pt p) {
    if (!PuzzleBoard::OnBoard(p) || board_.At(p) != kEmpty) return false;
    Turn(p.x, p.y);
    // The stone takes the colour of the side to move, so this must come before the turn changes.
    board_.Set(p, toMove_);
    toMove_ = Other(toMove_);
    played_.push_back(p);
    forbiddenKnown_ = false;
    return true;
}

void EngineSession::Undo() {
    if (played_.empty()) return;
    TurnUndo();
    board_.Set(played_.back(), kEmpty);
    played_.pop_back();
    toMove_ = Other(toMove_);
    forbiddenKnown_ = false;
}

// A pass is not recorded in played_, so it has to be reversed by a second Pass before Undo takes
// back an earlier stone.
void EngineSession::Pass() {
    ReverseChessType();
    toMove_ = Other(toMove_);
    forbiddenKnown_ = false;
}

// The list is fetched from the engine once per position and kept until Play, Undo or Pass clears
// the flag. The reference shows new contents after the next refill.
const std::vector<Pt>& EngineSession::Forbidden() {
    if (!forbiddenKnown_) {
        forbidden_.clear();
        std::int32_t n = GetForbidenCount();
        for (std::int32_t i = 0; i < n; ++i) forbidden_.push_back(Unpack(GetForbidenPos(i)));
        forbiddenKnown_ = true;
    }
    return forbidden_;
}

bool EngineSession::Legal(Pt p, Stone s) {
    if (!PuzzleBoard::OnBoard(p) || board_.At(p) != kEmpty) return false;
    // White, or either side with the rule off, is accepted without asking the engine for its
    // forbidden points.
    return !(renju_ && s == kBlack) || !Contains(Forbidden(), p);
}

std::vector<Pt> EngineSession::ReadLine(int length, bool vct) {
    std::vector<Pt> line;
    for (int i = 0; i < length; ++i) line.push_back(Unpack(vct ? GetVctNode(i) : GetVcfNode(i)));
    return line;
}

// Index -1 yields the length of the line, and the indices from 0 then read its points.
std::vector<Pt> EngineSession::Vcf() {
    return ReadLine(GetVcfNode(-1), false);
}

std::vector<Pt> EngineSession::Vct() {
    return ReadLine(GetVctNode(-1), true);
}

std::vector<Pt> EngineSession::VcfAfterPass() {
    // The engine is reversed directly rather than through Pass, so toMove_ and the forbidden list
    // stay valid once the second call restores the side.
    ReverseChessType();
    std::vector<Pt> line = Vcf();
    ReverseChessType();
    return line;
}

// ---------------------------------------------------------------------------------------------
// Proof

int ReplyClass(EngineSession& s, Pt reply, const std::vector<Pt>& attackerFives,
               const std::vector<Pt>& passLine) {
    // Any five point the reply does not fill wins at once: with two of them, every reply is class
    // 0; with one, only the block goes further. This relies on the callers having checked, before
    // the attacker's move, that the defender is left no five.
    for (Pt f : attackerFives)
        if (f != reply) return 0;
    Stone def = s.ToMove(), att = Other(def);
    s.Play(reply);
    int result = -1;
    // The attacker's VCF with the defender passing still stands when the reply touches none of it
    // and gives the defender no five. Under the rule a Black attacker's fours may change their
    // standing with any stone, so then the solver decides.
    bool blackUnderRule = s.Renju() && att == kBlack;
    if (!passLine.empty() && !blackUnderRule && !Contains(passLine, reply) &&
        LineHolds(s.Board(), passLine, att, s.Renju())) {
        result = 1;
    } else if (!s.Vcf().empty()) {
        // VCF is asked before VCT, so class 2 means that no win by fours was found.
        result = 1;
    } else if (!s.Vct().empty()) {
        result = 2;
    }
    s.Undo();
    return result;
}

namespace {

// The defender's legal replies after the attacker's move, with their classes.
struct Replies {
    // points and classes run in parallel: classes[i] belongs to points[i].
    std::vector<Pt> points;
    std::vector<int> classes;
    int best = -1;
    std::optional<Pt> refutation;  // a reply after which the attacker has no win
};

// Expects the defender to move. It stops at the first refutation, so the lists and best are
// complete only when refutation is empty.
Replies ClassifyReplies(EngineSession& s) {
    Replies out;
    Stone def = s.ToMove(), att = Other(def);
    std::vector<Pt> fives = s.Board().FivePoints(att, s.Renju());
    // The pass line is worked out once and shared by all replies. It is skipped when a five is
    // ready, since then only a block gets past class 0.
    std::vector<Pt> passLine = fives.empty() ? s.VcfAfterPass() : std::vector<Pt>{};
    std::vector<Pt> legal;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (s.Legal({x, y}, def)) legal.push_back({x, y});
    for (Pt d : legal) {
        int c = ReplyClass(s, d, fives, passLine);
        if (c < 0) {
            out.refutation = d;
            return out;
        }
        out.points.push_back(d);
        out.classes.push_back(c);
        out.best = std::max(out.best, c);
    }
    return out;
}

// The defender's fives that the attacker must answer before anything else.
std::vector<Pt> DefenderFives(const EngineSession& s) {
    return s.Board().FivePoints(Other(s.ToMove()), s.Renju());
}

}  // namespace

std::string CheckPosition(const std::vector<Pt>& presets, bool renju) {
    PuzzleBoard b;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (!PuzzleBoard::OnBoard(presets[i]) || b.At(presets[i]) != kEmpty)
            return "preset " + std::to_string(i) + " (" + Name(presets[i]) + ") is off the board or repeated";
        b.Set(presets[i], i % 2 == 0 ? kBlack : kWhite);
    }
    if (b.HasFiveOnBoard()) return "the position already holds five in a row";
    Stone att = presets.size() % 2 == 0 ? kBlack : kWhite;
    // A single defender five is allowed, because the first move can block it.
    if (b.FivePoints(Other(att), renju).size() > 1)
        return "the position is already lost: the defender has two fives";
    if (b.FivePoints(att, renju).size() > 0 && presets.size() < 2)
        return "a five to make on an almost empty board";
    return {};
}

std::string ProveSolution(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju) {
    if (std::string why = CheckPosition(presets, renju); !why.empty()) return why;
    if (solution.empty()) return "the solution is empty";
    EngineSession s(presets, renju);
    Stone att = s.ToMove();
    for (std::size_t i = 0; i < solution.size(); i += 2) {
        Pt m = solution[i];
        if (!PuzzleBoard::OnBoard(m) || s.Board().At(m) != kEmpty)
            return Entry(i, m) + ": the point is taken";
        // Five is tested before legality and the defender's fives, because it ends the game at
        // once.
        bool five = s.Board().MakesFive(m, att, renju);
        if (five) {
            if (i + 1 != solution.size()) return Entry(i, m) + ": makes five but the solution goes on";
            return {};
        }
        // This also guarantees that the reply at i + 1 exists.
        if (i + 1 == solution.size()) return Entry(i, m) + ": the last move does not make five";
        if (!s.Legal(m, att)) return Entry(i, m) + ": forbidden to Black";
        std::vector<Pt> defFives = DefenderFives(s);
        if (!defFives.empty() && !(defFives.size() == 1 && defFives[0] == m))
            return Entry(i, m) + ": leaves the defender a five at " + Name(defFives[0]);
        s.Play(m);
        Pt reply = solution[i + 1];
        Stone def = Other(att);
        if (!s.Legal(reply, def)) return Entry(i + 1, reply) + ": the reply is taken or forbidden";
        // All legal replies are classed, not just the scripted one, so a single refutation
        // anywhere fails the proof.
        Replies r = ClassifyReplies(s);
        if (r.refutation)
            return Entry(i, m) + ": the defender's reply " + Name(*r.refutation) +
                   " leaves no win the solver finds";
        s.Play(reply);
    }
    // Reached when the solution has an even number of entries and so stops on a reply.
    return "the solution ends without five";
}

std::optional<std::vector<Pt>> BuildSolution(const std::vector<Pt>& presets, bool renju, int maxEntries) {
    if (!CheckPosition(presets, renju).empty()) return std::nullopt;
    EngineSession s(presets, renju);
    Stone att = s.ToMove();
    std::vector<Pt> line;
    // Each round adds a move and a reply, and the five comes as an odd last entry. A limit of 5
    // allows rounds at 0, 2 and 4 entries; a limit of 4 allows solutions of at most 3.
    while (static_cast<int>(line.size()) < maxEntries) {
        std::vector<Pt> fives = s.Board().FivePoints(att, renju);
        if (!fives.empty()) {
            line.push_back(fives[0]);
            return line;
        }
        // The solver is asked afresh each round, because the reply chosen below may differ from
        // the one in its line.
        std::vector<Pt> solver = s.Vcf();
        if (solver.empty()) solver = s.Vct();
        if (solver.empty()) return std::nullopt;
        Pt m = solver[0];
        std::vector<Pt> defFives = DefenderFives(s);
        if (!defFives.empty() && !(defFives.size() == 1 && defFives[0] == m)) return std::nullopt;
        if (!s.Legal(m, att)) return std::nullopt;
        line.push_back(m);
        s.Play(m);
        Replies r = ClassifyReplies(s);
        if (r.refutation || r.points.empty()) return std::nullopt;
        std::optional<Pt> reply;
        // When every reply loses at once (an open or double four), the one a player would try:
        // blocking one of the fives.
        std::vector<Pt> open = s.Board().FivePoints(att, renju);
        // The block can be forbidden to Black, which also makes every reply class 0; the choices
        // below then apply.
        if (r.best == 0 && !open.empty() && s.Legal(open[0], Other(att))) reply = open[0];
        if (!reply && solver.size() > 1) {
            auto it = std::find(r.points.begin(), r.points.end(), solver[1]);
            if (it != r.points.end() && r.classes[static_cast<std::size_t>(it - r.points.begin())] == r.best)
                reply = solver[1];
        }
        // A match is certain, as points is not empty and best is the highest class in it. Ties go
        // to the topmost row, then the leftmost column.
        for (std::size_t i = 0; !reply && i < r.points.size(); ++i)
            if (r.classes[i] == r.best) reply = r.points[i];
        line.push_back(*reply);
        s.Play(*reply);
    }
    return std::nullopt;
}

bool FirstMoveUnique(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju) {
    if (solution.empty()) return false;
    EngineSession s(presets, renju);
    Stone att = s.ToMove(), def = Other(att);
    if (!DefenderFives(s).empty()) return false;  // the first move is forced anyway
    // With a four already standing, the claim is that there is one five to make.
    std::vector<Pt> standing = s.Board().FivePoints(att, renju);
    if (!standing.empty()) return standing.size() == 1 && standing[0] == solution[0];
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Pt p{x, y};
            // The solution's own first move is skipped and not verified here; only rivals to it
            // are tried.
            if (p == solution[0] || s.Board().At(p) != kEmpty) continue;
            if (s.Board().MakesFive(p, att, renju)) return false;
            if (!s.Legal(p, att)) continue;
            s.Play(p);
            std::vector<Pt> fives = s.Board().FivePoints(att, renju);
            bool wins = false;
            // Moves that leave no five point fall through with wins false, so a quiet move that
            // also wins does not spoil uniqueness.
            if (fives.size() >= 2) {
                wins = true;
            } else if (fives.size() == 1) {
                // A lone five point that the defender may not play cannot be blocked, so the four
                // wins.
                if (!s.Legal(fives[0], def)) {
                    wins = true;
                } else {
                    s.Play(fives[0]);
                    wins = !s.Board().FivePoints(att, renju).empty() || !s.Vcf().empty();
                    s.Undo();
                }
            }
            // Together with the undo of the block above, this restores the starting position
            // before the next candidate.
            s.Undo();
            if (wins) return false;
        }
    }
    return true;
}

}  // namespace puzzles
