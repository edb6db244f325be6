// The game binary: reads the options, sets up the clock, data folder, preferences and backend,
// loads the first scene and runs frames (driven by a script when one is given).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "app/Options.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Application.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Random.h"
#include "runtime/host/HostSetup.h"
#include "runtime/platform/Backends.h"
#include "runtime/ui/UiComponents.h"

namespace {

AppOptions gOptions;

constexpr const char* kTag = "App";
// About 190 days of frames at 60 a second: a limit, not a stand-in for "none".
constexpr std::int64_t kMaxFrames = 1'000'000'000;

// --seconds: a finite number above zero (NaN or infinity would never stop the run).
CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0)
                return "Value " + text + " is not a number of seconds above 0";
            return {};
        },
        "SECONDS");
}

std::string SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return std::string(v).rfind("zh", 0) == 0 ? "zh" : "en";
    }
    return "zh";
}

// Steps 1-4 of start-up: folders, clock, language, assets, preferences. Non-zero: exit code.
int Prepare(const AppOptions& o) {
    namespace fs = std::filesystem;
    std::string data = o.dataDir.empty() ? rt::platform::UserDataFolder() : o.dataDir;
    if (!data.empty()) {
        std::error_code ec;
        fs::create_directories(data, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create the data folder %s: %s\n", data.c_str(),
                         ec.message().c_str());
            return 2;
        }
        rt::Device::SetDataFolder(data);
        rt::Log::SetFileFolder(data);
    }
    rt::Clock& clock = rt::Clock::Main();
    clock.SetMode(o.headless ? rt::Clock::Mode::Virtual : rt::Clock::Mode::Real);
    if (!o.now.empty()) {
        if (std::string why = clock.SetNowFromText(o.now); !why.empty()) {
            std::fprintf(stderr, "--now: %s\n", why.c_str());
            return 2;
        }
    }
    if (o.seed) rt::Random::Main().Seed(*o.seed);
    rt::Log::Info("App", "random seed " + std::to_string(rt::Random::Main().SeedValue()));
    rt::Device::SetLanguage(o.lang.empty() ? SystemLanguage() : o.lang);
    if (!o.assets.empty()) {
        std::error_code ec;
        if (!fs::is_directory(o.assets, ec)) {
            std::fprintf(stderr, "--assets: %s is not a folder\n", o.assets.c_str());
            return 2;
        }
        rt::Assets::AddRootFront(o.assets);
    }
    rt::PrefsStore::Main().Open(data.empty() ? ":memory:" : (fs::path(data) / "prefs.sqlite").string());
    return 0;
}

// Everything one run keeps alive. In the browser the frames go on after main() has returned,
// so it lives on the heap until the last frame is done.
struct Session {
    std::unique_ptr<rt::IBackend> backend;
    rt::Scene scene;
    std::unique_ptr<rt::Application> app;
    std::unique_ptr<rt::IRenderer> renderer;
    std::unique_ptr<rt::ScriptDriver> driver;
    int exitCode = 0;
};

// 8. At exit: screenshot, quit hooks, stats.
int Finish(Session& s, const AppOptions& o, int code) {
    rt::Application& app = *s.app;
    // A script stopped by --frames or --seconds has not checked what its later lines expect.
    if (s.driver && app.stoppedByLimit()) {
        if (std::string cut = s.driver->CutShortMessage(); !cut.empty()) {
            std::fprintf(stderr, "%s\n", cut.c_str());
            if (code == 0) code = 1;
        }
    }
    if (!o.screenshot.empty() && !app.Screenshot(o.screenshot)) {
        std::fprintf(stderr, "--screenshot: could not write %s\n", o.screenshot.c_str());
        if (code == 0) code = 1;
    }
    app.Shutdown();
    rt::Clock::Main().Shutdown();
    if (o.stats) std::printf("%s\n", app.stats().Line().c_str());
    std::fflush(stdout);
    return code;
}

