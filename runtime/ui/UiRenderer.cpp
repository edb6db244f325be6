#include "runtime/ui/UiRenderer.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/UiComponents.h"

namespace rt {

UiRenderer::UiRenderer(SDL_Renderer* windowRenderer) : window_(windowRenderer != nullptr) {
    RegisterUiComponents();
    if (window_) {
        device_ = std::make_unique<RenderDevice>(windowRenderer);
        renderer_ = std::make_unique<SceneRenderer>(device_.get());
    } else {
        // Makes both the device and its one SceneRenderer: a second renderer on the same device
        // would, when the first is dropped, clear the current device that text measuring uses.
        EnsureOffscreenSize();
    }
}

UiRenderer::UiRenderer(CanvasResolution) : window_(false), canvasResolution_(true) {
    RegisterUiComponents();
    EnsureOffscreenSize();
}

std::unique_ptr<UiRenderer> UiRenderer::AtCanvasResolution() {
    return std::unique_ptr<UiRenderer>(new UiRenderer(CanvasResolution{}));
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::EnsureOffscreenSize() {
    int w = 0, h = 0;
    if (canvasResolution_) {
        w = std::max(1, static_cast<int>(Screen::width()));
        h = std::max(1, static_cast<int>(Screen::height()));
    } else {
        w = std::max(1, Screen::pixelWidth() > 0 ? Screen::pixelWidth() : 540);
        h = std::max(1, Screen::pixelHeight() > 0 ? Screen::pixelHeight() : 960);
    }
    if (device_ && device_->View().pixelWidth == w && device_->View().pixelHeight == h) return;
    renderer_.reset();
    device_ = RenderDevice::CreateOffscreen(w, h);
    if (!device_) {
        Log::Error("Render", "no offscreen target: screenshots are not possible");
        return;
    }
    // The output size is known before the first frame, so text can be measured at once.
    device_->BeginFrame(clear_);
    renderer_ = std::make_unique<SceneRenderer>(device_.get());
}

void UiRenderer::Render(Scene& scene) {
    EventSystem::Ensure(scene);
    if (!window_) {
        SceneRenderer::RunLayout(scene);
        return;
    }
    if (!renderer_) return;
    renderer_->Render(scene, clear_);
    device_->Present();
}

void UiRenderer::Layout(Scene& scene) {
    SceneRenderer::RunLayout(scene);
}

bool UiRenderer::Screenshot(Scene& scene, const std::string& file) {
    if (!window_) EnsureOffscreenSize();
    if (!renderer_) return false;
    renderer_->Render(scene, clear_);
    const bool ok = device_->SavePNG(file);
    // In the window the picture just drawn is also shown, as a frame would be.
    if (window_) device_->Present();
    return ok;
}

}  // namespace rt
