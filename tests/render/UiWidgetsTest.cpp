// Buttons, toggles, input fields, dropdowns, frame animations, the collider probe, mesh
// modifiers, missing fonts, and components through templates.
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Animator.h"
#include "runtime/ui/Camera.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/MeshEffects.h"
#include "runtime/ui/Physics2D.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "tests/render/RenderTestUtil.h"
#include "tests/render/UiFixture.h"

namespace rt {
namespace {

// Drives the widgets as a user would and checks their state, their events and the pixels they
// draw. Interaction tests build a widget, let one Frame run Start, then send pointer positions
// straight to the event system and compare the recorded callbacks. Drawing tests render the scene
// offscreen and read pixels back, or fill a Mesh and inspect its vertices. Pointer positions have
// their origin at the screen centre with y up, while pixel reads count from the top-left corner
// with y down, so the point (0, 0) is pixel (540, 960).
void AppendCodepointForTest(std::string& out, char32_t c) {
    // Writes the three-byte UTF-8 form, which fits only code points from 0x800 to 0xFFFF. For
    // 0x4E00 the bytes are E4 B8 80. A smaller or larger value would give an invalid sequence.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

using UiWidgetsTest = UiFixture;

TEST_F(UiWidgetsTest, ButtonClicksOnlyWhenInteractableAndTintsByState) {
    GameObject* o = MakeImage("Button", nullptr, {0, 0}, {300, 100});
    auto* button = o->AddComponent<Button>();
    // With no fade the tint changes at once, so it can be read right after the pointer event
    // without running frames.
    button->fadeDuration = 0;
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.25f};
    int clicks = 0;
    const int id = button->onClick.AddListener([&] { ++clicks; });
    Frame();
    auto* image = o->GetComponent<Image>();
    Pointer({0, 0}, true);
    EXPECT_FLOAT_EQ(image->tint().r, 0.5f);  // pressed
    Pointer({0, 0}, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(image->tint().r, button->highlightedColor.r);  // still under the pointer

    button->interactable = false;
    // The flag is set directly, with no pointer event, so a frame passes before the disabled tint
    // is read.
    Frame();
    EXPECT_FLOAT_EQ(image->tint().a, 0.25f);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // The button's own flag is on again here, so only the group can be what stops the click.
    o->AddComponent<CanvasGroup>()->interactable = false;  // a locked group locks it too
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    o->GetComponent<CanvasGroup>()->interactable = true;
    // Both locks are open by now, which leaves the removed listener as the only reason for the
    // count to stay at 1.
    button->onClick.RemoveListener(id);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

// Three toggles of 200 x 200 stand at x -300, 0 and 300 without overlapping, so each tap reaches
// exactly one. The listeners write the index with + or - into one shared list, which shows the
// order of events across toggles as well as their number.
TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
    GameObject* g = Make("Group", nullptr, {0, 0}, {10, 10});
    auto* group = g->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = MakeImage("T" + std::to_string(i), nullptr,
                                  {-300.0f + 300.0f * static_cast<float>(i), 0}, {200, 200});
        GameObject* mark = MakeImage("Check", o, {0, 0}, {50, 50});
        auto* t = o->AddComponent<Toggle>();
        t->graphic = mark->GetComponent<Image>();
        // Only the middle toggle starts on. State and group are set before the listener is added,
        // so this set-up is not recorded.
        t->isOn = i == 1;
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the callback runs;
        // the list is captured by reference so that all toggles share it.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frame();
    EXPECT_TRUE(toggles[1]->isOn);
    // The check mark is hidden by disabling its graphic, so the enabled flag has to follow isOn.
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[1]->graphic->enabled());

    Tap({300, 0});  // the third one
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_FALSE(toggles[1]->graphic->enabled());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

    Tap({300, 0});  // the one that is on cannot switch off
    EXPECT_TRUE(toggles[2]->isOn);
    // The refused tap must not send an off and on pair either, so the list keeps its two entries.
    EXPECT_EQ(changes.size(), 2u);

    // With this flag a tap may leave the group with nothing switched on.
    group->allowSwitchOff = true;
    Tap({300, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes.back(), "2-");

    // The state changes but no event is sent: the list keeps the three entries 1-, 2+ and 2-. The
    // next call then has a toggle to switch off, which shows that the group knows about the silent
    // change.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 3u);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_EQ(changes.back(), "1+");
}

TEST_F(UiWidgetsTest, ToggleGroupStartsWithExactlyOneOn) {
    GameObject* g = Make("Group", nullptr, {0, 0}, {10, 10});
    auto* group = g->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = MakeImage("T" + std::to_string(i), nullptr, {0, 0}, {10, 10})->AddComponent<Toggle>();
        t->isOn = i > 0;  // two on, as a careless template might say
        // The group is assigned as a plain reference, without SetGroup, so the conflict between
        // the two toggles is still there when the frame starts.
        t->group = group;
        toggles.push_back(t);
    }
    Frame();
    // Only the number is checked; which of the two stays on is left open.
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

// Typed text passes through the content type's filter and then the character limit before it
// reaches the field and its text component. The first half uses integers with a limit of 4, where
// the minus sign counts as a character; the second half uses multi-byte text and password display.
TEST_F(UiWidgetsTest, InputFieldTypingFiltersAndEndEdit) {
    GameObject* o = MakeImage("Field", nullptr, {0, 0}, {400, 80});
    GameObject* label = Make("Text", o, {0, 0}, {380, 80});
    auto* text = label->AddComponent<Text>();
    text->font = "sans";
    GameObject* hint = Make("Placeholder", o, {0, 0}, {380, 80});
    auto* field = o->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Frame();
    EXPECT_TRUE(hint->activeSelf());

    field->Type("1");  // not focused: ignored
    EXPECT_EQ(field->text, "");
    Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->activeSelf());
    // The characters are filtered one by one: the minus, 1, 2 and 3 pass, which gives exactly
    // four.
    field->Type("-1a2.3");
    EXPECT_EQ(field->text, "-123");  // letters and the point dropped
    field->Type("45");
    EXPECT_EQ(field->text, "-123");  // at the limit
    EXPECT_EQ(text->text, "-123");
    field->Backspace();
    EXPECT_EQ(field->text, "-12");
    // The field covers y from -40 to 40, so a press at 600 is well outside it.
    Tap({0, 600});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"-12"});
    // A call to Type reports once with the final text, not once per character. The refused 45
    // changed nothing and so left no entry.
    EXPECT_EQ(changed, (std::vector<std::string>{"-123", "-12"}));

    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 3;
    field->SetText("五子棋棋");  // the limit counts characters, not bytes
    EXPECT_EQ(field->text, "五子棋");
    // The press elsewhere took the focus away, so the field is activated again before it is
    // edited.
    field->ActivateInputField();
    // One Backspace removes a whole character, here three bytes. Cutting a single byte would leave
    // broken UTF-8.
    field->Backspace();
    EXPECT_EQ(field->text, "五子");
    field->contentType = InputField::ContentType::Password;
    field->SetText("ab");
    // Only the displayed text is masked, one star for each character.
    EXPECT_EQ(text->text, "**");
    field->onEndEdit.RemoveAllListeners();  // the lists above go before the scene does
    field->onValueChanged.RemoveAllListeners();
}

