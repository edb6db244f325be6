#pragma once
// What the analysis screen opens on: the stones of a game in the order played, how many of them
// stand on the board at first, and the rule. Made by the screens that open it.
#include <cstddef>
#include <optional>
#include <vector>

#include "framework/Types.h"
#include "game/GomokuInterface.h"

class GameLogic;

struct AnalysisPosition {
    std::vector<AnalysisStone> stones;  // the game's stones, presets first
    std::size_t shown = 0;              // stones on the board at the start
    std::size_t preset = 0;             // stones before the first move (a puzzle's position)
    RuleSet rule = RuleSet::Freestyle;
    // The side to move with `shown` stones on the board when it is not the colour after the last
    // stone (a puzzle that starts with the person to move twice); none: alternation.
    std::optional<ChessType> toMove;
};

// The game on the board now: its stones, its rule, its side to move.
AnalysisPosition AnalysisPositionOfGame(const GameLogic& logic);
// Moves that alternate from Black (a record, a replay), `shown` of them on the board.
AnalysisPosition AnalysisPositionOfMoves(const std::vector<BoardPoint>& moves, std::size_t shown,
                                         std::size_t preset, RuleSet rule);
