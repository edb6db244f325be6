/*
 * Registers the history and replay screens with their slider, and two script commands that set and
 * check the clipboard. Both commands decode their argument with Unescape, so a one-line command
 * can carry text of several lines; Escape does the reverse for the failure message.
 */
#include "screens/HistoryScreens.h"

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Clipboard.h"
#include "runtime/core/Serialization.h"
#include "screens/HistoryUI/HistoryUI.h"
#include "screens/ReplayUI/ReplaySlider.h"
#include "screens/ReplayUI/ReplayUI.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// The rest of the line with "\n" turned into line breaks (and "\\" into one backslash).
std::string Unescape(const std::string& text) {
    // One pass from left to right, so an escaped backslash followed by n stays a backslash and an
    // n instead of becoming a line break. A backslash before another character, or at the end, is
    // kept as it is.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

}  // namespace

void InstallHistoryScreens() {
    UIManager_GetUIClass::Register<HistoryUI>();
    UIManager_GetUIClass::Register<ReplayUI>();
    rt::ComponentRegistry::Register<ReplaySlider>();
    rt::ScriptCommands::Register("clipboard", [](const rt::ScriptLine& line) {
        rt::Clipboard::SetText(Unescape(line.rest));
        return rt::CommandResult::Ok();
    });
    rt::ScriptCommands::Register("expect-clipboard", [](const rt::ScriptLine& line) {
        const std::string found = rt::Clipboard::GetText();
        // The comparison is exact, so trailing spaces and line breaks count.
        if (found == Unescape(line.rest)) return rt::CommandResult::Ok();
        return rt::CommandResult::Fail("found " + Escape(found));
    });
}
