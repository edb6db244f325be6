#pragma once
// Preset positions of puzzle levels and daily challenges, and the stone record of a preset stone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"

// One level's or challenge's preset position with its limits and solution (read-only resource).
struct ChessMapData {
    bool isForbiden = false;                  // stored with the position; the game uses the global rule
    std::uint32_t ID = 0;                     // not read by the game
    std::int32_t Step = 0;                    // move limit for the star score (the shortest win)
    std::int32_t RenjuStep = -1;              // the same with the forbidden rule; -1: as Step
    std::int32_t Time = 0;                    // time limit in seconds for the star score
    std::uint32_t AILevelID = 0;              // not read by the game
    ChessType PlayerType = ChessType::Black;  // colour the person plays
    std::vector<std::int32_t> chessTypeList;  // empty, or one value per preset stone
    std::vector<BoardPoint> ChessData;        // preset stones; colours alternate from Black
    std::vector<BoardPoint> nForbindenClear;  // solution without the forbidden rule: person, reply, ...
    std::vector<BoardPoint> forbindenClear;   // the same with the rule on
    std::string NameCN, NameEN;               // the puzzle's name, when the record has one
    // The one rule the puzzle is played under, when under the other it would be another puzzle
    // (record field "Rule": "freestyle" or "renju"): true the forbidden rule on, false off; none
    // for a puzzle of both rules.
    std::optional<bool> OnlyForbidden;

    // The star limit of moves, and the moves of the shortest win, under the rule in force.
    std::int32_t StepFor(bool forbidden) const { return forbidden && RenjuStep >= 0 ? RenjuStep : Step; }
};

// The record of a preset stone: keeps the level's own value for it (read by nothing yet).
struct GomokeInfo : ChessInfo {
    std::int32_t chesstype = 0;
};
