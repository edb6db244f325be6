// Object tree: creation, paths, search, sibling order, reparenting, handles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"
#include "tests/runtime/TestComponents.h"

namespace rt {
namespace {

// A scene shaped like the game's screen root, with two objects of the same name.
class ObjectTree : public ::testing::Test {
public:
    // /UIRoot/{BottomCanvas, TopCanvas/{HintUI/Tip, Tip}}, /Main
    void SetUp() override {
        // The order of creation sets the sibling order that later tests depend on: HintUI comes
        // before its sibling Tip, so a search down the tree meets the nested Tip first.
        uiRoot = GameObject::Create("UIRoot");
        bottom = GameObject::Create("BottomCanvas", uiRoot);
        top = GameObject::Create("TopCanvas", uiRoot);
        hint = GameObject::Create("HintUI", top);
        hintTip = GameObject::Create("Tip", hint);
        topTip = GameObject::Create("Tip", top);
        main = GameObject::Create("Main");
    }
    Scene scene;
    ScopedScene scoped{scene};
    // Plain pointers that keep nothing alive. After an object is destroyed its pointer dangles, so
    // tests that destroy something watch it through a Ref.
    GameObject *uiRoot, *bottom, *top, *hint, *hintTip, *topTip, *main;
};

TEST_F(ObjectTree, PathsResolveFromRootsAndBelowObjects) {
    struct Case {
        const char* path;
        // A pointer to member lets the table name fixture fields and read them through this. It
        // needs those fields to be public, as a derived test class may not form such a pointer to
        // a protected member of its base.
        GameObject* ObjectTree::*expected;
    };
    const Case cases[] = {
        {"/UIRoot", &ObjectTree::uiRoot},
        {"/UIRoot/TopCanvas/HintUI/Tip", &ObjectTree::hintTip},
        {"/UIRoot/TopCanvas/Tip", &ObjectTree::topTip},
        {"/Main", &ObjectTree::main},
        {"**/HintUI", &ObjectTree::hint},
        {"**/Tip", &ObjectTree::hintTip},  // first in hierarchy order
        {"TopCanvas/HintUI", &ObjectTree::hint},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.path), this->*c.expected) << c.path;
    // Empty steps are not skipped: a doubled or trailing slash makes the path fail instead of
    // resolving to the nearest object.
    for (const char* missing :
         {"/Nope", "/UIRoot/Nope", "/UIRoot//TopCanvas", "", "/", "**/", "/UIRoot/TopCanvas/"})
        EXPECT_EQ(GameObject::Find(missing), nullptr) << missing;
    EXPECT_EQ(uiRoot->FindChild("TopCanvas/HintUI/Tip"), hintTip);
    EXPECT_EQ(uiRoot->FindChild("HintUI"), nullptr);  // only direct steps
    EXPECT_EQ(hintTip->GetPath(), "/UIRoot/TopCanvas/HintUI/Tip");
}

TEST_F(ObjectTree, InactiveObjectsFoundByPathButNotByFirstActive) {
    hint->SetActive(false);
    EXPECT_EQ(GameObject::Find("/UIRoot/TopCanvas/HintUI/Tip"), hintTip);
    EXPECT_FALSE(hintTip->activeInHierarchy());
    // activeSelf is the object's own flag, which an inactive parent leaves alone.
    EXPECT_TRUE(hintTip->activeSelf());
    EXPECT_EQ(GameObject::Find("**/Tip"), topTip);  // skips the inactive branch
    EXPECT_EQ(GameObject::Find("**/HintUI"), nullptr);
}

TEST_F(ObjectTree, SiblingOrder) {
    // Reads the children afresh on each call, so the checks below see the current order.
    auto names = [&] {
        std::string s;
        for (auto& c : top->children()) s += c->name() + ",";
        return s;
    };
    GameObject* third = GameObject::Create("Third", top);
    EXPECT_EQ(names(), "HintUI,Tip,Third,");
    third->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "Third,HintUI,Tip,");
    third->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "HintUI,Tip,Third,");
    // The index is the final position, counted after the object has left its old place: HintUI
    // goes from 0 to 1 and Tip moves up to 0.
    hint->SetSiblingIndex(1);
    EXPECT_EQ(names(), "Tip,HintUI,Third,");
    EXPECT_EQ(hint->GetSiblingIndex(), 1);
    // A negative index counts as 0.
    hint->SetSiblingIndex(-5);
    EXPECT_EQ(names(), "HintUI,Tip,Third,");
}

TEST_F(ObjectTree, ReparentingMovesSubtreeAndRefusesCycles) {
    hint->SetParent(bottom, false);
    EXPECT_EQ(GameObject::Find("/UIRoot/BottomCanvas/HintUI/Tip"), hintTip);
    EXPECT_EQ(top->childCount(), 1);
    LogCapture log;
    // hintTip now sits under BottomCanvas and so still below UIRoot. The move would close a loop,
    // so it is logged and the tree stays as it was.
    uiRoot->SetParent(hintTip);
    EXPECT_TRUE(log.Contains("own descendant"));
    EXPECT_EQ(uiRoot->parent(), nullptr);
    hint->SetParent(nullptr);
    EXPECT_EQ(GameObject::Find("/HintUI"), hint);
    // UIRoot, Main and the HintUI that has just become a root.
    EXPECT_EQ(scene.roots().size(), 3u);
}

