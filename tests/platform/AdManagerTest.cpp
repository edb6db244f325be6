// The advertising manager against the recording host: rewarded videos routed by scene name,
// failures, the "no ads" switch, the interstitial frequency rules and the banner cycle.
#include "PlatformTestSupport.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "tests/game/GameLogicTestAccess.h"

namespace platformtest {
namespace {

// The recording host answers as a phone with a video ready and advertising switched on.
class AdManager : public PlatformFixture {
protected:
    AdManager() {
        host.Answer("includeAD", "true");
        host.Answer("isReadyRewardVideo", "true");
        host.Answer("showState", "true");
    }
    // A subscriber as a screen registers it: acts only on its own scene, counts what it saw.
    struct Screen {
        std::string scene;
        int granted = 0;
        int seen = 0;
    };
    // The Screen's address is the subscription key and the callback holds it by reference, so it
    // must stay in place for as long as the event can fire. Counting before comparing lets a test
    // tell "not notified" (seen 0) from "notified for another scene" (seen 1, granted 0).
    void Subscribe(Screen& s) {
        Ads().eventAwardVideoCallBack.Add(&s, [&s](const std::string& scene) {
            ++s.seen;
            if (scene == s.scene) ++s.granted;
        });
    }
    // The SDK reports the reward between frames, as a real one does.
    void SdkSends(const char* method) {
        // The payload is a dummy because the scene comes from the last request, not from the
        // message. The frame that follows lets the message take effect, so a caller can check
        // results as soon as this returns.
        rt::Host::SendMessage("InlandSdk", method, "ignored text");
        Frame();
    }
};

// The reward is broadcast: daily is notified too (seen 1) and has to turn it down itself by
// comparing scene names.
TEST_F(AdManager, RewardReachesEverySubscriberAndOnlyTheMatchingSceneActs) {
    Screen tips{"tips"}, daily{"challengeDaily"};
    Subscribe(tips);
    Subscribe(daily);
    Ads().PlayAwardVideo("tips");
    EXPECT_EQ(CallsOf("loadAndShowRewardVideoAD"), (std::vector<rt::HostArgs>{{"tips"}}));
    EXPECT_EQ(tips.seen, 0);  // nothing before the SDK reports
    SdkSends("ShowAwardVideoCallBack");
    EXPECT_EQ(tips.granted, 1);
    EXPECT_EQ(daily.granted, 0);
    EXPECT_EQ(daily.seen, 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"AD_Finish_tips"});
}

// One request and two callbacks give granted 2, because the remembered scene is still there after
// the first reward. Clearing it in the callback would bring this down to 1.
TEST_F(AdManager, ALateOrRepeatedRewardIsCreditedToTheLastSceneAgain) {
    Screen regret{"regret"};
    Subscribe(regret);
    Ads().PlayAwardVideo("regret");
    SdkSends("ShowAwardVideoCallBack");
    SdkSends("ShowAwardVideoCallBack");
    EXPECT_EQ(regret.granted, 2);
}

TEST_F(AdManager, ARewardWithNoRequestSendsAnEmptySceneThatNobodyMatches) {
    Screen tips{"tips"};
    Subscribe(tips);
    Sdk();  // the bridge exists from boot on
    SdkSends("ShowAwardVideoCallBack");
    EXPECT_EQ(tips.seen, 1);
    EXPECT_EQ(tips.granted, 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"AD_Finish_"});
}

// Failure travels on an event of its own, so the reward subscriber is not called at all and no
// AD_Finish_ event is recorded.
TEST_F(AdManager, AFailedVideoRaisesTheFailureEventWithTheSceneAndGrantsNothing) {
    Screen skip{"skip"};
    Subscribe(skip);
    std::vector<std::string> failed;
    GameADManager::eventAwardVideoFailed.Add(this, [&failed](const std::string& s) { failed.push_back(s); });
    Ads().PlayAwardVideo("skip");
    SdkSends("ShowAwardVideoFailedCallBack");
    EXPECT_EQ(failed, std::vector<std::string>{"skip"});
    EXPECT_EQ(skip.seen, 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AdManager, NoVideoReadyMeansNothingHappens) {
    host.Answer("isReadyRewardVideo", "false");
    // An earlier scene is planted first, to show that a refused request does not overwrite it. A
    // reward still on its way for "tips" would otherwise be credited to "chapterpass".
    Ads().curShowRewardVideoScene = "tips";
    Ads().PlayAwardVideo("chapterpass");
    EXPECT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 0);
    EXPECT_EQ(Ads().curShowRewardVideoScene, "tips");
}

