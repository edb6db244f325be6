// Serialization: field round trips, Instantiate remapping, templates, and bad input.
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SerializeJson.h"
#include "tests/runtime/TestComponents.h"

namespace rt {
namespace {

using test::Everything;
using test::Recorder;

// A scene of its own with the test component types registered.
class Serialization : public ::testing::Test {
protected:
    // Templates name component types by string, so the types have to be registered before a test
    // parses or instantiates one. gtest calls this before each test of the fixture.
    void SetUp() override { test::RegisterTestComponents(); }
    // GameObject::Create takes no scene argument; ScopedScene supplies this one for the length of
    // a test. Keep scene declared first: scoped is built from it and has to be destroyed before
    // it.
    Scene scene;
    ScopedScene scoped{scene};
};

// Instantiate is the round trip here: what is set on the source has to reappear in a second tree.
// A field kind added to Everything needs a value here and a matching check below, or its loss goes
// unnoticed.
TEST_F(Serialization, EveryFieldKindSurvivesWriteThenRead) {
    GameObject* root = GameObject::Create("Root");
    root->SetLayer(5);
    root->transform()->anchorMin = {0, 0.25f};
    root->transform()->localScale = {2, 3, 1};
    root->transform()->localRotation = 45;
    GameObject* child = GameObject::Create("Child", root);
    // An inactive child also shows that FindChild reaches inactive objects, since the copy is
    // looked up that way below.
    child->SetActive(false);
    auto* rec = child->AddComponent<Recorder>();
    rec->tag = "标记";
    auto* e = root->AddComponent<Everything>();
    e->flag = true;
    e->count = -7;
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so it is lost if the field
    // is handled as a plain int. The next value, 1 << 40, is 1099511627776 and needs more than 32
    // bits too.
    e->id = 4000000000u;
    e->big = 1LL << 40;
    e->ratio = 0.5f;
    // 0.1 has no exact binary form, so the exact comparison below fails if the value passes
    // through float (about 0.1000000015) or is written with too few digits.
    e->precise = 0.1;
    e->text = "五子棋 \"quoted\"";
    e->point = {1, 2};
    e->where = {3, 4, 5};
    e->area = {1, 2, 3, 4};
    e->tint = {0.25f, 0.5f, 0.75f, 1};
    e->ints = {1, -2};
    e->floats = {0.5f};
    // The empty string is an element like any other: the copy has to keep two words, not one.
    e->words = {"a", ""};
    e->path = {{1, 1}, {2, 2}};
    e->shade = test::Shade::Dark;
    e->target = child;
    e->recorder = rec;
    // One reference goes to a child, the other to the object that holds this very component. Both
    // have to be remapped, and in this order.
    e->targets = {Ref<GameObject>(child), Ref<GameObject>(root)};
    e->SetEnabled(false);

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // The suffix goes on the root alone; the child is still found as "Child" below.
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->anchorMin, (Vec2{0, 0.25f}));
    EXPECT_EQ(copy->transform()->localScale, (Vec3{2, 3, 1}));
    EXPECT_EQ(copy->transform()->localRotation, 45);
    GameObject* copyChild = copy->FindChild("Child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_FALSE(copyChild->activeSelf());
    auto* c = copy->GetComponent<Everything>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(c->flag, true);
    EXPECT_EQ(c->count, -7);
    EXPECT_EQ(c->id, 4000000000u);
    EXPECT_EQ(c->big, 1LL << 40);
    EXPECT_EQ(c->ratio, 0.5f);
    EXPECT_EQ(c->precise, 0.1);
    EXPECT_EQ(c->text, e->text);
    EXPECT_EQ(c->point, e->point);
    EXPECT_EQ(c->where, e->where);
    EXPECT_EQ(c->area, e->area);
    EXPECT_EQ(c->tint, e->tint);
    EXPECT_EQ(c->ints, e->ints);
    EXPECT_EQ(c->floats, e->floats);
    EXPECT_EQ(c->words, e->words);
    EXPECT_EQ(c->path, e->path);
    EXPECT_EQ(c->shade, test::Shade::Dark);
    // References inside the tree point into the copy.
    EXPECT_EQ(c->target.Get(), copyChild);
    // Component references are compared by address, so the source's Recorder with the same tag
    // would not pass.
    EXPECT_EQ(c->recorder.Get(), copyChild->GetComponent<Recorder>());
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->tag, "标记");
    // Fatal, because the next checks index the list.
    ASSERT_EQ(c->targets.size(), 2u);
    EXPECT_EQ(c->targets[0].Get(), copyChild);
    EXPECT_EQ(c->targets[1].Get(), copy);
}

TEST_F(Serialization, ReferencesOutsideTheTreeKeepTheirTarget) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideRec = outside->AddComponent<Recorder>();
    GameObject* root = GameObject::Create("Root");
    auto* e = root->AddComponent<Everything>();
    e->target = outside;
    e->recorder = outsideRec;
    // Given a component, Instantiate clones its whole object and returns the matching component of
    // the clone. The clone is placed under outside, yet outside is no part of the copied tree, so
    // both references have to stay as they are.
    auto* copy = Instantiate(e, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->parent(), outside);
    EXPECT_EQ(copy->target.Get(), outside);
    EXPECT_EQ(copy->recorder.Get(), outsideRec);
    // A dump names outside objects by path.
    Json dumped = WriteObjectJson(root);
    EXPECT_EQ(dumped["components"][0]["target"]["path"], "/Outside");
}

