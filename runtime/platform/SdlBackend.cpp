#include <SDL.h>

#include <filesystem>
#include <string>

#include "runtime/core/Clipboard.h"
#include "runtime/core/Input.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/Backends.h"

namespace rt::platform {
namespace {

constexpr const char* kTag = "Platform";

// Returns false for a key the program does not use and then leaves `key` unset, so the caller must
// test the result before reading it. Characters are not handled here; they arrive as text input
// events.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_F1:
            key = Key::F1;
            return true;
        case SDLK_F12:
            key = Key::F12;
            return true;
        default:
            return false;
    }
}

// Whether the machine may have a graphics driver at all; without one an accelerated renderer can
// only be a GL rasterizing on the processor, and loading it to find that out costs its memory.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/dri", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error))
        if (entry.path().filename().string().rfind("nvidia", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The GL_RENDERER string of the current GL context (empty without one).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get == nullptr || SDL_GL_GetCurrentContext() == nullptr) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get(kGlRenderer);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Takes window points, the same unit UpdateScreenSize gives to Screen. Changing only one of the
// two to pixels would shift clicks on a HiDPI display.
Vec2 ToCanvas(int x, int y) {
    return Screen::PixelToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, int width, int height) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->Open(title, width, height)) return nullptr;
    return backend;
}

bool SdlBackend::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is the one pointer; no doubles
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(kTag, std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(kTag, std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    SDL_StartTextInput();
    UpdateScreenSize();
    // Copy and paste reach the desktop's clipboard while the window is open.
    Clipboard::Install([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                       [] {
                           char* text = SDL_GetClipboardText();
                           std::string copy = text != nullptr ? text : "";
                           SDL_free(text);
                           return copy;
                       });
    return true;
}

SdlBackend::~SdlBackend() {
    // The clipboard functions call SDL and are removed before it stops. The renderer goes before
    // the window it draws to, and the subsystems go last.
    Clipboard::Install(nullptr, nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Renderer* SdlBackend::renderer() {
    if (renderer_ || !window_) return renderer_;
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (chosen || HasGraphicsDevice()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_)
            Log::Warning(kTag, std::string("no accelerated renderer (") + SDL_GetError() +
                                   "); using the software one");
    } else {
        Log::Info(kTag, "no graphics device; drawing with SDL's software renderer");
    }
    // A GL that rasterizes on the processor (Mesa's llvmpipe, softpipe, swrast: a machine without
    // a graphics driver) draws the same pixels as SDL's own software renderer at several times its
    // memory (about 130 MiB more here); unless a renderer was asked for by name, use SDL's.
    if (renderer_ && !chosen) {
        if (const std::string gl = GlRendererName(); IsSoftwareGl(gl)) {
            Log::Info(kTag,
                      "the accelerated renderer is a software GL (" + gl + "); using SDL's software one");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's own framebuffer (shared memory on X11), not one drawn through GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) Log::Error(kTag, std::string("cannot create a renderer: ") + SDL_GetError());
    return renderer_;
}

// Canvas units follow the window's size in points (mouse coordinates are in points too);
// the renderer reads the drawable size in pixels itself, so HiDPI stays crisp.
void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetPixelSize(w, h);
}

bool SdlBackend::PollEvents() {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Closing does not leave the loop: the remaining events are still delivered and
                // the caller learns of it from the return value.
                keepRunning = false;
                break;
            // One resize by the user can raise both events; setting the same size twice does no
            // harm. Because events are handled in order, pointer events queued after the resize
            // already use the new size.
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointer(PointerEvent::Type::Down, ToCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointer(PointerEvent::Type::Up, ToCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not a button is held.
                Input::QueuePointer(PointerEvent::Type::Move, ToCanvas(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key;
                // A held Backspace repeats, as text editing expects; other keys report the first press.
                bool repeatOk = e.key.keysym.sym == SDLK_BACKSPACE;
                if (MapKey(e.key.keysym.sym, key) && (!e.key.repeat || repeatOk)) {
                    // A release is put before each repeated press, so Input sees a fresh press
                    // instead of a key that is already down. Holding Backspace thus queues down,
                    // then up and down for each repeat, then up at the end.
                    if (e.key.repeat) Input::QueueKey(key, false);
                    Input::QueueKey(key, e.type == SDL_KEYDOWN);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // SDL delivers typed text as UTF-8. The space bar reaches Input twice, as
                // Key::Space above and as a character here.
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

void SdlBackend::WaitUntilFrameEnd(double seconds) {
    // Waits of half a millisecond or less are skipped, which also keeps a negative value from
    // being cast to unsigned. The cast drops fractions: 0.0127 seconds waits 12 ms.
    if (seconds > 0.0005) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace rt::platform
