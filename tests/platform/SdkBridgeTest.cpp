// The SDK bridge against the recording host: start-up, every outgoing operation's host method and
// arguments, answers, the store-page visit, once-only and mode events, messages and time helpers.
#include <functional>

#include "PlatformTestSupport.h"
#include "runtime/core/Log.h"

namespace platformtest {
namespace {

using Bridge = PlatformFixture;

// The bridge is made on first use, and making it already calls Initialize. The explicit call at
// boot is therefore the second, and both counts below are 2 rather than 1.
TEST_F(Bridge, StartUpCallsInitializeTwiceAndNamesTheObject) {
    // Boot step 2: the first use creates the component (Initialize once), boot runs it again.
    Sdk().Initialize();
    EXPECT_EQ(host.CountOf("Initialize"), 2);
    // The name is part of the contract with the host, whose messages are addressed to "InlandSdk".
    // Renaming the object would cut off the callbacks.
    rt::GameObject* object = rt::GameObject::Find("/Main/InlandSdk");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<InlandSdkTools>(), &Sdk());
    // A second ask finds the same instance; no third Initialize.
    EXPECT_EQ(InlandSdkTools::instance(), &Sdk());
    EXPECT_EQ(host.CountOf("Initialize"), 2);
}

// Without Main there is no parent to hang the bridge on, so it must become a root object, still
// under the name that host messages use.
TEST_F(Bridge, WithoutMainTheObjectSurvivesSceneLoadsAtTheRoot) {
    rt::Destroy(main);
    // Destroy only takes effect at the end of the frame. Without this the bridge could still find
    // Main and attach itself there.
    scene.EndFrame();
    InlandSdkTools* sdk = InlandSdkTools::instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->gameObject()->parent(), nullptr);
    EXPECT_EQ(sdk->gameObject()->name(), "InlandSdk");
}

// One outgoing operation: what the game calls, and the host method and arguments it must become.
struct Outgoing {
    // Shown when a row fails. It tells apart rows that share a host method, such as the two for
    // CustomEventObject.
    const char* name;
    std::function<void(InlandSdkTools&)> call;
    // Often spelled differently from the bridge's own method, as with ExitSDK and "exit" or
    // LevelGiveUp and "giveUpLevel". The host knows only this spelling.
    const char* method;
    // Arguments travel as text: true becomes "true", -3 becomes "-3".
    rt::HostArgs args;
};

