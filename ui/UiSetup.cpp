/*
 * Connects the screen and hint managers to the automation driver and to program start-up. Each
 * command handler checks its words first, then calls a manager or inspects a laid-out text, and
 * returns a CommandResult whose failure message tells the script's author what was found instead.
 * The handlers keep no state between commands except the last message box action, which the box's
 * buttons write and a later expect command reads. InstallScreenManager runs both registrations and
 * fills the boot hooks, whose lambdas reach UIManager only when the boot sequence calls them.
 */
#include "ui/UiSetup.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Localization.h"
#include "framework/Main.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Text.h"
#include "ui/HintItem.h"
#include "ui/HintManager.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

namespace {

using rt::CommandResult;
using rt::ScriptLine;

// What the buttons of the last scripted message box ran.
std::string& LastBoxAction() {
    // A function-local static outlives the command that opened the box, so a button pressed many
    // frames later still has somewhere to write.
    static std::string action = "none";
    return action;
}

// Accepts a word only if all of it is a decimal number that fits 32 bits. "12" passes; "12x" stops
// early at the x, and "", "-1" and "4294967296" fail in from_chars.
bool ParseId(const std::string& word, std::uint32_t& id) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
    return ec == std::errc() && end == word.data() + word.size();
}

// Gives "[A, B]" for two showing screens and "[]" for none, for use in failure messages.
std::string ShowingList() {
    std::string list;
    for (const std::string& name : UIManager::Instance().ShowingViews())
        list += (list.empty() ? "" : ", ") + name;
    return "[" + list + "]";
}

CommandResult NeedName(const ScriptLine& line) {
    return CommandResult::Fail("usage: " + line.command + " NAME");
}

CommandResult ExpectShowing(const ScriptLine& line, bool showing) {
    if (line.args.size() != 1) return NeedName(line);
    // Comparing with the wanted state lets one function serve both expect-showing and
    // expect-not-showing.
    if (UIManager::Instance().IsTheUIShowing(line.args[0]) == showing) return CommandResult::Ok();
    return CommandResult::Fail(line.args[0] + (showing ? " is not showing" : " is showing") +
                               "; showing: " + ShowingList());
}

CommandResult HintId(const ScriptLine& line) {
    std::uint32_t id = 0, id2 = 0;
    const auto& a = line.args;
    // The order matters: the empty check guards a[0], and the size check guards a[2]. id2 is
    // parsed only when a third word exists.
    if (a.empty() || a.size() > 3 || !ParseId(a[0], id) || (a.size() == 3 && !ParseId(a[2], id2)))
        return CommandResult::Fail("usage: hint-id ID [ICON [ID2]] (ids are numbers)");
    const EAppLanguage language = Localization::CurrentLanguage();
    std::string text = Localization::GetConstString(id, language);
    // Builds the "text#icon#text2" form. With ICON but no ID2 the second # still stands and the
    // last part is empty; with ID alone no # is added.
    if (a.size() >= 2)
        text += "#" + a[1] + "#" + (a.size() == 3 ? Localization::GetConstString(id2, language) : "");
    HintManager::Instance().ShowHint(text);
    return CommandResult::Ok(1);
}

CommandResult MessageBox(const ScriptLine& line) {
    const auto& a = line.args;
    const char* usage = "usage: messagebox yes|yesno TITLE INFO [SURE [CANCEL]] (text ids)";
    if (a.size() < 3 || a.size() > 5 || (a[0] != "yes" && a[0] != "yesno")) return CommandResult::Fail(usage);
    // Slots are title, info, sure, cancel; a[i] goes to ids[i - 1] because a[0] is the box type.
    // Omitted button texts stay 0.
    std::uint32_t ids[4] = {0, 0, 0, 0};
    for (std::size_t i = 1; i < a.size(); ++i)
        if (!ParseId(a[i], ids[i - 1])) return CommandResult::Fail(usage);
    // Reset after the words are checked and before the box opens, so a rejected command keeps the
    // old record and a new box reads "none" until a button runs.
    LastBoxAction() = "none";
    MessageInfo info;
    info.Type = a[0] == "yes" ? MessageBoxType::Yes : MessageBoxType::YesAndNo;
    info.Title = ids[0];
    info.Info = ids[1];
    info.SureTxt = ids[2];
    info.CancelTxt = ids[3];
    // The lambdas capture nothing, since this function has returned by the time a button is
    // pressed.
    info.SureAction = [] { LastBoxAction() = "sure"; };
    info.CancelAction = [] { LastBoxAction() = "cancel"; };
    HintManager::Instance().ShowMessageBox(info);
    return CommandResult::Ok(1);
}