TEST_F(Serialization, TemplateWithPathAndIdReferences) {
    // Both references point forward: Label is described after the component that refers to it, so
    // they can be resolved only once the objects exist. The id 7 names an object, so the second
    // reference adds the component type.
    const char* text = R"({
    "name": "Panel",
    "components": [{"type": "Everything", "target": {"path": "Body/Label"},
                    "recorder": {"ref": 7, "component": "Recorder"}, "tint": "#FF000080"}],
    "children": [{"name": "Body", "children": [{"name": "Label", "id": 7,
                  "components": [{"type": "Recorder", "tag": "label"}]}]}]
  })";
    auto tpl = Template::Parse(text, "Prefabs/UI/Panel");
    ASSERT_TRUE(tpl.ok()) << tpl.error().ToString();
    // The journal is shared by all Recorders and outlives a test; entries left by earlier tests
    // would break the exact comparison at the end.
    Recorder::Journal().clear();
    GameObject* panel = tpl.value()->Instantiate();
    ASSERT_NE(panel, nullptr);
    // Unlike a cloned object, one built from a template keeps its name without "(Clone)".
    EXPECT_EQ(panel->name(), "Panel");
    auto* e = panel->GetComponent<Everything>();
    GameObject* label = panel->FindChild("Body/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(e->target.Get(), label);
    EXPECT_EQ(e->recorder.Get(), label->GetComponent<Recorder>());
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502. The tolerance
    // covers float rounding.
    EXPECT_NEAR(e->tint.a, 128.0 / 255, 1e-6);
    // Awake ran after every field was read.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"label.Awake", "label.OnEnable"}));
}

