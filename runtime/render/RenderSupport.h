#pragma once
// What the drawing layer needs from the rest of the runtime: a log and the lookup of
// resource paths to files. Kept behind two functions so the drawing code does not
// depend on how the runtime core spells them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt::render {

enum class LogLevel { Info, Warning, Error };

// Writes one line to the runtime log under the tag "Render".
void Log(LogLevel level, std::string_view message);

// The file for a resource path without extension ("Image/Gomoku/stone"), trying the
// extensions in order; empty when no asset root holds it. A path that climbs out of
// the asset roots ("..") is refused.
std::string FindResourceFile(std::string_view resourcePath,
                             std::initializer_list<std::string_view> extensions);

// Whole file as text; false when it cannot be read.
bool ReadTextFile(const std::string& file, std::string& out);

// Until the runtime core serves asset lookups: the folders searched, in order.
void SetAssetRoots(std::vector<std::string> roots);

}  // namespace rt::render