TEST_F(AdManager, WithoutAnyHostTheRewardIsGrantedAtOnceAndItsEventStillGoesToTheBridge) {
    // With the recording host gone there are no recorded calls to inspect, so the captured log is
    // the evidence that the finish event was sent. No SDK message is simulated either: the grant
    // happens inside PlayAwardVideo.
    rt::Host::Set(nullptr);
    Screen tips{"tips"};
    Subscribe(tips);
    rt::LogCapture capture;
    rt::Log::SetMinLevel(rt::LogLevel::Info);
    Ads().PlayAwardVideo("tips");
    EXPECT_EQ(tips.granted, 1);
    EXPECT_TRUE(capture.Contains("打点信息：AD_Finish_tips"));
}

TEST_F(AdManager, NoAdsBuildShowsNoVideo) {
    // isReadyRewardVideo still answers "true" from the fixture, so it is not a lack of video that
    // keeps the count at zero.
    host.Answer("includeAD", "false");
    EXPECT_FALSE(Ads().IncludeAD());
    Ads().ShowAwardVideo("tips");
    Ads().ShowInterstitial("noaction");
    EXPECT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 0);
    EXPECT_EQ(host.CountOf("loadAndShowInterstitialAD"), 0);
}

TEST_F(AdManager, QueriesForwardToTheBridge) {
    // "false" differs from the fixture's standing answer, which shows that IncentiveAd passes on
    // the host's reply instead of a constant.
    host.AnswerOnce("showState", "false");
    EXPECT_FALSE(Ads().IncentiveAd());
    EXPECT_EQ(CallsOf("showState"), (std::vector<rt::HostArgs>{{"incentive_ad_2"}}));
    EXPECT_TRUE(Ads().HasAwardVideoAD("anything"));
}

TEST_F(AdManager, TheManagerLivesOnMainAndPreloadsNothingOnTheDesktop) {
    GameADManager* ads = GameADManager::instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject(), main);
    EXPECT_EQ(GameADManager::instance(), ads);
    ads->Initialize();
    for (const char* m : {"loadRewardVideo", "loadNative", "loadInterstitial", "loadInterstitialVideoAd"})
        EXPECT_EQ(host.CountOf(m), 0) << m;
}

}  // namespace
}  // namespace platformtest

namespace platformtest {
namespace {

// The interstitial rules read the player's level count from the real level table.
class Interstitial : public PlatformFixture {
protected:
    // The table is loaded once for the suite and the result kept in a static. SetUp then asserts
    // it before each test, so a failed load stops the test body before PassLevels reads the table.
    static void SetUpTestSuite() { loaded = ConfigManager::Instance().LoadConfig(GameType::Gomoku); }
    Interstitial() { host.Answer("includeAD", "true"); }
    void SetUp() override { ASSERT_TRUE(loaded); }

    // The player has passed the first `count` levels of the table.
    void PassLevels(int count) {
        // Storing the last passed level is enough: for count 5 the entry at index 4 is written,
        // and GetLevelCount then gives 5. Count 0 writes nothing, so it relies on a profile
        // without progress. A failed ASSERT here leaves this helper but not the test that called
        // it.
        const auto& levels = ConfigManager::Instance().SmallLevelData->GetDataList();
        ASSERT_LE(count, static_cast<int>(levels.size()));
        if (count > 0)
            PlayerData::Instance()->SetLevelData(levels[static_cast<std::size_t>(count - 1)]->ID, 3);
        ASSERT_EQ(PlayerData::Instance()->GetLevelCount(), count);
    }
    int Shown() const { return host.CountOf("loadAndShowInterstitialVideoAd"); }

