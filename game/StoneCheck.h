#pragma once
// Whether a list of stones, played in order from an empty board with colours alternating from
// Black, is a game the board can hold as given: no stone on a point forbidden to Black under the
// rule, and no stone after one that made five. A paste or an editor file that breaks either would
// otherwise be played with the refused stone dropped (every later colour swapped) or on past the
// end of the game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/Types.h"

class AIInterface;

// The first stone that cannot stand where it is, and why.
struct StoneProblem {
    enum class Kind { Forbidden, AfterFive };
    Kind kind = Kind::Forbidden;
    std::size_t index = 0;  // of the stone at fault (Forbidden) or of the stone that made five (AfterFive)
    BoardPoint point;
    std::int32_t forbiddenKind =
        0;  // 1 double three, 2 double four, 3 overline; 0 when the engine cannot tell
};

// The index of the first stone that completes five or more in a row of its colour, or none.
// Stones off the board or on a taken point are ignored (the readers never produce them).
std::optional<std::size_t> FirstFive(const std::vector<BoardPoint>& stones);

// The first problem of `stones` under `rule`, or none. The engine judges each stone as the game
// does (Black's forbidden points under renju, the win under the rule; a line of five or more when
// it cannot tell) and is left holding the stones up to the problem (a game start sets it up again).
std::optional<StoneProblem> CheckStones(const std::vector<BoardPoint>& stones, RuleSet rule,
                                        AIInterface& engine);
