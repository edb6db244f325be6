#pragma once
// The frame sources: a real SDL2 window (on the desktop, or the page's canvas in the browser),
// and a headless backend with no window at all. Which window a build has is chosen at build
// time: DesktopPlatform.cpp or WebBackend.cpp.
#include <memory>
#include <string>

#include "runtime/core/Application.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rt::platform {

// No window and no SDL video: the program runs on virtual time as fast as it can.
class NullBackend final : public IBackend {
public:
    bool headless() const override { return true; }
    bool PollEvents() override { return true; }
    // Offscreen at one pixel a canvas unit.
    std::unique_ptr<IRenderer> CreateRenderer() override;
};

// A resizable, HiDPI-aware portrait window. Mouse (and touch, which SDL turns into mouse
// events) becomes the pointer in canvas units; closing the window ends the frame loop.
class SdlBackend : public IBackend {
public:
    // Null (logged) when SDL video or the window cannot be set up.
    static std::unique_ptr<SdlBackend> Create(const std::string& title, int width = 540, int height = 960);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool headless() const override { return false; }
    bool PollEvents() override;
    // Draws into the window's renderer.
    std::unique_ptr<IRenderer> CreateRenderer() override;
    void WaitUntilFrameEnd(double seconds) override;

    // For the renderer: the window, and its accelerated renderer (made on first call; falls back
    // to the software renderer). Owned by the backend.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer();

protected:
    SdlBackend() = default;
    // Sets up SDL video and opens the window; false (logged) when it cannot.
    bool Open(const std::string& title, int width, int height);
    void UpdateScreenSize();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The window of this build: an SDL window on the desktop, the page's canvas in the browser.
// Null (logged) when it cannot be set up.
std::unique_ptr<SdlBackend> CreateWindowBackend(const std::string& title);

// The user data folder: SDL's per-user preference path for this program (created if needed) on
// the desktop, the page's stored folder in the browser; empty (logged) when there is none.
std::string UserDataFolder();

}  // namespace rt::platform
