// The renderer each backend makes: the UI toolkit's scene renderer, on the window or offscreen.
#include "runtime/core/Log.h"
#include "runtime/platform/Backends.h"
#include "runtime/ui/UiRenderer.h"

namespace rt::platform {

std::unique_ptr<IRenderer> NullBackend::CreateRenderer() {
    return UiRenderer::AtCanvasResolution();
}

std::unique_ptr<IRenderer> SdlBackend::CreateRenderer() {
    SDL_Renderer* target = renderer();
    if (target == nullptr) {
        Log::Error("Platform", "no renderer for the window; nothing is drawn");
        return nullptr;
    }
    return std::make_unique<UiRenderer>(target);
}

}  // namespace rt::platform
