/*
 * Registers the game's component and script commands at once, but leaves setting the game type to
 * a hook, which looks up the GameLogic instance when run.
 */
#include "game/GameBoot.h"

#include "framework/Main.h"
#include "game/GameLogic.h"
#include "game/GameScript.h"
#include "runtime/core/Log.h"

void InstallGameFlow(BootHooks& hooks) {
    RegisterGameComponents();
    RegisterGameScriptCommands();
    hooks.SetGameType = [] {
        if (GameLogic* logic = GameLogic::Instance(); logic != nullptr) {
            logic->SetGameType(GameType::Gomoku);
        } else {
            rt::Log::Error("GameLogic", "no \"Main\" to hold the game flow; game type not set");
        }
    };
}
