#pragma once
// The one clock of the program: game time, real time, UTC and local date, and worker waits.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt {

// A local calendar date and time (weekday 0 = Sunday).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, weekday = 4;
    int utcOffsetMinutes = 0;
};

// Every time the program reads comes from here. In Real mode (the window) real time is the
// system's steady clock; in Virtual mode (headless, tests) time moves only when the frame loop
// ticks it, in fixed steps, and before each step it waits until all pool work has finished or
// is waiting on this clock, so worker timing is the same on every run.
class Clock {
public:
    enum class Mode { Real, Virtual };

    Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The program's clock (the Time facade, the log and the pool read it).
    static Clock& Main();

    // Switching mode (on the main thread) restarts real time, game time and the frame count at 0; the UTC
    // reading is kept.
    void SetMode(Mode mode);
    Mode GetMode() const;
    void SetVirtualStep(double seconds);  // default 1/60 s
    double VirtualStep() const;
    void SetMaximumDeltaTime(double seconds);  // real mode: a stalled frame counts at most this much

    // One frame (main thread): Real measures the time since the last tick; Virtual waits until the
    // pool has settled and then steps by VirtualStep().
    void Tick();
    // Moves real, game and UTC time forward without a frame (tests, long jumps).
    void Advance(double seconds);

    double GameTime() const;           // scaled seconds since start, stepped once per frame
    double DeltaTime() const;          // scaled seconds of the last frame
    double UnscaledDeltaTime() const;  // real seconds of the last frame
    std::uint64_t FrameCount() const;  // ticks so far
    double RealtimeSinceStartup() const;
    double TimeScale() const;
    void SetTimeScale(double scale);

    // Wall clock: UTC seconds since 1970-01-01 and the local date in the set zone.
    double UtcNow() const;
    std::int64_t UtcSeconds() const;
    void SetUtcNow(double utcSeconds);
    void SetUtcOffsetMinutes(int minutes);  // default: the system's zone at start
    int UtcOffsetMinutes() const;
    LocalDateTime LocalNow() const;
    static LocalDateTime ToLocal(double utcSeconds, int offsetMinutes);
    // Sets the wall clock from "YYYY-MM-DD HH:MM[:SS] [ZONE]"; ZONE is UTC, Z, +HH:MM, +HHMM or
    // UTC+H. Without a zone the current zone is used. Returns an empty string or the reason it failed.
    std::string SetNowFromText(const std::string& text);

    // A worker's pause: Virtual wakes when the clock's real time has passed it, Real is a timed
    // wait. Returns early only on Shutdown().
    void WaitFor(double seconds);
    // Pool bookkeeping: work submitted and not yet finished counts as busy until it waits here.
    void BeginWork();
    void EndWork();
    // Marks the calling thread as running counted work (set by the pool around each item).
    static void SetThreadCountsAsWork(bool on);
    // Virtual: blocks until no counted work is running (all finished or waiting on the clock).
    void WaitSettled();
    // Virtual: true when no counted work is running (every item is finished or waiting here).
    bool Settled() const;
    // Wakes every waiter for good (program end).
    void Shutdown();

private:
    // A worker paused in WaitFor (virtual mode) until real time reaches wakeAt.
    struct Waiter {
        double wakeAt;
        bool woken = false;
    };
    double RealLocked() const;
    void AdvanceLocked(double unscaled, bool frame);

    mutable std::mutex mutex_;
    std::condition_variable waitersCv_;
    std::condition_variable settledCv_;
    Mode mode_ = Mode::Real;
    double step_ = 1.0 / 60.0;
    double maxDelta_ = 1.0 / 3.0;
    std::chrono::steady_clock::time_point realStart_;
    double realOffset_ = 0;   // Advance() in real mode
    double virtualReal_ = 0;  // real time in virtual mode
    double lastTickReal_ = 0;
    double gameTime_ = 0, delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    std::uint64_t frames_ = 0;
    double utcAtZero_ = 0;  // UTC reading when real time was 0
    int utcOffsetMinutes_ = 0;
    int busy_ = 0;
    bool shutdown_ = false;
    std::vector<Waiter*> waiters_;
    std::thread::id mainThread_;  // the thread that set the mode; it drives the frames
};

// Game-facing static view of Clock::Main(), named as game code expects.
struct Time {
    static double time() { return Clock::Main().GameTime(); }
    static double deltaTime() { return Clock::Main().DeltaTime(); }
    static double unscaledDeltaTime() { return Clock::Main().UnscaledDeltaTime(); }
    static double realtimeSinceStartup() { return Clock::Main().RealtimeSinceStartup(); }
    static std::uint64_t frameCount() { return Clock::Main().FrameCount(); }
    static double timeScale() { return Clock::Main().TimeScale(); }
    static void SetTimeScale(double scale) { Clock::Main().SetTimeScale(scale); }
};

}  // namespace rt