TEST_F(Serialization, BadTemplatesAreReportedWithFileAndPlace) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;  // empty: expect a parse error instead
        const char* errorPart;
    };
    const Case cases[] = {
        {"truncated", "{\n  \"name\": \"A\",\n  \"children\": [", "", "Prefabs/Bad:3:"},
        {"not an object", "[1, 2]", "", "must be a JSON object"},
        {"unknown type", R"({"name":"A","components":[{"type":"NoSuchThing"}]})",
         "unknown component type \"NoSuchThing\"", ""},
        {"component without type", R"({"name":"A","components":[{"tag":"x"}]})", "needs a \"type\"", ""},
        {"children not a list", R"({"name":"A","children":{"name":"B"}})", "children must be a list", ""},
        {"child not an object", R"({"name":"A","children":[3]})", "must be a JSON object", ""},
        {"field of wrong kind", R"({"name":"A","components":[{"type":"Everything","count":"many"}]})",
         "Prefabs/Bad: /A Everything.count: expected a 32-bit integer", ""},
        {"int out of range", R"({"name":"A","components":[{"type":"Everything","count":1e12}]})",
         "count: expected", ""},
        {"dangling ref", R"({"name":"A","components":[{"type":"Everything","target":{"ref":99}}]})",
         "no object with that id", ""},
        {"bad rect", R"({"name":"A","rect":{"pivot":[1]}})", "rect.pivot: expected [x, y]", ""},
        {"name not a string", R"({"name":[{"type":"Holder"}],"children":[{"name":"B"}]})",
         "name must be a string", ""},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps one case's lines from satisfying the next. It has to exist
        // before Parse so that it covers both steps.
        LogCapture log;
        auto tpl = Template::Parse(c.text, "Prefabs/Bad");
        if (*c.logged == 0) {
            ASSERT_FALSE(tpl.ok()) << c.what;
            EXPECT_NE(tpl.error().ToString().find(c.errorPart), std::string::npos)
                << c.what << ": " << tpl.error().ToString();
            continue;
        }
        ASSERT_TRUE(tpl.ok()) << c.what;
        GameObject* o = tpl.value()->Instantiate();
        EXPECT_NE(o, nullptr) << c.what;  // the rest of the tree is still built
        EXPECT_TRUE(log.Contains(c.logged))
            << c.what << "; log: " << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST_F(Serialization, DeepNestingIsCutOffNotFollowed) {
    // 100 objects deep: past the object limit, within the file nesting limit (two levels each).
    std::string text;
    // Each pass opens an object and an array, so 100 passes give 200 levels and the innermost {}
    // makes 201, below the 256 that ParseJson accepts.
    for (int i = 0; i < 100; ++i) text += R"({"name":"n","children":[)";
    text += "{}";
    for (int i = 0; i < 100; ++i) text += "]}";
    LogCapture log;
    auto tpl = Template::Parse(text, "deep");
    ASSERT_TRUE(tpl.ok());
    EXPECT_NE(tpl.value()->Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains("nested deeper than"));
}

// Every resource file goes through ParseJson; nesting past the limit is refused there, before
// any step that walks the tree one call per level (copy, dump, comparison) can overflow.
TEST(ParseJson, NestingPastTheLimitIsRefusedWithThePlace) {
    // Wraps a 1 in depth pairs of brackets: nested(2, "[", "]") gives [[1]].
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    const std::string deepArrays = "{\"a\": " + nested(100000, "[", "]") + ", \"b\": 1}";
    // The escaped quote stands between the two runs of brackets. A scan that took it for the end
    // of the string would count the 300 braces after it as levels.
    const std::string bracketsInStrings =
        "[\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\"]";
    struct Case {
        const char* what;
        std::string text;
        const char* errorPart;  // empty: parses
    };
    // The columns point at the bracket that opens level 257. For plain arrays that is column 257;
    // {"k": is five characters, so for objects it is 256 * 5 + 1 = 1281. In deepArrays the outer
    // object is level one and six characters precede the first array, so the 256th array bracket
    // is at 6 + 256 = 262.
    const Case cases[] = {
        {"at the limit", nested(kMaxJsonDepth, "[", "]"), ""},
        {"one past it", nested(kMaxJsonDepth + 1, "[", "]"),
         "Config/Deep:1:257: nested deeper than 256 levels"},
        {"objects one past it", nested(kMaxJsonDepth + 1, "{\"k\":", "}"),
         "Config/Deep:1:1281: nested deeper than 256"},
        {"far past it, then another key", deepArrays, "Config/Deep:1:262: nested deeper"},
        {"on a later line", "{\n\"a\":\n" + nested(300, "[", "]") + "}", "Config/Deep:3:256:"},
        {"brackets inside strings do not count", bracketsInStrings, ""},
        {"closing brackets do not go below zero", "]]]]" + nested(10, "[", "]"),
         "Config/Deep:1:1: syntax error"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseJson(c.text, "Config/Deep");
        if (*c.errorPart == 0) {
            EXPECT_TRUE(parsed.ok()) << c.what << ": " << parsed.error().ToString();
            continue;
        }
        ASSERT_FALSE(parsed.ok()) << c.what;
        EXPECT_NE(parsed.error().ToString().find(c.errorPart), std::string::npos)
            << c.what << ": " << parsed.error().ToString();
    }
}

TEST_F(Serialization, DumpIsTheTemplateFormat) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>()->tag = "t";
    GameObject::Create("B", a)->SetActive(false);
    std::string dump = DumpObject(a);
    auto again = Template::Parse(dump, "dump");
    ASSERT_TRUE(again.ok());
    // Build hands the tree to the caller, so the test owns it and frees it through the unique_ptr.
    std::unique_ptr<GameObject> rebuilt = again.value()->Build();
    // Comparing whole texts requires a stable order of keys, and B's inactive state has to survive
    // as well.
    EXPECT_EQ(DumpObject(rebuilt.get()), dump);
    // Two dumps that both left the component out would still be equal, so its presence is checked
    // separately.
    EXPECT_NE(dump.find("\"type\": \"Recorder\""), std::string::npos);
}

TEST_F(Serialization, UnknownTypeInJsonDoesNotStopSiblings) {
    LogCapture log;
    auto tpl = Template::Parse(
        R"({"name":"A","components":[{"type":"Nope"},{"type":"Recorder","tag":"kept"}],"children":[{"name":"B"}]})",
        "f");
    ASSERT_TRUE(tpl.ok());
    GameObject* a = tpl.value()->Instantiate();
    // The unknown entry comes first in the list, so giving up on the list at that point would lose
    // this Recorder. Fatal, as the next line dereferences it.
    ASSERT_NE(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponent<Recorder>()->tag, "kept");
    EXPECT_NE(a->FindChild("B"), nullptr);
}

}  // namespace
}  // namespace rt
