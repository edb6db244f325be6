#pragma once
// The frame loop: input, clock, fixed steps, component passes, destruction, drawing, pacing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Scene.h"

namespace rt {

// Draws the scene; implemented by the rendering layer and wired in by the app.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Draws one frame of the scene to the window.
    virtual void Render(Scene& scene) = 0;
    // Draws the scene as it is now (offscreen when there is no window) and writes a PNG.
    virtual bool Screenshot(Scene& scene, const std::string& file) = 0;
    // Headless frames draw nothing but still lay the scene out, so layout groups and lists
    // place their children and scripts tap them where a window would show them.
    virtual void Layout(Scene& scene) { (void)scene; }
};

// Where frames come from: the window or nothing (headless). Implemented in runtime/platform.
class IBackend {
public:
    virtual ~IBackend() = default;
    virtual bool headless() const = 0;
    // The renderer that draws into this backend's frames (headless: an offscreen one for
    // screenshots and text measuring); null when none can be made (logged).
    virtual std::unique_ptr<IRenderer> CreateRenderer() { return nullptr; }
    // Moves the system's events into Input; false once the person asked to close the program.
    virtual bool PollEvents() = 0;
    virtual void Present() {}
    // Real time only: waits until `seconds` have passed since the frame began.
    virtual void WaitUntilFrameEnd(double seconds) { (void)seconds; }
    // Calls `frame` until it returns false, then `done`. The window and headless backends loop
    // right here; a browser calls back once per displayed frame and this returns at once.
    virtual void RunFrames(std::function<bool()> frame, std::function<void()> done) {
        while (frame()) {
        }
        done();
    }
};

// Work time of each frame (input to present, without pacing waits). A long run keeps an evenly
// spaced sample of its frames (every frame up to kSamples, then every second, fourth, ...), so
// its memory stays flat however many frames it runs; the count and the maximum are exact.
class FrameStats {
public:
    static constexpr std::size_t kSamples = 1 << 16;

    void Add(double milliseconds);
    std::size_t count() const { return count_; }
    std::size_t samplesKept() const { return samples_.size(); }
    // "stats: frames N median X ms p99 Y ms max Z ms peak-rss M MiB"
    std::string Line() const;
    static double PeakRssMiB();

private:
    std::vector<float> samples_;
    std::size_t count_ = 0;
    std::size_t stride_ = 1;  // one frame of every `stride_` is kept
    float max_ = 0;
};

// Runs frames over one scene. Main thread only.
class Application {
public:
    explicit Application(IBackend& backend, Scene& scene, Clock& clock = Clock::Main());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    static void SetTargetFrameRate(int fps);  // window only; <= 0: as fast as possible
    static int TargetFrameRate();

    IBackend& backend() { return backend_; }
    Scene& scene() { return scene_; }
    Clock& clock() { return clock_; }
    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    IRenderer* renderer() const { return renderer_; }
    void SetFixedDeltaTime(double seconds);
    double fixedDeltaTime() const { return fixedDelta_; }
    // Runs before every frame (the automation driver's next commands).
    void SetBetweenFrames(std::function<void()> work) { betweenFrames_ = std::move(work); }
    // Stops after this many frames / seconds of clock time (0: no limit).
    void SetFrameLimit(std::uint64_t frames) { frameLimit_ = frames; }
    void SetTimeLimit(double seconds) { timeLimit_ = seconds; }

    // One frame; false once the application is quitting.
    bool RunFrame();
    // Frames until Quit, the window is closed or a limit is reached; returns the exit code.
    int Run();
    // The same frames as the backend schedules them (the browser's frame callbacks); `done`
    // gets the exit code once they end. Returns at once in the browser.
    void RunScheduled(std::function<void(int)> done);
    void Quit(int exitCode = 0);
    bool quitting() const { return quitting_; }
    // True once a frame or time limit ended the run (rather than Quit or the window closing).
    bool stoppedByLimit() const { return stoppedByLimit_; }
    int exitCode() const { return exitCode_; }
    // Writes the scene as it is now to a PNG through the renderer; false without one.
    bool Screenshot(const std::string& file);
    // Quit handling: OnApplicationQuit on every component (once).
    void Shutdown();

    const FrameStats& stats() const { return stats_; }
    std::uint64_t framesRun() const { return framesRun_; }

private:
    IBackend& backend_;
    Scene& scene_;
    Clock& clock_;
    IRenderer* renderer_ = nullptr;
    std::function<void()> betweenFrames_;
    double fixedDelta_ = 0.02;
    double fixedAccumulator_ = 0;
    std::uint64_t frameLimit_ = 0;
    double timeLimit_ = 0;
    std::uint64_t framesRun_ = 0;
    bool quitting_ = false;
    bool stoppedByLimit_ = false;
    bool shutDown_ = false;
    int exitCode_ = 0;
    FrameStats stats_;
    Application* previous_;
};

}  // namespace rt
