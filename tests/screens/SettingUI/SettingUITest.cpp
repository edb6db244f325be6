// The settings screen against a recording host: the sound switch stored and applied at once,
// the store never rewarding from here, and the contact flow's chat, copy and box.
#include <string>

#include "data/Localization.h"
#include "data/PlayerData.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "resources/SoundManager.h"
#include "runtime/core/Prefs.h"
#include "screens/RateUI/RateUI.h"
#include "screens/SettingUI/SettingUI.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"

namespace {

// Drives the settings screen by tapping its buttons and judges it by the calls that reach the
// recording host, the values left in the preferences, and the boxes and hints that appear. Each
// contact test scripts the host's answers before it taps, since they decide which way the contact
// flow goes. A frame runs between showing a screen and tapping it.
class SettingUITest : public screenstest::SdkScreensFixture {
protected:
    int FreeBacks() { return PlayerData::Instance()->GetFreeBackTimes(); }
    void Press(const char* path) { Tap(Find(path)); }
};

TEST_F(SettingUITest, TheStoreFromTheSettingsNeverRewardsEvenWithAVisitLeftOpen) {
    // Compared with the count after the return, so the test does not depend on the number the
    // player starts with.
    const int before = FreeBacks();
    // A visit from the prompt that never came back, then the store from the settings.
    UIManager::Instance().ShowGameUI(RateUI::NAME);
    Frame();
    // This is the first visit to the store. No BackFromStore follows, so it is still open when the
    // settings screen is shown.
    Press("/UIRoot/MiddleCanvas/RateUI/CenterSize/Btn/GoMarket");
    UIManager::Instance().CloseGameUI(RateUI::NAME);
    UIManager::Instance().ShowGameUI(SettingUI::NAME);
    Frame();
    Press("/UIRoot/MiddleCanvas/SettingUI/CenterSize/BG/Btn/Rate");
    BackFromStore();
    // Two calls prove that both taps reached the store, so the unchanged count below is not the
    // result of a missed button.
    EXPECT_EQ(host_.CountOf("gotoMarket"), 2);
    EXPECT_EQ(host_.CountOf("share"), 0);
    EXPECT_EQ(FreeBacks(), before);
    EXPECT_EQ(rt::Prefs::GetInt(RateUI::kRewardKey), 0);
}

TEST_F(SettingUITest, TheContactOpensAChatOrElseCopiesItAndSaysSo) {
    struct Case {
        const char* kefu;   // ShowState("kefu")
        const char* chat;   // skipQQChat's answer
        const char* copy;   // CopyContent's answer
        int chats, copies;  // calls made
        bool box;           // the copied-contact box shows
    };
    // Each step is tried only when the one before allows it. In row 1 the switch is off, so
    // nothing is called although both answers are "true". In row 3 the chat is refused, so the
    // contact is copied and the box shows. In row 4 the copy fails too: both calls are made, but
    // no box may claim success.
    const Case cases[] = {{"false", "true", "true", 0, 0, false},
                          {"true", "true", "true", 1, 0, false},
                          {"true", "false", "true", 1, 1, true},
                          {"true", "false", "false", 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kefu) + c.chat + c.copy);
        const int chats = host_.CountOf("skipQQChat"), copies = host_.CountOf("copyContent");
        // The box opened by the third row would otherwise still be showing in the fourth, which
        // expects none.
        UIManager::Instance().CloseGameUI("HintMessageBoxUI");
        host_.Answer("showState", c.kefu);
        host_.Answer("skipQQChat", c.chat);
        host_.Answer("copyContent", c.copy);
        // The contact must not be empty, because an empty one leads to a hint with no chat or copy
        // call.
        host_.Answer("GetConfigString", "123456789");
        UIManager::Instance().ShowGameUI(SettingUI::NAME);
        Frame();
        Press("/UIRoot/MiddleCanvas/SettingUI/CenterSize/BG/Btn/AboutUs");
        Frame();
        EXPECT_EQ(host_.CountOf("skipQQChat") - chats, c.chats);
        EXPECT_EQ(host_.CountOf("copyContent") - copies, c.copies);
        EXPECT_EQ(UIManager::Instance().IsTheUIShowing("HintMessageBoxUI"), c.box);
    }
}

// Without a contact in the remote settings the button says so instead of doing nothing.
TEST_F(SettingUITest, TheContactButtonWithoutAContactSaysItIsNotAvailable) {
    struct Toasts : IObserver {
        std::vector<std::string> texts;
        std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
            return std::vector<std::uint32_t>{MessageID::UI_GAME_SHOW_HINT};
        }
        void NotificationHandle(std::uint32_t, const MessageContent& content) override {
            // Content of another type gives null here and is skipped.
            if (const auto* hint = content.As<ShowHintMessage>()) texts.push_back(hint->text);
        }
    } toasts;
    MessageCenter::Instance().RegisterObserver(&toasts);
    host_.Answer("showState", "true");
    host_.Answer("GetConfigString", "");
    UIManager::Instance().ShowGameUI(SettingUI::NAME);
    Frame();
    Press("/UIRoot/MiddleCanvas/SettingUI/CenterSize/BG/Btn/AboutUs");
    Frame();
    // The observer is a local of this test, so it has to leave the message centre before it goes
    // out of scope.
    MessageCenter::Instance().RemoveObserver(&toasts);
    // Comparing the whole list also fails on a second hint, not just on a wrong text.
    EXPECT_EQ(toasts.texts,
              std::vector<std::string>{Localization::GetConstString(900, Localization::CurrentLanguage())});
    EXPECT_EQ(host_.CountOf("skipQQChat"), 0);
    EXPECT_EQ(host_.CountOf("copyContent"), 0);
}

TEST_F(SettingUITest, TheSoundSwitchIsStoredAndAppliedAtOnce) {
    UIManager::Instance().ShowGameUI(SettingUI::NAME);
    Frame();
    const std::string sound = "/UIRoot/MiddleCanvas/SettingUI/CenterSize/BG/Btn/Sound";
    EXPECT_TRUE(Find(sound + "/SoundOpen")->activeSelf());
    Press(sound.c_str());
    EXPECT_FALSE(Find(sound + "/SoundOpen")->activeSelf());
    EXPECT_TRUE(Find(sound + "/SoundClose")->activeSelf());
    EXPECT_EQ(SoundManager::Instance()->musicVolume(), 0.0f);
    // The default is the opposite of the expected value, here and in the last check, so a key that
    // was never stored fails the test.
    EXPECT_EQ(rt::Prefs::GetFloat(SoundManager::LOCAL_KEY_MUSIC, 1), 0.0f);
    Press(sound.c_str());
    EXPECT_TRUE(Find(sound + "/SoundOpen")->activeSelf());
    EXPECT_EQ(rt::Prefs::GetFloat(SoundManager::LOCAL_KEY_MUSIC, 0), 1.0f);
}

}  // namespace
