#pragma once
// The goal of a puzzle level or a daily challenge on the game screen, in the gap between the board
// and the bottom row: its name, who plays and in how many moves it wins under the rule in force,
// and the limits of three stars.

#include <string>

#include "framework/Types.h"

struct ChessMapData;

namespace rt {
class GameObject;
class Text;
}  // namespace rt

// "Black to play and win in 3" / "黑先三步胜" for `moves` of the person's colour `player`.
std::string PuzzleTaskText(ChessType player, int moves, EAppLanguage language);

// The two lines shown: the name (when there is one) with the task, then the star limits.
std::string PuzzleGoalText(const ChessMapData& position, bool forbidden, const std::string& name,
                           EAppLanguage language);

// The label under `centerSize` (the board's frame of the game screen), built once.
rt::Text* AttachPuzzleGoal(rt::GameObject* centerSize);
