// How long a call waits while another thread searches back to back (GetBest in a loop, 30 ms a
// search), as the game's main thread calls in while the computer or a tip thinks. A call that has
// not returned after kCapMs is counted (over_1s), and the loop is stopped so that it can return.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/include/gomoku.h"
#include "engine/src/Engine.h"

namespace {

constexpr int kSearchMs = 30;
constexpr int kCapMs = 1000;

// The calls measured, by the benchmark's argument.
int32_t Call(int which) {
    switch (which) {
        case 0:
            return SetLevel(8);
        case 1: {
            int32_t r = Turn(0, 14);
            TurnUndo();
            return r;
        }
        case 2:
            return GetSearched();
        case 3:
            return GetForbidenCount();
        default:
            return ReStart();
    }
}
const char* const kNames[] = {"SetLevel", "Turn", "GetSearched", "GetForbidenCount", "ReStart"};

// A thread that searches back to back until told to stop.
class SearchLoop {
public:
    SearchLoop() {
        thread_ = std::thread([this] {
            while (!stop_.load()) {
                GetBest(1);
                searches_.fetch_add(1);
            }
        });
    }
    ~SearchLoop() { Stop(); }
    SearchLoop(const SearchLoop&) = delete;
    SearchLoop& operator=(const SearchLoop&) = delete;
    void AskToStop() { stop_ = true; }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool Stopping() const { return stop_.load(); }
    int64_t Searches() const { return searches_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> searches_{0};
    std::thread thread_;
};

// Watches the call in progress: one that has waited kCapMs makes the loop stop after its search,
// so that the call gets the engine and the bench goes on.
class Watchdog {
public:
    explicit Watchdog(std::unique_ptr<SearchLoop>& loop) : loop_(loop) {
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> hold(mu_);
            while (!quit_) {
                if (inCall_ && Clock::now() - since_ > std::chrono::milliseconds(kCapMs) &&
                    !loop_->Stopping())
                    loop_->AskToStop();
                changed_.wait_for(hold, std::chrono::milliseconds(5));
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> hold(mu_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void Begin() {
        std::lock_guard<std::mutex> hold(mu_);
        inCall_ = true;
        since_ = Clock::now();
    }
    void End() {
        std::lock_guard<std::mutex> hold(mu_);
        inCall_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<SearchLoop>& loop_;
    std::mutex mu_;
    std::condition_variable changed_;
    bool inCall_ = false, quit_ = false;
    Clock::time_point since_;
    std::thread thread_;
};

void BM_CallUnderSearchLoop(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(kNames[which]);
    SetForbiden(1);
    Init();
    Start(15);
    Turn(7, 7);
    Turn(8, 8);
    Turn(6, 8);
    SetLevel(8);
    ThinkMaxTime(kSearchMs);
    double maxMs = 0;
    int timeouts = 0;
    int64_t searches = 0;
    const int64_t cutShortBefore = gomoku::Engine::Instance().Searches().interrupted;
    auto loop = std::make_unique<SearchLoop>();
    Watchdog watchdog(loop);
    for (auto _ : state) {
        // Arrive somewhere inside a search.
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
        watchdog.Begin();
        auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Call(which));
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        watchdog.End();
        state.SetIterationTime(ms / 1000.0);
        maxMs = std::max(maxMs, ms);
        if (loop->Stopping()) {
            ++timeouts;
            loop->Stop();
            searches += loop->Searches();
            loop = std::make_unique<SearchLoop>();
        }
    }
    searches += loop->Searches();
    loop->Stop();
    ThinkMaxTime(0);
    state.counters["max_ms"] = maxMs;
    state.counters["over_1s"] = timeouts;
    state.counters["loop_searches"] = static_cast<double>(searches);
    state.counters["cut_short"] =
        static_cast<double>(gomoku::Engine::Instance().Searches().interrupted - cutShortBefore);
}
BENCHMARK(BM_CallUnderSearchLoop)
    ->DenseRange(0, 4)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
