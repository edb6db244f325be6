// The message box: its one- and two-button forms by path, texts from the interface-text table
// in the device language, the buttons' actions, and refilling an open box.
#include "data/Localization.h"
#include "runtime/ui/Text.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/HintManager.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

namespace {

using uitest::UiFixture;

// Opens the message box through HintManager and checks which controls are active, which texts they
// hold and what a tap on each button does. Control paths are given relative to this prefix, and
// expected texts are read from the same localization table by id and language, so the tests hold
// no wording of their own. The box is a single screen that is refilled when asked for again while
// open, and several tests depend on that. Taps follow a frame run after the box is shown.
constexpr const char* kBox = "/UIRoot/TopCanvas/HintMessageBoxUI/";

class HintMessageBoxUITest : public UiFixture {
protected:
    rt::GameObject* At(const std::string& path) { return Find(kBox + path); }
    // Looks at the whole chain of parents, so a control under a hidden one counts as hidden. A
    // missing object gives false as well; the template test is what proves that the paths exist.
    bool Active(const std::string& path) {
        rt::GameObject* o = At(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        rt::GameObject* o = At(path);
        rt::Text* t = o ? o->GetComponent<rt::Text>() : nullptr;
        // The fallback names the path and is never empty, so a missing label cannot pass a check
        // that expects an empty text.
        return t ? t->text : "<no text at " + path + ">";
    }
    static std::string Const(std::uint32_t id, EAppLanguage language) {
        return Localization::GetConstString(id, language);
    }
    bool Showing() { return UIManager::Instance().IsTheUIShowing("HintMessageBoxUI"); }
};

TEST_F(HintMessageBoxUITest, TheTemplateHoldsEveryPathOfTheBox) {
    // The ids are the title, the message and, after the two empty actions, the label of the first
    // button; the two-button form takes a second label after it.
    HintManager::Instance().ShowMessageBox(MessageBoxType::Yes, 53, 36, {}, {}, 15);
    for (const char* path :
         {"Root", "Root/Title", "Root/Image/Info", "Root/Image/midInfo", "Root/Sure", "Root/Sure/SureTxt",
          "Root/Cancel", "Root/Cancel/CancelTxt", "Root/Yes", "Root/Yes/YesTxt", "Root/hit"})
        EXPECT_NE(At(path), nullptr) << path;
    EXPECT_FALSE(log_->Contains("no object at")) << "every control was found";
}

TEST_F(HintMessageBoxUITest, BothFormsShowTheirControlsAndTextsInEitherLanguage) {
    struct Case {
        const char* tag;
        EAppLanguage language;
    };
    for (const Case& lang : {Case{"zh", EAppLanguage::Chinese}, Case{"en", EAppLanguage::English}}) {
        SetLanguage(lang.tag);
        HintManager::Instance().ShowMessageBox(MessageBoxType::Yes, 53, 36, {}, {}, 15);
        // In the one-button form the message goes to the middle text, and everything that belongs
        // to the other form is hidden.
        EXPECT_TRUE(Active("Root/Yes"));
        EXPECT_FALSE(Active("Root/Sure"));
        EXPECT_FALSE(Active("Root/Cancel"));
        EXPECT_FALSE(Active("Root/hit"));
        EXPECT_FALSE(Active("Root/Image/Info"));
        EXPECT_TRUE(Active("Root/Image/midInfo"));
        EXPECT_EQ(TextAt("Root/Title"), Const(53, lang.language));
        EXPECT_EQ(TextAt("Root/Image/midInfo"), Const(36, lang.language));
        EXPECT_EQ(TextAt("Root/Yes/YesTxt"), Const(15, lang.language));
        Screenshot(std::string("messagebox_yes_") + lang.tag);

        // A two-button box after it: the message moves to Info, the middle message hides.
        HintManager::Instance().ShowMessageBox(MessageBoxType::YesAndNo, 53, 45, {}, {}, 15, 16);
        // The box was not closed in between, so these checks also prove that refilling switches
        // off what the first form had turned on.
        EXPECT_TRUE(Active("Root/Sure"));
        EXPECT_TRUE(Active("Root/Cancel"));
        EXPECT_TRUE(Active("Root/hit"));
        EXPECT_FALSE(Active("Root/Yes"));
        EXPECT_TRUE(Active("Root/Image/Info"));
        EXPECT_FALSE(Active("Root/Image/midInfo"));
        EXPECT_EQ(TextAt("Root/Image/Info"), Const(45, lang.language));
        EXPECT_EQ(TextAt("Root/Sure/SureTxt"), Const(15, lang.language));
        EXPECT_EQ(TextAt("Root/Cancel/CancelTxt"), Const(16, lang.language));
        // If id 45 had no text, both sides of the comparison above would be empty and agree; this
        // rules that out.
        EXPECT_NE(TextAt("Root/Image/Info"), "");
        Frame();
        Screenshot(std::string("messagebox_yesno_") + lang.tag);
        // Closed so that the next language starts with a newly opened box.
        UIManager::Instance().CloseGameUI("HintMessageBoxUI");
    }
}

TEST_F(HintMessageBoxUITest, NoneIsTheTwoButtonFormAndAnUnknownIdShowsNothing) {
    // Neither id has a text, and the form must still come up with its two buttons and empty labels
    // instead of failing.
    HintManager::Instance().ShowMessageBox(MessageBoxType::None, 0, 99999);
    EXPECT_TRUE(Active("Root/Sure"));
    EXPECT_TRUE(Active("Root/Cancel"));
    EXPECT_EQ(TextAt("Root/Title"), "");
    EXPECT_EQ(TextAt("Root/Image/Info"), "");
}

TEST_F(HintMessageBoxUITest, EachButtonRunsItsActionThenClosesTheBox) {
    struct Case {
        MessageBoxType type;
        const char* button;
        const char* expected;
    };
    for (const Case& c : {Case{MessageBoxType::YesAndNo, "Root/Sure", "sure"},
                          Case{MessageBoxType::YesAndNo, "Root/Cancel", "cancel"},
                          Case{MessageBoxType::Yes, "Root/Yes", "sure"}}) {
        std::string ran;
        // Both actions are passed in every row, also for the one-button form, whose Yes button
        // runs the first of them.
        HintManager::Instance().ShowMessageBox(
            c.type, 53, 45, [&] { ran += "sure"; }, [&] { ran += "cancel"; }, 15, 16);
        Frame();
        Tap(At(c.button));
        // Each action appends its word, so a second run would read "suresure" and a wrong extra
        // action would show too.
        EXPECT_EQ(ran, c.expected) << c.button;
        EXPECT_FALSE(Showing()) << c.button;
        // The view is still there after closing; it is only switched off.
        EXPECT_FALSE(UIManager::Instance().View("HintMessageBoxUI")->activeSelf());
        Wait(0.2);
    }
}

TEST_F(HintMessageBoxUITest, CancelWithoutAnActionOnlyClosesAndTheBoxBlocksTouchesBelow) {
    int below = 0;
    Probe("ProbeUI");
    UIManager::Instance().ShowGameUI("ProbeUI");
    // Counts the taps that reach the screen under the box.
    Find("/UIRoot/MiddleCanvas/ProbeUI/Btn_Go")->GetComponent<UIButton>()->onClick.AddListener([&] {
        ++below;
    });
    HintManager::Instance().ShowMessageBox(MessageBoxType::YesAndNo, 53, 45, {}, {}, 15, 16);
    Frame();
    Tap(Find("/UIRoot/MiddleCanvas/ProbeUI/Btn_Go"));
    EXPECT_EQ(below, 0) << "the box's mask takes the tap";
    // With an empty action the button must still close the box.
    Tap(At("Root/Cancel"));
    EXPECT_FALSE(Showing());
    Wait(1.1);
    Tap(Find("/UIRoot/MiddleCanvas/ProbeUI/Btn_Go"));
    // The same tap gets through once the box is gone, which shows that the mask and not a dead
    // button stopped the first one.
    EXPECT_EQ(below, 1);
}

TEST_F(HintMessageBoxUITest, AnActionThatAsksForAnotherBoxLeavesThatBoxOpen) {
    // The action refills the very box whose button is being handled, so the closing that goes with
    // a tap must not take the new content away.
    HintManager::Instance().ShowMessageBox(
        MessageBoxType::YesAndNo, 53, 45,
        [] { HintManager::Instance().ShowMessageBox(MessageBoxType::Yes, 53, 36, {}, {}, 15); }, {}, 15, 16);
    Frame();
    Tap(At("Root/Sure"));
    EXPECT_TRUE(Showing());
    // Showing alone could mean that the old box stayed; the Yes button and message 36 prove that
    // it is the new one.
    EXPECT_TRUE(Active("Root/Yes"));
    // No language is set in this test, so the text is expected in English.
    EXPECT_EQ(TextAt("Root/Image/midInfo"), Const(36, EAppLanguage::English));
}

}  // namespace
