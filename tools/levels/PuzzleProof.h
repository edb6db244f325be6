#pragma once
// Solving and proving puzzle positions with the engine's threat solver (the C interface of
// libGomoku, one position at a time). Shared by the puzzle generator and the test that proves
// every shipped level.
//
// A solution alternates: the attacker's move, the defender's reply, ... and ends with the
// attacker's five. It is proven when, before every attacker move, the defender has no five to
// make; every attacker move but the last is legal and leaves a position in which, for every legal
// reply of the defender, the attacker either makes five at once (class 0), or the solver finds a
// VCF (class 1), or only a VCT (class 2). The last move makes five. (That it is the shortest win
// and that each reply holds out longest is ShortestWin's part.)

#include <optional>
#include <string>
#include <vector>

#include "tools/levels/PuzzleBoard.h"

namespace puzzles {

// The engine's position mirrored on a plain board: the presets and the stones played since.
class EngineSession {
public:
    // Presets alternate from Black; `renju` switches the forbidden rule for Black on.
    EngineSession(const std::vector<Pt>& presets, bool renju);
    const PuzzleBoard& Board() const { return board_; }
    bool Renju() const { return renju_; }
    Stone ToMove() const { return toMove_; }
    // False (nothing played) when the point is off the board or taken.
    bool Play(Pt p);
    void Undo();
    // The side to move passes (no stone); undone by passing again.
    void Pass();
    // Whether the side `s` may play p: empty and, for Black under the rule, not forbidden.
    bool Legal(Pt p, Stone s);
    // The solver's line for the side to move (attacker first), empty when none is found.
    std::vector<Pt> Vcf();
    std::vector<Pt> Vct();
    // The VCF the side that just moved would have if it could move again (a pass).
    std::vector<Pt> VcfAfterPass();

private:
    std::vector<Pt> ReadLine(int length, bool vct);
    const std::vector<Pt>& Forbidden();

    PuzzleBoard board_;
    bool renju_;
    Stone toMove_ = kBlack;
    std::vector<Pt> played_;
    std::vector<Pt> forbidden_;
    bool forbiddenKnown_ = false;
};

// How hard a defender's reply is for the attacker; -1 when the attacker has no win after it.
int ReplyClass(EngineSession& s, Pt reply, const std::vector<Pt>& attackerFives,
               const std::vector<Pt>& passLine);

// Empty when `solution` is proven for the side to move after `presets`; otherwise what fails,
// naming the solution entry ("entry 3 (h9): ...").
std::string ProveSolution(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju);

// A proven solution built from the solver's lines, the defender always taking one of its hardest
// replies (the solver's own reply when it is one of them); none when the solver finds no win
// within `maxEntries`.
std::optional<std::vector<Pt>> BuildSolution(const std::vector<Pt>& presets, bool renju, int maxEntries);

// Whether the solution's first move is the only four or five that starts a win by fours: every
// other move that makes five or a four leaves, after the defender's forced block, no VCF the
// solver finds (with a four already standing: there is exactly one five to make).
bool FirstMoveUnique(const std::vector<Pt>& presets, const std::vector<Pt>& solution, bool renju);

// Empty when the position is fit to be a puzzle: presets alternate from Black on distinct points,
// no five on the board, and the defender has no five to make before the attacker's first move
// unless that move blocks it.
std::string CheckPosition(const std::vector<Pt>& presets, bool renju);

}  // namespace puzzles
