// A small window onto the UI toolkit: the showcase scene with a working button.
//   render_demo                 opens a window (click the button)
//   render_demo --screenshot F  draws one frame headless and writes F (PNG)
#include <cstring>
#include <memory>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/platform/Backends.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiComponents.h"
#include "runtime/ui/UiRenderer.h"

// Picks a window or the headless backend, wires up the showcase, then either runs until the app
// ends or draws two frames and saves a picture. The exit code is 0 only if that picture was
// written.
int main(int argc, char** argv) {
    using namespace rt;
    std::string shot;
    // Stopping one short keeps argv[i + 1] in range, so a trailing --screenshot with no file name
    // is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) shot = argv[i + 1];
    }
    RegisterUiComponents();
    Assets::SetRoots({RENDER_TEST_ASSETS});
    Scene scene;
    Scene::SetCurrent(&scene);

    // Both backends are declared before the renderer and the app that use them, so they are
    // destroyed after them.
    std::unique_ptr<platform::SdlBackend> window;
    platform::NullBackend headless;
    // The window stays null for a screenshot and also when it cannot be created; both cases go on
    // headless at the same 540 x 960.
    if (shot.empty()) window = platform::SdlBackend::Create("UI toolkit demo", 540, 960);
    if (!window) Screen::SetPixelSize(540, 960);
    IBackend& backend = window ? static_cast<IBackend&>(*window) : headless;
    if (!window) Clock::Main().SetMode(Clock::Mode::Virtual);
    UiRenderer renderer(window ? window->renderer() : nullptr);
    Application app(backend, scene);
    app.SetRenderer(&renderer);

    auto t = Template::Load("Prefabs/Showcase");
    if (!t) {
        Log::Error("Demo", t.error().ToString());
        return 1;
    }
    t.value()->Instantiate();
    auto* label = GameObject::Find("/UIRoot/MiddleCanvas/Button/Label")->GetComponent<Text>();
    auto* button = GameObject::Find("/UIRoot/MiddleCanvas/Button")->GetComponent<Button>();
    int clicks = 0;
    // The handler refers to locals of main, which stay alive for as long as the app runs.
    button->onClick.AddListener([&] { label->text = "点了 " + std::to_string(++clicks) + " 次"; });

    // A failed window ends up here too, without a file name, and then writes demo.png.
    if (!shot.empty() || !window) {
        app.SetFrameLimit(2);
        app.Run();
        return app.Screenshot(shot.empty() ? "demo.png" : shot) ? 0 : 1;
    }
    return app.Run();
}
