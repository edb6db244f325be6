#pragma once
// Test doubles for the game flow: a scripted engine, an in-memory board and board input, a recorder
// of notifications, and a fixture that runs frames on the program's virtual clock.

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/Loom.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Scheduler.h"
#include "game/AIInterface.h"
#include "game/BoardSeams.h"
#include "game/GameLogic.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Scene.h"
#include "runtime/core/ThreadPool.h"

namespace gametest {

// An engine scripted per test: answers GetBest from a queue (-1 when empty), reports the forbidden
// points it is given, and records every call in order. GetBest may be held until released, to
// act while a search is "running". Safe from any thread.
class FakeEngine : public AIInterface {
public:
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void ClearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // Count of recorded calls starting with `prefix`.
    int Count(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const std::string& c : calls_) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    void QueueBest(BoardPoint p) { QueueRaw(PackEnginePoint(p)); }
    void QueueRaw(std::int32_t raw) {
        std::lock_guard lock(mutex_);
        best_.push_back(raw);
    }
    void SetForbidden(std::vector<std::int32_t> packed) {
        std::lock_guard lock(mutex_);
        forbidden_ = std::move(packed);
    }
    // GetBest blocks from now on until Release().
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        cv_.notify_all();
    }
    bool SearchStarted() const {
        std::lock_guard lock(mutex_);
        return searching_;
    }

    void PluginInit() override { Record("Init"); }
    void PluginStart(std::int32_t size) override { Record("Start " + std::to_string(size)); }
    void PluginSetLevel(std::int32_t deep) override { Record("SetLevel " + std::to_string(deep)); }
    void PluginTurn(std::int32_t x, std::int32_t y) override {
        Record("Turn " + std::to_string(x) + "," + std::to_string(y));
    }
    void PluginTurnUndo() override { Record("TurnUndo"); }
    std::int32_t PluginGetBest(std::int32_t flag) override {
        std::unique_lock lock(mutex_);
        calls_.push_back("GetBest " + std::to_string(flag));
        searching_ = true;
        cv_.wait(lock, [this] { return !held_; });
        searching_ = false;
        if (best_.empty()) return -1;
        std::int32_t raw = best_.front();
        best_.pop_front();
        return raw;
    }
    void PluginSetForbiden(bool flag) override { Record(std::string("SetForbiden ") + (flag ? "1" : "0")); }
    std::int32_t PluginGetForbidenCount() override {
        std::lock_guard lock(mutex_);
        calls_.push_back("GetForbidenCount");
        return static_cast<std::int32_t>(forbidden_.size());
    }
    std::int32_t PluginGetForbidenPos(std::int32_t i) override {
        std::lock_guard lock(mutex_);
        return i >= 0 && i < static_cast<std::int32_t>(forbidden_.size())
                   ? forbidden_[static_cast<std::size_t>(i)]
                   : -1;
    }
    void PluginIsLevel(bool flag) override { Record(std::string("IsLevel ") + (flag ? "1" : "0")); }
    std::int32_t PluginSetRule(std::int32_t rule) override {
        Record("SetRule " + std::to_string(rule));
        return rule;
    }
    // What IsWin answers: -1 (cannot tell: the game counts the line itself) unless a test sets it.
    std::atomic<std::int32_t> isWin{-1};
    std::int32_t PluginIsWin() override { return isWin.load(); }
    void PluginSetPlayerChess(ChessType c) override {
        Record("SetPlayerChess " + std::to_string(static_cast<int>(c)));
    }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> calls_;
    std::deque<std::int32_t> best_;
    std::vector<std::int32_t> forbidden_;
    bool held_ = false;
    bool searching_ = false;
};

// One in-memory cell.
class FakeCell : public IChessCell {
public:
    BoardPoint point;
    std::shared_ptr<const ChessInfo> record;
    bool five = false;

    BoardPoint Point() const override { return point; }
    const ChessInfo* Info() const override { return record.get(); }
    void SetInfo(std::shared_ptr<const ChessInfo> r) override {
        record = std::move(r);
        if (!record) five = false;
    }
    void SetFive(bool on) override {
        if (record) five = on;
    }
    rt::GameObject* Object() override { return nullptr; }
};

// The 15 x 15 board in memory, with counters for the decorations the flow switches off.
class FakeBoard : public IBoardView {
public:
    FakeBoard() {
        for (std::int32_t i = 0; i < 225; ++i) cells[static_cast<std::size_t>(i)].point = {i % 15, i / 15};
    }
    std::array<FakeCell, 225> cells;
    int drawCount = 0, hideLastCount = 0, decorationClears = 0;
    float aiPutTime = 0.5f;

    FakeCell& At(int x, int y) { return cells[static_cast<std::size_t>(x + 15 * y)]; }
    ChessType TypeAt(int x, int y) {
        const ChessInfo* info = At(x, y).Info();
        return info != nullptr ? info->type : ChessType::Watch;
    }
    int CountOf(ChessType type) const {
        int n = 0;
        for (const FakeCell& c : cells) n += c.record && c.record->type == type ? 1 : 0;
        return n;
    }
    int FiveCount() const {
        int n = 0;
        for (const FakeCell& c : cells) n += c.five ? 1 : 0;
        return n;
    }

