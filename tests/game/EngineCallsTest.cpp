// How the binding passes engine calls from several threads, against a stand-in library whose
// search can be held and that keeps libGomoku's promise (a position change cuts a running search
// short; every other call answers at once): every call goes straight to the library, so nothing
// the main thread asks waits for a search, and a new game cuts the running search short.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "game/GomokuInterface.h"
#include "tests/game/GameTestSupport.h"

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
        char text[1024] = {};
        journal(text, sizeof(text));
        return text;
    }
    // Holds the stand-in's next search until the end of the scope, whatever fails in between.
    struct HeldSearch {
        explicit HeldSearch(const FakeControls& c) : controls(c) { controls.hold(1); }
        ~HeldSearch() { controls.hold(0); }
        HeldSearch(const HeldSearch&) = delete;
        HeldSearch& operator=(const HeldSearch&) = delete;
        const FakeControls& controls;
    };
    void WaitUntilInside() const {
        while (inside() == 0) std::this_thread::yield();
    }
};

class EngineCallsTest : public gametest::GameFixture {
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

TEST_F(EngineCallsTest, CallsMadeWhileASearchRunsReachTheLibraryAtOnce) {
    GomokuInterface game(kFake);
    GomokuInterface other(kFake);  // a second binding shares the one engine
    ASSERT_TRUE(game.IsLoaded()) << game.LoadError();
    std::int32_t best = 0;
    {
        // Released before the worker is joined, on every way out of the block.
        std::jthread worker;
        FakeControls::HeldSearch held(fake);
        worker = std::jthread([&] { best = game.PluginGetBest(1); });
        fake.WaitUntilInside();

        // Settings and queries answer while the search is still held; nothing is kept back.
        game.PluginSetLevel(5);
        other.PluginIsLevel(true);
        ASSERT_EQ(fake.Journal(), "SetLevel 5;IsLevel 1;");
        EXPECT_EQ(game.PluginGetForbidenCount(), 0);
        EXPECT_EQ(game.GetSearched(), 42);
        EXPECT_EQ(game.GetLogText(), "ok");
        EXPECT_EQ(fake.inside(), 1);

        // A position change cuts the search short and lands right after it, in the caller's order.
        game.PluginInit();
        other.PluginStart(15);
        game.PluginTurn(3, 4);
        EXPECT_EQ(fake.Journal(),
                  "SetLevel 5;IsLevel 1;GetForbidenCount;GetBest 1 cut short;Init;Start 15;Turn 3,4;");
    }
    EXPECT_EQ(best, PackEnginePoint({7, 7}));
}

// A game restarted while the computer searches: the new game's calls reach the engine at once,
// cutting the search short, and the stone played next, with its forbidden-point query, does not
// wait for anything.
TEST_F(EngineCallsTest, RestartWhileTheComputerSearchesCutsTheSearchShort) {
    auto binding = std::make_shared<GomokuInterface>(kFake);
    ASSERT_TRUE(binding->IsLoaded()) << binding->LoadError();
    logic->SetAI(binding);
    logic->SetRuleSet(RuleSet::Renju);
    logic->ChoosePersonBlack(true);
    logic->EnterGame(GameModel::AI, 8);
    {
        FakeControls::HeldSearch held(fake);
        Play(7, 7);
        while (Loom::InFlight() == 0) Frame();
        fake.WaitUntilInside();
        fake.clear();

        logic->RestartGame();
        ASSERT_EQ(fake.Journal().rfind("GetBest 1 cut short;SetForbiden 1;Init;Start 15;", 0), 0u)
            << fake.Journal();
        fake.clear();
        Play(6, 6);
        EXPECT_EQ(fake.Journal(), "Turn 6,6;GetForbidenCount;");
    }
    // The computer answers the new game's stone, and the person is to move.
    ASSERT_TRUE(RunUntil([&] { return Stones() == 2; }, 5.0));
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::Black);
}

TEST_F(EngineCallsTest, WithoutASearchCallsRunAtOnce) {
    GomokuInterface game(kFake);
    game.PluginSetLevel(5);
    game.PluginIsLevel(true);
    game.PluginSetPlayerChess(ChessType::White);
    game.PluginTurn(1, 2);
    EXPECT_EQ(fake.Journal(), "SetLevel 5;IsLevel 1;SetPlayerChess 2;Turn 1,2;");
}

}  // namespace
