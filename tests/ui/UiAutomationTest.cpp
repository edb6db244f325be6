// The screen commands of the automation driver, called as a script line would call them.
#include "runtime/automation/ScriptDriver.h"
#include "runtime/ui/Text.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIManager.h"
#include "ui/UiSetup.h"

namespace {

using uitest::UiFixture;

// Registers the automation commands once the base fixture has built its scene, so that Run can
// find a handler for each script line. The tests compare the error text of the result, where an
// empty string means the command passed.
class UiAutomationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterUIAutomation();
    }
    // Parses the text as a script and runs only its first line, so each call must hold one
    // command. A parse error or an unknown command comes back as a failed result, which an
    // EXPECT_NE on the error would also accept.
    rt::CommandResult Run(const std::string& text) {
        auto lines = rt::ParseScript(text, "test.txt");
        if (!lines) return rt::CommandResult::Fail(lines.error().ToString());
        const rt::ScriptLine& line = lines.value().at(0);
        const rt::ScriptCommands::Handler* handler = rt::ScriptCommands::Find(line.command);
        return handler ? (*handler)(line) : rt::CommandResult::Fail("no handler");
    }
};

TEST_F(UiAutomationTest, ExpectShowingPassesOrListsWhatIsShowing) {
    EXPECT_EQ(Run("hint Hello there").error, "");
    EXPECT_EQ(Run("expect-showing HintUI").error, "");
    EXPECT_EQ(Run("expect-showing MenuUI").error, "MenuUI is not showing; showing: [HintUI]");
    EXPECT_EQ(Run("expect-not-showing HintMessageBoxUI").error, "");
    EXPECT_EQ(Run("expect-not-showing HintUI").error, "HintUI is showing; showing: [HintUI]");
    EXPECT_EQ(
        Find("/UIRoot/TopCanvas/HintUI/BG/Content/HintItem(Clone)/Txt_info")->GetComponent<rt::Text>()->text,
        "Hello there");
}

TEST_F(UiAutomationTest, ScriptedMessageBoxesRecordTheButtonPressed) {
    EXPECT_EQ(Run("messagebox yesno 53 45 15 16").error, "");
    EXPECT_EQ(Run("expect-messagebox-action none").error, "");
    // The box gets a frame before the tap, which goes through the event system at the centre of
    // the button's rectangle.
    Frame();
    Tap(Find("/UIRoot/TopCanvas/HintMessageBoxUI/Root/Cancel"));
    EXPECT_EQ(Run("expect-messagebox-action cancel").error, "");
    // The recorded action is matched by name: after a tap on Cancel, asking for "sure" has to
    // fail.
    EXPECT_NE(Run("expect-messagebox-action sure").error, "");
    EXPECT_EQ(Run("expect-not-showing HintMessageBoxUI").error, "");

    // Bad arguments need only give some error; the wording is left open here, unlike in the checks
    // above.
    EXPECT_NE(Run("messagebox maybe 1 2").error, "");
    EXPECT_NE(Run("messagebox yes one 2").error, "");
    EXPECT_NE(Run("hint-id x").error, "");
    EXPECT_EQ(Run("hint-id 20 Common/icon_tip 15").error, "");
    EXPECT_NE(Run("show-ui GameUI").error, "") << "no controller: the command says so";
}

TEST_F(UiAutomationTest, TextsFitTheirBoxesAndSiblingsShareASize) {
    // Three labels on the top canvas: two at one size, one larger that spills out of its box.
    rt::GameObject* canvas = Find("/UIRoot/TopCanvas");
    ASSERT_NE(canvas, nullptr);
    auto label = [&](const char* name, const char* text, int size, float width) {
        rt::GameObject* o = rt::GameObject::Create(name, canvas);
        o->transform()->sizeDelta = {width, 60};
        auto* t = o->AddComponent<rt::Text>();
        t->text = text;
        t->fontSize = size;
        // With Overflow a long text runs on past its box instead of wrapping, which lets the label
        // "Wide" spill out of its 120 units.
        t->horizontalOverflow = rt::Text::WrapMode::Overflow;
        return o;
    };
    label("Short", "Menu", 30, 300);
    label("Other", "Puzzles", 30, 300);
    label("Wide", "Next Difficulty, at length", 40, 120);
    rt::GameObject* hidden = label("Hidden", "Match", 30, 300);
    // Hidden has the same size 30 as Short, so the later failure can come only from its being
    // inactive, not from a size difference.
    hidden->SetActive(false);
    EXPECT_NE(Run("expect-fits **/Short").error, "") << "nothing is laid out before the first drawing";
    Frame();
    Screenshot("automation_texts");
    EXPECT_EQ(Run("expect-same-size **/Short **/Other").error, "");
    EXPECT_EQ(Run("expect-fits **/Short **/Other").error, "");
    EXPECT_EQ(Run("expect-same-size **/Short **/Wide").error, "sizes differ: **/Short 30.0, **/Wide 40.0");
    const std::string spill = Run("expect-fits **/Short **/Wide").error;
    // rfind with position 0 tests for a prefix. The measured size that follows is not compared,
    // only the box of 120 by 60 after it.
    EXPECT_EQ(spill.rfind("**/Wide: \"Next Difficulty, at length\" takes ", 0), 0u) << spill;
    EXPECT_NE(spill.find(" in 120.0 x 60.0"), std::string::npos) << spill;
    EXPECT_EQ(Run("expect-same-size **/Short /UIRoot/TopCanvas/Hidden").error,
              "/UIRoot/TopCanvas/Hidden is not shown");
    EXPECT_EQ(Run("expect-fits **/Nowhere").error, "found no object at **/Nowhere");
    // One path leaves nothing to compare with, so the command answers with its usage.
    EXPECT_EQ(Run("expect-same-size **/Short").error, "usage: expect-same-size PATH PATH [PATH...]");
}

}  // namespace
