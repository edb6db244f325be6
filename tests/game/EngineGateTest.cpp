// How the binding orders engine calls from several threads, against a stand-in library whose
// search can be held: calls without a result queue behind a running search, in order.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "game/GomokuInterface.h"

namespace {

const std::string kFake = GOMOKU_FAKE_LIBRARY;

// The stand-in's control functions.
struct FakeControls {
    void (*hold)(int) = nullptr;
    int (*inside)() = nullptr;
    int (*journal)(char*, int) = nullptr;
    void (*clear)() = nullptr;

    template <class F>
    static void Bind(void* handle, const char* name, F& out) {
        void* symbol = dlsym(handle, name);
        ASSERT_NE(symbol, nullptr) << name;
        std::memcpy(&out, &symbol, sizeof(out));
    }
    std::string Journal() const {
        char text[512] = {};
        journal(text, sizeof(text));
        return text;
    }
};

class EngineGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        void* handle = dlopen(kFake.c_str(), RTLD_NOW | RTLD_LOCAL);  // the same library the binding loads
        ASSERT_NE(handle, nullptr) << dlerror();
        FakeControls::Bind(handle, "FakeHoldSearch", fake.hold);
        FakeControls::Bind(handle, "FakeSearchInside", fake.inside);
        FakeControls::Bind(handle, "FakeJournal", fake.journal);
        FakeControls::Bind(handle, "FakeClearJournal", fake.clear);
        fake.clear();
    }
    FakeControls fake;
};

TEST_F(EngineGateTest, CallsWithoutAResultQueueBehindARunningSearchInOrder) {
    GomokuInterface game(kFake);
    GomokuInterface other(kFake);  // a second binding shares the one engine, and so its order
    ASSERT_TRUE(game.IsLoaded()) << game.LoadError();
    fake.hold(1);
    std::int32_t best = 0;
    std::thread worker([&] { best = game.PluginGetBest(1); });
    while (fake.inside() == 0) std::this_thread::yield();

    // Each returns at once (the search is held until below), and none reaches the engine yet.
    game.PluginSetForbiden(true);
    game.PluginInit();
    other.PluginStart(15);
    game.PluginTurn(3, 4);
    EXPECT_EQ(fake.Journal(), "");

    fake.hold(0);
    worker.join();
    EXPECT_EQ(best, PackEnginePoint({7, 7}));
    EXPECT_EQ(fake.Journal(), "GetBest 1;SetForbiden 1;Init;Start 15;Turn 3,4;");

    // Calls with a result run in turn and answer from the library.
    EXPECT_EQ(game.PluginGetForbidenCount(), 0);
    EXPECT_EQ(game.GetSearched(), 42);
    EXPECT_EQ(game.GetLogText(), "ok");
}

TEST_F(EngineGateTest, WithoutASearchCallsRunAtOnce) {
    GomokuInterface game(kFake);
    game.PluginSetLevel(5);
    game.PluginIsLevel(true);
    game.PluginSetPlayerChess(ChessType::White);
    EXPECT_EQ(fake.Journal(), "SetLevel 5;IsLevel 1;SetPlayerChess 2;");
}

}  // namespace
