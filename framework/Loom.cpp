#include "framework/Loom.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/ThreadPool.h"

namespace {

// Static initialisation runs on the main thread, before any worker exists.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

void Loom::Adopt(Loom* loom) {
    _current = loom;
    initialized = loom != nullptr;
}

Loom* Loom::Current() {
    Initialize();
    return _current.Get();
}

void Loom::Initialize() {
    // `initialized` follows the live instance: a Loom that was destroyed (its
    // scene torn down) is made again instead of leaving posted actions unpumped.
    if (initialized && _current.Get() != nullptr) return;
    if (rt::Scene::Current() == nullptr) return;  // the application is not running
    rt::GameObject* main = rt::GameObject::Find("Main");
    rt::GameObject* holder = rt::GameObject::Create("Loom", main);
    holder->AddComponent<Loom>();  // its Awake adopts it
}

void Loom::QueueOnMainThread(Action action, float time) {
    if (!action) return;
    // Posted on the main thread before any Loom exists: make the one that will run it.
    if (std::this_thread::get_id() == kMainThread) Initialize();
    if (time != 0) {
        const double due = rt::Time::time() + static_cast<double>(time);
        std::lock_guard lock(delayedLock_);
        _delayed.push_back(DelayedQueueItem{due, std::move(action)});
    } else {
        std::lock_guard lock(actionsLock_);
        _actions.push_back(std::move(action));
    }
}

void Loom::RunAsync(Action a) {
    // 1. The instance exists before any worker posts back.
    Initialize();
    // 2. The cap: wait for any pool item to finish, then look again. The pool's
    //    wait returns at once when nothing is running, so this cannot hang.
    rt::ThreadPool& pool = rt::ThreadPool::Main();
    while (numThreads.load() >= maxThreads) pool.WaitAnyFinished();
    // 3-4. Count the item and hand it to the pool; the slot is freed however `a` ends.
    numThreads.fetch_add(1);
    pool.Submit([work = std::move(a)] {
        try {
            if (work) work();
        } catch (...) {
            // Discarded on purpose: a failed search must not take the program down.
        }
        numThreads.fetch_sub(1);
    });
}

void Loom::Awake() {
    Adopt(this);
}

void Loom::OnEnable() {
    if (_current.Get() == nullptr) Adopt(this);
}

void Loom::OnDisable() {
    if (_current.Get() == this) Adopt(nullptr);
}

void Loom::OnDestroy() {
    if (_current.Get() == this) Adopt(nullptr);
}

void Loom::Update() {
    // 1-2. Copy the posted actions out under the lock and run them outside it,
    //      in order of posting; actions posted meanwhile wait for the next frame.
    {
        std::lock_guard lock(actionsLock_);
        _currentActions.clear();
        _currentActions.swap(_actions);
    }
    for (const Action& action : _currentActions) action();
    _currentActions.clear();

    // 3-4. The same for delayed actions that are due, in list order.
    const double now = rt::Time::time();
    {
        std::lock_guard lock(delayedLock_);
        _currentDelayed.clear();
        for (DelayedQueueItem& item : _delayed) {
            if (item.time <= now) _currentDelayed.push_back(std::move(item));
        }
        std::erase_if(_delayed, [now](const DelayedQueueItem& item) { return item.time <= now; });
    }
    for (const DelayedQueueItem& item : _currentDelayed) item.action();
    _currentDelayed.clear();
}
