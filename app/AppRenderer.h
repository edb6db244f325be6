#pragma once
// The renderer the program draws with: the UI toolkit's scene renderer on the window, or on an
// offscreen target when a headless run asks for a screenshot.
#include <memory>

#include "runtime/core/Application.h"

namespace rt::platform {
class SdlBackend;
}

// `window` null: headless (draws only for screenshots). Null when drawing is not built in.
std::unique_ptr<rt::IRenderer> CreateAppRenderer(rt::platform::SdlBackend* window);
// Registers the runtime's own component types (UI toolkit) before scenes load.
void RegisterRuntimeComponents();
