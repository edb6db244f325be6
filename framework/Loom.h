#pragma once
// The bridge between worker threads and the main thread: runs work on the
// program's thread pool (at most 8 items at once) and runs actions posted from
// any thread on the main thread in a later frame, optionally after a delay.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/MonoSingleton.h"

// Typical use (the computer's move):
//   Loom::RunAsync([=] {
//     BoardPoint best = Search(...);                  // worker: no scene objects here
//     Loom::QueueOnMainThread([=] { PutChess(best); });  // back on the main thread
//   });
class Loom : public MonoSingleton<Loom> {
    RT_COMPONENT(Loom)

public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 8;

    // The live instance, created first when needed (null only without a scene).
    static Loom* Current();
    // Creates the object "Loom" with its component (under "Main" when that exists)
    // unless a live instance exists. Main thread only.
    static void Initialize();

    // Any thread. A delay of 0 runs the action in the next pump; otherwise in the
    // first pump whose game time is at least `time` seconds after now. On the
    // main thread it also makes sure a Loom exists to run it.
    static void QueueOnMainThread(Action action, float time = 0);

    // Main thread. Blocks while 8 items are in flight (waiting for one of the
    // pool's items to finish, never sleeping on the system clock), then queues
    // `a` on the pool. An exception thrown by `a` is discarded; its slot is freed.
    static void RunAsync(Action a);

    // Work items queued by RunAsync that have not finished yet.
    static int InFlight() { return numThreads.load(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The pump, once per frame in the scene's update pass.
    void Update() override;

private:
    // An action due at a game time.
    struct DelayedQueueItem {
        double time = 0;
        Action action;
    };

    static void Adopt(Loom* loom);

    static inline std::atomic<int> numThreads{0};
    // The queues belong to the program, not to one Loom object, so a worker never
    // needs to reach a scene object to post.
    static inline std::mutex actionsLock_;
    static inline std::vector<Action> _actions;
    static inline std::mutex delayedLock_;
    static inline std::vector<DelayedQueueItem> _delayed;

    static inline rt::Ref<Loom> _current;
    static inline bool initialized = false;

    // The frame's working copies, touched only by the main thread.
    std::vector<Action> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};