std::string Units(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

// The shown text at `path` as its last layout left it, or why there is none.
rt::Text* LaidOutText(const std::string& path, std::string& why) {
    rt::GameObject* o = rt::GameObject::Find(path);
    rt::Text* text = o != nullptr ? o->GetComponent<rt::Text>() : nullptr;
    // The checks run from the most basic cause to the most specific, so `why` names the first
    // thing that is missing. It is written only when null is returned.
    if (o == nullptr) {
        why = "found no object at " + path;
    } else if (text == nullptr) {
        why = "found no Text component on " + path;
    } else if (!o->activeInHierarchy()) {
        why = path + " is not shown";
    } else if (text->lastMetrics().fontSize <= 0) {
        why = path + " has not been laid out (empty, or not drawn yet: headless runs draw for screenshots)";
    } else {
        return text;
    }
    return nullptr;
}

// "expect-same-size PATH PATH [PATH...]": sibling labels drawn at one size.
CommandResult ExpectSameSize(const ScriptLine& line) {
    if (line.args.size() < 2) return CommandResult::Fail("usage: expect-same-size PATH PATH [PATH...]");
    std::string sizes, why;
    float first = 0;
    bool same = true;
    for (const std::string& path : line.args) {
        rt::Text* text = LaidOutText(path, why);
        if (text == nullptr) return CommandResult::Fail(why);
        const float size = text->lastMetrics().fontSize;
        // LaidOutText rejects sizes of 0 or less, so 0 can only mean that no size has been taken
        // yet.
        if (first == 0) first = size;
        // Each size is compared with the first, not with its neighbour: after 20.0, a size of
        // 20.04 passes and 20.1 fails. The loop goes on after a mismatch so the message can list
        // every size.
        same = same && std::fabs(size - first) < 0.05f;
        sizes += (sizes.empty() ? "" : ", ") + path + " " + Units(size);
    }
    return same ? CommandResult::Ok() : CommandResult::Fail("sizes differ: " + sizes);
}

// "expect-fits PATH [PATH...]": each text's laid-out lines inside its own rectangle.
CommandResult ExpectFits(const ScriptLine& line) {
    if (line.args.empty()) return CommandResult::Fail("usage: expect-fits PATH [PATH...]");
    constexpr float kSlack = 0.5f;  // canvas units: rounding to whole pixels
    std::string why;
    for (const std::string& path : line.args) {
        rt::Text* text = LaidOutText(path, why);
        if (text == nullptr) return CommandResult::Fail(why);
        const rt::TextMetrics& m = text->lastMetrics();
        const rt::Rect r = text->transform()->rect();
        // Either dimension alone can fail the check. In a rectangle 100 wide, a text of 100.5
        // passes and one of 100.6 fails; the first text that does not fit ends the command.
        if (m.width > r.width + kSlack || m.height > r.height + kSlack)
            return CommandResult::Fail(path + ": \"" + text->text + "\" takes " + Units(m.width) + " x " +
                                       Units(m.height) + " in " + Units(r.width) + " x " + Units(r.height));
    }
    return CommandResult::Ok();
}

}  // namespace

void RegisterUIComponentTypes() {
    rt::ComponentRegistry::Register<UIButton>();
    rt::ComponentRegistry::Register<HintItem>();
}

void RegisterUIAutomation() {
    using rt::ScriptCommands;
    ScriptCommands::Register("expect-showing", [](const ScriptLine& l) { return ExpectShowing(l, true); });
    ScriptCommands::Register("expect-not-showing",
                             [](const ScriptLine& l) { return ExpectShowing(l, false); });
    ScriptCommands::Register("expect-same-size", ExpectSameSize);
    ScriptCommands::Register("expect-fits", ExpectFits);
    ScriptCommands::Register("show-ui", [](const ScriptLine& l) {
        if (l.args.size() != 1) return NeedName(l);
        UIManager::Instance().ShowGameUI(l.args[0]);
        // The outcome is read back from the manager, so a screen that did not open fails here
        // rather than at a later step of the script.
        if (!UIManager::Instance().IsTheUIShowing(l.args[0]))
            return CommandResult::Fail(l.args[0] + " did not show (see the log); showing: " + ShowingList());
        return CommandResult::Ok(1);
    });
    ScriptCommands::Register("close-ui", [](const ScriptLine& l) {
        if (l.args.size() != 1) return NeedName(l);
        UIManager::Instance().CloseGameUI(l.args[0]);
        return CommandResult::Ok(1);
    });
    ScriptCommands::Register("hint", [](const ScriptLine& l) {
        // Takes the rest of the line instead of the split words, so spaces within the toast text
        // are kept.
        HintManager::Instance().ShowHint(l.rest);
        return CommandResult::Ok(1);
    });
    ScriptCommands::Register("hint-id", HintId);
    ScriptCommands::Register("messagebox", MessageBox);
    ScriptCommands::Register("expect-messagebox-action", [](const ScriptLine& l) {
        if (l.args.size() != 1)
            return CommandResult::Fail("usage: expect-messagebox-action sure|cancel|none");
        // Reads the record without clearing it, so the same expectation can be repeated until the
        // next messagebox command resets it.
        if (l.args[0] == LastBoxAction()) return CommandResult::Ok();
        return CommandResult::Fail("the last scripted box ran: " + LastBoxAction());
    });
}

void InstallScreenManager(BootHooks& hooks) {
    RegisterUIComponentTypes();
    RegisterUIAutomation();
    hooks.InitUI = [] { UIManager::Instance().Initialize(); };
    hooks.ShowScreen = [](const std::string& name) { UIManager::Instance().ShowGameUI(name); };
}
