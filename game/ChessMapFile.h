#pragma once
// The text form of a preset position (`ChessMapData`): one JSON object per level or challenge,
// found by its resource path ("Levels/2/3", "ChallengeLv/7") with the extension ".json".
//
//   {
//     "ID": 20003, "isForbiden": false, "Step": 4, "Time": 90, "AILevelID": 2,
//     "PlayerType": 1,                      // 1 Black, 2 White: the colour the person plays
//     "chessTypeList": [],                  // empty, or one int per preset stone
//     "ChessData": [[7, 7], [8, 7], ...],   // preset stones [x, y], colours alternate from Black
//     "nForbindenClear": [[6, 7], ...],     // solution without the forbidden rule
//     "forbindenClear": [[6, 7], ...],      // solution with the rule on
//     "RenjuStep": 3,                       // optional: the move limit with the rule on
//     "Rule": "freestyle"                   // optional: the one rule the level is played under
//   }
//
// A level with "Rule" is played under that rule whatever the rule switch says (under the other it
// would be another puzzle); the level list marks it. Without "Rule" a level plays under both.
//
// Solutions alternate: the person's move, the computer's reply, ... Every point is on the board,
// no point repeats among the presets, and a solution never repeats a point or lands on a preset.
// Other keys (the puzzle tool's "Name", "Kind", "UniqueFirst", "Seed") are kept for people and
// tools and ignored here.

#include <memory>
#include <string>
#include <string_view>

#include "game/ChessMapData.h"
#include "resources/ResourceTypes.h"
#include "runtime/core/Result.h"

// Bounds on what a position file can make the game do.
inline constexpr std::size_t kMaxChessMapBytes = 64 * 1024;

// Reads a position from its text; an error names `file` and the field at fault.
rt::Result<ChessMapData> ParseChessMapData(std::string_view text, const std::string& file);

// The text of a position in the form above (stable key order, one point a line).
std::string WriteChessMapData(const ChessMapData& data);

// A position from text read elsewhere (a file of the editor), named `name` in messages; null when
// the read failed or the text is malformed (logged with the name and the field).
std::shared_ptr<const ChessMapData> ReadChessMap(const rt::Result<std::string>& text,
                                                 const std::string& name);

// A position by resource path through the resource cache; null when missing or malformed (the
// fault is logged with the path and the field).
std::shared_ptr<const ChessMapData> LoadChessMap(const std::string& resourcePath);

// How the resource manager reads a position (".json" under the asset roots).
template <>
struct AssetLoader<ChessMapData> {
    static std::shared_ptr<const ChessMapData> Load(const std::string& path);
};