// The first tap opens a popup with one row per option. Picking a row sets the value, the caption
// and the event together, while a tap elsewhere only closes the popup.
TEST_F(UiWidgetsTest, DropdownOpensAListAndPicks) {
    GameObject* o = MakeImage("Dropdown", nullptr, {0, 300}, {400, 80});
    auto* caption = Make("Label", o, {0, 0}, {380, 80})->AddComponent<Text>();
    caption->font = "sans";
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->options = {"Easy", "Normal", "Hard"};
    dropdown->itemHeight = 80;
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    Frame();
    // Start fills the caption from the option at the initial value 0.
    EXPECT_EQ(caption->text, "Easy");

    Tap({0, 300});
    // Stops the test here if the popup did not open, because the next line goes through its
    // pointer.
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->popup()->FindChild("List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 3);
    // Rows hang below the dropdown: the third is 2.5 rows under its bottom edge.
    Tap({0, 300 - 40 - 80 * 2.5f});
    // A frame passes before the closed state is checked.
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(caption->text, "Hard");
    EXPECT_EQ(values, std::vector<int>{2});

    Tap({0, 300});
    // The list is as wide as the dropdown, x from -200 to 200, so 400 misses it but is still on
    // the screen.
    Tap({400, -700});  // outside the list: closes without a change
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(values.size(), 1u);
}

// The frame shown follows from elapsed time: seconds times fps, rounded down, and for a looping
// clip taken modulo the number of frames. A clip that does not loop stops on its last frame and
// reports its name once.
TEST_F(UiWidgetsTest, AnimatorPlaysFramesOnGameTimeAndReportsTheEnd) {
    GameObject* o = MakeImage("Anim", nullptr, {0, 0}, {100, 100});
    auto* anim = o->AddComponent<Animator>();
    anim->controller = "Animator/Test";
    std::vector<std::string> ended;
    anim->onAnimationEnd.AddListener([&](const std::string& c) { ended.push_back(c); });
    Frame();  // Start; playOnEnable found no controller yet at Awake time
    ASSERT_TRUE(anim->Play("spin"));
    auto* image = o->GetComponent<Image>();
    // Play shows the first frame itself, before any time has passed.
    EXPECT_EQ(image->sprite, "Atlas/Test:red");
    Frames(7);  // 7/60 s: frame 1 of a 10 fps clip
    EXPECT_EQ(image->sprite, "Atlas/Test:panel");
    Frames(30);  // 37/60 s: looped round to frame 6 % 3 = 0
    EXPECT_EQ(anim->currentFrame(), 0);
    // A looping clip has no end, so going round must not send the event.
    EXPECT_TRUE(ended.empty());

    ASSERT_TRUE(anim->Play("once"));
    // 13 frames are about 0.217 s, just past the clip's 0.2 s.
    Frames(13);  // past 0.2 s
    EXPECT_EQ(ended, std::vector<std::string>{"once"});
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(image->sprite, "Atlas/Test:stone");

    LogCapture log;
    // An unknown clip makes Play return false, and the log line names the clip.
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_TRUE(log.Contains("nope"));
    AnimatorController c;
    std::string error;
    EXPECT_FALSE(ParseAnimatorController(R"({"clips": {"a": {"frames": []}}})", "Animator/X.json", c, error));
    // The error gives the path of the bad entry inside the JSON, so the author of a controller can
    // find it.
    EXPECT_NE(error.find("clips.a.frames"), std::string::npos);
    // A rate of 0 is refused while parsing; no frame would ever follow the first.
    EXPECT_FALSE(ParseAnimatorController(R"({"clips": {"a": {"frames": ["x"], "fps": 0}}})",
                                         "Animator/X.json", c, error));
    // The default clip must be one of those defined; here b is named but only a exists.
    EXPECT_FALSE(
        ParseAnimatorController(R"({"default": "b", "clips": {"a": {"frames": ["x"]}}})", "X", c, error));
}

// Low covers x from -100 to 100 and High from -50 to 150, so both contain the origin and the later
// one wins. OtherLayer lies there too and was made last, but the layer filter leaves it out.
TEST_F(UiWidgetsTest, ColliderProbeFindsTheTopmostOnTheLayer) {
    // Ties the name to layer number 5, which SetLayer uses below, while the probes look the layer
    // up by name.
    Layers::Define(5, "UI");
    GameObject* low = Make("Low", nullptr, {0, 0}, {200, 200});
    low->SetLayer(5);
    low->AddComponent<BoxCollider2D>();
    GameObject* high = Make("High", nullptr, {50, 0}, {200, 200});
    high->SetLayer(5);
    high->AddComponent<BoxCollider2D>();
    GameObject* other = Make("OtherLayer", nullptr, {0, 0}, {200, 200});
    other->AddComponent<BoxCollider2D>();  // layer 0, drawn last
    GameObject* small = Make("Small", nullptr, {-400, 0}, {200, 200});
    small->SetLayer(5);
    auto* box = small->AddComponent<BoxCollider2D>();
    // The collider's own size and offset replace the 200 x 200 rectangle: the box is centred at
    // -400 + 50 = -350 and covers x from -360 to -340.
    box->size = {20, 20};
    box->offset = {50, 0};

    EXPECT_EQ(Physics2D::Raycast({0, 0}, "UI").gameObject(), high);
    // At x -90 the point is left of High's edge at -50, so only Low is hit.
    EXPECT_EQ(Physics2D::Raycast({-90, 0}, "UI").gameObject(), low);
    EXPECT_FALSE(Physics2D::Raycast({500, 0}, "UI"));
    // The overload with a direction, a distance and a layer mask must agree with the one that
    // takes a layer name.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, Vec2{0, 0}, 1000, Physics2D::GetMask("UI")).gameObject(), high);
    EXPECT_EQ(Physics2D::Raycast({-350, 0}, "UI").gameObject(), small);
    EXPECT_FALSE(Physics2D::Raycast({-400, 0}, "UI"));  // the box is offset off the centre
    // An inactive object takes no part, so the one beneath it is found.
    high->SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, "UI").gameObject(), low);
    LogCapture log;
    // A wrong layer name finds nothing and is logged, which tells a typing error from an ordinary
    // miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, "NoSuchLayer"));
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

