/*
 * Registers the board's component types and script commands at once, but leaves setting up the
 * board view to a boot hook, which runs later, when a scene object can supply the view.
 */
#include "board/BoardBoot.h"

#include "board/BoardNotation.h"
#include "board/BoardTiles.h"
#include "board/ChessOperateManager.h"
#include "board/GameData.h"
#include "board/GameDrawManager.h"
#include "board/GridCoordinates.h"
#include "framework/Main.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"

void RegisterBoardComponents() {
    rt::ComponentRegistry::Register<GameData>();
    rt::ComponentRegistry::Register<GameDrawManager>();
    rt::ComponentRegistry::Register<ChessOperateManager>();
    RegisterBoardTileComponents();
    RegisterBoardNotation();
    RegisterGridCoordinates();
}

void InstallBoard(BootHooks& hooks) {
    RegisterBoardComponents();
    RegisterBoardScriptCommands();
    hooks.InitBoard = [] {
        // With no view, all three steps are skipped: the hook logs an error and returns normally.
        if (GameDrawManager* board = GameDrawManager::Instance()) {
            board->Initialize();
            BoardNotation::Install();
            WatchGameOverForScripts();
        } else {
            rt::Log::Error("GameDrawManager", "no scene object can hold the board view");
        }
    };
}
