// The screen commands of the automation driver, called as a script line would call them.
#include "runtime/automation/ScriptDriver.h"
#include "runtime/ui/Text.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIManager.h"
#include "ui/UiSetup.h"

namespace {

using uitest::UiFixture;

// Feeds single script lines through the parser and the handler lookup, then judges each command by
// the error it returns, where an empty error means success. The commands act on the same managers
// and scene as the other screen tests, so the results can also be checked in the object tree or
// produced by a tap.
class UiAutomationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Without this, Run would find no handlers.
        RegisterUIAutomation();
    }
    rt::CommandResult Run(const std::string& text) {
        auto lines = rt::ParseScript(text, "test.txt");
        // Parse errors and unknown commands become failed results too, so tests have a single
        // place to look.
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
    // The box is open but no button has been pressed yet.
    EXPECT_EQ(Run("expect-messagebox-action none").error, "");
    // Lays the box out before its button is tapped.
    Frame();
    Tap(Find("/UIRoot/TopCanvas/HintMessageBoxUI/Root/Cancel"));
    EXPECT_EQ(Run("expect-messagebox-action cancel").error, "");
    EXPECT_NE(Run("expect-messagebox-action sure").error, "");
    EXPECT_EQ(Run("expect-not-showing HintMessageBoxUI").error, "");

    // An unknown kind of box or a word where a number belongs must fail with a message.
    EXPECT_NE(Run("messagebox maybe 1 2").error, "");
    EXPECT_NE(Run("messagebox yes one 2").error, "");
    EXPECT_NE(Run("hint-id x").error, "");
    EXPECT_EQ(Run("hint-id 20 Common/icon_tip 15").error, "");
    EXPECT_NE(Run("show-ui GameUI").error, "") << "no controller: the command says so";
}

}  // namespace