// The marker is 80 x 40, doubled and turned by 90 degrees, so on screen it reaches 40 to each side
// and 80 up and down from (100, 200).
TEST_F(UiWidgetsTest, PointerToRectangleConversions) {
    GameObject* o = Make("Marker", nullptr, {100, 200}, {80, 40});
    o->transform()->localScale = {2, 2, 1};
    o->transform()->localRotation = 90;
    auto* camera = Make("UICamera", nullptr, {0, 0}, {1, 1})->AddComponent<Camera>();
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(o->transform(), {100, 260}, camera, local));
    EXPECT_NEAR(local.x, 30, 1e-3);  // 60 up on screen is 30 along the turned, doubled x axis
    EXPECT_NEAR(local.y, 0, 1e-3);
    // The point 70 above the centre is inside the turned shape. The next one, 60 to the right, is
    // outside; without the turn both answers would be reversed.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(o->transform(), {100, 270}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(o->transform(), {160, 200}));
    Vec3 world;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(o->transform(), {5, 6}, camera, world));
    EXPECT_FLOAT_EQ(world.x, 5);
    EXPECT_FLOAT_EQ(world.y, 6);
    // A null rectangle is accepted and answered with false.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(nullptr, {5, 6}, camera, world));
}

TEST_F(UiWidgetsTest, SlicedPiecesMeetWithoutSeams) {
    // A translucent sprite shows any overlap (darker) or gap (lighter) between its pieces.
    for (bool direct : {true, false}) {
        // Runs the same picture through both ways of drawing quads, since each could place the
        // edges of the pieces differently.
        device->SetDirectQuads(direct);
        // Fractional position and size put the edges between pieces off whole pixels, where
        // rounding would open a gap or an overlap.
        GameObject* o = MakeImage("Sliced", nullptr, {0.3f, 0.7f}, {333.3f, 127.7f});
        auto* image = o->GetComponent<Image>();
        image->sprite = "Atlas/Test:half";
        image->type = Image::Type::Sliced;
        renderer->Render(scene);
        // Half-transparent white over black gives about 128. This pixel is the reference for all
        // others; two overlapping pieces would give about 192 and a gap 0.
        const Color32 first = device->ReadPixel(540 - 160, 960);
        EXPECT_NEAR(first.r, 128, 3);
        // The scan stays inside the box, which spans roughly columns 374 to 707, so its outer
        // edges do not disturb the comparison. The second scan does the same along a column and
        // crosses the other two seams.
        for (int x = 540 - 160; x <= 540 + 160; ++x) {
            ASSERT_TRUE(Near(device->ReadPixel(x, 960), first, 3))
                << "column " << x << (direct ? " (fast path)" : "");
        }
        for (int y = 960 - 60; y <= 960 + 60; ++y) {
            ASSERT_TRUE(Near(device->ReadPixel(540, y), first, 3))
                << "row " << y << (direct ? " (fast path)" : "");
        }
        // Without this the second pass would have two translucent boxes on top of each other.
        DestroyImmediate(o);
    }
}

