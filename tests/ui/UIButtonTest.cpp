// The button control: click sound through the sound manager, and the cool-down that ignores
// taps until its timer ends.
#include "framework/Scheduler.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

namespace {

using uitest::UiFixture;

// Shows a probe screen with a real button, taps it through the event system in virtual time, and
// checks the clicks and sounds that result. Each test starts with ShowButton, which fills button_
// and hooks up the counter clicks_; Tap and Sounds then tell what one press did. Waits are chosen
// around the button's own cool-down, so changing the template's one second also changes what these
// numbers prove.
class UIButtonTest : public UiFixture {
protected:
    // The probe screen's button (1-second cool-down in its template), counting its clicks.
    UIButton* ShowButton() {
        Probe("ProbeUI");
        UIManager::Instance().ShowGameUI("ProbeUI");
        button_ = Find("/UIRoot/MiddleCanvas/ProbeUI/Btn_Go");
        // A missing object or component ends as null, which the ASSERT_NE in each test catches.
        UIButton* b = button_ ? button_->GetComponent<UIButton>() : nullptr;
        if (b != nullptr) b->onClick.AddListener([this] { ++clicks_; });
        // One frame lays the screen out, so Tap finds a valid rectangle to aim at.
        Frame();
        return b;
    }
    std::size_t Sounds(const std::string& clip) const { return audio_->PlaysOf(clip).size(); }

    rt::GameObject* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(UIButtonTest, AClickPlaysTheButtonsSoundUnlessTheSoundIsDetached) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    // Without this the one-second cool-down would swallow the taps made 0.2 seconds apart below.
    button->CDTimer(0);
    EXPECT_EQ(button->BtnSound(), "ClickNormalBtn");
    Tap(button_);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(Sounds("ClickNormalBtn"), 1u);

    Wait(0.2);  // past the sound manager's repeat guard
    button->SetBtnNeedSound(false);
    Tap(button_);
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(Sounds("ClickNormalBtn"), 1u);

    // An empty name keeps the old one; a cleared name falls back to "click".
    button->SetBtnSound("", true);
    EXPECT_EQ(button->BtnSound(), "ClickNormalBtn");
    button->SetBtnSound("click");
    Wait(0.2);
    Tap(button_);
    // The sound detached earlier is attached again by the end of the two SetBtnSound calls.
    EXPECT_EQ(Sounds("click"), 1u);
    EXPECT_TRUE(button->HasSound());
}

TEST_F(UIButtonTest, ASecondTapWithinTheCoolDownDoesNothingAndWorksAfterIt) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    ASSERT_FLOAT_EQ(button->CDTimer(), 1.0f);
    Tap(button_);
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(button->CoolingDown());
    // This is how taps get ignored: the image no longer takes the pointer.
    EXPECT_FALSE(button->GetComponent<rt::Image>()->raycastTarget);

    Wait(0.5);
    Tap(button_);
    EXPECT_EQ(clicks_, 1) << "locked for one second";
    // 0.5 + 0.45 = 0.95 seconds, still just inside the lock.
    Wait(0.45);
    Tap(button_);
    EXPECT_EQ(clicks_, 1);

    // About 1.05 seconds after the first tap, so the lock has ended.
    Wait(0.1);
    EXPECT_FALSE(button->CoolingDown());
    Tap(button_);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UIButtonTest, AScreenShownAgainAnswersItsFirstTapThoughTheCoolDownHadNotEnded) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    const std::size_t before = Scheduler::Instance().TimerCount();
    Tap(button_);
    ASSERT_TRUE(button->CoolingDown());
    // The tap closed the screen (a game's close); the next game shows it again at once.
    UIManager::Instance().CloseGameUI("ProbeUI");
    Frame();
    EXPECT_FALSE(button->CoolingDown());
    EXPECT_EQ(Scheduler::Instance().TimerCount(), before) << "the pending re-enable is gone";
    UIManager::Instance().ShowGameUI("ProbeUI");
    Frame();
    Tap(button_);
    EXPECT_EQ(clicks_, 2);
    // Shown, the cool-down works as before.
    Tap(button_);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UIButtonTest, SettingTheCoolDownToZeroDetachesIt) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    button->CDTimer(0);
    Tap(button_);
    Tap(button_);
    EXPECT_EQ(clicks_, 2);
    button->CDTimer(0.5f);
    Tap(button_);
    Tap(button_);
    // Of these two taps only the first counts: 2 + 1 = 3.
    EXPECT_EQ(clicks_, 3);
}

TEST_F(UIButtonTest, ADestroyedButtonCancelsItsPendingReEnable) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    // Other timers may be running already, so only the difference from this count matters.
    const std::size_t before = Scheduler::Instance().TimerCount();
    Tap(button_);
    EXPECT_EQ(Scheduler::Instance().TimerCount(), before + 1);
    rt::Destroy(button_);
    Frame();
    EXPECT_EQ(Scheduler::Instance().TimerCount(), before);
    Wait(1.5);  // the timer would have fired here
}

TEST_F(UIButtonTest, TemplateFieldsReachTheCopy) {
    UIButton* button = ShowButton();
    ASSERT_NE(button, nullptr);
    rt::GameObject* copy = rt::Instantiate(button_, button_->parent());
    UIButton* other = copy->GetComponent<UIButton>();
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->CDTimer(), 1.0f);
    EXPECT_TRUE(other->HasSound());
    // Pressed directly, so the result does not depend on which of the two buttons a pointer would
    // hit.
    other->Press();
    EXPECT_TRUE(other->CoolingDown());
    EXPECT_EQ(clicks_, 0) << "listeners are not copied";
}

}  // namespace