int Run(const AppOptions& o, std::chrono::steady_clock::time_point started) {
    if (int code = Prepare(o)) return code;
    // 5. Backend and renderer.
    auto session = std::make_shared<Session>();
    Session& s = *session;
    if (o.headless) {
        s.backend = std::make_unique<rt::platform::NullBackend>();
    } else {
        auto sdl = rt::platform::CreateWindowBackend("五子棋 Five in a Row");
        if (!sdl) {
            std::fprintf(stderr, "cannot open the window (try --headless)\n");
            return 1;
        }
        s.backend = std::move(sdl);
    }
    s.app = std::make_unique<rt::Application>(*s.backend, s.scene);
    rt::Application& app = *s.app;
    s.renderer = s.backend->CreateRenderer();
    app.SetRenderer(s.renderer.get());
    // 6. The host (the simulated SDK), component types and the game's wiring, then the script
    //    (it may use game commands).
    rt::InstallDesktopHost(o.hostFile);
    rt::RegisterHostScriptCommands();
    rt::RegisterUiComponents();
    RegisterGame(app);
    if (!o.script.empty()) {
        auto text = rt::ReadFileText(o.script, rt::kMaxScriptBytes);
        if (!text) {
            std::fprintf(stderr, "--script: %s\n", text.error().ToString().c_str());
            return 2;
        }
        auto lines = rt::ParseScript(text.value(), o.script);
        if (!lines) {
            std::fprintf(stderr, "%s\n", lines.error().ToString().c_str());
            return 2;
        }
        s.driver = std::make_unique<rt::ScriptDriver>(app, std::move(lines.value()), o.script);
        s.driver->SetQuitWhenDone(o.headless);
    }
    // 7. The first scene and its first frame, in which the game boots (Main's Start); then the
    //    script, whose first command so finds the booted game; then frames, as the backend
    //    schedules them.
    s.scene.LoadSceneNow("Scenes/Main");
    app.SetFrameLimit(static_cast<std::uint64_t>(o.frames));
    app.SetTimeLimit(o.seconds);
    bool more = app.RunFrame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    rt::Log::Info(kTag, "first frame after " + std::to_string(ms) + " ms");
    if (s.driver) s.driver->Attach();
    if (!more) return Finish(s, o, app.exitCode());
    app.RunScheduled([session, &o](int code) { session->exitCode = Finish(*session, o, code); });
    // The window and headless runs are done here; in the browser the frames have just begun.
    return s.exitCode;
}

}  // namespace

const AppOptions& Options() {
    return gOptions;
}

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    CLI::App cli{"Five in a row (Gomoku / Renju)", "fiveinarow"};
    AppOptions& o = gOptions;
    cli.add_flag("--headless", o.headless, "No window; virtual time, as fast as possible");
    cli.add_option("--script", o.script, "Run an automation script")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir, "Player profile folder (preferences, logs)");
    cli.add_option("--lang", o.lang, "Device language")->check(CLI::IsMember({"zh", "en"}));
    // A settings file that cannot be read is reported in the log and the defaults are used.
    cli.add_option("--host", o.hostFile, "Simulated SDK settings (JSON)");
    cli.add_option("--now", o.now, "Start the clock at a local time: \"YYYY-MM-DD HH:MM[:SS] [ZONE]\"");
    cli.add_flag("--editor", o.editor, "Level editor");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG at exit (after the script)");
    cli.add_flag("--stats", o.stats, "Print frame times and peak memory at exit");
    cli.add_option("--assets", o.assets, "Asset folder searched first");
    cli.add_option("--frames", o.frames, "Stop after N frames")
        ->check(CLI::Range(std::int64_t{1}, kMaxFrames));
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of clock time")->check(PositiveSeconds());
    cli.add_option("--seed", o.seed, "Seed of the random source, so that a run repeats exactly");
    CLI11_PARSE(cli, argc, argv);
    return Run(o, started);
}
