#pragma once
// Worker threads for long computations (engine searches); results go back through the caller.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/core/Clock.h"

namespace rt {

// A fixed set of worker threads fed from one queue. Every submitted item is reported to the
// clock as work, so virtual time does not move while an item runs (see Clock::WaitSettled).
class ThreadPool {
public:
    explicit ThreadPool(int threads, Clock& clock = Clock::Main());
    // Drops queued items and waits for running ones; an item waiting on a virtual clock only ends
    // once that clock moves on or is shut down (Clock::Shutdown).
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The program's pool: 8 workers, so the 8 work items the game allows never queue.
    static ThreadPool& Main();

    // Queues `work`; an exception it throws is logged and dropped.
    void Submit(std::function<void()> work);
    // Items queued or running.
    int Pending() const;
    std::uint64_t Completed() const;
    // Main thread: blocks until some item finishes after the call. In virtual time, while every
    // running item waits on the clock, the clock is stepped forward as real time would pass.
    void WaitAnyFinished();
    // Blocks until nothing is queued or running (tests, shutdown).
    void WaitIdle();

private:
    void Run();

    Clock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable workCv_;
    std::condition_variable doneCv_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;
    std::uint64_t completed_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rt
