#include "app/Boot.h"

#include "app/Options.h"

// The one place that knows every game folder: it registers their component types and
// script commands, and fills Main's boot hooks. Main runs the hooks in its own fixed boot
// order, so the order of filling here does not matter. Each folder stays ignorant of the
// ones beside it; only this file ties them together.

#include "board/BoardBoot.h"
#include "data/ConfigManager.h"
#include "data/DataComponents.h"
#include "data/PlayerData.h"
#include "effects/ButtonAlphaState.h"
#include "framework/Main.h"
#include "game/ChessMapFile.h"
#include "game/GameBoot.h"
#include "game/GameLogic.h"
#include "game/GameRecorder.h"
#include "platform/PlatformBoot.h"
#include "resources/ResourceBoot.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Application.h"
#include "runtime/core/Serialization.h"
#include "screens/AnalysisUI/AnalysisInstall.h"
#include "screens/EditorLevelUI/EditorLevelUI.h"
#include "screens/GameOverUI/GameOverUI.h"
#include "screens/GameUI/GameUI.h"
#include "screens/HistoryScreens.h"
#include "screens/MenuPages.h"
#include "screens/MenuScreens.h"
#include "ui/HintManager.h"
#include "ui/UIManager_GetUIClass.h"
#include "ui/UiSetup.h"

void RegisterGame(rt::Application& app) {
    // Real sound in the window; headless runs record what would have played.
    OpenAudioOutput(app.backend().headless());
    RegisterFrameworkComponents();
    RegisterResourceComponents();
    RegisterDataComponents();
    // The in-game screen, the game-over panel, and the button fade their templates carry.
    rt::ComponentRegistry::Register<ButtonAlphaState>();
    UIManager_GetUIClass::Register<GameUI>();
    UIManager_GetUIClass::Register<GameOverUI>();

    BootHooks hooks;
    // 2 and 8. The SDK bridge and advertising; the back key goes to the SDK's exit flow.
    InstallPlatform(hooks);
    // 3. Tables for five-in-a-row.
    hooks.LoadConfig = [] { ConfigManager::Instance().LoadConfig(GameType::Gomoku); };
    // 4. Sound; and InitState's atlas preload and background music.
    FillResourceBootHooks(hooks);
    // 6. Screens: the screen manager, toasts, message boxes and their script commands.
    InstallScreenManager(hooks);
    // The game history and replay screens.
    InstallHistoryScreens();
    InstallAnalysisScreen();
    // The screens reached from the main menu (difficulty, match, records, rules, settings, rating).
    InstallMenuPages();
    // The level editor, shown instead of the start screen and the menu with --editor.
    InstallEditorLevel();
    // 7. The board view and board input (their components and script commands).
    InstallBoard(hooks);
    // 9. The game flow's game type (and GameLogic's component and `start` command).
    InstallGameFlow(hooks);
    // The start screen, the main menu and the level list (after the game flow's commands).
    InstallMenuScreens();
    // The game flow's toasts (the busy toast of the board and the flow) go to the toast screen;
    // its puzzle positions come through the resource cache; its analytics go to the SDK; the
    // player data counts challenges with the flow's count. `--editor` sets the root's editor
    // flag before the first state runs.
    hooks.SetGameType = [setGameType = std::move(hooks.SetGameType)] {
        if (setGameType) setGameType();
        // Every finished game goes into the history.
        GameRecorder::Install();
        if (GameLogic* logic = GameLogic::Instance()) {
            logic->Services().showHint = [](const std::string& text) {
                HintManager::Instance().ShowHint(text);
            };
            logic->Services().loadPosition = [](const std::string& path) { return LoadChessMap(path); };
            ConnectGameFlowToSdk(logic->Services());
        }
        PlayerData::SetChallengeCountSource([] {
            GameLogic* logic = GameLogic::Instance();
            return logic != nullptr ? logic->challengeLvCount() : 0;
        });
        if (Options().editor) {
            if (Main* main = Main::Instance()) main->isEditorLevel = true;
        }
    };
    // InitState: the player's data.
    hooks.LoadPlayerData = [] {
        if (PlayerData* data = PlayerData::Instance()) data->LoadData();
    };
    Main::SetBootHooks(std::move(hooks));
}
