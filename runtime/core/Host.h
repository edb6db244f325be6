#pragma once
// The bridge to the host activity (the publisher SDK): calls by method name, messages back.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace rt {

class Scene;
using HostArgs = std::vector<std::string>;

// A host the game can call. Arguments and results travel as text, in order, as they would
// through the phone's bridge.
class IHost {
public:
    virtual ~IHost() = default;
    virtual std::string Call(const std::string& method, const HostArgs& args) = 0;
};

// Static access to the current host, and the queue of messages coming back from it.
class Host {
public:
    static void Set(IHost* host);  // not owned; null: calls answer "" (logged at debug level)
    static IHost* Get();
    static std::string Call(const std::string& method, const HostArgs& args = {});
    // From any thread: queued, delivered on the main thread between frames (Scene::SendMessage).
    static void SendMessage(std::string objectName, std::string method, std::string text);
    // Main thread: delivers everything queued so far, in order; returns how many.
    static int DeliverPending(Scene& scene);
};

// A host for tests: records every call and answers from a table.
class RecordingHost : public IHost {
public:
    // One call as the game made it.
    struct Record {
        std::string method;
        HostArgs args;
    };
    std::string Call(const std::string& method, const HostArgs& args) override;
    // Later calls of `method` answer `value` (queued AnswerOnce values are used first).
    void Answer(const std::string& method, std::string value);
    void AnswerOnce(const std::string& method, std::string value);
    std::vector<Record> Calls() const;
    int CountOf(const std::string& method) const;

private:
    mutable std::mutex mutex_;
    std::vector<Record> calls_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::vector<std::string>> once_;
};

}  // namespace rt
