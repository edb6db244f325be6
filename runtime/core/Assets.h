#pragma once
// Read-only resources by path ("Prefabs/UI/HintUI"), searched in the asset roots.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Json.h"

namespace rt {

// Resource lookup. Roots are searched in order: overrides (--assets), the build's generated
// assets, then the checked-in assets. Resource paths are relative, with no "." or ".."
// components, so outside input cannot reach files beyond the roots.
class Assets {
public:
    static void SetRoots(std::vector<std::string> roots);
    static void AddRootFront(const std::string& root);
    static std::vector<std::string> Roots();

    // Empty when `resourcePath` is acceptable, else the reason.
    static std::string CheckPath(std::string_view resourcePath);
    // The file for `resourcePath` plus the first extension that exists (e.g. {".svg", ".png"});
    // with no extensions the path is taken as it is.
    static std::optional<std::string> Find(std::string_view resourcePath,
                                           std::initializer_list<const char*> extensions = {});
    static Result<std::string> ReadText(std::string_view resourcePath,
                                        std::initializer_list<const char*> extensions = {});
    static Result<std::vector<std::uint8_t>> ReadBytes(std::string_view resourcePath,
                                                       std::initializer_list<const char*> extensions = {});
};

// The largest file read whole unless a caller says otherwise: far above any asset, so a huge or
// endless file is refused rather than read until memory runs out.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Reads a whole regular file (any path; also for files the user names on the command line).
// A device, pipe or folder, or a file larger than `maxBytes`, is an error naming the file.
Result<std::string> ReadFileText(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

}  // namespace rt
