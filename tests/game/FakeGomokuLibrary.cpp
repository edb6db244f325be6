// A stand-in engine library with the 21 entry points of libGomoku, for testing how the binding
// orders calls: GetBest can be held inside the library, and every call is journaled. It keeps
// the library's promise about a running search: a call that changes the position cuts it short
// and runs once it has returned; every other call answers at once.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex gMutex;
std::condition_variable gCv;
bool gHold = false;
bool gInside = false;
int gChanges = 0;  // position changes waiting for the search to return
std::vector<std::string> gJournal;

std::int32_t Note(const std::string& call) {
    std::lock_guard lock(gMutex);
    gJournal.push_back(call);
    return 1;
}

std::int32_t Change(const std::string& call) {
    std::unique_lock lock(gMutex);
    ++gChanges;
    gCv.notify_all();
    gCv.wait(lock, [] { return !gInside; });
    --gChanges;
    gJournal.push_back(call);
    return 1;
}

}  // namespace

#define FAKE_API extern "C" __attribute__((visibility("default")))

// Control functions for the test.
FAKE_API void FakeHoldSearch(int on) {
    {
        std::lock_guard lock(gMutex);
        gHold = on != 0;
    }
    gCv.notify_all();
}
FAKE_API int FakeSearchInside() {
    std::lock_guard lock(gMutex);
    return gInside ? 1 : 0;
}
// The journal as one text, calls separated by ';'.
FAKE_API int FakeJournal(char* out, int size) {
    std::lock_guard lock(gMutex);
    std::string all;
    for (const std::string& c : gJournal) all += c + ";";
    if (out != nullptr && size > 0) {
        std::size_t n = std::min(all.size(), static_cast<std::size_t>(size - 1));
        all.copy(out, n);
        out[n] = 0;
    }
    return static_cast<int>(all.size());
}
FAKE_API void FakeClearJournal() {
    std::lock_guard lock(gMutex);
    gJournal.clear();
}

FAKE_API std::int32_t Init() {
    return Change("Init");
}
FAKE_API std::int32_t Start(std::int32_t size) {
    return Change("Start " + std::to_string(size));
}
FAKE_API std::int32_t SetLevel(std::int32_t level) {
    return Note("SetLevel " + std::to_string(level));
}
FAKE_API std::int32_t ReStart() {
    return Change("ReStart");
}
FAKE_API std::int32_t Turn(std::int32_t x, std::int32_t y) {
    return Change("Turn " + std::to_string(x) + "," + std::to_string(y));
}
FAKE_API std::int32_t TurnUndo() {
    return Change("TurnUndo");
}
FAKE_API std::int32_t ReverseChessType() {
    return Change("ReverseChessType");
}
FAKE_API std::int32_t GetBest(std::int32_t flag) {
    std::unique_lock lock(gMutex);
    gInside = true;
    gCv.notify_all();
    gCv.wait(lock, [] { return !gHold || gChanges > 0; });
    gInside = false;
    gJournal.push_back("GetBest " + std::to_string(flag) + (gHold ? " cut short" : ""));
    gCv.notify_all();
    return (7 + 4) * 32 + (7 + 4);
}
FAKE_API std::int32_t ThinkMaxTime(std::int32_t ms) {
    return Note("ThinkMaxTime " + std::to_string(ms));
}
FAKE_API std::int32_t SetForbiden(std::int32_t flag) {
    return Change("SetForbiden " + std::to_string(flag));
}
FAKE_API std::int32_t GetForbidenCount() {
    Note("GetForbidenCount");
    return 0;
}
FAKE_API std::int32_t GetForbidenPos(std::int32_t) {
    return -1;
}
FAKE_API std::int32_t IsLevel(std::int32_t flag) {
    return Note("IsLevel " + std::to_string(flag));
}
FAKE_API std::int32_t SetPlayerChess(std::int32_t colour) {
    return Note("SetPlayerChess " + std::to_string(colour));
}
FAKE_API std::int32_t GetRoadStep() {
    return 0;
}
FAKE_API std::int32_t GetLevelBest(std::int32_t) {
    return -1;
}
FAKE_API std::int32_t GetLog(std::int32_t i) {
    return i >= 0 && i < 2 ? "ok"[i] : 0;
}
FAKE_API std::int32_t GetVcfNode(std::int32_t) {
    return 0;
}
FAKE_API std::int32_t GetVctNode(std::int32_t) {
    return 0;
}
FAKE_API std::int32_t GetRootCand(std::int32_t) {
    return -1;
}
FAKE_API std::int32_t GetSearched() {
    return 42;
}
