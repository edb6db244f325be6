#pragma once
// What the drawing layer needs from the rest of the runtime: its log tag and the
// lookup of resource paths to files, in one place.
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt::render {

enum class LogLevel { Info, Warning, Error };

// Writes one line to the runtime log under the tag "Render".
void Log(LogLevel level, std::string_view message);

// The file for a resource path without extension ("Image/Gomoku/stone"), trying the
// extensions in order; empty when no asset root holds it or the path is not acceptable
// (absolute, "..").
std::string FindResourceFile(std::string_view resourcePath, std::initializer_list<const char*> extensions);

// Whole file as text; false when it cannot be read.
bool ReadTextFile(const std::string& file, std::string& out);

}  // namespace rt::render
