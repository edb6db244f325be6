/*
 * Repeats frames over one scene until something asks to quit, and keeps statistics of their work
 * time. Run and RunScheduled both go through RunFrame, which hands control to the between-frames
 * hook, host messages, input, the clock, the component passes and the renderer, in that order.
 * Quit only records a flag and an exit code, so a frame already in its component passes still
 * finishes. Shutdown is separate from quitting and runs at the latest in the destructor.
 */
#include "runtime/core/Application.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "runtime/core/Host.h"
#include "runtime/core/Input.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

// The most recently built Application still alive; each one remembers its predecessor and puts it
// back, so nested instances must be destroyed in reverse order.
Application* gCurrent = nullptr;
int gTargetFrameRate = 60;
constexpr int kMaxFixedStepsPerFrame = 8;  // a stalled frame does not snowball

}  // namespace

void FrameStats::Add(double milliseconds) {
    const auto ms = static_cast<float>(milliseconds);
    max_ = count_ == 0 ? ms : std::max(max_, ms);
    // The index before the increment decides, so with a stride of 4, frames 0, 4, 8 and so on are
    // kept.
    if (count_++ % stride_ != 0) return;
    if (samples_.size() == kSamples) {
        // Full: keep every second sample and from now on every second frame of those kept.
        for (std::size_t i = 0; i < kSamples / 2; ++i) samples_[i] = samples_[2 * i];
        samples_.resize(kSamples / 2);
        stride_ *= 2;
        // count_ is already one past this frame. When frame 65536 finds the buffer full, the
        // stride becomes 2 and 65536 % 2 is 0, so it is stored as sample 32768.
        if ((count_ - 1) % stride_ != 0) return;
    }
    if (samples_.capacity() < kSamples) samples_.reserve(kSamples);
    samples_.push_back(ms);
}

std::string FrameStats::Line() const {
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) -> double {
        if (sorted.empty()) return 0;
        auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(i, sorted.size() - 1)];
    };
    double median = sorted.empty()      ? 0
                    : sorted.size() % 2 ? sorted[sorted.size() / 2]
                                        : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2.0;
    char line[160];
    std::snprintf(line, sizeof line,
                  "stats: frames %zu median %.3f ms p99 %.3f ms max %.3f ms peak-rss %.1f MiB", count_,
                  median, at(0.99), static_cast<double>(max_), PeakRssMiB());
    return line;
}

double FrameStats::PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

Application::Application(IBackend& backend, Scene& scene, Clock& clock)
    : backend_(backend), scene_(scene), clock_(clock), previous_(gCurrent) {
    gCurrent = this;
    Scene::SetCurrent(&scene_);
}

Application::~Application() {
    // Runs while gCurrent still points here, so quit handlers can reach this application through
    // Current().
    Shutdown();
    gCurrent = previous_;
}

Application* Application::Current() {
    return gCurrent;
}
void Application::SetTargetFrameRate(int fps) {
    gTargetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return gTargetFrameRate;
}

void Application::SetFixedDeltaTime(double seconds) {
    if (seconds > 0) fixedDelta_ = seconds;
}

void Application::Quit(int exitCode) {
    // The first call decides the exit code: Quit(1) followed by Quit(0) still ends with 1.
    if (!quitting_) exitCode_ = exitCode;
    quitting_ = true;
}

bool Application::RunFrame() {
    using Steady = std::chrono::steady_clock;
    // 1. Between frames: scripted commands, then messages from the host.
    if (betweenFrames_) betweenFrames_();
    if (quitting_) return false;
    Host::DeliverPending(scene_);
    Steady::time_point begin = Steady::now();
    // 2. Input, then time (virtual time first waits for pool work to settle).
    if (!backend_.PollEvents()) {
        Quit(exitCode_);
        return false;
    }
    Input::BeginFrame();
    clock_.Tick();
    // Starts after the tick, so waiting for pool work stays out of the statistics, while begin
    // includes it for pacing.
    Steady::time_point work = Steady::now();
    // 3. Components: Start, fixed steps, Update, LateUpdate, then end-of-frame destruction.
    scene_.RunStart();
    fixedAccumulator_ += clock_.DeltaTime();
    // At 0.02 s per step, a first frame of 1/60 s runs no step; the second reaches 0.0333 and runs
    // one, carrying 0.0133 over. The 1e-9 absorbs rounding in the sums.
    for (int steps = 0; fixedAccumulator_ + 1e-9 >= fixedDelta_ && steps < kMaxFixedStepsPerFrame; ++steps) {
        scene_.RunFixedUpdate();
        fixedAccumulator_ -= fixedDelta_;
    }
    // Time beyond the step cap is dropped: a 1/3 s frame runs 8 steps, and the 0.1733 s left is
    // cut to 0.02.
    fixedAccumulator_ = std::min(fixedAccumulator_, fixedDelta_);
    scene_.RunUpdate();
    scene_.RunLateUpdate();
    scene_.EndFrame();
    // 4. Draw (the window only; headless draws when a screenshot is asked for).
    if (renderer_ && !backend_.headless()) {
        renderer_->Render(scene_);
        backend_.Present();
    } else if (renderer_) {
        renderer_->Layout(scene_);
    }
    stats_.Add(std::chrono::duration<double, std::milli>(Steady::now() - work).count());
    ++framesRun_;
    // 5. Limits and pacing.
    const bool framesUp = frameLimit_ && framesRun_ >= frameLimit_;
    const bool timeUp =
        timeLimit_ > 0 && clock_.RealtimeSinceStartup() + 1e-9 >= timeLimit_;  // step sums round
    if ((framesUp || timeUp) && !quitting_) {
        stoppedByLimit_ = true;
        Quit(exitCode_);
    }
    if (!backend_.headless() && gTargetFrameRate > 0) {
        double elapsed = std::chrono::duration<double>(Steady::now() - begin).count();
        backend_.WaitUntilFrameEnd(1.0 / gTargetFrameRate - elapsed);
    }
    return !quitting_;
}

int Application::Run() {
    while (RunFrame()) {
    }
    return exitCode_;
}

void Application::RunScheduled(std::function<void(int)> done) {
    // The callbacks hold this, so the Application must outlive done, even when RunFrames returns
    // first.
    backend_.RunFrames([this] { return RunFrame(); }, [this, done = std::move(done)] { done(exitCode_); });
}

bool Application::Screenshot(const std::string& file) {
    if (!renderer_) {
        Log::Error("Application", "no renderer; cannot write screenshot " + file);
        return false;
    }
    return renderer_->Screenshot(scene_, file);
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set before the call, so a handler that calls Shutdown again returns at once.
    shutDown_ = true;
    scene_.ApplicationQuit();
}

}  // namespace rt