// One row for each operation that makes exactly one host call. Operations that send several, such
// as LevelStart and GameModeStart, have tests of their own. A new single-call operation belongs in
// this table.
TEST_F(Bridge, EveryOutgoingOperationCallsItsHostMethodWithItsArgumentsInOrder) {
    // The order of arguments counts as much as their values, since the host receives a bare list.
    // Arguments left out are still sent: CustomEventObject with one value passes seven entries,
    // the unused ones empty. ShowBannerAd without arguments means the bottom banner for "main",
    // and false as its second argument selects the top one.
    const Outgoing cases[] = {
        {"isSupportBindAccount",
         [](InlandSdkTools& s) { s.isSupportBindAccount(); },
         "isSupportBindAccount",
         {}},
        {"BindAccount", [](InlandSdkTools& s) { s.BindAccount(); }, "BindAccount", {}},
        {"login", [](InlandSdkTools& s) { s.login(); }, "login", {}},
        {"GetChannelName", [](InlandSdkTools& s) { s.GetChannelName(); }, "getChannelName", {}},
        {"ShowPrivacyPolicy", [](InlandSdkTools& s) { s.ShowPrivacyPolicy(); }, "showPrivacyPolicy", {}},
        {"isAgreePolicy", [](InlandSdkTools& s) { s.isAgreePolicy(); }, "isAgreePolicy", {}},
        {"setIsCustomPolicy",
         [](InlandSdkTools& s) { s.setIsCustomPolicy(true); },
         "setIsCustomPolicy",
         {"true"}},
        {"setAgreePolicy", [](InlandSdkTools& s) { s.setAgreePolicy(false); }, "setAgreePolicy", {"false"}},
        {"showUserProtocolDetail",
         [](InlandSdkTools& s) { s.showUserProtocolDetail(); },
         "showUserProtocolDetail",
         {}},
        {"showPrivacyPolicyDetail",
         [](InlandSdkTools& s) { s.showPrivacyPolicyDetail(); },
         "showPrivacyPolicyDetail",
         {}},
        {"getUserProtocolUrl", [](InlandSdkTools& s) { s.getUserProtocolUrl(); }, "getUserProtocolUrl", {}},
        {"getPrivacyPolicyUrl",
         [](InlandSdkTools& s) { s.getPrivacyPolicyUrl(); },
         "getPrivacyPolicyUrl",
         {}},
        {"isRealNameCertification",
         [](InlandSdkTools& s) { s.isRealNameCertification(); },
         "isRealNameCertification",
         {}},
        {"realNameCertification",
         [](InlandSdkTools& s) { s.realNameCertification(); },
         "realNameCertification",
         {}},
        {"getAge", [](InlandSdkTools& s) { s.getAge(); }, "getAge", {}},
        {"isSupportGameLaunchPrivilege",
         [](InlandSdkTools& s) { s.isSupportGameLaunchPrivilege(); },
         "isSupportGameLaunchPrivilege",
         {}},
        {"addGameCenterLaunchListener",
         [](InlandSdkTools& s) { s.addGameCenterLaunchListener(); },
         "addGameCenterLaunchListener",
         {}},
        {"launchGameCenter", [](InlandSdkTools& s) { s.launchGameCenter(); }, "launchGameCenter", {}},
        {"showUserCenter", [](InlandSdkTools& s) { s.showUserCenter(); }, "showUserCenter", {}},
        {"getTolvarSdkVersionName",
         [](InlandSdkTools& s) { s.getTolvarSdkVersionName(); },
         "getTolvarSdkVersionName",
         {}},
        {"isTestEnv", [](InlandSdkTools& s) { s.isTestEnv(); }, "isTestEnv", {}},
        {"ExitSDK", [](InlandSdkTools& s) { s.ExitSDK(); }, "exit", {}},
        {"CustomEvent", [](InlandSdkTools& s) { s.CustomEvent("e"); }, "CustomEvent", {"e"}},
        {"CustomEventMap",
         [](InlandSdkTools& s) { s.CustomEventMap("e", "k", "v"); },
         "CustomEventMap",
         {"e", "k", "v"}},
        {"CustomEventMapString",
         [](InlandSdkTools& s) { s.CustomEventMapString("e", "v"); },
         "CustomEventMapString",
         {"e", "v"}},
        {"CustomEventObject",
         [](InlandSdkTools& s) { s.CustomEventObject("e", "s"); },
         "CustomEventObject",
         {"e", "s", "", "", "", "", ""}},
        {"CustomEventObject all",
         [](InlandSdkTools& s) { s.CustomEventObject("e", "1", "2", "3", "4", "5", "6"); },
         "CustomEventObject",
         {"e", "1", "2", "3", "4", "5", "6"}},
        {"LevelGiveUp", [](InlandSdkTools& s) { s.LevelGiveUp("10003"); }, "giveUpLevel", {"10003"}},
        {"OnUnlockLevel", [](InlandSdkTools& s) { s.OnUnlockLevel("7"); }, "OnUnlockLevel", {"7"}},
        {"OnUnlockStage", [](InlandSdkTools& s) { s.OnUnlockStage("2"); }, "OnUnlockStage", {"2"}},
        {"SetPlayingGame", [](InlandSdkTools& s) { s.SetPlayingGame(true); }, "SetPlayingGame", {"true"}},
        {"OnRoundNum", [](InlandSdkTools& s) { s.OnRoundNum(-3); }, "OnRoundNum", {"-3"}},
        {"OnPlayerLevel", [](InlandSdkTools& s) { s.OnPlayerLevel(12); }, "OnPlayerLevel", {"12"}},
        {"RewardBtnShow", [](InlandSdkTools& s) { s.RewardBtnShow("tips"); }, "RewardBtnShow", {"tips"}},
        {"RewardBtnClick", [](InlandSdkTools& s) { s.RewardBtnClick("skip"); }, "RewardBtnClick", {"skip"}},
        {"IncludeAD", [](InlandSdkTools& s) { s.IncludeAD(); }, "includeAD", {}},
        {"ShowAdTip", [](InlandSdkTools& s) { s.ShowAdTip(); }, "showADTip", {}},
        {"ShowState", [](InlandSdkTools& s) { s.ShowState("kefu"); }, "showState", {"kefu"}},
        {"isReadyRewardVideo", [](InlandSdkTools& s) { s.isReadyRewardVideo(); }, "isReadyRewardVideo", {}},
        {"loadRewardVideo", [](InlandSdkTools& s) { s.loadRewardVideo(); }, "loadRewardVideo", {}},
        {"ShowRewardVideoAD",
         [](InlandSdkTools& s) { s.ShowRewardVideoAD("tips"); },
         "showRewardVideoAD",
         {"tips"}},
        {"LoadAndShowRewardVideoAD",
         [](InlandSdkTools& s) { s.LoadAndShowRewardVideoAD("regret"); },
         "loadAndShowRewardVideoAD",
         {"regret"}},
        {"isReadyInterstitial",
         [](InlandSdkTools& s) { s.isReadyInterstitial(); },
         "isReadyInterstitial",
         {}},
        {"loadInterstitial", [](InlandSdkTools& s) { s.loadInterstitial(); }, "loadInterstitial", {}},
        {"ShowInterstitial",
         [](InlandSdkTools& s) { s.ShowInterstitial("noaction"); },
         "showInterstitialAD",
         {"noaction"}},
        {"LoadAndShowInterstitial",
         [](InlandSdkTools& s) { s.LoadAndShowInterstitial("noaction"); },
         "loadAndShowInterstitialAD",
         {"noaction"}},
        {"isReadyInterstitialVideoAd",
         [](InlandSdkTools& s) { s.isReadyInterstitialVideoAd(); },
         "isReadyInterstitialVideoAd",
         {}},
        {"loadInterstitialVideoAd",
         [](InlandSdkTools& s) { s.loadInterstitialVideoAd(); },
         "loadInterstitialVideoAd",
         {}},
        {"ShowInterstitialVideoAd",
         [](InlandSdkTools& s) { s.ShowInterstitialVideoAd("failedVideo"); },
         "showInterstitialVideoAd",
         {"failedVideo"}},
        {"LoadAndShowInterstitialVideoAd",
         [](InlandSdkTools& s) { s.LoadAndShowInterstitialVideoAd("successVideo"); },
         "loadAndShowInterstitialVideoAd",
         {"successVideo"}},
        {"isReadyNative", [](InlandSdkTools& s) { s.isReadyNative(); }, "isReadyNative", {}},
        {"loadNative", [](InlandSdkTools& s) { s.loadNative(); }, "loadNative", {}},
        {"ShowNativeAd",
         [](InlandSdkTools& s) { s.ShowNativeAd("successNative", 10, 20, 300, 400); },
         "showNativeAd",
         {"successNative", "10", "20", "300", "400"}},
        {"HideNativeAd", [](InlandSdkTools& s) { s.HideNativeAd(); }, "hideNativeAd", {}},
        {"ShowBannerAd()", [](InlandSdkTools& s) { s.ShowBannerAd(); }, "openBannerADBottom", {"main"}},
        {"ShowBannerAd top",
         [](InlandSdkTools& s) { s.ShowBannerAd("main", false); },
         "openBannerADTop",
         {"main"}},
        {"HideBannerAd", [](InlandSdkTools& s) { s.HideBannerAd(); }, "closeBannerAD", {}},
        {"showSplash", [](InlandSdkTools& s) { s.showSplash("start"); }, "showSplash", {"start"}},
        {"GotoMarket", [](InlandSdkTools& s) { s.GotoMarket(); }, "gotoMarket", {}},
        {"ShowMarket", [](InlandSdkTools& s) { s.ShowMarket(); }, "showMarket", {}},
        {"LeisureGameSubject", [](InlandSdkTools& s) { s.LeisureGameSubject(); }, "LeisureGameSubject", {}},
        {"GameFourum", [](InlandSdkTools& s) { s.GameFourum(); }, "GameForum", {}},
        {"GameRecommend", [](InlandSdkTools& s) { s.GameRecommend(); }, "GameRecommend", {}},
        {"Share", [](InlandSdkTools& s) { s.Share("play with me"); }, "share", {"play with me"}},
        {"CallPhone", [](InlandSdkTools& s) { s.CallPhone("123"); }, "callPhone", {"123"}},
        {"CopyContent", [](InlandSdkTools& s) { s.CopyContent("qq 1"); }, "copyContent", {"qq 1"}},
        {"skipQQChat", [](InlandSdkTools& s) { s.skipQQChat("42"); }, "skipQQChat", {"42"}},
        {"joinQQGroup", [](InlandSdkTools& s) { s.joinQQGroup("99"); }, "joinQQGroup", {"99"}},
        {"skipWeiChat", [](InlandSdkTools& s) { s.skipWeiChat("hi"); }, "skipWeiChat", {"hi"}},
        {"SensitiveWordsCheckNickName",
         [](InlandSdkTools& s) { s.SensitiveWordsCheckNickName("nick", nullptr); },
         "sensitiveWordsCheckNickName",
         {"nick"}},
        {"GetConfigString", [](InlandSdkTools& s) { s.GetConfigString("a"); }, "GetConfigString", {"a"}},
        {"GetConfigInt",
         [](InlandSdkTools& s) { s.GetConfigInt("matchDeep"); },
         "GetConfigInt",
         {"matchDeep"}},
        {"GetConfigLong", [](InlandSdkTools& s) { s.GetConfigLong("b"); }, "GetConfigLong", {"b"}},
        {"GetConfigFloat", [](InlandSdkTools& s) { s.GetConfigFloat("c"); }, "GetConfigFloat", {"c"}},
        {"GetConfigDouble", [](InlandSdkTools& s) { s.GetConfigDouble("d"); }, "GetConfigDouble", {"d"}},
        {"GetConfigBoolean",
         [](InlandSdkTools& s) { s.GetConfigBoolean("kefuSwitch"); },
         "GetConfigBoolean",
         {"kefuSwitch"}},
        {"GetStandardTime", [](InlandSdkTools& s) { s.GetStandardTime(); }, "getStandardTime", {}},
    };
    // Created before the loop because the first use sends Initialize, which would otherwise be
    // counted against the first row.
    InlandSdkTools& sdk = Sdk();
    for (const Outgoing& c : cases) {
        // The host's record keeps growing over the rows, so each row is measured from its own
        // starting point.
        const std::size_t before = host.Calls().size();
        c.call(sdk);
        const auto calls = host.Calls();
        // Exactly one more call: none means the operation never reached the host, two that it did
        // something extra. It also makes back() below refer to this row's call.
        ASSERT_EQ(calls.size(), before + 1) << c.name;
        EXPECT_EQ(calls.back().method, c.method) << c.name;
        EXPECT_EQ(calls.back().args, c.args) << c.name;
    }
}