    static inline bool loaded = false;
};

// One request and whether it may show, 61 s into the run (past the gap).
struct Moment {
    InterstitialVideoAdType type;
    int levels;
    const char* successVideoParam;  // the remote answer ("0": unset)
    GameModel mode;
    bool shows;
};

TEST_F(Interstitial, EachMomentHasItsOwnRule) {
    // The success cases fit steps counted from 10 levels: 5 apart when the remote answer is "0",
    // and with "3" a show at 13 but not at 14. Failure needs at least 5 levels. Restart ignores
    // the level count and depends on the mode, with two-player games left out. The value cast from
    // 9 shows nothing even at 20 levels.
    const Moment cases[] = {
        {InterstitialVideoAdType::successVideo, 10, "0", GameModel::AI, true},
        {InterstitialVideoAdType::successVideo, 15, "0", GameModel::AI, true},
        {InterstitialVideoAdType::successVideo, 20, "0", GameModel::AI, true},
        {InterstitialVideoAdType::successVideo, 11, "0", GameModel::AI, false},
        {InterstitialVideoAdType::successVideo, 9, "0", GameModel::AI, false},
        {InterstitialVideoAdType::successVideo, 0, "0", GameModel::AI, false},
        {InterstitialVideoAdType::successVideo, 13, "3", GameModel::AI, true},
        {InterstitialVideoAdType::successVideo, 14, "3", GameModel::AI, false},
        {InterstitialVideoAdType::failedVideo, 4, "0", GameModel::AI, false},
        {InterstitialVideoAdType::failedVideo, 5, "0", GameModel::AI, true},
        {InterstitialVideoAdType::reStartBtnVideo, 0, "0", GameModel::Double, false},
        {InterstitialVideoAdType::reStartBtnVideo, 0, "0", GameModel::AI, true},
        {InterstitialVideoAdType::reStartBtnVideo, 0, "0", GameModel::Level, true},
        {static_cast<InterstitialVideoAdType>(9), 20, "0", GameModel::AI, false},
    };
    for (const Moment& c : cases) {
        const std::string label = std::string(InterstitialVideoAdTypeName(c.type)) + " levels " +
                                  std::to_string(c.levels) + " param " + c.successVideoParam;
        // Progress from the case before must go first, or a case with 0 levels, which stores
        // nothing, would still see the old count.
        rt::Prefs::DeleteAll();
        PassLevels(c.levels);
        host.Answer("GetConfigInt", c.successVideoParam);
        GameLogicTestAccess::Model(*GameLogic::Instance()) = c.mode;
        PlayerData::Instance()->SetInterstitialVideoAdTime(0);
        // Setting the mode also puts the clock back to 0, which is why each shown case expects 61
        // as its stored time. If time ran on, the second case would store 122.
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::Clock::Main().Advance(61);
        // The host's call count runs on through all the cases, so the difference is what belongs
        // to this one.
        const int before = Shown();
        Ads().ShowInterstitialVideoAd(c.type);
        EXPECT_EQ(Shown() - before, c.shows ? 1 : 0) << label;
        if (c.shows) {
            EXPECT_EQ(CallsOf("loadAndShowInterstitialVideoAd").back(),
                      rt::HostArgs{std::string(InterstitialVideoAdTypeName(c.type))})
                << label;
            EXPECT_FLOAT_EQ(PlayerData::Instance()->GetInterstitialVideoAdTime(), 61.0f) << label;
        }
    }
}

TEST_F(Interstitial, MoreThanAMinuteMustPassSinceTheStartAndSinceTheLastOne) {
    // Five levels meet the failure rule, so time alone decides here. The gap must exceed 60 s:
    // refused at 60.0, shown at 60.1, refused at 120.1 (exactly 60 later), shown at 120.2.
    PassLevels(5);
    auto& clock = rt::Clock::Main();
    // At exactly 60 s after the start: too soon.
    clock.Advance(60.0);
    Ads().ShowInterstitialVideoAd(InterstitialVideoAdType::failedVideo);
    EXPECT_EQ(Shown(), 0);
    clock.Advance(0.1);
    Ads().ShowInterstitialVideoAd(InterstitialVideoAdType::failedVideo);
    EXPECT_EQ(Shown(), 1);
    // And again measured from that one.
    clock.Advance(60.0);
    Ads().ShowInterstitialVideoAd(InterstitialVideoAdType::failedVideo);
    EXPECT_EQ(Shown(), 1);
    clock.Advance(0.1);
    Ads().ShowInterstitialVideoAd(InterstitialVideoAdType::failedVideo);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(Interstitial, NothingWithoutAdvertising) {
    host.Answer("includeAD", "false");
    PassLevels(10);
    rt::Clock::Main().Advance(100);
    for (auto t : {InterstitialVideoAdType::successVideo, InterstitialVideoAdType::failedVideo,
                   InterstitialVideoAdType::reStartBtnVideo})
        Ads().ShowInterstitialVideoAd(t);
    EXPECT_EQ(Shown(), 0);
    // The level count and the elapsed time would allow a success video, yet the remote parameter
    // is not even asked for: the advertising check comes first.
    EXPECT_EQ(host.CountOf("GetConfigInt"), 0);
}

// The banner: 25 s shown, 5 s hidden, on game time, until HideBannerAd.
class Banner : public PlatformFixture {
protected:
    Banner() { host.Answer("includeAD", "true"); }
};

TEST_F(Banner, CyclesShownAndHiddenUntilStoppedForGood) {
    Ads().ShowBannerAd();
    EXPECT_EQ(CallsOf("openBannerADBottom"), (std::vector<rt::HostArgs>{{"main"}}));
    EXPECT_TRUE(Ads().bannerstate);
    Ads().ShowBannerAd("main", true);  // already shown: nothing new
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 1);
    // The checks sit 0.1 s either side of each change: at 24.9 and 25.1 s for the hide at 25, then
    // at 29.9 and 30.1 s for the show at 30.
    RunFor(24.9);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 0);
    RunFor(0.2);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 1);
    EXPECT_FALSE(Ads().bannerstate);
    RunFor(4.8);
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 1);
    RunFor(0.2);
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 2);
    // Two more whole cycles.
    RunFor(60);
    // Since the start the banner opened at 0, 30, 60 and 90 s and closed at 25, 55 and 85 s, which
    // gives 4 and 3.
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 4);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 3);
    // Stopped: stored, closed, and no timer left to open it again.
    Ads().HideBannerAd();
    EXPECT_EQ(rt::Prefs::GetInt("AutoCloseBanner"), 1);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 4);
    EXPECT_FALSE(Ads().bannerstate);
    // Ninety seconds span three full cycles, so a timer left running would show up in either
    // count.
    RunFor(90);
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 4);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 4);
}

