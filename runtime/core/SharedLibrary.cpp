/*
 * Finds C functions by name, either in a table of symbols linked into the program or in a file
 * opened with dlopen. Open tries the table first and copies what it finds into the new object;
 * otherwise the object keeps the loader's handle, and Symbol asks whichever of the two it holds.
 * Threads share the table, so registering and looking up both take its mutex, while Symbol needs
 * no lock on it.
 */
#include "runtime/core/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace rt {
namespace {

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Linked-in libraries by file name; leaked so late users at exit still find them.
std::map<std::string, SharedLibrary::Symbols>& Registry() {
    static auto* registry = new std::map<std::string, SharedLibrary::Symbols>();
    return *registry;
}

}  // namespace

void SharedLibrary::RegisterLinked(const std::string& fileName, Symbols symbols) {
    std::lock_guard lock(RegistryMutex());
    Registry()[fileName] = std::move(symbols);
}

std::shared_ptr<const SharedLibrary> SharedLibrary::Open(const std::string& path, std::string& error) {
    std::shared_ptr<SharedLibrary> lib(new SharedLibrary());
    {
        std::lock_guard lock(RegistryMutex());
        // Only the last path part counts: "/opt/app/libA.so" matches an entry named "libA.so".
        auto found = Registry().find(std::filesystem::path(path).filename().string());
        if (found != Registry().end()) {
            lib->linked_ = found->second;
            return lib;
        }
    }
    // RTLD_NOW resolves the library's undefined functions during the load, so a missing one fails
    // here and not at its first call.
    lib->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib->handle_ == nullptr) {
        const char* why = dlerror();
        error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
        return nullptr;
    }
    return lib;
}

void* SharedLibrary::Symbol(const char* name) const {
    if (handle_ != nullptr) return dlsym(handle_, name);
    for (const auto& [symbol, address] : linked_)
        if (symbol == name) return address;
    return nullptr;
}

std::string SharedLibrary::ProgramFolder() {
    // With an error code the failure is returned rather than thrown.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace rt