// Host answers are text, and the bridge turns them into types. Text that does not fit the type
// gives false or 0 instead of an error, so a caller cannot tell junk from a real false or 0.
TEST_F(Bridge, AnswersAreReadAsTheirTypesAndJunkReadsAsZero) {
    InlandSdkTools& sdk = Sdk();
    // AnswerOnce replies are used up in the order they were added, one per call, so the three
    // checks below match these three lines in turn.
    host.AnswerOnce("includeAD", "true");
    host.AnswerOnce("includeAD", "false");
    host.AnswerOnce("includeAD", "yes please");
    EXPECT_TRUE(sdk.IncludeAD());
    EXPECT_FALSE(sdk.IncludeAD());
    EXPECT_FALSE(sdk.IncludeAD());
    host.AnswerOnce("GetConfigInt", "7");
    host.AnswerOnce("GetConfigInt", "-2");
    // Must read as 0, not 12: a number followed by other characters is refused as a whole.
    host.AnswerOnce("GetConfigInt", "12abc");
    host.AnswerOnce("GetConfigInt", "");
    EXPECT_EQ(sdk.GetConfigInt("k"), 7);
    EXPECT_EQ(sdk.GetConfigInt("k"), -2);
    EXPECT_EQ(sdk.GetConfigInt("k"), 0);
    EXPECT_EQ(sdk.GetConfigInt("k"), 0);
    // This is 2^33, whose low 32 bits are all zero. Reading it through a 32-bit integer would lose
    // the value entirely.
    host.Answer("GetConfigLong", "8589934592");
    EXPECT_EQ(sdk.GetConfigLong("k"), 8589934592LL);
    host.Answer("GetConfigDouble", "2.5");
    EXPECT_DOUBLE_EQ(sdk.GetConfigDouble("k"), 2.5);
    host.Answer("getChannelName", "oppo");
    EXPECT_EQ(sdk.GetChannelName(), "oppo");
    host.Answer("getAge", "17");
    EXPECT_EQ(sdk.getAge(), 17);
}

