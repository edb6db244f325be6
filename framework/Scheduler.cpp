#include "framework/Scheduler.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

namespace {

// Static initialisation creates the scheduler, so it exists before boot.
Scheduler& ProgramScheduler() {
    static Scheduler* const instance = new Scheduler();
    return *instance;
}
[[maybe_unused]] Scheduler& kEagerScheduler = ProgramScheduler();

template <class List, class Entry>
void EraseEntry(List& list, const Entry& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

template <class List>
auto FindByCallback(List& list, const OnScheduler& callback) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->Callback == callback; });
}

bool RefuseEmpty(const OnScheduler& callback, const char* what) {
    if (callback) return false;
    rt::Log::Warning("Scheduler", std::string(what) + ": empty callback ignored");
    return true;
}

}  // namespace

Scheduler& Scheduler::Instance() {
    return ProgramScheduler();
}

Scheduler::Scheduler() : now_([] { return rt::Time::time(); }) {}

Scheduler::Scheduler(std::function<double()> now) : now_(std::move(now)) {}

float Scheduler::Now() const {
    return static_cast<float>(now_());
}

void Scheduler::AddFrame(std::uint32_t frame, bool loop, OnScheduler callback) {
    if (RefuseEmpty(callback, "AddFrame")) return;
    auto entry = std::make_shared<FrameScheduler>();
    entry->ID = NextID();
    entry->Frame = frame;
    entry->RealFrame = _curFrame + frame;
    entry->IsLoop = loop;
    entry->Callback = std::move(callback);
    _frameDelegates.push_back(std::move(entry));
}

void Scheduler::RemoveFrame(const OnScheduler& callback) {
    auto it = FindByCallback(_frameDelegates, callback);
    if (it != _frameDelegates.end()) _frameDelegates.erase(it);
}

void Scheduler::AddTimer(float time, bool loop, OnScheduler callback) {
    if (RefuseEmpty(callback, "AddTimer")) return;
    if (IsAddTimer(time, loop, callback)) return;
    auto entry = std::make_shared<TimeScheduler>();
    entry->ID = NextID();
    entry->RealTime = Now() + time;
    entry->Time = time;
    entry->IsLoop = loop;
    entry->Callback = std::move(callback);
    _timeSchedulers.push_back(std::move(entry));
}

bool Scheduler::IsAddTimer(float time, bool loop, const OnScheduler& callback) const {
    return std::any_of(_timeSchedulers.begin(), _timeSchedulers.end(), [&](const auto& e) {
        return e->Callback == callback && e->Time == time && e->IsLoop == loop;
    });
}

void Scheduler::RemoveTimer(const OnScheduler& callback) {
    if (!callback) return;
    auto it = FindByCallback(_timeSchedulers, callback);
    if (it != _timeSchedulers.end()) _timeSchedulers.erase(it);
}

float Scheduler::GetShchedulerTime(const OnScheduler& callback) const {
    if (!callback) return 0;
    auto it = std::find_if(_timeSchedulers.begin(), _timeSchedulers.end(),
                           [&](const auto& e) { return e->Callback == callback; });
    if (it == _timeSchedulers.end()) return 0;
    return Now() - (*it)->RealTime;
}

void Scheduler::AddUpdator(OnScheduler callback) {
    if (RefuseEmpty(callback, "AddUpdator")) return;
    _updateScheduler.push_back(std::move(callback));
}

void Scheduler::RemoveUpdator(const OnScheduler& callback) {
    EraseEntry(_updateScheduler, callback);
}

void Scheduler::Update() {
    // 1. The tick count.
    ++_curFrame;

    // 2. Frame entries, last to first; indices past the end (entries removed by
    //    callbacks) are skipped. Entries whose scene object has been destroyed
    //    are dropped unrun here and in the passes below.
    for (std::size_t i = _frameDelegates.size(); i-- > 0;) {
        if (i >= _frameDelegates.size()) continue;
        const std::shared_ptr<FrameScheduler> entry = _frameDelegates[i];
        if (entry->Callback.Expired()) {
            EraseEntry(_frameDelegates, entry);
            continue;
        }
        if (entry->RealFrame > _curFrame) continue;
        entry->Callback();
        if (entry->IsLoop) {
            entry->RealFrame += entry->Frame;
        } else {
            EraseEntry(_frameDelegates, entry);
        }
    }

    // 3. Time entries, the same way, each against game time read for it. A
    //    repeating timer advances by one interval per tick, so one that fell
    //    behind fires once per tick until it has caught up.
    for (std::size_t i = _timeSchedulers.size(); i-- > 0;) {
        if (i >= _timeSchedulers.size()) continue;
        const std::shared_ptr<TimeScheduler> entry = _timeSchedulers[i];
        if (entry->Callback.Expired()) {
            EraseEntry(_timeSchedulers, entry);
            continue;
        }
        if (entry->RealTime > Now()) continue;
        entry->Callback();
        if (entry->IsLoop) {
            entry->RealTime += entry->Time;
        } else {
            EraseEntry(_timeSchedulers, entry);
        }
    }

    // 4. Every-tick callbacks, first to last, re-reading the length; the
    //    callback is copied out because it may change the list.
    for (std::size_t i = 0; i < _updateScheduler.size(); ++i) {
        const OnScheduler callback = _updateScheduler[i];
        if (callback.Expired()) {
            _updateScheduler.erase(_updateScheduler.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        callback();
    }
}