    IChessCell* GetCellByIndex(std::int32_t index) override {
        return index >= 0 && index < 225 ? &cells[static_cast<std::size_t>(index)] : nullptr;
    }
    void DrawBG() override {
        ++drawCount;
        for (FakeCell& c : cells) c.SetInfo(nullptr);
    }
    void HideLastPoint() override { ++hideLastCount; }
    void ClearShadow() override { ++decorationClears; }
    void ClearLegalPoint(bool) override { ++decorationClears; }
    void ClearLastPoint() override { ++decorationClears; }
    float AIPutTime() const override { return aiPutTime; }
};

// The board input: numbered markers by point, and counters of what the flow asked for.
class FakeInput : public IBoardInput {
public:
    struct Marker {
        BoardPoint point;
        bool shown = true;
    };
    std::vector<Marker> markers;  // marker n is entry n - 1
    ChessType playerChess = ChessType::White;
    int clearDataCount = 0, clearTipsCount = 0;

    void ClearData() override { ++clearDataCount; }
    void ClearLevelTips() override {
        ++clearTipsCount;
        for (Marker& m : markers) m.shown = false;
    }
    void SetPlayerChessType(ChessType type) override { playerChess = type; }
    std::int32_t TakeShownLevelTip(IChessCell& cell) override {
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (markers[i].shown && markers[i].point == cell.Point()) {
                markers[i].shown = false;
                return static_cast<std::int32_t>(i + 1);
            }
        }
        return 0;
    }
};

// Every notification the game flow sends, in order.
class NoteRecorder : public IObserver {
public:
    struct Note {
        std::uint32_t id;
        MessageContent content;
    };
    std::vector<Note> notes;

    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{MessageID::GAME_START, MessageID::GAME_UPDATE_CHESS,
                                          MessageID::GAME_ENDCHESSPOS, MessageID::GAME_GAMEOVER,
                                          MessageID::UI_GAME_BTN_HINT};
    }
    void NotificationHandle(std::uint32_t id, const MessageContent& content) override {
        notes.push_back({id, content});
    }
    std::vector<Note> Of(std::uint32_t id) const {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.id == id) out.push_back(n);
        return out;
    }
};

// A scene with "Main", GameLogic wired to the doubles, and frames on the virtual clock.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64;  // exact in binary

    GameFixture() : scopedScene(scene) {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::Clock::Main().SetVirtualStep(kStep);
        rt::Log::SetMinLevel(rt::LogLevel::Warning);  // the flow logs every stone
        rt::Prefs::DeleteKey("gomokeForbiden");
        rt::Prefs::DeleteKey("Gomoku_ruleSet");
        MessageCenter::Instance().Initialize();
        main = rt::GameObject::Create("Main");
        logic = rt::GameObject::Create("GameLogic", main)->AddComponent<GameLogic>();
        logic->SetBoardView(&board);
        logic->SetBoardInput(&input);
        logic->Services().showHint = [this](const std::string& text) { hints.push_back(text); };
        logic->Services().playSound = [this](const std::string& name) { sounds.push_back(name); };
        logic->SetAI(engine);
        MessageCenter::Instance().RegisterObserver(&recorder);
    }

    ~GameFixture() override {
        // Let every worker finish (a held search is released) before the scene goes.
        engine->Release();
        for (int i = 0; i < 2000 && Loom::InFlight() > 0; ++i) Frame();
        MessageCenter::Instance().Initialize();
    }

    // One frame as the loop runs it: the clock steps, the scheduler ticks, components update.
    void Frame() {
        rt::Clock::Main().Tick();
        Scheduler::Instance().Update();
        scene.RunStart();
        scene.RunUpdate();
        scene.EndFrame();
    }
    void RunFor(double seconds) {
        double until = rt::Time::time() + seconds;
        while (rt::Time::time() < until) Frame();
    }
    // Frames until `done` holds (at most `seconds` of game time); true when it did.
    template <class F>
    bool RunUntil(F done, double seconds = 10) {
        double until = rt::Time::time() + seconds;
        while (!done()) {
            if (rt::Time::time() >= until) return false;
            Frame();
        }
        return true;
    }
    // Frames until a worker has been handed a search, then waits (without a frame: the virtual
    // clock does not step while a worker computes) until the held engine is inside it.
    void FrameUntilSearchRuns() {
        while (Loom::InFlight() == 0) Frame();
        while (!engine->SearchStarted()) std::this_thread::yield();
    }
    // A stone of the side to move, as the confirm step plays it.
    void Play(int x, int y) {
        logic->SetGameState(GameStage::During);
        logic->PutChess({x, y});
    }
    std::size_t Stones() const { return logic->Stones().size(); }

    rt::Scene scene;
    rt::ScopedScene scopedScene;
    rt::GameObject* main = nullptr;
    GameLogic* logic = nullptr;
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    FakeBoard board;
    FakeInput input;
    NoteRecorder recorder;
    std::vector<std::string> hints;
    std::vector<std::string> sounds;
};

}  // namespace gametest
