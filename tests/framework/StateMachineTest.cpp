// The named-state machine: registration, changes (including from inside Enter),
// the global state and the failure paths.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/StateMachine.h"
#include "runtime/core/Log.h"

namespace {

// Shared by the states of all three types, so one vector shows the order of hooks across states,
// such as A.Exit before B.Enter. It outlives a single test, which is why SetUp has to empty it.
std::vector<std::string> gJournal;

// A state that records its hooks under its name; `onEnter` lets a test act
// from inside Enter.
template <const char* Name>
struct Recording : State {
    // The type-based calls use this name: after AddState<StateA>() the state is found as "A".
    static constexpr std::string_view StateName = Name;
    void Create() override { gJournal.push_back(std::string(Name) + ".Create"); }
    void Destory() override { gJournal.push_back(std::string(Name) + ".Destory"); }
    void Enter() override {
        gJournal.push_back(std::string(Name) + ".Enter");
        // An unset std::function throws when called, hence the check. The journal entry is written
        // first, so hooks that the callback triggers appear after this Enter.
        if (onEnter) onEnter();
    }
    void Update() override { gJournal.push_back(std::string(Name) + ".Update"); }
    void Exit() override { gJournal.push_back(std::string(Name) + ".Exit"); }
    std::function<void()> onEnter;
};

// The names are arrays at namespace scope because a string literal cannot be a template argument.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kG[] = "G";
using StateA = Recording<kA>;
using StateB = Recording<kB>;
using StateG = Recording<kG>;

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        // Initialize drops the registered states, so it has to come before the AddState calls.
        sm.Initialize();
        a = sm.AddState<StateA>();
        b = sm.AddState<StateB>();
        g = sm.AddState<StateG>();
        // Registering a state runs its Create. Clearing again removes those three entries, so a
        // test sees just the hooks it causes itself.
        gJournal.clear();
    }
    StateMachine sm;
    // Borrowed pointers to the registered states, used to check identity and to set onEnter.
    StateA* a = nullptr;
    StateB* b = nullptr;
    StateG* g = nullptr;
};

TEST_F(StateMachineTest, AddStateOfARegisteredTypeReturnsItWithoutCreatingAgain) {
    EXPECT_EQ(sm.AddState<StateA>(), a);
    EXPECT_TRUE(gJournal.empty());
    EXPECT_EQ(sm.FindState("A"), a);
    EXPECT_EQ(sm.FindState<StateB>(), b);
    EXPECT_EQ(sm.FindState("Nope"), nullptr);
}

TEST_F(StateMachineTest, AddStateByNameCreatesOnlyWhenTheNameIsFree) {
    auto fresh = std::make_unique<StateB>();
    StateB* raw = fresh.get();
    // Ownership goes into the call, and the machine does not keep the object. raw is therefore
    // compared by address and not dereferenced.
    EXPECT_EQ(sm.AddState("A", std::move(fresh)), raw);  // name taken: not stored, not created
    EXPECT_EQ(sm.FindState("A"), a);
    EXPECT_TRUE(gJournal.empty());

    auto other = std::make_unique<StateB>();
    raw = other.get();
    // The name passed in is the key, not StateName, so a second StateB can sit beside the one
    // registered as "B". The journal still says B.Create because the hook writes the template's
    // name.
    EXPECT_EQ(sm.AddState("Other", std::move(other)), raw);
    EXPECT_EQ(sm.FindState("Other"), raw);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"B.Create"}));
}

TEST_F(StateMachineTest, ChangeStateExitsTheCurrentAndRemembersItAsPrevious) {
    EXPECT_TRUE(sm.ChangeState("A"));
    EXPECT_EQ(sm.PreviousState(), nullptr);  // nothing was current before
    EXPECT_TRUE(sm.ChangeState("B"));
    EXPECT_EQ(sm.CurrentState(), b);
    EXPECT_EQ(sm.PreviousState(), a);
    // Reverting is an ordinary change: B is exited, A is entered, and B becomes the previous state
    // in turn.
    EXPECT_TRUE(sm.RevertToPreviousState());
    EXPECT_EQ(sm.CurrentState(), a);
    EXPECT_EQ(sm.PreviousState(), b);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter", "B.Exit", "A.Enter"}));
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateExitsThenEntersItOnce) {
    sm.ChangeState("A");
    gJournal.clear();
    // Naming the current state is no shortcut. It is exited and entered again, and it also becomes
    // its own previous state.
    EXPECT_TRUE(sm.ChangeState("A"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"A.Exit", "A.Enter"}));
    EXPECT_EQ(sm.CurrentState(), a);
    EXPECT_EQ(sm.PreviousState(), a);
}

