// Clock: virtual stepping, calendar, --now parsing, and worker waits with the pool.
#include <gtest/gtest.h>

#include <cmath>

#include <atomic>
#include <mutex>

#include "runtime/core/Clock.h"
#include "runtime/core/ThreadPool.h"

namespace rt {
namespace {

// Checks the clock in virtual and real mode, the calendar conversion, the parser for a typed-in
// time, and how the clock and a thread pool wait for one another. In virtual mode time moves by
// Tick or Advance, so the first tests read exact values after a known number of steps. The pool
// tests have workers sleep in WaitFor while the main thread ticks, calls WaitAnyFinished or shuts
// the clock down. There the clock is declared before the pool, so it outlives the workers that use
// it.
TEST(Clock, VirtualModeStepsOnlyWhenTicked) {
    Clock clock;
    clock.SetMode(Clock::Mode::Virtual);
    clock.SetVirtualStep(0.25);
    clock.SetUtcNow(1000);
    EXPECT_EQ(clock.GameTime(), 0);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 0);
    clock.Tick();
    clock.Tick();
    EXPECT_EQ(clock.FrameCount(), 2u);
    EXPECT_EQ(clock.GameTime(), 0.5);
    EXPECT_EQ(clock.DeltaTime(), 0.25);
    clock.SetTimeScale(2);
    clock.Tick();
    EXPECT_EQ(clock.GameTime(), 1.0);
    EXPECT_EQ(clock.DeltaTime(), 0.5);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.25);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 0.75);  // real time ignores the scale
    EXPECT_EQ(clock.UtcNow(), 1000.75);
    clock.SetTimeScale(0);
    // Advance moves real time by 10 (0.75 + 10 = 10.75) without counting a frame, and a scale of 0
    // keeps all of it out of game time.
    clock.Advance(10);
    EXPECT_EQ(clock.GameTime(), 1.0);  // paused game time
    EXPECT_EQ(clock.RealtimeSinceStartup(), 10.75);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

TEST(Clock, LocalDateFromUtcAndZone) {
    struct Case {
        double utc;
        int offset;
        LocalDateTime expected;
    };
    // Weekdays count from Sunday as 0, so the epoch, a Thursday, gives 4. One second before it
    // must round down to 23:59:59 of the previous day, not toward zero. In the last row, midnight
    // less 300 minutes is 19:00 the day before, so day and weekday step back too.
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 4, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59, 3, 0}},
        {951782400, 0, {2000, 2, 29, 0, 0, 0, 2, 0}},                   // leap day
        {1797984000 - 8 * 3600, 480, {2026, 12, 23, 0, 0, 0, 3, 480}},  // midnight in UTC+8
        {1797984000, -300, {2026, 12, 22, 19, 0, 0, 2, -300}},
    };
    for (const Case& c : cases) {
        LocalDateTime t = Clock::ToLocal(c.utc, c.offset);
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.weekday),
                  std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                           c.expected.minute, c.expected.second, c.expected.weekday))
            << c.utc << " " << c.offset;
    }
}

// A stored time can hold anything: the farthest ones are held to a fixed span and still give a
// real date (no wrapped or negative hour, month or day).
TEST(Clock, LocalDateOfAFarOffTimeIsARealDate) {
    // As a double the first value rounds up to 2^63, one past the largest 64-bit integer, so a
    // plain cast would be undefined. NaN compares false with both ends of a range, so it needs
    // handling of its own.
    const double cases[] = {9223372036854775807.0, -9223372036854775808.0, 1e300, -1e300, std::nan("")};
    for (double utc : cases) {
        for (int offset : {0, 480, -720}) {
            const LocalDateTime t = Clock::ToLocal(utc, offset);
            EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31) << utc << " " << offset;
            EXPECT_TRUE(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59)
                << utc << " " << offset;
            EXPECT_TRUE(t.weekday >= 0 && t.weekday <= 6) << utc << " " << offset;
        }
    }
    EXPECT_GT(Clock::ToLocal(1e300, 0).year, 30000);
    EXPECT_LT(Clock::ToLocal(-1e300, 0).year, -28000);
}

