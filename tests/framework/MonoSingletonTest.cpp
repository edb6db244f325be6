// Component singletons: found in the scene, or made under "Main", or empty.
#include <gtest/gtest.h>

#include "framework/MonoSingleton.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

namespace {

// A manager on a scene object that counts its Init calls.
class ProbeManager : public MonoSingleton<ProbeManager> {
    RT_COMPONENT(ProbeManager)

public:
    void Init() override { ++inits; }
    // Static, so that it counts Init calls over all instances; that is how a second, unwanted
    // instance would show up. SetUp sets it back to 0 for each test.
    static inline int inits = 0;
};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { ProbeManager::inits = 0; }
    rt::Scene scene;
    rt::ScopedScene scoped{scene};
};

TEST_F(MonoSingletonTest, EmptyWithoutMainThenMadeUnderMainAndKept) {
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    // A failed lookup must leave nothing behind: without "Main" no object is created.
    EXPECT_EQ(scene.ObjectCount(), 0);

    rt::GameObject* main = rt::GameObject::Create("Main");
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "ProbeManager");
    EXPECT_EQ(first->gameObject()->parent(), main);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(main->childCount(), 1);
    // Four uses of the singleton after "Main" exists would show as more than one Init if the
    // instance were not kept.
    EXPECT_EQ(ProbeManager::inits, 1);
}

TEST_F(MonoSingletonTest, AnActiveComponentInTheSceneIsTakenFirst) {
    rt::GameObject::Create("Main");
    rt::GameObject* hidden = rt::GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<ProbeManager>();  // inactive: never awoken, never found
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    auto* placed = holder->AddComponent<ProbeManager>();  // awoken: takes the slot and runs Init
    // One Init for two components: the inactive one was not awoken, and the placed one ran it as
    // it was added, before anybody asked for the instance.
    EXPECT_EQ(ProbeManager::inits, 1);
    EXPECT_EQ(ProbeManager::Instance(), placed);
    // Instance() finds the slot already taken, so it does not run Init a second time.
    EXPECT_EQ(ProbeManager::inits, 1);
}

TEST_F(MonoSingletonTest, QuitForgetsTheInstanceAndADestroyedOneIsReplaced) {
    rt::GameObject::Create("Main");
    ProbeManager* first = ProbeManager::Instance();
    scene.ApplicationQuit();
    EXPECT_EQ(ProbeManager::Instance(), first);  // found again in the scene: taken anew
    // Init runs each time a component takes the slot, not once per object, so it must stand being
    // run twice on the same component.
    EXPECT_EQ(ProbeManager::inits, 2);

    // Leaves no such component in the scene, so the next lookup has to make a new one under
    // "Main".
    rt::DestroyImmediate(first->gameObject());
    ProbeManager* second = ProbeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "ProbeManager");
}

TEST_F(MonoSingletonTest, NoSceneMeansEmpty) {
    rt::Scene::SetCurrent(nullptr);
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    // Puts the fixture's scene back as the current one, so that scoped ends in the state it set
    // up.
    rt::Scene::SetCurrent(&scene);
}

}  // namespace