// The return value says nothing about whether the group was opened. The request does go out, as
// the count shows, so callers must not treat false as a reason to try again.
TEST_F(Bridge, JoinQQGroupIsFalseEvenWhenTheHostOpenedTheGroup) {
    host.Answer("joinQQGroup", "true");
    EXPECT_FALSE(Sdk().joinQQGroup("123456"));
    EXPECT_EQ(host.CountOf("joinQQGroup"), 1);
}

// GotoMarket marks the visit in IsGotoMarket and keeps the action in RateSuccessCallback.
// GotoMarketCallBack ends the visit, runs the action if there is one and forgets it. The callback
// is called directly here, without the message queue.
TEST_F(Bridge, StoreVisitRunsItsActionOnceOnReturn) {
    InlandSdkTools& sdk = Sdk();
    int runs = 0;
    // Idle: the return report changes nothing.
    sdk.GotoMarketCallBack("");
    EXPECT_FALSE(sdk.IsGotoMarket);
    // A visit with an action: the return runs it once and clears both.
    sdk.GotoMarket([&runs] { ++runs; });
    EXPECT_TRUE(sdk.IsGotoMarket);
    sdk.GotoMarketCallBack("");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(sdk.IsGotoMarket);
    // Forgetting the action is what keeps a repeated return report from running it again, as the
    // next call checks.
    EXPECT_FALSE(sdk.RateSuccessCallback);
    sdk.GotoMarketCallBack("");
    EXPECT_EQ(runs, 1);
    // A visit without an action only clears the visit.
    sdk.GotoMarket();
    sdk.GotoMarketCallBack("");
    EXPECT_FALSE(sdk.IsGotoMarket);
    EXPECT_EQ(runs, 1);
}