TEST_F(UiWidgetsTest, GlyphPagesFillingUpMidFrameStartOverSafely) {
    // Six texts of 120 different ideographs at 100 px overflow every glyph page in one frame.
    std::vector<Text*> texts;
    for (int t = 0; t < 6; ++t) {
        std::string s;
        // Every text gets its own range of code points, so the six share no glyph: 6 * 120 = 720
        // different ones have to fit.
        for (int k = 0; k < 120; ++k) AppendCodepointForTest(s, static_cast<char32_t>(0x4E00 + t * 120 + k));
        GameObject* o = Make("Wall" + std::to_string(t), nullptr,
                             {0, 700.0f - 280.0f * static_cast<float>(t)}, {1080, 260});
        auto* text = o->AddComponent<Text>();
        text->font = "sans";
        text->fontSize = 100;
        // Without wrapping each text stays on one line, and the boxes, 280 apart and 260 high, do
        // not run into each other.
        text->horizontalOverflow = Text::WrapMode::Overflow;
        text->text = s;
        texts.push_back(text);
    }
    // The generation number changes when the pages are reset, so comparing it before and after
    // proves that the overflow really took place.
    const std::uint32_t before = device->Glyphs().Generation();
    renderer->Render(scene);
    EXPECT_NE(device->Glyphs().Generation(), before);  // the pages were reset during the frame
    // The next frame draws from the new pages: the last text is there.
    renderer->Render(scene);
    // Mesh data that still pointed into the old pages would draw wrong glyphs or nothing; the
    // count shows that the last text has visible ink again.
    EXPECT_GT(CountInk(*device, texts.back()->transform()->GetWorldRect(), {255, 255, 255, 255}), 1000);
}

