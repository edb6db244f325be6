/*
 * Looks up read-only resources under a shared, ordered list of root folders and reads them whole.
 * A request must pass the path rules first, then the roots are tried in turn, and the file found
 * is read under a size cap; the byte form is a copy of the text form. One mutex guards the root
 * list and is held only while the list is changed or copied, so file access runs without it.
 * Failures to read come back as values that carry a reason.
 */
#include "runtime/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace rt {
namespace {

std::mutex gMutex;

// Callers hold gMutex, since the returned reference is to the shared list itself.
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots{
#ifdef GOMOKU_BUILD_ASSETS
        GOMOKU_BUILD_ASSETS,
#endif
#ifdef GOMOKU_SOURCE_ASSETS
        GOMOKU_SOURCE_ASSETS,
#endif
    };
    return roots;
}

std::string Describe(std::string_view path, std::initializer_list<const char*> extensions) {
    std::string s(path);
    if (extensions.size() > 0) {
        s += " (";
        bool first = true;
        for (const char* e : extensions) {
            s += (first ? "" : "|") + std::string(e);
            first = false;
        }
        s += ")";
    }
    return s;
}

}  // namespace

void Assets::SetRoots(std::vector<std::string> roots) {
    std::lock_guard lock(gMutex);
    RootList() = std::move(roots);
}

void Assets::AddRootFront(const std::string& root) {
    std::lock_guard lock(gMutex);
    RootList().insert(RootList().begin(), root);
}

std::vector<std::string> Assets::Roots() {
    std::lock_guard lock(gMutex);
    return RootList();
}

std::string Assets::CheckPath(std::string_view path) {
    if (path.empty()) return "empty resource path";
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return "resource path must be relative, with '/' separators";
    if (path.find('\0') != std::string_view::npos) return "resource path contains NUL";
    std::string_view rest = path;
    // Checks one component at a time: "UI/../x" passes on "UI" and is refused at "..".
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return "resource path has an empty, '.' or '..' component";
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return {};
}

std::optional<std::string> Assets::Find(std::string_view path,
                                        std::initializer_list<const char*> extensions) {
    if (!CheckPath(path).empty()) return std::nullopt;
    namespace fs = std::filesystem;
    // Roots() hands out a copy, so another thread may change the list during the search. The root
    // outranks the extension: with roots A, B and {".svg", ".png"}, A/x.png is taken before
    // B/x.svg.
    for (const std::string& root : Roots()) {
        auto tryOne = [&](const std::string& candidate) -> std::optional<std::string> {
            // With an error code, a path that cannot be examined counts as "not here" instead of
            // throwing, and the search goes on.
            std::error_code ec;
            fs::path p = fs::path(root) / candidate;
            if (fs::is_regular_file(p, ec)) return p.string();
            return std::nullopt;
        };
        if (extensions.size() == 0) {
            if (auto hit = tryOne(std::string(path))) return hit;
        }
        for (const char* ext : extensions)
            if (auto hit = tryOne(std::string(path) + ext)) return hit;
    }
    return std::nullopt;
}

Result<std::string> ReadFileText(const std::string& path, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return Error{path, 0, 0, "cannot open file"};
    // /dev/zero or a pipe would be read for ever.
    if (!fs::is_regular_file(status)) return Error{path, 0, 0, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path, 0, 0, "cannot open file"};
    auto tooLarge = [&] {
        return Error{path, 0, 0, "larger than " + std::to_string(maxBytes) + " bytes; not read"};
    };
    // On failure file_size sets ec, which is tested after the call; the size is then unknown and
    // the loop below enforces the cap alone.
    if (fs::file_size(path, ec) > maxBytes && !ec) return tooLarge();
    // Read in pieces up to one past the cap: the file may grow while it is read.
    std::string text;
    char piece[1 << 14];
    // The last read usually comes up short and fails the stream, yet gcount() still reports its
    // bytes; without that test the tail of the file would be lost.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) return tooLarge();
    }
    if (in.bad()) return Error{path, 0, 0, "read error"};
    return text;
}

Result<std::string> Assets::ReadText(std::string_view path, std::initializer_list<const char*> extensions) {
    // Find() also refuses a bad path but gives no reason, so the check runs here first to report
    // it instead of "asset not found".
    if (std::string why = CheckPath(path); !why.empty()) return Error{std::string(path), 0, 0, why};
    auto file = Find(path, extensions);
    if (!file) return Error{Describe(path, extensions), 0, 0, "asset not found"};
    return ReadFileText(*file);
}

Result<std::vector<std::uint8_t>> Assets::ReadBytes(std::string_view path,
                                                    std::initializer_list<const char*> extensions) {
    auto text = ReadText(path, extensions);
    if (!text) return text.error();
    return std::vector<std::uint8_t>(text.value().begin(), text.value().end());
}

}  // namespace rt
