// The browser build's platform: the page's canvas as the window (SDL's emscripten video), frames
// called back by the browser once per displayed frame, the browser's back gesture or key as the
// back key, and the player's folder kept in the browser's IndexedDB (web/platform.js mounts and
// stores it).
#include <SDL.h>
#include <emscripten.h>

#include <functional>

#include "runtime/core/Device.h"
#include "runtime/core/Input.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Backends.h"

namespace rt::platform {
namespace {

constexpr const char* kTag = "Platform";

// The canvas fills the page; SDL follows the page's size from then on (resizable window).
class WebBackend final : public SdlBackend {
public:
    static std::unique_ptr<WebBackend> Create(const std::string& title) {
        std::unique_ptr<WebBackend> backend(new WebBackend());
        const int width = EM_ASM_INT({ return window.innerWidth || 540; });
        const int height = EM_ASM_INT({ return window.innerHeight || 960; });
        if (!backend->Open(title, width, height)) return nullptr;
        // A committed preference is stored in the browser at once, not at the next interval.
        Device::SetDataWrittenHook([] {
            EM_ASM({
                if (Module.gomokuSaveData) Module.gomokuSaveData();
            });
        });
        return backend;
    }

    bool PollEvents() override {
        // The page counts back gestures between frames (platform.js); each is one back key.
        const int backs =
            EM_ASM_INT({ return Module.gomokuTakeBackPresses ? Module.gomokuTakeBackPresses() : 0; });
        for (int i = 0; i < backs; ++i) {
            Input::QueueKey(Key::Escape, true);
            Input::QueueKey(Key::Escape, false);
        }
        return SdlBackend::PollEvents();
    }

    // The browser paces frames itself (requestAnimationFrame).
    void WaitUntilFrameEnd(double) override {}

    void RunFrames(std::function<bool()> frame, std::function<void()> done) override {
        frame_ = std::move(frame);
        done_ = std::move(done);
        emscripten_set_main_loop_arg(&WebBackend::Tick, this, 0, 0);
    }

private:
    WebBackend() = default;

    static void Tick(void* self) {
        auto* backend = static_cast<WebBackend*>(self);
        if (backend->frame_ && !backend->frame_()) {
            emscripten_cancel_main_loop();
            backend->frame_ = nullptr;
            if (backend->done_) backend->done_();
        }
    }

    std::function<bool()> frame_;
    std::function<void()> done_;
};

}  // namespace

std::unique_ptr<SdlBackend> CreateWindowBackend(const std::string& title) {
    std::unique_ptr<WebBackend> backend = WebBackend::Create(title);
    if (!backend) Log::Error(kTag, "cannot draw on the page's canvas");
    return backend;
}

// Mounted by platform.js before the program starts; empty when the browser stores nothing
// (the store then lives in memory for this visit, and the player is told in the log).
std::string UserDataFolder() {
    const int mounted = EM_ASM_INT({ return Module.gomokuDataMounted ? 1 : 0; });
    if (!mounted) {
        Log::Error(kTag, "the browser keeps no data for this page; progress lasts until it closes");
        return {};
    }
    return "/data";
}

}  // namespace rt::platform