TEST_F(Banner, StartingDuringTheHiddenPhaseShowsAtOnceWithoutASecondTimer) {
    Ads().ShowBannerAd();
    RunFor(26);  // hidden now, its show pending
    ASSERT_EQ(host.CountOf("closeBannerAD"), 1);
    // At 26 s the old cycle still has its show due at 30. The new call opens at once and starts
    // its own 25 s, so the next hide falls at 51.
    Ads().ShowBannerAd();
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 2);
    // The pending show was cancelled: only the new cycle runs.
    RunFor(10);
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 2);
    // This reaches 56 s, past the new hide at 51 and also past 55, where the old cycle would have
    // hidden the banner again and made the count 3.
    RunFor(20);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 2);
}

TEST_F(Banner, ABuildWithoutAdvertisingRunsNoBannerCycle) {
    host.Answer("includeAD", "false");
    Ads().ShowBannerAd("main", true);
    EXPECT_FALSE(Ads().bannerstate);
    // Long enough for two full cycles, so a timer started in spite of the switch would have had
    // its chance to open the banner.
    RunFor(65);
    EXPECT_EQ(host.CountOf("openBannerADBottom"), 0);
    EXPECT_EQ(host.CountOf("closeBannerAD"), 0);
}

}  // namespace
}  // namespace platformtest
