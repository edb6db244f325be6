#pragma once
// The one renderer: draws the scene into the window each frame, or, headless, keeps an offscreen
// target for screenshots and text measuring. The platform's backend makes it
// (IBackend::CreateRenderer); tests make it directly.
#include <memory>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/SceneRenderer.h"

struct SDL_Renderer;

namespace rt {

// IRenderer for the frame loop. With a window renderer it draws and presents every frame at the
// drawable's pixel size (crisp on HiDPI). Headless it only lays the scene out each frame and
// draws when a screenshot is asked for, on SDL's software renderer: at the screen's pixel size,
// or, made with AtCanvasResolution, at one pixel a canvas unit (1080 wide, the same picture on
// every machine). Either way it makes sure the scene has an EventSystem.
class UiRenderer final : public IRenderer {
public:
    explicit UiRenderer(SDL_Renderer* windowRenderer = nullptr);
    // Headless, one pixel a canvas unit; the target is made at once, so text is measured against
    // it from the first frame.
    static std::unique_ptr<UiRenderer> AtCanvasResolution();
    ~UiRenderer() override;

    void Render(Scene& scene) override;
    void Layout(Scene& scene) override;
    bool Screenshot(Scene& scene, const std::string& file) override;

    RenderDevice* device() const { return device_.get(); }
    void SetClearColor(Color c) { clear_ = c; }

private:
    struct CanvasResolution {};
    explicit UiRenderer(CanvasResolution);
    void EnsureOffscreenSize();
    bool window_;
    bool canvasResolution_ = false;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> renderer_;
    Color clear_{0, 0, 0, 1};
};

}  // namespace rt
