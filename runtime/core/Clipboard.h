#pragma once
// The system clipboard as text. The window backend plugs in the real one; headless runs and
// tests keep the text in memory, so copy and paste behave the same everywhere.
#include <functional>
#include <string>

namespace rt {

// Static access to the current clipboard. Main thread only.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    // Installs a real clipboard (both functions, or neither: empty functions restore memory).
    static void Install(std::function<void(const std::string&)> set, std::function<std::string()> get);
};

}  // namespace rt
