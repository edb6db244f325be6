/*
 * Outgoing calls run at once on the caller's thread, while messages coming back wait in a queue
 * until DeliverPending hands them to a scene. One mutex guards both the host pointer and the
 * queue, and it is held only to copy, push or swap. RecordingHost keeps its own mutex and answers
 * from tables instead.
 */
#include "runtime/core/Host.h"

#include <deque>

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

namespace rt {
namespace {

// A host message waiting for the main thread.
struct Message {
    std::string object, method, text;
};

std::mutex gMutex;
IHost* gHost = nullptr;
std::deque<Message> gMessages;

}  // namespace

void Host::Set(IHost* host) {
    std::lock_guard lock(gMutex);
    gHost = host;
}

IHost* Host::Get() {
    std::lock_guard lock(gMutex);
    return gHost;
}

std::string Host::Call(const std::string& method, const HostArgs& args) {
    // The lock is released before the host runs, so a host may call SendMessage from inside Call
    // without deadlocking. It must stay alive until the call returns.
    IHost* host = Get();
    if (!host) {
        Log::Debug("Host", "no host for call " + method);
        return {};
    }
    return host->Call(method, args);
}

void Host::SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(gMutex);
    gMessages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

int Host::DeliverPending(Scene& scene) {
    std::deque<Message> batch;
    {
        std::lock_guard lock(gMutex);
        // Taking the whole queue first lets a receiver send again: that message waits for the next
        // delivery instead of extending this loop.
        batch.swap(gMessages);
    }
    for (const Message& m : batch) scene.SendMessage(m.object, m.method, m.text);
    return static_cast<int>(batch.size());
}

std::string RecordingHost::Call(const std::string& method, const HostArgs& args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({method, args});
    // A used-up list stays in the map, hence the empty check. AnswerOnce "a" plus Answer "b" gives
    // "a", "b", "b".
    if (auto it = once_.find(method); it != once_.end() && !it->second.empty()) {
        std::string v = it->second.front();
        it->second.erase(it->second.begin());
        return v;
    }
    auto it = answers_.find(method);
    return it == answers_.end() ? std::string() : it->second;
}

void RecordingHost::Answer(const std::string& method, std::string value) {
    std::lock_guard lock(mutex_);
    answers_[method] = std::move(value);
}

void RecordingHost::AnswerOnce(const std::string& method, std::string value) {
    std::lock_guard lock(mutex_);
    once_[method].push_back(std::move(value));
}

std::vector<RecordingHost::Record> RecordingHost::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int RecordingHost::CountOf(const std::string& method) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Record& r : calls_) n += r.method == method ? 1 : 0;
    return n;
}

}  // namespace rt
