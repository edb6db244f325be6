#pragma once
// Facts about the device the game asks for: language, product, network, data folder.
#include <functional>
#include <string>

namespace rt {

// Set once at start by the app (from --lang, the system locale, the build); read by the game.
struct Device {
    // "zh" or "en" (the device's system language).
    static const std::string& Language();
    static void SetLanguage(std::string language);
    static const std::string& ProductName();
    static const std::string& Version();
    static void SetProduct(std::string name, std::string version);
    static bool NetworkReachable();
    static void SetNetworkReachable(bool reachable);
    // The user data folder (preferences, logs); ends without a separator.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string folder);
    // Told after each committed write to the data folder (a preference), so a platform that keeps
    // the folder elsewhere (the browser's IndexedDB) stores it soon. Main thread only.
    static void SetDataWrittenHook(std::function<void()> hook);
    static void DataWritten();
};

}  // namespace rt
