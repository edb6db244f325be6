#pragma once
// The shortest forced win of a puzzle position, by an exact search of its own over the attacker's
// threats (fives, fours and threes) under one rule: the length the title, the star limit and the
// stored solution must all give, and how long each defender reply holds out.
//
// A win in k means: the attacker (the side to move) makes five with its k-th move at the latest,
// whatever the defender plays. The attacker's moves are its fives, fours and threes (a three: a
// move after which some legal point gives it two fives), and a forced block of the defender's
// four. After a four the defender's reply is the block; after a three it is every point that takes
// away all of the attacker's open-four points, and every four of the defender's own; any other
// reply lets the attacker make an open four and win two moves later. When the defender has a free
// move (the attacker threatens nothing), every point is tried after a pass has been tried.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levels/PuzzleBoard.h"
#include "tools/levels/PuzzleProof.h"

namespace puzzles {

class ShortestWin {
public:
    // Presets alternate from Black; the side to move attacks. `nodeBudget` bounds the work of one
    // question (a question that runs out answers "undecided").
    ShortestWin(const std::vector<Pt>& presets, bool renju, std::int64_t nodeBudget = 2'000'000);

    // The attacker's shortest forced win in moves, searched up to `maxMoves`: 0 when there is none
    // that short, nullopt when the budget ran out first.
    std::optional<int> Length(int maxMoves);

    // A solution of the shortest length (attacker and defender alternating, ending with five):
    // each attacker move keeps the win within the moves left, and each reply is one that holds out
    // longest, the block nearest the attacker's move first among equals. Empty when there is no
    // win within `maxMoves` or the budget ran out.
    std::vector<Pt> Solve(int maxMoves);

    // Whether `solution` is a shortest win in which every reply holds out longest: empty when it
    // is, otherwise what fails, naming the entry.
    std::string Check(const std::vector<Pt>& solution, int maxMoves);

    std::int64_t Nodes() const { return nodes_; }

private:
    enum class Result { kNo, kYes, kUnknown };
    Result AttackerWins(int k);
    Result DefenderLoses(int k);
    // The attacker's five points, open-four points and threat moves on the current board.
    std::vector<Pt> Fives(Stone s) const;
    std::vector<Pt> OpenFourPoints(Stone s);
    std::vector<Pt> ThreatMoves(Stone s, bool threes);
    std::vector<Pt> DefenderReplies();
    bool Legal(Pt p, Stone s);
    void Play(Pt p);
    void Undo();
    std::uint64_t Key(int k, bool attackerToMove) const;
    // The reply length: the attacker's shortest win after the defender plays `reply` now.
    std::optional<int> LengthAfterReply(Pt reply, int maxMoves);

    EngineSession session_;
    bool renju_;
    Stone att_;
    std::vector<Pt> played_;
    std::uint64_t hash_ = 0;
    std::int64_t nodes_ = 0, budget_ = 0, spent_ = 0;
    // Per position and moves left: the known result (kYes / kNo only).
    std::unordered_map<std::uint64_t, Result> table_;
};

}  // namespace puzzles
