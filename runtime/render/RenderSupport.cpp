/*
 * Passes the drawing layer's log lines, file lookups and file reads on to the runtime's Log,
 * Assets and ReadFileText, turning their optional results into an empty string or false.
 */
#include "runtime/render/RenderSupport.h"

#include "runtime/core/Assets.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"

namespace rt::render {

void Log(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Info:
            rt::Log::Info("Render", message);
            break;
        case LogLevel::Warning:
            rt::Log::Warning("Render", message);
            break;
        case LogLevel::Error:
            rt::Log::Error("Render", message);
            break;
    }
}

std::string FindResourceFile(std::string_view resourcePath, std::initializer_list<const char*> extensions) {
    // CheckPath gives an empty string for an acceptable path, so a non-empty answer refuses it
    // before Assets is searched.
    if (resourcePath.empty() || !Assets::CheckPath(resourcePath).empty()) return {};
    return Assets::Find(resourcePath, extensions).value_or(std::string());
}

bool ReadTextFile(const std::string& file, std::string& out) {
    auto text = ReadFileText(file);
    if (!text) return false;
    out = std::move(text.value());
    return true;
}

}  // namespace rt::render
