#include "app/Boot.h"

// The one place that knows every game folder: it registers their component types and
// script commands, and fills Main's boot hooks in the order the boot sequence runs them.
// Each folder stays ignorant of the ones beside it; only this file ties them together.

#include "board/BoardBoot.h"
#include "data/ConfigManager.h"
#include "data/DataComponents.h"
#include "data/PlayerData.h"
#include "framework/Main.h"
#include "game/GameBoot.h"
#include "runtime/core/Application.h"
#include "resources/ResourceBoot.h"
#include "resources/ResourceManager.h"
#include "resources/SoundManager.h"

void RegisterGame(rt::Application& app) {
    // Real sound in the window; headless runs record what would have played.
    OpenAudioOutput(app.backend().headless());
    RegisterFrameworkComponents();
    RegisterResourceComponents();
    RegisterDataComponents();

    BootHooks hooks;
    // 3. Tables for five-in-a-row.
    hooks.LoadConfig = [] { ConfigManager::Instance().LoadConfig(GameType::Gomoku); };
    // 4. Sound.
    hooks.InitSound = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->Initialize();
    };
    // 7. The board view and board input (their components and script commands).
    InstallBoard(hooks);
    // 9. The game flow's game type (and GameLogic's component and `start` command).
    InstallGameFlow(hooks);

    // InitState and MenuState.
    hooks.PreloadAtlas = [](const std::vector<std::string>& names) {
        if (ResourceManager* resources = ResourceManager::Instance()) resources->PreloadAtlas(names);
    };
    hooks.LoadPlayerData = [] {
        if (PlayerData* data = PlayerData::Instance()) data->LoadData();
    };
    hooks.PlayBgm = [](const std::string& name) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayerBG(name);
    };
    Main::SetBootHooks(std::move(hooks));
}
