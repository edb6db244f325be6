// The root component: boot order, the states after boot, the menu hand-over,
// the per-frame order and the scene flag for the level editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Main.h"
#include "framework/MessageCenter.h"
#include "framework/Scheduler.h"
#include "framework/States.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Input.h"
#include "runtime/core/Json.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"

namespace {

// An observer that wants one id and does nothing.
struct Quiet : IObserver {
    // Id 9 is the one InitUI asks the hub about; the two must stay the same, or the observer count
    // in the journal would be 0 whatever the hub did.
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{9};
    }
    void NotificationHandle(std::uint32_t, const MessageContent&) override {}
};

// Joins with commas, so {"Gomoku", "Level"} becomes "Gomoku,Level" and an empty list gives an
// empty string. The comma depends on out being non-empty, so an empty first part leaves no mark.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// Hooks that record every call in order.
BootHooks RecordingHooks(std::vector<std::string>& journal, Quiet& quiet) {
    // The hooks hold references to the journal and the observer, so both must outlive the time the
    // hooks are installed.
    BootHooks h;
    h.InitSdk = [&] { journal.push_back("InitSdk"); };
    h.LoadConfig = [&] { journal.push_back("LoadConfig"); };
    // Registers an observer so the test can tell whether the hub was reset after this step.
    h.InitSound = [&] {
        MessageCenter::Instance().RegisterObserver(&quiet);
        journal.push_back("InitSound");
    };
    h.InitUI = [&] {
        // Writes the live observer count into the step's name, so one comparison of the journal
        // checks both the order and the state of the hub at this step.
        journal.push_back("InitUI(observers=" + std::to_string(MessageCenter::Instance().ObserverCount(9)) +
                          ")");
    };
    h.InitBoard = [&] { journal.push_back("InitBoard"); };
    h.InitAds = [&] { journal.push_back("InitAds"); };
    h.SetGameType = [&] { journal.push_back("SetGameType"); };
    h.PreloadAtlas = [&](const std::vector<std::string>& names) {
        journal.push_back("PreloadAtlas:" + Join(names));
    };
    h.LoadPlayerData = [&] { journal.push_back("LoadPlayerData"); };
    h.PlayBgm = [&](const std::string& name) { journal.push_back("PlayBgm:" + name); };
    h.ShowScreen = [&](const std::string& name) { journal.push_back("ShowScreen:" + name); };
    h.ExitSdk = [&] { journal.push_back("ExitSdk"); };
    return h;
}

// Installs recording hooks before any component exists, then lets each test build the scene and
// start it by hand, so that the journal can be read before and after boot.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        Main::SetBootHooks(RecordingHooks(journal, quiet));
    }
    // The hooks are static to Main and point into this fixture's journal and quiet, so they are
    // taken out before those members are destroyed.
    void TearDown() override { Main::SetBootHooks({}); }

    // The first scene's shape: "Main" with the root component and "/UIRoot".
    Main* MakeScene(bool editor = false) {
        rt::GameObject::Create("UIRoot");
        rt::GameObject* object = rt::GameObject::Create("Main");
        Main* main = object->AddComponent<Main>();
        // Must be set before scene.RunStart(), because boot runs there and picks its first screen
        // by this flag.
        main->isEditorLevel = editor;
        return main;
    }

    rt::Scene scene;
    rt::ScopedScene scoped{scene};
    std::vector<std::string> journal;
    Quiet quiet;
};

TEST_F(MainTest, BootRunsEveryStepInOrderAndEndsInGameState) {
    // Moves the game time off zero before boot, so that the 2.5 read from the global state below
    // proves the time was taken from the clock and is not just a default.
    rt::Clock::Main().Advance(2.5);
    Main* main = MakeScene();
    EXPECT_TRUE(journal.empty());  // nothing before the scene starts the component
    scene.RunStart();

    // InitSound registers quiet for id 9, yet InitUI sees 0 observers: the hub is reset between
    // these two steps, and whatever registers earlier in the boot is lost. Moving the reset after
    // InitUI would turn this entry into observers=1.
    EXPECT_EQ(journal, (std::vector<std::string>{"InitSdk", "LoadConfig", "InitSound", "InitUI(observers=0)",
                                                 "InitBoard", "InitAds", "SetGameType", "PreloadAtlas:Common",
                                                 "LoadPlayerData", "PlayBgm:GameBgm", "ShowScreen:StartUI"}));
    StateMachine& sm = main->StateMachine();
    // The state after boot is already GameState with InitState behind it, so the whole chain of
    // steps and the hand-over happen within the one RunStart call.
    EXPECT_EQ(sm.CurrentState(), sm.FindState<GameState>());
    EXPECT_EQ(sm.PreviousState(), sm.FindState<InitState>());
    ASSERT_EQ(sm.GlobalState(), sm.FindState<GlobalState>());
    EXPECT_FLOAT_EQ(sm.FindState<GlobalState>()->currentTime, 2.5f);
    EXPECT_NE(sm.FindState<MenuState>(), nullptr);
    EXPECT_EQ(Main::Instance(), main);
}