TEST(Clock, NowFromText) {
    struct Case {
        const char* text;
        double utc;  // < 0: must be rejected
        int offset;
    };
    // The zone is subtracted to get UTC: 08:00 at -0530 is 13:30 UTC, with an offset of -(5 * 60 +
    // 30) = -330 minutes.
    const Case cases[] = {
        {"2026-12-23 08:00 UTC", 1797984000 + 8 * 3600, 0},
        {"2026-12-23 08:00:30 +08:00", 1797984000 + 30, 480},
        {"2026-12-23T08:00 UTC+8", 1797984000, 480},
        {"2026-12-23 08:00 -0530", 1797984000 + 8 * 3600 + 5 * 3600 + 1800, -330},
        {"2026-12-23 08:00 Z", 1797984000 + 8 * 3600, 0},
        {"2026-02-30 08:00 UTC", -1, 0},
        {"2026-12-23 25:00 UTC", -1, 0},
        {"2026-12-23 08:00 Mars", -1, 0},
        {"tomorrow", -1, 0},
        {"", -1, 0},
    };
    for (const Case& c : cases) {
        // A new clock per text keeps the offset set by one case from reaching the next.
        Clock clock;
        clock.SetMode(Clock::Mode::Virtual);
        std::string error = clock.SetNowFromText(c.text);
        if (c.utc < 0) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(error, "") << c.text;
        EXPECT_EQ(clock.UtcNow(), c.utc) << c.text;
        EXPECT_EQ(clock.UtcOffsetMinutes(), c.offset) << c.text;
    }
    Clock clock;
    clock.SetMode(Clock::Mode::Virtual);
    clock.SetUtcOffsetMinutes(60);
    ASSERT_EQ(clock.SetNowFromText("2026-12-23 08:00"), "");  // no zone: the current one
    EXPECT_EQ(clock.LocalNow().hour, 8);
    // 08:00 at an offset of 60 minutes is 07:00 UTC.
    EXPECT_EQ(clock.UtcNow(), 1797984000 + 7 * 3600);
}

// A worker that pauses on the virtual clock wakes at the first frame at or after its deadline,
// and the frame loop never steps past it while it still runs.
TEST(ClockWithPool, WorkerPauseLandsOnTheSameFrameEveryRun) {
    for (int run = 0; run < 20; ++run) {
        Clock clock;
        clock.SetMode(Clock::Mode::Virtual);
        clock.SetVirtualStep(0.1);
        ThreadPool pool(2, clock);
        std::atomic<double> wokeAt{-1};
        std::atomic<std::uint64_t> doneAtFrame{0};
        pool.Submit([&] {
            // volatile keeps the compiler from dropping the busy loops, which give a tick that
            // failed to wait for the worker time to slip in.
            volatile double spin = 0;
            for (int i = 0; i < 200000; ++i) spin = spin + 1;  // work takes no virtual time
            clock.WaitFor(1.0);
            wokeAt = clock.RealtimeSinceStartup();
            for (int i = 0; i < 200000; ++i) spin = spin + 1;
            doneAtFrame = clock.FrameCount();
        });
        while (pool.Pending() > 0) clock.Tick();
        // Ten steps of 0.1 need not add up to exactly 1.0 in binary, hence the tolerance.
        EXPECT_NEAR(wokeAt.load(), 1.0, 1e-9) << run;
        EXPECT_EQ(doneAtFrame.load(), 10u) << run;  // finished before the 11th tick could happen
    }
}

TEST(ClockWithPool, WaitAnyFinishedAdvancesVirtualTimeWhenAllItemsWait) {
    Clock clock;
    clock.SetMode(Clock::Mode::Virtual);
    clock.SetVirtualStep(0.5);
    ThreadPool pool(8, clock);
    std::atomic<int> finished{0};
    for (int i = 1; i <= 8; ++i) {
        // i is captured by value because the loop variable changes before the worker reads it.
        pool.Submit([&, i] {
            clock.WaitFor(i * 1.0);
            ++finished;
        });
    }
    pool.WaitAnyFinished();
    EXPECT_GE(finished.load(), 1);
    // Nobody calls Tick here, so WaitAnyFinished has to move time itself. The earliest deadline,
    // 1.0, is two steps of 0.5 away, and time must stop short of the next one at 2.0.
    EXPECT_GE(clock.RealtimeSinceStartup(), 1.0);
    EXPECT_LT(clock.RealtimeSinceStartup(), 2.0);
    clock.Shutdown();  // releases the rest
    pool.WaitIdle();
    EXPECT_EQ(finished.load(), 8);
}

TEST(ClockWithPool, RealModeWaitIsTimedAndShutdownWakesIt) {
    Clock clock;
    ThreadPool pool(1, clock);
    std::atomic<bool> done{false};
    pool.Submit([&] {
        clock.WaitFor(3600);
        done = true;
    });
    clock.WaitSettled();  // real mode: returns at once
    // The worker may or may not have reached WaitFor by now. The hour-long wait must end in either
    // case.
    clock.Shutdown();
    pool.WaitIdle();
    EXPECT_TRUE(done);
}

TEST(ThreadPool, ExceptionsAreContainedAndCounted) {
    Clock clock;
    ThreadPool pool(2, clock);
    std::atomic<int> ran{0};
    pool.Submit([] { throw std::runtime_error("boom"); });
    for (int i = 0; i < 10; ++i) pool.Submit([&] { ++ran; });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 10);
    // The item that threw counts as completed too: 1 + 10.
    EXPECT_EQ(pool.Completed(), 11u);
}

}  // namespace
}  // namespace rt
