// How long a call waits while another thread searches back to back (GetBest in a loop, 30 ms a
// search), as the game's main thread calls in while the computer or a tip thinks. A call that has
// not returned after kCapMs counts as a timeout: the loop is then stopped so that it can return.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/include/gomoku.h"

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
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int64_t Searches() const { return searches_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> searches_{0};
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
    auto loop = std::make_unique<SearchLoop>();
    for (auto _ : state) {
        // Arrive somewhere inside a search.
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
        auto begin = std::chrono::steady_clock::now();
        auto done = std::async(std::launch::async, [which] { return Call(which); });
        if (done.wait_for(std::chrono::milliseconds(kCapMs)) == std::future_status::timeout) {
            ++timeouts;
            loop->Stop();
            done.wait();
            state.SetIterationTime(kCapMs / 1000.0);
            maxMs = std::max(maxMs, static_cast<double>(kCapMs));
            loop = std::make_unique<SearchLoop>();
            continue;
        }
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(ms / 1000.0);
        maxMs = std::max(maxMs, ms);
    }
    int64_t searches = loop->Searches();
    loop->Stop();
    ThinkMaxTime(0);
    state.counters["max_ms"] = maxMs;
    state.counters["timeouts"] = timeouts;
    state.counters["loop_searches"] = static_cast<double>(searches);
}
BENCHMARK(BM_CallUnderSearchLoop)
    ->DenseRange(0, 4)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