// A visit without an action leaves a stored one alone instead of overwriting it with nothing. Two
// visits followed by one return therefore still run the first visit's action, once.
TEST_F(Bridge, PlainVisitAfterAnUnreturnedVisitKeepsTheEarlierAction) {
    InlandSdkTools& sdk = Sdk();
    int runs = 0;
    sdk.GotoMarket([&runs] { ++runs; });
    sdk.GotoMarket();
    EXPECT_TRUE(sdk.RateSuccessCallback);
    // Through the host's message queue, as the SDK reports it.
    rt::Host::SendMessage("InlandSdk", "GotoMarketCallBack", "");
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(sdk.IsGotoMarket);
}

// One start of a mode and the events it must send, the first time and on later starts.
struct ModeStart {
    GameModel model;
    std::int32_t level;
    // The first start sends the once-only event and then the every-start event, later starts only
    // the second. Both lists are empty for modes that send nothing here.
    std::vector<std::string> first, later;
};

// Each row starts its mode twice in a row. The once-only memory is shared by all rows through the
// preferences, so two rows with the same mode and level would disturb each other.
TEST_F(Bridge, ModeStartSendsTheOnceOnlyEventThenTheEveryStartEvent) {
    // Double has no level in its event names although one is passed in. Level and Network send no
    // event from GameModeStart, on the first start or later.
    const ModeStart cases[] = {
        {GameModel::AI, 3, {"Gomoku_modelAI_member_3", "Gomoku_modelAI_3"}, {"Gomoku_modelAI_3"}},
        {GameModel::Double, 1, {"Gomoku_double_member", "Gomoku_double"}, {"Gomoku_double"}},
        {GameModel::Challenge,
         12,
         {"Gomoku_challenge_member_12", "Gomoku_challenge_12"},
         {"Gomoku_challenge_12"}},
        {GameModel::Pvp, 2, {"Gomoku_pvp_member_2", "Gomoku_pvp_2"}, {"Gomoku_pvp_2"}},
        {GameModel::Level, 10001, {}, {}},
        {GameModel::Network, 1, {}, {}},
    };
    for (const ModeStart& c : cases) {
        // Only the events added after this count are compared, because the host's record still
        // holds those of earlier rows.
        const std::size_t before = Events().size();
        Sdk().GameModeStart(c.model, c.level);
        EXPECT_EQ(EventsSince(before), c.first) << GameModelName(c.model);
        const std::size_t middle = Events().size();
        Sdk().GameModeStart(c.model, c.level);
        EXPECT_EQ(EventsSince(middle), c.later) << GameModelName(c.model);
    }
    // Another difficulty is another once-only event.
    const std::size_t before = Events().size();
    // AI level 3 was started in the table. Level 4 has a once-only name of its own, so both events
    // go out again.
    Sdk().GameModeStart(GameModel::AI, 4);
    EXPECT_EQ(Events().size(), before + 2);
}

