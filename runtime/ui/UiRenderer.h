#pragma once
// The application's renderer: draws the scene into the window each frame, or, headless,
// keeps an offscreen target for screenshots and text measuring.
#include <memory>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/SceneRenderer.h"

struct SDL_Renderer;

namespace rt {

// IRenderer for the frame loop. With a window renderer it draws and presents every frame
// at the drawable's pixel size (crisp on HiDPI). Headless it only lays the scene out each
// frame and draws when a screenshot is asked for, on SDL's software renderer at the
// screen's pixel size. Either way it makes sure the scene has an EventSystem.
class UiRenderer final : public IRenderer {
public:
    explicit UiRenderer(SDL_Renderer* windowRenderer = nullptr);
    ~UiRenderer() override;

    void Render(Scene& scene) override;
    bool Screenshot(Scene& scene, const std::string& file) override;

    RenderDevice* device() const { return device_.get(); }
    void SetClearColor(Color c) { clear_ = c; }

private:
    void EnsureOffscreenSize();
    bool window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> renderer_;
    Color clear_{0, 0, 0, 1};
};

}  // namespace rt
