#pragma once
// What the program's start-up does for the board, in one call.

struct BootHooks;

// Registers the board's components (GameData, GameDrawManager, ChessOperateManager, cells and
// pieces) with the component registry and the board's script commands with the automation
// driver, and fills boot step 7 (GameDrawManager::Initialize). Call before Main::SetBootHooks.
void InstallBoard(BootHooks& hooks);

// The component registrations alone (tests that load the scene without booting).
void RegisterBoardComponents();

// The board's automation commands:
//   fill-board [FREE]           plays alternate stones through the game flow until FREE cells
//                               (default 0) are left, in a pattern without five (a draw aid)
//   forbidden on|off            the rule switch as the menu works it: the engine's rule now and
//                               the stored setting "gomokeForbiden" (1 or 0)
//   game-takeback | game-restart | game-tip
//                               what the in-game screen's buttons ask of the game flow (the
//                               tip shows the single tip marker on the suggested cell)
//   expect-gameover none|Win|Lose|Draw
//                               the game-over notice of the current game (none: not yet), and
//                               that there was exactly one
void RegisterBoardScriptCommands();

// Registers the observer behind expect-gameover with the notification hub (after the hub's own
// initialisation, which drops observers: the boot's board step calls it).
void WatchGameOverForScripts();
