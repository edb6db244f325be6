// Component lifecycle: hook order, activation, enabling, destruction, pass safety.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "tests/runtime/TestComponents.h"

namespace rt {
namespace {

using test::Recorder;
using Lines = std::vector<std::string>;

// A scene of its own and the hook journal, emptied for each test.
class Lifecycle : public ::testing::Test {
protected:
    // The journal is shared by all tests, and the scene of the previous test may still write its
    // teardown hooks there after that test's body ends. Clearing at the start covers both.
    void SetUp() override { Recorder::Journal().clear(); }
    // Returns the hooks recorded since the last call and empties the journal, so each check sees
    // just what the steps in between caused. Calling it and dropping the result skips the setup
    // hooks.
    Lines Take() {
        Lines j = Recorder::Journal();
        Recorder::Journal().clear();
        return j;
    }
    // Runs one whole frame in the order the tests rely on. EndFrame comes last because it carries
    // out the destructions that Destroy has queued.
    void Frame() {
        scene.RunStart();
        scene.RunFixedUpdate();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.EndFrame();
    }
    // Must be declared before scoped, which refers to it: members are destroyed in reverse order,
    // so the scope ends while the scene still exists.
    Scene scene;
    ScopedScene scoped{scene};
};

TEST_F(Lifecycle, AddedToActiveObjectThenFirstFrames) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent when the object is active. Start waits for the
    // next RunStart and does not come again in the second frame.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForFirstActivation) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable"}));  // Awake only once
    Frame();
    // Start was still owed: the frame run while inactive did not use it up, and neither did the
    // off and on switch.
    EXPECT_EQ(Take().front(), "A.Start");
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    a->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Awake"}));
    // OnEnable runs here at once. The frame that follows then gives the Start that was held back
    // while the component was disabled.
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ParentActivityReachesDescendants) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p);
    // The child gets its recorder before the parent, so the P, C order expected below comes from
    // the hierarchy and not from the order of adding.
    c->AddComponent<Recorder>();
    p->AddComponent<Recorder>();
    Take();
    p->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
    // C is already inactive through P, so switching off its own flag runs no hook.
    c->SetActive(false);
    p->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"P.OnEnable"}));  // C stays inactive by itself
}

TEST_F(Lifecycle, UpdateRunsInHierarchyOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Recorders are added in the order A2, B, A, A1, unlike the expected result: parent before
    // children, then siblings by index.
    GameObject::Create("A2", a)->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    GameObject::Create("A1", a)->AddComponent<Recorder>();
    a->transform()->GetChild(1)->SetAsFirstSibling();  // A1 before A2
    // A full frame first gets Start out of the way, so the single RunUpdate below is all that the
    // journal holds.
    Frame();
    Take();
    scene.RunUpdate();
    EXPECT_EQ(Take(), (Lines{"A.Update", "A1.Update", "A2.Update", "B.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndRunsDisableThenDestroyOverSubtree) {
    GameObject* p = GameObject::Create("P");
    p->AddComponent<Recorder>();
    GameObject::Create("C", p)->AddComponent<Recorder>();
    Frame();
    Take();
    Destroy(p);
    EXPECT_TRUE(Take().empty());
    scene.EndFrame();
    // The whole subtree is disabled before any part of it is destroyed, parents first in both
    // rounds.
    EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Lifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    Destroy(a);
    scene.EndFrame();
    // OnDestroy pairs with Awake, and OnDisable with OnEnable; none of them ran for this object.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(scene.roots().empty());
}

// Destroys another object at once and adds a component while the Update pass runs.
class Vandal : public Component {
    RT_COMPONENT(Vandal)
    GameObject* victim = nullptr;
    // Limits the adding to the first Update; otherwise the object would gain a recorder per frame.
    bool added = false;
    void Update() override {
        if (victim) DestroyImmediate(victim);
        // The object is gone after DestroyImmediate, so the pointer must not be used again in the
        // next frame.
        victim = nullptr;
        if (!added) gameObject()->AddComponent<Recorder>();
        added = true;
    }
};

TEST_F(Lifecycle, ChangesDuringAPassAreSafe) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    // A was created before B, so the Vandal's Update comes first and removes B while B's own
    // Update is still due in the same pass.
    a->AddComponent<Vandal>()->victim = b;
    Frame();
    // B was destroyed before its Update; the component added during Update starts next frame
    // and sees no hook before its Start.
    EXPECT_EQ(Take(), (Lines{"B.Awake", "B.OnEnable", "B.Start", "B.FixedUpdate", "B.OnDisable",
                             "B.OnDestroy", "A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    EXPECT_EQ(scene.roots().size(), 1u);
}

// Throws from its hooks.
class Thrower : public Component {
    RT_COMPONENT(Thrower)
    void Awake() override { throw std::runtime_error("no config"); }
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    // The capture has to be in place before AddComponent, since Awake throws inside that call.
    LogCapture log;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Thrower>();
    // Placed on the same object after the Thrower, so a throw that cut the object's remaining
    // components short would leave A's lines out of the journal.
    a->AddComponent<Recorder>();
    GameObject::Create("B")->AddComponent<Recorder>();
    Frame();
    EXPECT_EQ(Take(),
              (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.FixedUpdate",
                     "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_TRUE(log.Contains("/A Thrower.Awake threw: no config"));
    // A component whose Awake threw still gets its Update.
    EXPECT_TRUE(log.Contains("/A Thrower.Update threw: boom"));
}

TEST_F(Lifecycle, DestroyedComponentLeavesObject) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Frame();
    Take();
    // Destroying a component takes it off its object at the end of the frame; the object itself
    // stays usable.
    Destroy(r);
    scene.EndFrame();
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, SceneTeardownRunsHooks) {
    {
        // No EndFrame is run on this scene, so the last two hooks come from its destructor. The
        // scope s is declared later and ends first, so by then the scene is no longer held by it.
        Scene other;
        ScopedScene s(other);
        GameObject::Create("X")->AddComponent<Recorder>();
    }
    EXPECT_EQ(Take(), (Lines{"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnDestroy"}));
}

}  // namespace
}  // namespace rt
