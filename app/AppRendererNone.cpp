// Built when the UI toolkit is absent: no drawing, no runtime components beyond the core.
#include "app/AppRenderer.h"

std::unique_ptr<rt::IRenderer> CreateAppRenderer(rt::platform::SdlBackend*) {
    return nullptr;
}
void RegisterRuntimeComponents() {}