// Hides one glyph: what a text reveal effect does.
class HideGlyph : public Component, public IMeshModifier {
public:
    const char* TypeName() const override { return "HideGlyph"; }
    // Zero-based index of the glyph to hide. It is not checked, so it must be smaller than the
    // number of quads in the mesh.
    int glyph = 0;
    void ModifyMesh(Mesh& mesh) override {
        // Each glyph is a quad of four consecutive vertices, so glyph 2 owns vertices 8 to 11.
        // Only the alpha is cleared; the quad stays, and the indices of later glyphs do not shift.
        for (int k = 0; k < 4; ++k) mesh.vertices[static_cast<size_t>(glyph * 4 + k)].color.a = 0;
    }
};

TEST_F(UiWidgetsTest, MeshModifiersRewriteTheMeshBeforeDrawing) {
    GameObject* o = Make("Label", nullptr, {0, 0}, {600, 200});
    auto* text = o->AddComponent<Text>();
    text->font = "sans";
    // Five equal letters carry equal ink, so hiding one should remove a fifth of it.
    text->text = "IIIII";
    text->fontSize = 100;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    renderer->Render(scene);
    const Rect r = o->transform()->GetWorldRect();
    // Counted before the modifier is added, as the baseline for both later counts.
    const int full = CountInk(*device, r, {255, 255, 255, 255});
    ASSERT_GT(full, 500);

    auto* hide = o->AddComponent<HideGlyph>();
    hide->glyph = 2;
    Mesh mesh;
    // Filling the mesh already applies the modifiers, so the change can be seen here without
    // drawing.
    text->PopulateMesh(mesh, {device.get(), 1});
    ASSERT_EQ(mesh.QuadCount(), 5);
    EXPECT_EQ(mesh.vertices[8].color.a, 0);
    EXPECT_EQ(mesh.vertices[0].color.a, 255);
    renderer->Render(scene);
    const int fewer = CountInk(*device, r, {255, 255, 255, 255});
    // The margin of a twentieth of the full count allows for antialiased edges.
    EXPECT_NEAR(fewer, full * 4 / 5, full / 20);  // one "I" in five is gone

    hide->SetEnabled(false);  // a disabled modifier does nothing
    renderer->Render(scene);
    // The count must match the baseline exactly: the modifier works on a freshly filled mesh and
    // leaves no trace in the text.
    EXPECT_EQ(CountInk(*device, r, {255, 255, 255, 255}), full);
}