TEST_F(ObjectTree, ReparentUnderInactiveParentDeactivates) {
    bottom->SetActive(false);
    hint->SetParent(bottom);
    // Activity follows the new parent at once, and the grandchild's own flag is untouched, so
    // switching the parent back on is enough.
    EXPECT_FALSE(hintTip->activeInHierarchy());
    bottom->SetActive(true);
    EXPECT_TRUE(hintTip->activeInHierarchy());
}

TEST_F(ObjectTree, RefBecomesNullAfterDestroyAtEndOfFrame) {
    Ref<GameObject> ref(hint);
    Ref<GameObject> child(hintTip);
    Destroy(hint);
    EXPECT_EQ(ref.Get(), hint);  // still there until the frame ends
    EXPECT_EQ(GameObject::Find("/UIRoot/TopCanvas/HintUI"), hint);
    scene.EndFrame();
    EXPECT_FALSE(ref);
    // Destroying an object takes its children along, and their handles turn null as well.
    EXPECT_FALSE(child);
    EXPECT_EQ(GameObject::Find("/UIRoot/TopCanvas/HintUI"), nullptr);
    EXPECT_EQ(top->childCount(), 1);
}

// Looks an object up by path in its Awake.
class Seeker : public Component {
    RT_COMPONENT(Seeker)
    std::string path;
    GameObject* found = nullptr;
    // The path has to be read from the scene file before Awake runs, because Awake looks it up.
    void Serialize(Fields& f) override { f("path", path); }
    void Awake() override { found = GameObject::Find(path); }
};

TEST_F(ObjectTree, LoadSceneKeepsSurvivorsAndReplacesTheRest) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("scene-test-" + std::to_string(getpid()));
    fs::create_directories(root / "Scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(root / "Scenes" / "Next.json")
        << R"({"roots": [{"name": "Board", "children": [{"name": "Cell"}],
                        "components": [{"type": "Seeker", "path": "/Late/Child"}]},
                       {"name": "Main"}, {"name": "Late", "children": [{"name": "Child"}]}]})";
    test::RegisterTestComponents();
    // The scene file names its components by text; registering the class is what lets "Seeker" be
    // created from it.
    ComponentRegistry::Register<Seeker>();
    // The asset roots are shared by the whole program, so they are saved here and put back at the
    // end of the test.
    std::vector<std::string> saved = Assets::Roots();
    Assets::SetRoots({root.string()});
    main->DontDestroyOnLoad();
    hint->DontDestroyOnLoad();  // marks its root, UIRoot
    Ref<GameObject> survivor(uiRoot), keptMain(main);
    Ref<GameObject> gone(GameObject::Create("Other"));
    // The name is given relative to an asset root and without the .json ending.
    scene.LoadScene("Scenes/Next");
    EXPECT_TRUE(gone);  // loading waits for the end of the frame
    scene.EndFrame();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(keptMain);
    EXPECT_NE(GameObject::Find("/Board/Cell"), nullptr);
    ASSERT_EQ(scene.roots().size(), 5u);  // UIRoot, Main, then the new Board, Main and Late
    // Board's Awake ran with the whole scene present, a later root included.
    EXPECT_EQ(GameObject::Find("/Board")->GetComponent<Seeker>()->found, GameObject::Find("/Late/Child"));
    EXPECT_EQ(GameObject::Find("/Main"), main);  // the survivor comes first in root order

    LogCapture log;
    EXPECT_FALSE(scene.LoadSceneNow("Scenes/DoesNotExist"));
    EXPECT_TRUE(log.Contains("Scenes/DoesNotExist"));
    EXPECT_NE(GameObject::Find("/Board"), nullptr);  // a failed load leaves the scene as it was
    Assets::SetRoots(saved);
    fs::remove_all(root);
}

TEST_F(ObjectTree, ComponentSearchUpAndDown) {
    auto* top1 = top->AddComponent<test::Recorder>();
    auto* tip1 = hintTip->AddComponent<test::Recorder>();
    auto* tip2 = topTip->AddComponent<test::Recorder>();
    // The search upward begins with the object itself; hint has no recorder, so the next line goes
    // on to its parent.
    EXPECT_EQ(hintTip->GetComponentInParent<test::Recorder>(), tip1);
    EXPECT_EQ(hint->GetComponentInParent<test::Recorder>(), top1);
    EXPECT_EQ(uiRoot->GetComponentInChildren<test::Recorder>(), top1);
    // Results come in hierarchy order, so the one inside HintUI precedes the one on the later
    // sibling.
    EXPECT_EQ(top->GetComponentsInChildren<test::Recorder>(),
              (std::vector<test::Recorder*>{top1, tip1, tip2}));
    hint->SetActive(false);
    EXPECT_EQ(top->GetComponentsInChildren<test::Recorder>(), (std::vector<test::Recorder*>{top1, tip2}));
    // Passing true includes inactive objects, which brings back the one below HintUI.
    EXPECT_EQ(top->GetComponentsInChildren<test::Recorder>(true).size(), 3u);
    EXPECT_EQ(tip1->GetComponentInParent<test::Recorder>(), tip1);
    EXPECT_EQ(hintTip->GetComponent("Recorder"), tip1);
    // The second argument picks among several components of the same type, counted from 0; there
    // is just one here.
    EXPECT_EQ(hintTip->GetComponent("Recorder", 1), nullptr);
}

}  // namespace
}  // namespace rt
