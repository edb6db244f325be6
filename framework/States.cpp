/*
 * Runs the start-up and menu work through optional hooks, skipping unset ones, then asks Main to
 * move on to GameState. Without a Main instance the non-editor screen is chosen and no handover
 * takes place.
 */
#include "framework/States.h"

#include "framework/Main.h"
#include "runtime/core/Clock.h"

namespace {

bool EditorLevel() {
    Main* main = Main::Instance();
    return main != nullptr && main->isEditorLevel;
}

void HandOverToGameState() {
    if (Main* main = Main::Instance()) main->ChangeState(std::string(GameState::StateName));
}

}  // namespace

void InitState::Enter() {
    const BootHooks& hooks = Main::Hooks();
    if (hooks.PreloadAtlas) hooks.PreloadAtlas({"Common"});
    if (hooks.LoadPlayerData) hooks.LoadPlayerData();
    if (hooks.PlayBgm) hooks.PlayBgm("GameBgm");
    if (hooks.ShowScreen) hooks.ShowScreen(EditorLevel() ? "EditorLevelUI" : "StartUI");
    // Comes last because the handover happens inside this Enter, so the hooks finish before
    // GameState takes over.
    HandOverToGameState();
}

void MenuState::Enter() {
    const BootHooks& hooks = Main::Hooks();
    if (hooks.PreloadAtlas) hooks.PreloadAtlas({"Gomoku", "Level"});
    if (hooks.ShowScreen) hooks.ShowScreen(EditorLevel() ? "EditorLevelUI" : "MenuUI");
    HandOverToGameState();
}

void GlobalState::Enter() {
    currentTime = static_cast<float>(rt::Time::time());
}
