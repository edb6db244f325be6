// The page's test and benchmark aid: what the browser tests and tools/web/bench.js call from
// JavaScript (Module._gomoku_*). The tests press the canvas with real touch events; these only
// tell where an object is and check what the game shows, with the automation driver's own
// commands (expect, expect-showing, expect-pref...), and run the engine's bench.
#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/pbrain/Tools.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Application.h"
#include "runtime/core/Screen.h"

namespace {

std::unique_ptr<rt::ScriptDriver> gProbe;
std::string gProbeError;
std::string gAnswer;

}  // namespace

extern "C" {

// "X Y WIDTH HEIGHT": the centre of the object at PATH (a script TARGET, e.g. "**/Sure") and the
// screen's size, in canvas units; "error: ..." when there is no such object.
EMSCRIPTEN_KEEPALIVE const char* gomoku_locate(const char* target) {
    rt::Vec2 at;
    std::vector<std::string> words;
    std::string word;
    for (const char* c = target; *c; ++c) {
        if (*c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    if (!word.empty()) words.push_back(word);
    if (std::string why = rt::ScriptDriver::ResolveTarget(words, at); !why.empty()) {
        gAnswer = "error: " + why;
    } else {
        gAnswer = std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                  std::to_string(rt::Screen::width()) + " " + std::to_string(rt::Screen::height());
    }
    return gAnswer.c_str();
}

// Starts a script of checks between the coming frames (replacing a finished one); "" when it
// parsed, else why not. Its lines may wait (expect-showing waits for a screen).
EMSCRIPTEN_KEEPALIVE const char* gomoku_check(const char* script) {
    rt::Application* app = rt::Application::Current();
    if (app == nullptr) return "no application";
    auto lines = rt::ParseScript(script, "check");
    if (!lines) {
        gAnswer = lines.error().ToString();
        return gAnswer.c_str();
    }
    gProbeError.clear();
    gProbe = std::make_unique<rt::ScriptDriver>(*app, std::move(lines.value()), "check");
    gProbe->SetQuitWhenDone(false);
    gProbe->SetQuitOnFailure(false);
    gProbe->SetErrorOutput([](const std::string& text) { gProbeError = text; });
    gProbe->Attach();
    return "";
}

// The state of the last check: "running", "passed", or the failure.
EMSCRIPTEN_KEEPALIVE const char* gomoku_check_state() {
    if (!gProbe)
        gAnswer = "no check";
    else if (gProbe->failed())
        gAnswer = gProbeError.empty() ? "failed" : gProbeError;
    else
        gAnswer = gProbe->finished() ? "passed" : "running";
    return gAnswer.c_str();
}

// The engine's bench (as `pbrain-gomoku bench DEPTH` prints it), on this thread; meant for the
// main menu, as it sets the engine's position.
EMSCRIPTEN_KEEPALIVE const char* gomoku_bench(int depth) {
    std::ostringstream out;
    pbrain::RunBench(out, depth);
    gAnswer = out.str();
    return gAnswer.c_str();
}

}  // extern "C"
