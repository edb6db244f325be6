#include "screens/MenuScreens.h"

#include "effects/EffectsBoot.h"
#include "framework/Main.h"
#include "game/GameScript.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Log.h"
#include "screens/MenuUI/MenuUI.h"
#include "screens/SmallLevelUI/SmallLevelItem.h"
#include "screens/SmallLevelUI/SmallLevelUI.h"
#include "screens/StartUI/StartUI.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

template <class Screen>
void RegisterScreen() {
    UIManager_GetUIClass::Register(Screen::NAME, [] { return std::unique_ptr<UIBase>(new Screen()); });
}

}  // namespace

void InstallMenuScreens() {
    RegisterEffectComponents();
    RegisterSmallLevelComponents();
    RegisterScreen<StartUI>();
    RegisterScreen<MenuUI>();
    RegisterScreen<SmallLevelUI>();
    // A script's `start` begins its game once the boot has landed on the menu (a script's first
    // line runs before the first frame), from wherever the menus are, the way a menu starts one:
    // the screens of the middle canvas and the match search close, the game begins, and the game
    // screen opens over the board.
    rt::ScriptCommands::Register("start", [](const rt::ScriptLine& line) {
        StartCommand command;
        if (std::string error = ParseStartCommand(line.args, command); !error.empty())
            return rt::CommandResult::Fail(error);
        return rt::CommandResult::WaitUntil(
            [command] {
                Main* main = Main::Instance();
                if (main == nullptr || main->StateMachine().CurrentState() == nullptr) return false;
                UIManager& screens = UIManager::Instance();
                screens.CloseAllGameUIInCanvas(EUICanvas::Middle);
                screens.CloseGameUI("LoadingUI");
                if (std::string error = RunStartCommand(command); !error.empty()) {
                    rt::Log::Error("Script", "start: " + error);
                    return true;
                }
                screens.ShowGameUI("GameUI");
                return true;
            },
            10.0, [] { return std::string("the boot did not reach the menu"); });
    });
}