// The once-only memory lives in the preferences, not in the bridge. A new bridge must therefore
// stay silent about what an earlier one sent, and clearing the store must make it forget.
TEST_F(Bridge, OnceOnlyEventsSurviveARestartAndFireAgainAfterTheStoreIsCleared) {
    Sdk().GameModeStart(GameModel::AI, 1);
    // The key is the event's own name and the value 1 means sent. Changing an event name would
    // make it fire once more for existing players.
    EXPECT_EQ(rt::Prefs::GetInt("Gomoku_modelAI_member_1"), 1);
    // A restart: a new bridge in a new scene over the same store.
    rt::DestroyImmediate(Sdk().gameObject());
    {
        rt::Scene next;
        // Makes the new scene the current one for this block. It is declared after the scene and
        // so is destroyed before it, which leaves the fixture's scene in use for the rest of the
        // test.
        rt::ScopedScene scopedNext(next);
        rt::GameObject::Create("Main");
        const std::size_t before = Events().size();
        InlandSdkTools* fresh = InlandSdkTools::instance();
        // Guards the point of the test: had instance() returned a bridge from the old scene, the
        // silence checked below would prove nothing about a restart.
        ASSERT_EQ(fresh->gameObject()->scene(), &next);
        fresh->GameModeStart(GameModel::AI, 1);
        EXPECT_EQ(EventsSince(before), std::vector<std::string>{"Gomoku_modelAI_1"});
    }
    rt::Prefs::DeleteAll();
    const std::size_t before = Events().size();
    // The earlier bridge was destroyed, so this makes a third one, back in the fixture's scene
    // under its Main. Only the emptied store explains why both events are sent again.
    Sdk().GameModeStart(GameModel::AI, 1);
    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"Gomoku_modelAI_member_1", "Gomoku_modelAI_1"}));
}

// Levels are named by two numbers, so (2, 5) ends up as "2_5" in each name. Start, fail and finish
// have a host call of their own, and each adds an analytics event beside it.
TEST_F(Bridge, LevelEventsNameTheLevelAndFinishOnceOnly) {
    InlandSdkTools& sdk = Sdk();
    sdk.LevelStart(2, 5);
    // One call with two arguments: the outer braces hold the calls, the inner ones the arguments
    // of each.
    EXPECT_EQ(CallsOf("startLevel"), (std::vector<rt::HostArgs>{{"Gomoku_level_2_5", "level"}}));
    EXPECT_EQ(CallsOf("CustomEventMap"),
              (std::vector<rt::HostArgs>{{"Level", "LevelStart", "Gomoku_level_2_5"}}));
    sdk.LevelFail(2, 5);
    EXPECT_EQ(CallsOf("failLevel"), (std::vector<rt::HostArgs>{{"Gomoku_level_2_5"}}));
    EXPECT_EQ(Events().back(), "Gomoku_levelfail_2_5");
    sdk.LevelFinish(2, 5);
    sdk.LevelFinish(2, 5);
    // The host is told of both finishes. Only the analytics event with "Member" in its name is
    // limited to the first.
    EXPECT_EQ(CallsOf("finishLevel").size(), 2u);
    // The order here is the reverse of a mode start: the every-time event comes first, then the
    // once-only one. The start adds nothing to this list because it went through CustomEventMap.
    // The spellings are the names actually sent, so correcting them would split the statistics.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Gomoku_levelfail_2_5", "Gomoku_levelfinash_2_5",
                                                  "Gomoku_levelFinashMember_2_5", "Gomoku_levelfinash_2_5"}));
}

// The event name follows the prefix unchanged, so an event can be looked up in the log by the name
// the game sent.
TEST_F(Bridge, CustomEventWritesItsLogLine) {
    rt::LogCapture capture;
    Sdk().CustomEvent("AD_Finish_tips");
    EXPECT_TRUE(capture.Contains("打点信息：AD_Finish_tips"));
}

