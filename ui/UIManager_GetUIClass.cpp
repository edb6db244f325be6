/*
 * Maps screen names to factories that build their controllers. Registration and lookup share one
 * static map, while a separate fixed name table serves only to choose warnings. A screen must
 * therefore be registered before its controller is requested; being in the table is not enough.
 */
#include "ui/UIManager_GetUIClass.h"

#include <algorithm>
#include <map>

#include "runtime/core/Log.h"
#include "ui/HintMessageBoxUI.h"
#include "ui/HintUI.h"

namespace {

constexpr const char* kTag = "UIManager";

// Built on first use, so registration works even during static initialization, and never deleted,
// so it stays valid through program exit.
std::map<std::string, UIManager_GetUIClass::Factory, std::less<>>& Factories() {
    // The screens of this folder are always there; the others register from the start-up code.
    static auto* factories = new std::map<std::string, UIManager_GetUIClass::Factory, std::less<>>{
        {HintUI::NAME, [] { return std::unique_ptr<UIBase>(new HintUI()); }},
        {HintMessageBoxUI::NAME, [] { return std::unique_ptr<UIBase>(new HintMessageBoxUI()); }},
    };
    return *factories;
}

}  // namespace

const std::vector<std::string_view>& UIManager_GetUIClass::ScreenNames() {
    static const std::vector<std::string_view> names{
        "StartUI",          "MenuUI",       "GameUI",     "GameOverUI", "SmallLevelUI", "ModelAIUI",
        "LoadingUI",        "RecordUI",     "RuleUI",     "SettingUI",  "RateUI",       "AgeTipUI",
        "EditorLevelUI",    "SettlementUI", "BigLevelUI", "LevelUI",    "BlackItemUI",  "HintUI",
        "HintMessageBoxUI", "TestUI",       "HistoryUI",  "ReplayUI",   "AnalysisUI",   "OpeningsUI"};
    return names;
}

bool UIManager_GetUIClass::IsScreenName(std::string_view name) {
    const auto& names = ScreenNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void UIManager_GetUIClass::Register(const std::string& name, Factory factory) {
    if (!factory) {
        rt::Log::Error(kTag, "screen " + name + ": registered without a factory; ignored");
        return;
    }
    // Only a warning: a name outside the table is still registered and can be built.
    if (!IsScreenName(name)) rt::Log::Warning(kTag, "screen " + name + " is not in the screen table");
    auto& factories = Factories();
    if (factories.count(name) != 0)
        rt::Log::Warning(kTag, "screen " + name + " registered again; the new class wins");
    factories[name] = std::move(factory);
}

// An unknown name is ignored. Controllers already built are unaffected, since their owner holds
// them.
void UIManager_GetUIClass::Unregister(const std::string& name) {
    Factories().erase(name);
}

bool UIManager_GetUIClass::IsRegistered(const std::string& name) {
    return Factories().count(name) != 0;
}

// Each call runs the factory again, and the caller owns the result. Without a factory it returns
// null: a table name such as "MenuUI" logs a warning first, while an unknown name is left for the
// caller to report.
std::unique_ptr<UIBase> UIManager_GetUIClass::GetUIClass(const std::string& name) const {
    const auto& factories = Factories();
    if (auto it = factories.find(name); it != factories.end()) return it->second();
    if (IsScreenName(name)) rt::Log::Warning(kTag, "the controller of screen " + name + " is not built yet");
    return nullptr;
}
