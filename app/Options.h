#pragma once
// The program's command-line options, readable by the game's wiring (app/Boot.cpp).
#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can set; filled once by main().
struct AppOptions {
    bool headless = false;
    std::string script;      // automation script file
    std::string dataDir;     // player profile folder (preferences, logs)
    std::string lang;        // "zh" or "en"; empty: from the system locale
    std::string hostFile;    // simulated SDK settings
    std::string now;         // local date and time the clock starts at
    bool editor = false;     // level editor instead of the menus
    std::string screenshot;  // written at exit (after the script)
    bool stats = false;
    std::string assets;       // an asset folder searched before the built-in ones
    std::int64_t frames = 0;  // 0: no limit (the option itself takes 1 and up)
    double seconds = 0;
    std::optional<std::uint64_t> seed;  // the random source's seed; none: from the clock
};

const AppOptions& Options();