TEST_F(MainTest, MainAndUIRootSurviveSceneLoads) {
    Main* main = MakeScene();
    rt::GameObject* other = rt::GameObject::Create("Board");
    // Checked without RunStart, so the marks must be set as soon as the component is added; that
    // is also why MakeScene creates "UIRoot" before "Main".
    EXPECT_TRUE(main->gameObject()->survivesSceneLoad());
    EXPECT_TRUE(rt::GameObject::Find("/UIRoot")->survivesSceneLoad());
    EXPECT_FALSE(other->survivesSceneLoad());
}

TEST_F(MainTest, MenuStatePreloadsBothAtlasesShowsTheMenuAndHandsOver) {
    Main* main = MakeScene();
    scene.RunStart();
    // Drops the boot entries, so that only what the menu state does is compared.
    journal.clear();
    main->ChangeState("MenuState");
    EXPECT_EQ(journal, (std::vector<std::string>{"PreloadAtlas:Gomoku,Level", "ShowScreen:MenuUI"}));
    StateMachine& sm = main->StateMachine();
    // ChangeState returns with the machine already past the menu: MenuState does its work on entry
    // and moves on to GameState by itself, which leaves it as the previous state.
    EXPECT_EQ(sm.CurrentState(), sm.FindState<GameState>());
    EXPECT_EQ(sm.PreviousState(), sm.FindState<MenuState>());
}

TEST_F(MainTest, EditorFlagFromTheSceneReplacesStartAndMenuScreens) {
    // The template names its component by the string "Main", so the type has to be registered
    // before the text is instantiated.
    rt::ComponentRegistry::Register<Main>();
    auto parsed = rt::Template::Parse(
        R"({"name":"Main","components":[{"type":"Main","isEditorLevel":true}]})", "Scenes/Test");
    ASSERT_TRUE(parsed.ok());
    rt::GameObject* object = parsed.value()->Instantiate();
    ASSERT_NE(object, nullptr);
    Main* main = object->GetComponent<Main>();
    ASSERT_NE(main, nullptr);
    // Read before RunStart, to tell a flag that was not loaded from a flag that was loaded and
    // then ignored by the boot.
    EXPECT_TRUE(main->isEditorLevel);
    scene.RunStart();
    main->ChangeState("MenuState");
    std::vector<std::string> shown;
    for (const std::string& line : journal)
        if (line.starts_with("ShowScreen:")) shown.push_back(line);
    // The first entry comes from the boot, in place of StartUI, and the second from the menu
    // state, in place of MenuUI.
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowScreen:EditorLevelUI", "ShowScreen:EditorLevelUI"}));
}

TEST_F(MainTest, MissingHooksAreSkipped) {
    // Replaces the recording hooks of SetUp with empty ones. Calling an empty std::function would
    // throw, so reaching the end of the boot and of the menu state shows that each hook is tested
    // before its call.
    Main::SetBootHooks({});
    Main* main = MakeScene();
    scene.RunStart();
    main->ChangeState("MenuState");
    StateMachine& sm = main->StateMachine();
    EXPECT_EQ(sm.CurrentState(), sm.FindState<GameState>());
    EXPECT_EQ(sm.PreviousState(), sm.FindState<MenuState>());
}

// A state that records its updates, to see where the state machine runs in the frame.
struct ProbeState : State {
    // Keeps only the pointer, so the journal must outlive the state machine's use of this state.
    explicit ProbeState(std::vector<std::string>* j) : journal(j) {}
    void Update() override { journal->push_back("state"); }
    std::vector<std::string>* journal;
};

TEST_F(MainTest, EachFrameTicksTheSchedulerBeforeTheStateMachine) {
    Main* main = MakeScene();
    scene.RunStart();
    // The machine takes ownership of the probe and finds it by the name "Probe", which ChangeState
    // then uses.
    main->StateMachine().AddState("Probe", std::make_unique<ProbeState>(&journal));
    main->ChangeState("Probe");
    int key = 0;
    // The address of key is the identity of this callback, which is what lets the removal below
    // find it.
    Scheduler::Instance().AddUpdator(OnScheduler::Keyed(&key, [this] { journal.push_back("scheduler"); }));
    // Cleared after the probe is installed, so that exactly two frames are compared.
    journal.clear();
    scene.RunUpdate();
    scene.RunUpdate();
    // The scheduler is shared by the whole program and the callback captures this fixture, so it
    // must not stay behind after the test. Equality goes by key alone, so an empty lambda is
    // enough to name it.
    Scheduler::Instance().RemoveUpdator(OnScheduler::Keyed(&key, [] {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"scheduler", "state", "scheduler", "state"}));
}

TEST_F(MainTest, BackKeyGoesToTheSdkExitFlowOncePerPress) {
    MakeScene();
    scene.RunStart();
    journal.clear();
    // Key state is global to the process; resetting it here and at the end keeps this test and its
    // neighbours from seeing each other's keys.
    rt::Input::Reset();
    rt::Input::QueueKey(rt::Key::Escape, true);
    // Turns the queued event into this frame's state, so it has to come after QueueKey and before
    // the update that reads it.
    rt::Input::BeginFrame();
    scene.RunUpdate();
    rt::Input::QueueKey(rt::Key::Escape, false);
    rt::Input::BeginFrame();  // held or released: not a new press
    scene.RunUpdate();
    rt::Input::Reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"ExitSdk"}));
}

}  // namespace
