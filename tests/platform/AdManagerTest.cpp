// The advertising manager against the recording host: rewarded videos routed by scene name,
// failures, the "no ads" switch, the interstitial frequency rules and the banner cycle.
#include "PlatformTestSupport.h"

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
    void Subscribe(Screen& s) {
        Ads().eventAwardVideoCallBack.Add(&s, [&s](const std::string& scene) {
            ++s.seen;
            if (scene == s.scene) ++s.granted;
        });
    }
    // The SDK reports the reward between frames, as a real one does.
    void SdkSends(const char* method) {
        rt::Host::SendMessage("InlandSdk", method, "ignored text");
        Frame();
    }
};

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
    Ads().curShowRewardVideoScene = "tips";
    Ads().PlayAwardVideo("chapterpass");
    EXPECT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 0);
    EXPECT_EQ(Ads().curShowRewardVideoScene, "tips");
}

TEST_F(AdManager, WithoutAnyHostTheRewardIsGrantedAtOnceAndItsEventStillGoesToTheBridge) {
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
    host.Answer("includeAD", "false");
    EXPECT_FALSE(Ads().IncludeAD());
    Ads().ShowAwardVideo("tips");
    Ads().ShowInterstitial("noaction");
    EXPECT_EQ(host.CountOf("loadAndShowRewardVideoAD"), 0);
    EXPECT_EQ(host.CountOf("loadAndShowInterstitialAD"), 0);
}

TEST_F(AdManager, QueriesForwardToTheBridge) {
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
