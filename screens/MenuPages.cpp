/*
 * Makes the screens behind the main menu available by name, registers the components their
 * templates use, and adds two script commands that make runs repeatable. Network changes what the
 * device reports, which LoadingUI reads when it is shown; MatchDraw replaces the random source
 * LoadingUI draws from.
 */
#include "screens/MenuPages.h"

#include <string>

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Device.h"
#include "runtime/core/Serialization.h"
#include "screens/AgeTipUI/AgeTipUI.h"
#include "screens/GameUI/OpeningPrompt.h"
#include "screens/LoadingUI/LoadingUI.h"
#include "screens/ModelAIUI/AILeveItem.h"
#include "screens/ModelAIUI/ModelAIUI.h"
#include "screens/ModelAIUI/OpeningRuleButton.h"
#include "screens/OpeningsUI/OpeningsUI.h"
#include "screens/RateUI/RateUI.h"
#include "screens/RecordUI/AILevelRecordItem.h"
#include "screens/RecordUI/RecordUI.h"
#include "screens/RuleUI/RuleItems.h"
#include "screens/RuleUI/RuleUI.h"
#include "screens/SettingUI/SettingUI.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// Takes exactly one word, on or off; anything else returns the usage and leaves the reported state
// alone.
rt::CommandResult Network(const rt::ScriptLine& line) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
        return rt::CommandResult::Fail("usage: network on|off");
    rt::Device::SetNetworkReachable(line.args[0] == "on");
    return rt::CommandResult::Ok();
}

rt::CommandResult MatchDraw(const rt::ScriptLine& line) {
    // Starts outside the valid range, so a missing, extra or unreadable argument ends in the same
    // usage message.
    double draw = -1;
    if (line.args.size() == 1) {
        try {
            draw = std::stod(line.args[0]);
        } catch (...) {
            draw = -1;
        }
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(draw >= 0 && draw < 1)) return rt::CommandResult::Fail("usage: match-draw X (0 <= X < 1)");
    // The value is captured by copy and stays in use for later searches until another source is
    // set. A draw of 0.25 gives a 6 second search and Black.
    LoadingUI::SetRandomSource([draw] { return draw; });
    return rt::CommandResult::Ok();
}

}  // namespace

void InstallMenuPages() {
    UIManager_GetUIClass::Register<ModelAIUI>();
    UIManager_GetUIClass::Register<LoadingUI>();
    UIManager_GetUIClass::Register<RecordUI>();
    UIManager_GetUIClass::Register<RuleUI>();
    UIManager_GetUIClass::Register<SettingUI>();
    UIManager_GetUIClass::Register<RateUI>();
    UIManager_GetUIClass::Register<AgeTipUI>();
    rt::ComponentRegistry::Register<AILeveItem>();
    rt::ComponentRegistry::Register<AILevelRecordItem>();
    rt::ComponentRegistry::Register<RuleItem>();
    rt::ComponentRegistry::Register<RuleContentItem>();
    rt::ComponentRegistry::Register<AgeTip>();
    RegisterOpeningPrompt();
    RegisterOpeningRuleButton();
    InstallOpeningsScreen();
    rt::ScriptCommands::Register("network", Network);
    rt::ScriptCommands::Register("match-draw", MatchDraw);
}
