/*
 * Runs queued work on a fixed set of threads and keeps the clock's count of open work in step with
 * it. Submit opens a piece of work, and it is closed once, by Run after the item, by the
 * destructor for a dropped item, or by Submit itself after a stop. One mutex guards the queue, the
 * counters and the stop flag; workCv_ wakes workers and doneCv_ wakes waiters.
 */
#include "runtime/core/ThreadPool.h"

#include <exception>

#include "runtime/core/Log.h"

namespace rt {

ThreadPool::ThreadPool(int threads, Clock& clock) : clock_(clock) {
    if (threads < 1) threads = 1;
    // Workers start at once and use the other members, which exist already because threads_ is
    // declared last.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        dropped.swap(queue_);
    }
    // Balances the BeginWork of each item that will not run.
    for (std::size_t i = 0; i < dropped.size(); ++i) clock_.EndWork();
    workCv_.notify_all();
    for (std::thread& t : threads_) t.join();
}

ThreadPool& ThreadPool::Main() {
    static ThreadPool* pool = new ThreadPool(8);  // never destroyed: items may still run at exit
    return *pool;
}

void ThreadPool::Submit(std::function<void()> work) {
    // Comes before the push, as a worker could otherwise finish the item and call EndWork first.
    clock_.BeginWork();
    {
        std::lock_guard lock(mutex_);
        if (stop_) {
            clock_.EndWork();
            return;
        }
        queue_.push_back(std::move(work));
    }
    workCv_.notify_one();
}

int ThreadPool::Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + running_;
}

std::uint64_t ThreadPool::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void ThreadPool::Run() {
    Clock::SetThreadCountsAsWork(true);
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            workCv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // Waking with an empty queue means the pool is stopping.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, so Pending does not miss the item in between.
            ++running_;
        }
        // An exception leaving a thread's function would end the program.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("ThreadPool", std::string("work item threw: ") + e.what());
        } catch (...) {
            Log::Error("ThreadPool", "work item threw a non-standard exception");
        }
        {
            std::lock_guard lock(mutex_);
            --running_;
            ++completed_;
        }
        clock_.EndWork();
        doneCv_.notify_all();
    }
}

void ThreadPool::WaitAnyFinished() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = completed_;
    while (completed_ == seen && running_ + static_cast<int>(queue_.size()) > 0) {
        if (clock_.GetMode() == Clock::Mode::Virtual) {
            // The short timeout is needed because a clock becoming settled does not signal
            // doneCv_.
            doneCv_.wait_for(lock, std::chrono::milliseconds(1), [&] { return completed_ != seen; });
            if (completed_ == seen && clock_.Settled()) {
                // Unlocked while stepping, since items woken by the new time need the mutex to
                // finish.
                lock.unlock();
                clock_.Advance(clock_.VirtualStep());
                lock.lock();
            }
        } else {
            doneCv_.wait(
                lock, [&] { return completed_ != seen || running_ + static_cast<int>(queue_.size()) == 0; });
        }
    }
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    doneCv_.wait(lock, [&] { return running_ == 0 && queue_.empty(); });
}

}  // namespace rt
