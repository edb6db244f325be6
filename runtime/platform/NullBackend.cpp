// The headless backend has no code of its own beyond Backends.h; the user data folder lives
// here because it needs SDL without video.
#include <SDL.h>

#include "runtime/core/Log.h"
#include "runtime/platform/Backends.h"

namespace rt::platform {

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
