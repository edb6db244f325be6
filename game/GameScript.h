#pragma once
// The automation command that starts a game directly: `start MODE INDEX [black|white]`.

#include <string>
#include <vector>

#include "framework/Types.h"

// What `start` asks for, parsed from its words.
struct StartCommand {
    GameModel model = GameModel::AI;
    std::uint32_t index = 0;
    int playAs = 0;  // 1 Black, 2 White, 0 unchanged
};

// Parses MODE (AI, Double, Level, Challenge, Pvp, Network), INDEX (unsigned) and an optional
// black|white. Returns an empty string, or what is wrong with the words.
std::string ParseStartCommand(const std::vector<std::string>& words, StartCommand& out);

// Starts the game: sets playerBlack when a colour is given and calls GameLogic::EnterGame. Before the
// start screen has run (no engine binding yet) it first does that screen's part: game type Gomoku,
// the engine binding, and GAME_CHANGEGAME so the board lays out its cells. Empty string or the reason.
std::string RunStartCommand(const StartCommand& command);

// Registers `start` with the automation driver (boot, before a script is loaded).
void RegisterGameScriptCommands();
