// The main menu: the countdown to local midnight, the forbidden-move switch ending in agreement
// after any taps, the rate button's rule, the daily challenge's free entry per local day and its
// video reward filtered by scene, and navigation that opens the target before closing the menu.
#include "data/PlayerData.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "platform/GameADManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Host.h"
#include "runtime/core/Prefs.h"
#include "runtime/ui/Selectable.h"
#include "screens/MenuUI/MenuUI.h"
#include "tests/game/GameLogicTestAccess.h"
#include "tests/screens/MenuFixture.h"
#include "ui/UIManager.h"

namespace {

// Drives the menu through the UI manager, by taps on named objects or direct calls of its
// handlers, then compares what it changed elsewhere: the preferences, the game logic, the
// recording engine and the set of open screens. Open shows the menu and keeps a pointer to it;
// Toggle and KnobX look objects up by path below kView. The preferences, the clock and the game
// logic are shared state, so a test that depends on them sets them before the menu reads them.
// Animated parts are checked after Wait has let them finish.
constexpr const char* kView = "/UIRoot/MiddleCanvas/MenuUI";

// CountdownText works on the time passed in, so this needs neither a scene nor the clock.
TEST(MenuUICountdownTest, TimeToTheNextLocalMidnightWithoutLeadingZeros) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // The fields are what is left of 24 hours, unpadded: 18:56:51 leaves 5 hours, 3 minutes and 9
    // seconds, so 5:3:9. Exactly midnight counts as a full day ahead, 24:0:0 and not 0:0:0.
    for (const Case& c : {Case{23, 59, 59, "0:0:1"}, Case{0, 0, 1, "23:59:59"}, Case{18, 56, 51, "5:3:9"},
                          Case{12, 0, 0, "12:0:0"}, Case{0, 0, 0, "24:0:0"}}) {
        rt::LocalDateTime now;
        now.hour = c.hour, now.minute = c.minute, now.second = c.second;
        EXPECT_EQ(MenuUI::CountdownText(now), c.text) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

class MenuUITest : public menutest::MenuFixture {
protected:
    void Open() {
        UIManager::Instance().ShowGameUI(MenuUI::NAME);
        Frame();
        ui = UIManager::Instance().GetUI<MenuUI>();
        ASSERT_NE(ui, nullptr);
    }
    rt::Toggle* Toggle(const char* name) {
        return Find(std::string(kView) + "/Bg/" + name)->GetComponent<rt::Toggle>();
    }
    // Where the switch's knob stands: on at local x 48, off at -48.
    static constexpr float kKnobOnX = 48.0f;
    static constexpr float kKnobOffX = -48.0f;
    float KnobX() { return Find(std::string(kView) + "/Bg/Fill")->transform()->localPosition().x; }
    MenuUI* ui = nullptr;
};

TEST_F(MenuUITest, TheSwitchEndsWhereTheLastTapLeftIt) {
    Open();
    EXPECT_TRUE(Toggle("noForbiden")->isOn);
    EXPECT_FLOAT_EQ(KnobX(), kKnobOffX);
    // Taps faster than the knob moves: on, off, on.
    Tap(Toggle("forbiden")->gameObject());
    Wait(0.1);
    Tap(Toggle("noForbiden")->gameObject());
    Wait(0.1);
    Tap(Toggle("forbiden")->gameObject());
    Wait(0.6);
    EXPECT_TRUE(Toggle("forbiden")->isOn);
    EXPECT_FALSE(Toggle("noForbiden")->isOn);
    EXPECT_EQ(rt::Prefs::GetInt("gomokeForbiden", -1), 1);
    ASSERT_FALSE(engine->forbidden.empty());
    EXPECT_TRUE(engine->forbidden.back());
    EXPECT_EQ(GameLogic::Instance()->GetRuleSet(), RuleSet::Renju);
    EXPECT_FLOAT_EQ(KnobX(), kKnobOnX);
    auto* mask = Find(std::string(kView) + "/Bg/Mask")->GetComponent<ImageMaskRect>();
    EXPECT_FLOAT_EQ(mask->offX, kKnobOnX) << "the lit part follows the knob";
    // And off again.
    Tap(Toggle("noForbiden")->gameObject());
    Wait(0.6);
    EXPECT_EQ(rt::Prefs::GetInt("gomokeForbiden", -1), 0);
    EXPECT_FALSE(engine->forbidden.back());
    EXPECT_FLOAT_EQ(KnobX(), kKnobOffX);
    EXPECT_FLOAT_EQ(mask->offX, kKnobOffX);
}

TEST_F(MenuUITest, AStoredRuleIsOnTheSwitchAndInTheEngineWhenBuilt) {
    rt::Prefs::SetInt("gomokeForbiden", 1);
    Open();
    EXPECT_TRUE(Toggle("forbiden")->isOn);
    EXPECT_FALSE(Toggle("noForbiden")->isOn);
    EXPECT_EQ(engine->forbidden, std::vector<bool>{true});
    Wait(0.6);
    EXPECT_FLOAT_EQ(KnobX(), kKnobOnX);
}

TEST_F(MenuUITest, TheRateButtonStaysHiddenOnceRewarded) {
    Open();
    auto* rate = Find(std::string(kView) + "/Bg/Rate");
    rt::Prefs::SetInt("MarkerCallBack", 0);
    MessageCenter::Instance().Send(RateLaterMessage{});
    EXPECT_TRUE(rate->activeSelf());
    rt::Prefs::SetInt("MarkerCallBack", 1);
    MessageCenter::Instance().Send(RateLaterMessage{});
    EXPECT_FALSE(rate->activeSelf());
}

TEST_F(MenuUITest, TheFirstChallengeOfEachLocalDayIsFree) {
    rt::Clock::Main().SetNowFromText("2026-12-23 23:59:00 +08:00");
    Open();
    GameLogic* logic = GameLogic::Instance();
    ui->BtnEvnt_Challenge();
    EXPECT_EQ(logic->GetGameModel(), GameModel::Challenge);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
    EXPECT_TRUE(PlayerData::Instance()->NeedAdInChallenge());
    // A minute after midnight: free again, and the badge is gone when the menu shows.
    GameLogicTestAccess::Model(*logic) = GameModel::AI;
    rt::Clock::Main().SetNowFromText("2026-12-24 00:00:30 +08:00");
    UIManager::Instance().ShowGameUI(MenuUI::NAME);
    EXPECT_FALSE(Find(std::string(kView) + "/Bg/challenge/ad")->activeSelf());
    ui->BtnEvnt_Challenge();
    EXPECT_EQ(logic->GetGameModel(), GameModel::Challenge);
}

// The menu over a host whose rewarded videos are ready; rewards arrive as the SDK's message.
class MenuRewardTest : public MenuUITest {
protected:
    void SetUp() override {
        rt::Host::Set(&host);
        MenuUITest::SetUp();
        for (const char* method : {"includeAD", "isReadyRewardVideo", "showState"})
            host.Answer(method, "true");
    }
    void TearDown() override {
        MenuUITest::TearDown();
        rt::Host::Set(nullptr);
    }
    // The SDK reports a watched video (a repeat of the message looks the same).
    static void RewardMessage() { GameADManager::instance()->ShowAwardVideoCallBack(); }
    rt::RecordingHost host;
};

TEST_F(MenuRewardTest, OnlyTheChallengesOwnVideoEntersItAndOnlyOnce) {
    Open();
    GameLogic* logic = GameLogic::Instance();
    PlayerData::Instance()->SetLastChallengeTime();  // today's free entry is used: a video is asked for
    GameLogicTestAccess::Model(*logic) = GameModel::AI;
    // A reward nobody here asked for, or for another scene, enters nothing.
    ui->ChallengeDailyVideoCallBack(MenuUI::kChallengeScene);
    ui->ChallengeDailyVideoCallBack("tips");
    EXPECT_EQ(logic->GetGameModel(), GameModel::AI);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
    // Asked for and watched: the challenge starts.
    ui->BtnEvnt_Challenge();
    ASSERT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 1);
    RewardMessage();
    EXPECT_EQ(logic->GetGameModel(), GameModel::Challenge);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
    // The message again, in play: the game on the board is not started over.
    const std::uint64_t board = logic->BoardSerial();
    RewardMessage();
    EXPECT_EQ(logic->BoardSerial(), board);
    // Nor once the menu is back.
    UIManager::Instance().ShowGameUI(MenuUI::NAME);
    GameLogicTestAccess::Model(*logic) = GameModel::AI;
    RewardMessage();
    EXPECT_EQ(logic->GetGameModel(), GameModel::AI);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
}

TEST_F(MenuRewardTest, AFailedVideoIsNoLongerAskedFor) {
    Open();
    GameLogic* logic = GameLogic::Instance();
    PlayerData::Instance()->SetLastChallengeTime();
    GameLogicTestAccess::Model(*logic) = GameModel::AI;
    ui->BtnEvnt_Challenge();
    ASSERT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 1);
    // The video fails; a reward message arriving after it enters nothing.
    GameADManager::instance()->ShowAwardVideoFailedCallBack();
    RewardMessage();
    EXPECT_EQ(logic->GetGameModel(), GameModel::AI);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
    // Asked for again and watched: the challenge starts.
    ui->BtnEvnt_Challenge();
    RewardMessage();
    EXPECT_EQ(logic->GetGameModel(), GameModel::Challenge);
}

TEST_F(MenuUITest, ModeButtonsOpenTheirScreenAndCloseTheMenu) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{"Grid/AI", "ModelAIUI"}, Case{"Grid/Level", "SmallLevelUI"},
                          Case{"Grid/Match", "LoadingUI"}, Case{"Top/Record", "RecordUI"}}) {
        SCOPED_TRACE(c.button);
        // The tap of the previous pass closed the menu, so each pass shows it again.
        UIManager::Instance().ShowGameUI(MenuUI::NAME);
        Frame();
        Wait(1.1);  // the top bar has slid in
        Tap(Find(std::string(kView) + "/" + c.button));
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(c.screen));
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(MenuUI::NAME));
        // Closed so that the next pass starts without the previous target on screen.
        UIManager::Instance().CloseGameUI(c.screen);
    }
}

}  // namespace
