// What the desktop build's platform has beyond Backends.h: its window and the user data folder
// (SDL's, which needs SDL without video).
#include <SDL.h>

#include "runtime/core/Log.h"
#include "runtime/platform/Backends.h"

namespace rt::platform {

std::unique_ptr<SdlBackend> CreateWindowBackend(const std::string& title) {
    return SdlBackend::Create(title);
}

std::string UserDataFolder() {
    char* path = SDL_GetPrefPath("FiveInARow", "FiveInARow");
    if (!path) {
        Log::Error("Platform", std::string("no user data folder: ") + SDL_GetError());
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace rt::platform
