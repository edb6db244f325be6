#include "app/AppRenderer.h"

#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/Backends.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/UiComponents.h"

namespace {

// Draws through the UI toolkit's SceneRenderer onto the window's renderer; screenshots read
// back what was drawn. Headless, the device is an offscreen target.
class AppRenderer final : public rt::IRenderer {
public:
    // Headless, the offscreen target is made at once: text is measured against it from the
    // first frame, long before any screenshot.
    explicit AppRenderer(rt::platform::SdlBackend* window) : window_(window) {
        if (!window_) Ensure();
    }

    void Render(rt::Scene& scene) override {
        if (!Ensure()) return;
        scene_->Render(scene);
        device_->Present();
    }

    void Layout(rt::Scene& scene) override { rt::SceneRenderer::RunLayout(scene); }

    bool Screenshot(rt::Scene& scene, const std::string& file) override {
        if (!Ensure()) return false;
        scene_->Render(scene);
        bool ok = device_->SavePNG(file);
        if (window_) device_->Present();
        return ok;
    }

private:
    bool Ensure() {
        if (device_) return true;
        if (window_) {
            if (SDL_Renderer* r = window_->renderer()) device_ = std::make_unique<rt::RenderDevice>(r);
        } else {
            // Full canvas resolution: 1080 wide, the height of the logical screen.
            device_ = rt::RenderDevice::CreateOffscreen(static_cast<int>(rt::Screen::width()),
                                                        static_cast<int>(rt::Screen::height()));
        }
        if (!device_) {
            rt::Log::Error("App", "no render target; nothing is drawn");
            return false;
        }
        scene_ = std::make_unique<rt::SceneRenderer>(device_.get());
        return true;
    }

    rt::platform::SdlBackend* window_;
    std::unique_ptr<rt::RenderDevice> device_;
    std::unique_ptr<rt::SceneRenderer> scene_;
};

}  // namespace

std::unique_ptr<rt::IRenderer> CreateAppRenderer(rt::platform::SdlBackend* window) {
    return std::make_unique<AppRenderer>(window);
}

void RegisterRuntimeComponents() {
    rt::RegisterUiComponents();
}