TEST_F(StateMachineTest, UnregisteredChangeFailsLogsAndLeavesEverythingRunning) {
    sm.ChangeState("A");
    sm.ChangeState("B");
    sm.SetGlobalStateState("G");
    gJournal.clear();
    rt::LogCapture log;
    EXPECT_FALSE(sm.ChangeState("Missing"));
    EXPECT_FALSE(sm.SetCurrentState("Missing"));
    // The cast selects the State* overload. A null state is refused just like an unknown name.
    EXPECT_FALSE(sm.ChangeState(static_cast<State*>(nullptr)));
    // The capture spans all three refused calls, so this shows that at least one of them logged
    // the message.
    EXPECT_TRUE(log.Contains("状态不存在"));
    EXPECT_EQ(sm.CurrentState(), b);
    EXPECT_EQ(sm.PreviousState(), a);
    EXPECT_EQ(sm.GlobalState(), g);
    sm.Update();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"G.Update", "B.Update"}));
}

TEST_F(StateMachineTest, StateMayChangeStateFromInsideItsEnter) {
    // The boot pattern: A hands over to B before its Enter returns.
    a->onEnter = [this] { sm.ChangeState("B"); };
    // A must already be current when its Enter runs. The nested change then exits A and records it
    // as previous, and the outer call must not put A back once Enter returns.
    EXPECT_TRUE(sm.ChangeState("A"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter"}));
    EXPECT_EQ(sm.CurrentState(), b);
    EXPECT_EQ(sm.PreviousState(), a);
}

TEST_F(StateMachineTest, GlobalStateIsEnteredWhenSetAndUpdatedFirst) {
    sm.SetGlobalStateState("Missing");  // unknown: nothing, no message
    EXPECT_EQ(sm.GlobalState(), nullptr);
    sm.Update();  // nothing set: nothing runs
    EXPECT_TRUE(gJournal.empty());

    sm.SetGlobalStateState("G");
    sm.GlobalStateEnter();
    sm.ChangeState("A");
    sm.Update();
    // G.Enter appears twice: once from setting the global state and once from the explicit
    // GlobalStateEnter, which does not check whether G was entered before.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"G.Enter", "G.Enter", "A.Enter", "G.Update", "A.Update"}));
}

TEST_F(StateMachineTest, RemoveStateDestroysAndUnregistersButKeepsReferencesValid) {
    sm.ChangeState("A");
    sm.RemoveState<StateA>();
    sm.RemoveState<StateA>();  // already gone: nothing
    // Removing the current state runs Destory but not Exit, and the second removal adds nothing.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"A.Enter", "A.Destory"}));
    EXPECT_EQ(sm.FindState("A"), nullptr);
    // The lookup goes by registration, so the change fails even though A is still the current
    // state.
    EXPECT_FALSE(sm.ChangeState("A"));
    gJournal.clear();
    sm.Update();  // the removed state is still current and still alive
    EXPECT_EQ(gJournal, (std::vector<std::string>{"A.Update"}));
}

TEST_F(StateMachineTest, InitializeForgetsEverything) {
    sm.ChangeState("A");
    sm.SetGlobalStateState("G");
    sm.Initialize();
    EXPECT_EQ(sm.CurrentState(), nullptr);
    EXPECT_EQ(sm.PreviousState(), nullptr);
    EXPECT_EQ(sm.GlobalState(), nullptr);
    EXPECT_EQ(sm.FindState("A"), nullptr);
}

}  // namespace
