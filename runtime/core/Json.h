#pragma once
// JSON for resource files (templates, scenes, tables), and parse results with file and place.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "runtime/core/Result.h"

namespace rt {

// Keys keep their file order, so a dump reads like the file it came from.
using Json = nlohmann::ordered_json;

// Indented JSON with short lists of plain values kept on one line ("pivot": [0.5, 0.5]).
std::string DumpJson(const Json& value, int indent = 2);

// Deepest nesting of arrays and objects a resource file may have: far above anything shipped,
// low enough that every step that walks a tree one call per level stays within the stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text; an error names `file` and the line and column of the fault. Text nested
// deeper than kMaxJsonDepth is refused before it is parsed.
Result<Json> ParseJson(std::string_view text, const std::string& file);
// ParseJson for files whose top level must be an object ("FILE: expected a JSON object").
Result<Json> ParseJsonObject(std::string_view text, const std::string& file);

}  // namespace rt