// Both effects add coloured copies of the mesh beneath the original. The order of quads decides
// what is on top, so the copies have to come before the original.
TEST_F(UiWidgetsTest, ShadowAndOutlineDrawCopiesBeneath) {
    GameObject* o = MakeImage("Box", nullptr, {0, 0}, {100, 100});
    auto* shadow = o->AddComponent<Shadow>();
    shadow->effectColor = {1, 0, 0, 1};
    // Positive x moves the shadow right and negative y moves it down. The box covers columns 490
    // to 590 and the shadow 510 to 610, so pixel (600, 1020) belongs to the shadow alone.
    shadow->effectDistance = {20, -20};
    renderer->Render(scene);
    EXPECT_TRUE(Near(device->ReadPixel(540, 960), {255, 255, 255, 255}, 2));        // the box on top
    EXPECT_TRUE(Near(device->ReadPixel(540 + 60, 960 + 60), {255, 0, 0, 255}, 2));  // its shadow
    EXPECT_TRUE(Near(device->ReadPixel(540 - 60, 960 - 60), {0, 0, 0, 255}, 2));    // nothing there
    DestroyImmediate(o);

    GameObject* l = Make("Label", nullptr, {0, 0}, {600, 200});
    auto* text = l->AddComponent<Text>();
    text->font = "sans";
    text->text = "Outline";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    auto* outline = l->AddComponent<Outline>();
    outline->effectColor = {0, 0, 1, 1};
    outline->effectDistance = {3, 3};
    Mesh mesh;
    text->PopulateMesh(mesh, {device.get(), 1});
    // Seven letters make seven quads, drawn five times: 35.
    EXPECT_EQ(mesh.QuadCount(), 7 * 5);  // four copies and the glyphs themselves, last
    // The last vertex has the text's own white, which shows that the glyphs are drawn over the
    // blue copies.
    EXPECT_EQ(mesh.vertices.back().color, (Color32{255, 255, 255, 255}));
    renderer->Render(scene);
    const Rect r = l->transform()->GetWorldRect();
    EXPECT_GT(CountInk(*device, r, {0, 0, 255, 255}), 300);
    EXPECT_GT(CountInk(*device, r, {255, 255, 255, 255}), 300);
}

