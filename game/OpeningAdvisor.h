#pragma once
// The computer's side of an opening rule: balanced stones (close to even by the engine's own
// search, different from game to game), swaps towards the colour its search prefers, fifth-move
// offers that leave the other side least, and the best of the offers it is given.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "game/OpeningRule.h"

// Scores positions for the advisor: the search's value for the side to move (positive is good
// for it, about 100 a stone of advantage), after the stones given, Black first.
class PositionJudge {
public:
    virtual ~PositionJudge() = default;
    // `deep`: longer searches for the last few candidates (the mean of two a depth step apart, as
    // the score swings between odd and even depths); otherwise a quick one for screening.
    virtual int Score(const std::vector<BoardPoint>& stones, bool deep) = 0;
    // Whether the side to move has a forced win by continuous threats (fours, or threes and
    // fours) after the stones: the engine's threat solvers, which see deeper along such lines
    // than a search of the advisor's length. A judge without them finds none.
    virtual bool ForcedWin(const std::vector<BoardPoint>&) { return false; }
};

// What the computer does at the current step: the stones or offers to place (in order), the
// choice, or the number of offers it declares.
struct OpeningDecision {
    std::vector<BoardPoint> points;  // Place (all the stones the acting player places now), PlaceOffers,
                                     // PickOffer; FifthChoice: the offers to place when it chooses them
    std::optional<OpeningChoice> choice;
    int declare = 0;
};

// Decides the flow's current step for the player acting in it. `rng` makes the balanced choices
// differ from game to game.
OpeningDecision DecideOpeningStep(const OpeningFlow& flow, PositionJudge& judge, std::mt19937& rng);

// Points the engine would consider next to these stones: free, inside the area, at most two
// lines from a stone (the centre on an empty board).
std::vector<BoardPoint> NearbyPoints(const std::vector<BoardPoint>& stones, int area);
