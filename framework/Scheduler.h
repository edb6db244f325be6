#pragma once
// The frame-driven timer service: callbacks after N ticks or T seconds of game
// time, once or repeating, and callbacks on every tick. Main ticks it first in
// every frame. Main-thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/OnScheduler.h"

// A frame-count entry.
struct FrameScheduler {
    std::uint32_t ID = 0;
    std::uint32_t Frame = 0;      // interval in ticks
    std::uint32_t RealFrame = 0;  // tick at which it is due
    bool IsLoop = false;
    OnScheduler Callback;
};

// A game-time entry.
struct TimeScheduler {
    std::uint32_t ID = 0;
    float RealTime = 0;  // game time in seconds at which it is due
    float Time = 0;      // interval in seconds
    bool IsLoop = false;
    OnScheduler Callback;
};

// The scheduler. Entries are compared by callback (see OnScheduler).
class Scheduler {
public:
    // The program's scheduler; exists before anything asks for it.
    static Scheduler& Instance();

    // A scheduler of its own reads game time from `now` (tests); the default reads rt::Time.
    Scheduler();
    explicit Scheduler(std::function<double()> now);

    // Due `frame` ticks after the current one (0 and 1 both mean the next tick); no duplicate test.
    void AddFrame(std::uint32_t frame, bool loop, OnScheduler callback);
    void RemoveFrame(const OnScheduler& callback);  // the first equal entry

    // Due `time` seconds from now, unless IsAddTimer(time, loop, callback).
    void AddTimer(float time, bool loop, OnScheduler callback);
    // True when an entry has an equal callback, exactly this Time and this IsLoop.
    bool IsAddTimer(float time, bool loop, const OnScheduler& callback) const;
    void RemoveTimer(const OnScheduler& callback);  // the first equal entry
    // Game time now minus the first equal entry's due time (negative while
    // pending); 0 for an empty callback or when no entry matches.
    float GetShchedulerTime(const OnScheduler& callback) const;

    // Every-tick callbacks, run in order of addition; duplicates allowed.
    void AddUpdator(OnScheduler callback);
    void RemoveUpdator(const OnScheduler& callback);  // the first equal one

    // The tick: frame entries, then time entries (both walked from the last
    // down, so callbacks due together run newest first and entries added by a
    // callback wait for the next tick), then every-tick callbacks in order.
    void Update();

    std::uint32_t CurrentFrame() const { return _curFrame; }
    std::size_t FrameCount() const { return _frameDelegates.size(); }
    std::size_t TimerCount() const { return _timeSchedulers.size(); }
    std::size_t UpdatorCount() const { return _updateScheduler.size(); }

private:
    float Now() const;
    std::uint32_t NextID() { return ++_curAllotID; }

    // Entries are held by pointer so that one being run stays valid while its
    // callback adds or removes entries, and is then removed by identity.
    std::vector<std::shared_ptr<FrameScheduler>> _frameDelegates;
    std::vector<std::shared_ptr<TimeScheduler>> _timeSchedulers;
    std::vector<OnScheduler> _updateScheduler;
    std::uint32_t _curFrame = 0;
    std::uint32_t _curAllotID = 0;
    std::function<double()> now_;
};