// Waiting actions are kept by the text being checked. When the same text is asked again before its
// answer, the host is asked again but the first action stays and the newcomer is dropped, so
// "second" never appears in the answers.
TEST_F(Bridge, NicknameCheckAnswersTheFirstActionPerTextOnce) {
    InlandSdkTools& sdk = Sdk();
    std::vector<std::string> answers;
    // Builds an action labelled with who asked. The inner lambda lives on inside the bridge, so it
    // copies the label pointer, which is fine for string literals, and refers to the list, which
    // outlives its use here.
    auto record = [&answers](const char* who) {
        return [&answers, who](const std::string& text, bool ok) {
            answers.push_back(std::string(who) + ":" + text + (ok ? ":ok" : ":refused"));
        };
    };
    sdk.SensitiveWordsCheckNickName("nick", record("first"));
    sdk.SensitiveWordsCheckNickName("nick", record("second"));
    sdk.SensitiveWordsCheckNickName("bad", record("third"));
    EXPECT_EQ(host.CountOf("sensitiveWordsCheckNickName"), 3);
    // Sent through the scene, the message arrives at once and no Frame is needed. The result tells
    // whether a method of that name took it, not whether an action was waiting.
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackSuccess", "nick"));
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackFailed", "bad"));
    // Answered once: a second answer for the same text, or one nobody asked for, calls nothing.
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackSuccess", "nick"));
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackFailed", "other"));
    EXPECT_EQ(answers, (std::vector<std::string>{"first:nick:ok", "third:bad:refused"}));
    // An entry left behind would hold the place for its text, and since the first action wins, a
    // later check of the same nickname would lose its own.
    EXPECT_TRUE(sdk.CheckNickNameDic.empty());
}

// The result of SendMessage separates the two kinds: false for a name the bridge does not know,
// true for one it handles even when there is nothing to do.
TEST_F(Bridge, UnknownMessagesAreLoggedAndIgnored) {
    // Creates the receiver first. Otherwise a false below could simply mean that no InlandSdk
    // object exists.
    Sdk();
    rt::LogCapture capture;
    // Lowered from the fixture's Warning so that the lines for unknown and quietly handled
    // messages can be read.
    rt::Log::SetMinLevel(rt::LogLevel::Debug);
    EXPECT_FALSE(scene.SendMessage("InlandSdk", "NoSuchCallBack", "x"));
    EXPECT_TRUE(capture.Contains("NoSuchCallBack"));
    // The known ones that carry nothing for the game are handled quietly.
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "ShareCallBack", "{not json"));
    // Nobody asked about this text, so no action runs, but the answer is still written to the log.
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackSuccess", "nick"));
    EXPECT_TRUE(capture.Contains("文字判断成功nick"));
    EXPECT_TRUE(scene.SendMessage("InlandSdk", "sensitiveWordsCheckNickNameCallBackFailed", "bad"));
    EXPECT_TRUE(capture.Contains("文字判断失败bad"));
}

// Times from the host are a 64-bit count of milliseconds, while GetDateTime gives whole seconds.
// 1700000000123 would not fit in 32 bits.
TEST_F(Bridge, TimeHelpers) {
    host.Answer("getStandardTime", "1700000000123");
    EXPECT_EQ(Sdk().GetStandardTime(), 1700000000123LL);
    // Whole seconds, cut toward zero on both sides of 1970.
    EXPECT_EQ(InlandSdkTools::GetDateTime(InlandSdkTools::dtVal2Bcd(1999)), 1);
    // Cutting toward zero gives -1, where rounding down would give -2.
    EXPECT_EQ(InlandSdkTools::GetDateTime(InlandSdkTools::dtVal2Bcd(-1999)), -1);
    EXPECT_EQ(InlandSdkTools::GetDateTime(InlandSdkTools::dtVal2Bcd(0)), 0);
    // The device's local time: UTC plus the zone.
    rt::Clock::Main().SetUtcNow(86400.0);
    rt::Clock::Main().SetUtcOffsetMinutes(480);
    // 480 minutes are 8 hours or 28800 s, so the result is 86400 + 28800 = 115200. NowTime has
    // already added the zone, and adding it again to the result would count it twice.
    EXPECT_EQ(InlandSdkTools::GetDateTime(InlandSdkTools::NowTime()), 86400 + 8 * 3600);
}

}  // namespace
}  // namespace platformtest