TEST_F(UiWidgetsTest, MissingFontAndSpriteAreLoggedAndDrawNothing) {
    LogCapture log;
    GameObject* o = Make("Label", nullptr, {0, 0}, {600, 200});
    auto* text = o->AddComponent<Text>();
    text->font = "no_such_font";
    text->text = "Hello";
    GameObject* img = MakeImage("Img", nullptr, {0, 400}, {100, 100});
    img->GetComponent<Image>()->sprite = "Image/Nowhere/none";
    // A sprite the resource manager failed to load: nothing, not a blank white box.
    GameObject* unloaded = MakeImage("Unloaded", nullptr, {0, -400}, {100, 100});
    // An empty reference that was set on purpose differs from an image that never had a sprite:
    // the first draws nothing, the second a white rectangle.
    unloaded->GetComponent<Image>()->SetSprite(SpriteRef());
    MakeImage("Plain", nullptr, {300, -400}, {100, 100});  // no sprite at all: a white rectangle
    // Rendering twice would bring out a message that is repeated with every frame.
    renderer->Render(scene);
    renderer->Render(scene);
    EXPECT_EQ(CountInk(*device, o->transform()->GetWorldRect(), {255, 255, 255, 255}), 0);
    // The image at y 400 is above the centre, so it is read at row 960 - 400; those at y -400 are
    // read at row 960 + 400.
    EXPECT_TRUE(Near(device->ReadPixel(540, 960 - 400), {0, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(device->ReadPixel(540, 960 + 400), {0, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(device->ReadPixel(540 + 300, 960 + 400), {255, 255, 255, 255}, 1));
    // Giving a sprite name must end the empty state set above.
    unloaded->GetComponent<Image>()->sprite = "Atlas/Test:red";  // a later sprite shows again
    renderer->Render(scene);
    EXPECT_TRUE(Near(device->ReadPixel(540, 960 + 400), {255, 0, 0, 255}, 6));
    int fontLines = 0;
    for (const auto& line : log.Lines())
        fontLines += line.text.find("Font/no_such_font") != std::string::npos ? 1 : 0;
    // Counts the lines instead of using Contains, which could not tell one message from many.
    EXPECT_EQ(fontLines, 1);  // once, not every frame
    EXPECT_TRUE(log.Contains("Image/Nowhere/none"));
    // Layout can still ask for a size when the font is missing, and gets 0.
    EXPECT_EQ(text->preferredWidth(), 0);
}

// Instantiate has to copy field values and also redirect references between components of the same
// tree. A reference still pointing into the source would make the copy's toggle switch the check
// mark of the original.
TEST_F(UiWidgetsTest, ComponentsRoundTripThroughTemplatesWithReferences) {
    GameObject* o = MakeImage("Toggle", nullptr, {0, 0}, {100, 100});
    GameObject* mark = MakeImage("Check", o, {0, 0}, {50, 50});
    // The values differ from those of a newly added component, so a field lost in the copy would
    // show.
    mark->GetComponent<Image>()->sprite = "Atlas/Test:stone";
    mark->GetComponent<Image>()->type = Image::Type::Sliced;
    auto* t = o->AddComponent<Toggle>();
    t->graphic = mark->GetComponent<Image>();
    t->isOn = true;
    auto* label = Make("Label", o, {0, 0}, {10, 10})->AddComponent<Text>();
    label->text = "五子棋";
    label->alignment = TextAnchor::LowerRight;
    label->fontSize = 44;

    GameObject* copy = Instantiate(o);
    ASSERT_NE(copy, nullptr);
    auto* t2 = copy->GetComponent<Toggle>();
    ASSERT_NE(t2, nullptr);
    EXPECT_TRUE(t2->isOn);
    ASSERT_NE(t2->graphic.Get(), nullptr);
    EXPECT_EQ(t2->graphic->gameObject()->parent(), copy);  // remapped into the copy
    // The cast is valid because the source's graphic was an Image and the copy keeps the component
    // type.
    auto* img2 = static_cast<Image*>(t2->graphic.Get());
    EXPECT_EQ(img2->sprite, "Atlas/Test:stone");
    EXPECT_EQ(img2->type, Image::Type::Sliced);
    auto* l2 = copy->FindChild("Label")->GetComponent<Text>();
    // Multi-byte text must come through unchanged.
    EXPECT_EQ(l2->text, "五子棋");
    EXPECT_EQ(l2->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(l2->fontSize, 44);
    // The dump is taken from the source object and must hold the image's type under this key.
    const std::string dump = DumpObject(o);
    EXPECT_NE(dump.find("\"imageType\""), std::string::npos);
}

}  // namespace
}  // namespace rt
