#pragma once
// A library of C functions reached by name at run time: a file loaded by the system's loader
// where there is one, or a library linked into the program and registered under its file name
// where loading by name is impossible (the browser). Callers see the same calls either way.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// One opened library. Never unloaded: a worker may still be inside it when its last user lets go.
class SharedLibrary {
public:
    using Symbols = std::vector<std::pair<std::string, void*>>;

    // The library in `path`: one registered under that file name (its last path part) first,
    // else the file through the loader. Null with `error` set when neither works.
    static std::shared_ptr<const SharedLibrary> Open(const std::string& path, std::string& error);
    // Makes the functions linked into the program findable as the library file `fileName`
    // (e.g. "libGomoku.so"). Call before the first Open of that name.
    static void RegisterLinked(const std::string& fileName, Symbols symbols);
    // The folder of the running program ("" when the system cannot tell).
    static std::string ProgramFolder();

    // The function or object `name`; null when the library has none.
    void* Symbol(const char* name) const;

    ~SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

private:
    SharedLibrary() = default;
    void* handle_ = nullptr;  // the loader's handle; null for a linked-in library
    Symbols linked_;
};

}  // namespace rt
