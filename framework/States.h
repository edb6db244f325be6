#pragma once
// The four states of the start-up sequence. InitState and MenuState do their
// work in Enter and hand over to GameState before Enter returns, so GameState is
// current at all times between frames; GlobalState runs beside them.

#include <string_view>

#include "framework/StateMachine.h"

// Start-up: atlas "Common", player data, music, the start (or editor) screen.
class InitState : public State {
public:
    static constexpr std::string_view StateName = "InitState";
    void Enter() override;
};

// Main menu: atlases "Gomoku" and "Level", the menu (or editor) screen.
class MenuState : public State {
public:
    static constexpr std::string_view StateName = "MenuState";
    void Enter() override;
};

// The game's own flow lives in the game logic and the screens; nothing here.
class GameState : public State {
public:
    static constexpr std::string_view StateName = "GameState";
};

// Entered once at boot: records the game time of the start.
class GlobalState : public State {
public:
    static constexpr std::string_view StateName = "GlobalState";
    void Enter() override;
    float currentTime = 0;  // game time in seconds when entered
};
