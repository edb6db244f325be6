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

// Parses JSON text; an error names `file` and the line and column of the fault.
Result<Json> ParseJson(std::string_view text, const std::string& file);

}  // namespace rt
