/*
 * Registers what the analysis screen needs and adds a script command that holds a script until the
 * analysis has got far enough. The command checks its arguments at once, then returns a wait whose
 * condition reads the shown AnalysisView. That view holds what the screen last copied from the
 * engine's report, so the wait sees a result only after the screen has polled it.
 */
#include "screens/AnalysisUI/AnalysisInstall.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <thread>

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Application.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "screens/AnalysisUI/AnalysisBoard.h"
#include "screens/AnalysisUI/AnalysisUI.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// The analysis reports on its own thread in real time, so a script waits for a result instead of
// a number of frames.
constexpr int kWaitSeconds = 30;
// Given to WaitUntil as its own limit, too long to matter, so that the real-time deadline in
// `until` ends the wait.
constexpr double kVirtualSeconds = 1e9;

// Looked up afresh on each call, so no pointer is held across frames in which the screen may
// close.
const AnalysisView* ShownView() {
    rt::GameObject* root = rt::GameObject::Find("**/AnalysisUI");
    return root != nullptr ? root->GetComponent<AnalysisView>() : nullptr;
}

}  // namespace

void InstallAnalysisScreen() {
    UIManager_GetUIClass::Register<AnalysisUI>();
    rt::ComponentRegistry::Register<AnalysisBoard>();
    rt::ComponentRegistry::Register<AnalysisView>();
    rt::ScriptCommands::Register("analysis-wait", [](const rt::ScriptLine& line) {
        if (line.args.empty()) return rt::CommandResult::Fail("analysis-wait needs a field");
        const std::string field = line.args[0];
        const std::string value = line.args.size() > 1 ? line.args[1] : "";
        if (field != "thinking" && field != "proven" && field != "depth" && field != "nbest")
            return rt::CommandResult::Fail("analysis-wait: unknown field " + field);
        // Without a value, depth and nbest wait for at least 1.
        int number = 1;
        if (!value.empty() && field != "thinking") {
            // The end check refuses trailing text such as "5x". A minus sign is accepted, which
            // proven needs because its plies are signed.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size())
                return rt::CommandResult::Fail("analysis-wait: " + value + " is not a whole number");
        }
        // Captures by value, because it runs on later frames, after this handler has returned.
        auto reached = [field, value, number] {
            const AnalysisView* v = ShownView();
            if (v == nullptr) return false;
            if (field == "thinking")
                return (v->thinking ? "1" : "0") == value || (v->thinking ? "true" : "false") == value;
            if (field == "proven") return value.empty() ? v->proven != 0 : v->proven == number;
            // Depth and nbest may pass the value, since the search can gain several steps between
            // two looks; proven has to match exactly.
            if (field == "depth") return v->depth >= number;
            // One space parts two moves: "h8 i9 j7" has two spaces, so three moves. The empty text
            // is handled apart, as the sum would give 1.
            const auto moves = v->nbest.empty() ? 0 : 1 + std::count(v->nbest.begin(), v->nbest.end(), ' ');
            return moves >= number;
        };
        auto describe = [field] {
            const AnalysisView* v = ShownView();
            if (v == nullptr) return std::string("no analysis screen shows");
            return "analysis: thinking " + std::to_string(v->thinking) + " proven " +
                   std::to_string(v->proven) + " depth " + std::to_string(v->depth) + " nbest " + v->nbest +
                   " (waiting for " + field + ")";
        };
        // Headless time is virtual and runs far ahead of the thread, so the limit is real time;
        // while it waits, each frame gives the thread a millisecond of the processor.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
        const int lineNumber = line.number;
        // Tries the condition before the clock, so a result found on the last look still counts.
        // On time-out it logs the state, asks the app to quit with code 1 and returns true to end
        // the wait.
        auto until = [reached, describe, deadline, lineNumber] {
            if (reached()) return true;
            if (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            }
            rt::Log::Error("Script", "line " + std::to_string(lineNumber) + ": analysis-wait: " + describe() +
                                         ", " + std::to_string(kWaitSeconds) + " s");
            if (rt::Application* app = rt::Application::Current()) app->Quit(1);
            return true;
        };
        return rt::CommandResult::WaitUntil(until, kVirtualSeconds, describe);
    });
}
