// The desktop program's simulated SDK: its settings file, its answers, the analytics log, and the
// overlays that report rewards and failures back through the SDK's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "PlatformTestSupport.h"
#include "runtime/core/Device.h"
#include "runtime/core/Json.h"
#include "runtime/host/AdOverlay.h"
#include "runtime/host/DesktopHost.h"
#include "runtime/host/DesktopHostSettings.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;

// One settings text and the problem lines it must give (each naming the file and the key).
struct SettingsCase {
    const char* name;
    const char* text;
    // Compared by prefix and in order, so an entry may stop early: "must be a whole" also matches
    // a line that goes on with "number". An empty list means the text must parse without
    // complaint.
    std::vector<std::string> problems;
};

// Each text is parsed on its own with a fresh problem list, then checked twice: the lines it
// reports, and the settings that come out. A refused key must leave the default in place, so the
// same five default checks fit every row.
TEST(DesktopHostSettings, BadInputIsOneLineNamingTheFileAndKeyAndTheDefaultsStay) {
    const SettingsCase cases[] = {
        {"empty object", "{}", {}},
        {"not JSON", "{\"includeAD\": tru", {"host.json: not JSON"}},
        {"not an object", "[1, 2]", {"host.json: must hold one JSON object"}},
        {"wrong type", "{\"includeAD\": \"no\"}", {"host.json: key \"includeAD\" must be true or false"}},
        {"wrong inner type",
         "{\"showState\": {\"kefu\": 1}}",
         {"host.json: key \"showState.kefu\" must be true or false"}},
        {"map not an object", "{\"configInt\": 3}", {"host.json: key \"configInt\" must be an object"}},
        {"negative seconds",
         "{\"rewardVideoSeconds\": -1}",
         {"host.json: key \"rewardVideoSeconds\" must be a number"}},
        {"unknown key", "{\"includeAd\": false}", {"host.json: unknown key \"includeAd\""}},
        {"bad word list", "{\"bannedWords\": [\"x\", 2]}", {"host.json: key \"bannedWords\" must be a list"}},
        // Numbers past what their setting holds are refused by name, never wrapped or cut.
        {"seconds too long",
         "{\"rewardVideoSeconds\": 1e300}",
         {"host.json: key \"rewardVideoSeconds\" must be a number of seconds from 0 to 3600"}},
        {"age past 32 bits", "{\"age\": 4294967314}", {"host.json: key \"age\" must be a whole number"}},
        {"age one past the signed range",
         "{\"age\": 2147483648}",
         {"host.json: key \"age\" must be a whole"}},
        {"setting past 64 bits",
         "{\"configInt\": {\"matchDeep\": 18446744073709551615}}",
         {"host.json: key \"configInt.matchDeep\" must be a whole number"}},
    };
    for (const SettingsCase& c : cases) {
        std::vector<std::string> problems;
        rt::DesktopHostSettings s = rt::ParseDesktopHostSettings(c.text, "host.json", problems);
        // The counts must agree before the loop below, which indexes both lists with the same i.
        // ASSERT leaves the whole test here, so the rows after a wrong count are not tried.
        ASSERT_EQ(problems.size(), c.problems.size()) << c.name;
        // rfind with position 0 only looks at the start of the line, so a result of 0 means
        // "begins with this text".
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << c.name << ": " << problems[i];
        // Whatever could not be read keeps its default.
        EXPECT_TRUE(s.includeAD) << c.name;
        // at() throws on a missing key, so this also shows that refusing "showState.kefu" does not
        // drop the entry from the default map.
        EXPECT_TRUE(s.showState.at("kefu")) << c.name;
        EXPECT_EQ(s.rewardVideoSeconds, 15) << c.name;
        // For the row 4294967314 this check alone proves little: that is 2^32 + 18, which wraps to
        // 18, the default itself. There the expected problem line is what tells refusal from
        // wrapping. The row 2147483648 would wrap to a negative age and show up here.
        EXPECT_EQ(s.age, 18) << c.name;
        // 18446744073709551615 is 2^64 - 1 and would become -1 if forced into a signed 64-bit
        // value, so 0 shows it was not stored.
        EXPECT_EQ(s.configInt.at("matchDeep"), 0) << c.name;
    }
}

// The maps are merged key by key. A file that lists one entry of showState or configInt changes
// that entry alone, and the map's other defaults can still be read.
TEST(DesktopHostSettings, ListedValuesReplaceTheirDefaultsAndKeepTheRest) {
    std::vector<std::string> problems;
    rt::DesktopHostSettings s = rt::ParseDesktopHostSettings(
        R"({"channel": "oppo", "includeAD": false, "showState": {"kefu": false},
            "configInt": {"successVideoParam": 3}, "configBool": {"kefuSwitch": false},
            "rewardVideoReady": false, "network": false, "age": 12, "policyAgreed": false,
            "bannedWords": ["bad"]})",
        "host.json", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.channel, "oppo");
    EXPECT_FALSE(s.includeAD);
    EXPECT_FALSE(s.showState.at("kefu"));
    // Not in the text above, though its map is. Replacing the whole map would make at() throw
    // here.
    EXPECT_TRUE(s.showState.at("showMarket"));
    EXPECT_EQ(s.configInt.at("successVideoParam"), 3);
    EXPECT_EQ(s.configInt.at("matchDeep"), 0);
    EXPECT_FALSE(s.configBool.at("kefuSwitch"));
    EXPECT_FALSE(s.rewardVideoReady);
    EXPECT_FALSE(s.network);
    EXPECT_EQ(s.age, 12);
    EXPECT_FALSE(s.policyAgreed);
    EXPECT_EQ(s.bannedWords, std::vector<std::string>{"bad"});
}

TEST(DesktopHostSettings, AMissingFileIsOneLineAndAllDefaults) {
    std::vector<std::string> problems;
    rt::DesktopHostSettings s = rt::LoadDesktopHostSettings("no/such/host.json", problems);
    // ASSERT, because the next check reads problems[0], which must exist.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no/such/host.json"), std::string::npos);
    EXPECT_EQ(s.channel, "desktop");
}

// The bridge and the advertising manager in a scene, over a desktop host with a data folder.
class Desktop : public PlatformFixture {
protected:
    // The base fixture is built first, so its scene is already current when the two objects are
    // created here. The simulated ads are placed under UIRoot/TopCanvas, so both must exist before
    // a test shows one. The folder name joins the run's seed and the test's name to keep tests out
    // of each other's files.
    Desktop()
        : folder(fs::temp_directory_path() /
                 ("fiveinarow-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier run with the same seed and test name may have left. Old lines in
        // analytics.jsonl would upset the tests that count them.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Read before it is replaced, so that the destructor can put it back for the tests that
        // follow in this process.
        previousFolder = rt::Device::DataFolder();
        rt::Device::SetDataFolder(folder.string());
        rt::GameObject* root = rt::GameObject::Create("UIRoot");
        rt::GameObject::Create("TopCanvas", root);
    }
    // The order matters. The host is uninstalled before it is freed, because rt::Host was given a
    // plain pointer to it, and the folder goes last, after the host that logs into it. The base
    // class's scene is still alive during all of this.
    ~Desktop() override {
        rt::Host::Set(nullptr);
        desktop.reset();
        rt::Device::SetDataFolder(previousFolder);
        // A host built with network = false turns the device's network off, and that would carry
        // over into later tests.
        rt::Device::SetNetworkReachable(true);
        fs::remove_all(folder);
    }
    // Puts a desktop host in place of the recording host that the base fixture installed. Call it
    // before the code under test talks to the SDK. The returned reference is good until the
    // destructor frees the host.
    rt::DesktopHost& Use(rt::DesktopHostSettings settings = {}) {
        desktop = std::make_unique<rt::DesktopHost>(std::move(settings));
        rt::Host::Set(desktop.get());
        return *desktop;
    }
    // Reads the log from disk anew on each call, so a test can compare it before and after an
    // action. With no file yet, the first getline fails and the list is empty. A line that does
    // not parse fails the test and is left out of the result.
    std::vector<rt::Json> AnalyticsLines() const {
        std::vector<rt::Json> lines;
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto parsed = rt::ParseJson(line, "analytics.jsonl");
            EXPECT_TRUE(parsed) << line;
            if (parsed) lines.push_back(parsed.value());
        }
        return lines;
    }

    fs::path folder;
    std::string previousFolder;
    // Owns the host. rt::Host is only handed the raw pointer, so this must outlive the
    // installation.
    std::unique_ptr<rt::DesktopHost> desktop;
};

// One host method and what the simulated SDK answers under the default settings.
struct Answer {
    const char* method;
    rt::HostArgs args;
    // Answers cross the host boundary as text whatever their type, so a boolean is "true" or
    // "false" and a number its decimal digits.
    const char* expected;
};

// The table is answered without changing anything a later row reads. Names the settings do not
// know, "nothing" and "unknown", answer "false" and "0" rather than failing.
TEST_F(Desktop, AnswersFromItsSettings) {
    rt::DesktopHost& h = Use();
    const Answer defaults[] = {
        {"getChannelName", {}, "desktop"},
        {"includeAD", {}, "true"},
        {"showState", {"incentive_ad_2"}, "true"},
        {"showState", {"showMarket"}, "true"},
        {"showState", {"nothing"}, "false"},
        {"GetConfigInt", {"matchDeep"}, "0"},
        {"GetConfigInt", {"unknown"}, "0"},
        {"GetConfigBoolean", {"kefuSwitch"}, "true"},
        {"isReadyRewardVideo", {}, "true"},
        {"isReadyNative", {}, "true"},
        {"getAge", {}, "18"},
        {"isAgreePolicy", {}, "true"},
        {"copyContent", {"qq 1234"}, "true"},
        {"skipQQChat", {"1234"}, "true"},
        {"showMarket", {}, "true"},
        {"isTestEnv", {}, "false"},
    };
    for (const Answer& a : defaults) EXPECT_EQ(h.Call(a.method, a.args), a.expected) << a.method;
    EXPECT_EQ(h.clipboard(), "qq 1234");
    h.Call("setAgreePolicy", {"false"});
    EXPECT_EQ(h.Call("isAgreePolicy", {}), "false");
    // The 16 rows of the table plus setAgreePolicy and the isAgreePolicy after it make 18 recorded
    // calls.
    EXPECT_EQ(h.Calls().size(), std::size(defaults) + 2);
}

// The int call checks the range and answers "0" for what does not fit, the same as for an unknown
// key. It neither clamps nor cuts the value.
TEST_F(Desktop, ASettingBeyond32BitsReadsAsUnsetThroughTheIntCall) {
    rt::DesktopHostSettings settings;
    settings.configInt["big"] = std::numeric_limits<std::int64_t>::max();
    // One below the smallest 32-bit value. Cutting it to its low 32 bits would give 2147483647, a
    // believable but wrong number.
    settings.configInt["low"] = -2147483649LL;
    settings.configInt["edge"] = 2147483647;
    rt::DesktopHost& h = Use(settings);
    EXPECT_EQ(h.Call("GetConfigInt", {"big"}), "0");
    EXPECT_EQ(h.Call("GetConfigInt", {"low"}), "0");
    EXPECT_EQ(h.Call("GetConfigInt", {"edge"}), "2147483647");
    // The same key through the 64-bit call gives the full value, so the setting is kept whole and
    // only the int answer is limited.
    EXPECT_EQ(h.Call("GetConfigLong", {"big"}), "9223372036854775807");
}

// Only the network is switched off. The ready settings keep their defaults, so the "false" answers
// come from the missing network alone.
TEST_F(Desktop, WithoutNetworkOrAdsNothingIsReady) {
    rt::DesktopHostSettings offline;
    offline.network = false;
    rt::DesktopHost& h = Use(offline);
    // Building or installing the host passes its network setting on to the device, where the rest
    // of the game reads it.
    EXPECT_FALSE(rt::Device::NetworkReachable());
    for (const char* m :
         {"isReadyRewardVideo", "isReadyInterstitial", "isReadyInterstitialVideoAd", "isReadyNative"})
        EXPECT_EQ(h.Call(m, {}), "false") << m;
    h.Call("openBannerADBottom", {"main"});
    EXPECT_FALSE(h.BannerShown());
}

// Three lines come from two calls. The fixture empties the preferences, so this is the first start
// of AI level 2, and GameModeStart sends its once-only event and then its every-start event.
TEST_F(Desktop, AnalyticsCallsAreAppendedAsJsonLines) {
    Use();
    Sdk().GameModeStart(GameModel::AI, 2);
    Sdk().CustomEventMap("LevelNormal", "Start", "10001");
    const auto lines = AnalyticsLines();
    // Must hold before lines[0] to lines[2] are read.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["method"], "CustomEvent");
    EXPECT_EQ(lines[0]["args"], rt::Json::array({"Gomoku_modelAI_member_2"}));
    EXPECT_EQ(lines[1]["args"], rt::Json::array({"Gomoku_modelAI_2"}));
    EXPECT_EQ(lines[2]["method"], "CustomEventMap");
    EXPECT_EQ(lines[2]["args"], rt::Json::array({"LevelNormal", "Start", "10001"}));
    EXPECT_TRUE(lines[0]["t"].is_number());
    // Other calls are not analytics.
    Sdk().IncludeAD();
    EXPECT_EQ(AnalyticsLines().size(), 3u);
}

// Follows a reward all the way: the manager asks for the video, the host shows the overlay,
// closing it queues a message, and the next frame delivers that message to the subscriber.
TEST_F(Desktop, ARewardedVideoWatchedToItsEndRewardsTheSubscriberBetweenFrames) {
    rt::DesktopHostSettings s;
    s.rewardVideoSeconds = 2;
    rt::DesktopHost& h = Use(s);
    std::vector<std::string> rewarded;
    Ads().eventAwardVideoCallBack.Add(this,
                                      [&rewarded](const std::string& scene) { rewarded.push_back(scene); });
    Ads().PlayAwardVideo("tips");
    // The overlay belongs to the host and is gone once closed, so the pointer is not used after
    // the Press below.
    rt::SimulatedAd* ad = h.ModalOnShow();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind, rt::SimulatedAdKind::Reward);
    EXPECT_EQ(ad->placement, "tips");
    EXPECT_EQ(ad->gameObject()->parent()->name(), "TopCanvas");
    EXPECT_EQ(ad->countdown.Get()->text, "2 s left");
    RunFor(1);
    EXPECT_EQ(ad->countdown.Get()->text, "1 s left");
    // Frames are 1/64 s long, so 1.1 s takes 71 of them. With the 64 before, 135 frames or about
    // 2.11 s have passed, just over the video's 2 s.
    RunFor(1.1);
    EXPECT_EQ(ad->hint.Get()->text, rt::AdOverlayTexts{}.rewardEarned);
    EXPECT_TRUE(rewarded.empty());  // the reward is collected by closing
    ad->closeButton.Get()->Press();
    EXPECT_EQ(h.ModalOnShow(), nullptr);
    EXPECT_TRUE(rewarded.empty());  // reported as a message, delivered between frames
    // Frame delivers the waiting host messages first, before the clock and the components move on.
    Frame();
    EXPECT_EQ(rewarded, std::vector<std::string>{"tips"});
    EXPECT_EQ(AnalyticsLines().back()["args"], rt::Json::array({"AD_Finish_tips"}));
}

// The default video lasts 15 s and is closed after 3. Closing must still report, as a failure for
// the same scene, or the game would never hear back.
TEST_F(Desktop, ARewardedVideoClosedEarlyReportsFailure) {
    rt::DesktopHost& h = Use();
    std::vector<std::string> rewarded, failed;
    Ads().eventAwardVideoCallBack.Add(this,
                                      [&rewarded](const std::string& scene) { rewarded.push_back(scene); });
    // This event is static and outlives the scene. The base fixture's destructor empties it,
    // otherwise the lambda would stay subscribed with a reference to a vector that is gone.
    GameADManager::eventAwardVideoFailed.Add(
        this, [&failed](const std::string& scene) { failed.push_back(scene); });
    Ads().PlayAwardVideo("regret");
    RunFor(3);
    ASSERT_TRUE(h.CloseModal());
    Frame();
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(failed, std::vector<std::string>{"regret"});
    // With nothing on show there is nothing to close.
    EXPECT_FALSE(h.CloseModal());
    EXPECT_FALSE(h.FinishModal());
}

TEST_F(Desktop, ANotReadyVideoFailsAtOnceWithoutAnOverlay) {
    rt::DesktopHostSettings s;
    s.rewardVideoReady = false;
    rt::DesktopHost& h = Use(s);
    std::vector<std::string> failed;
    GameADManager::eventAwardVideoFailed.Add(
        this, [&failed](const std::string& scene) { failed.push_back(scene); });
    // Called for its side effect: it creates the InlandSdk object, which has to exist to receive
    // the failure message.
    Sdk();
    // PlayAwardVideo is bypassed by calling the host directly, so the manager's current scene has
    // to be set by hand.
    Ads().curShowRewardVideoScene = "skip";
    h.Call("loadAndShowRewardVideoAD", {"skip"});
    EXPECT_EQ(h.ModalOnShow(), nullptr);
    Frame();
    EXPECT_EQ(failed, std::vector<std::string>{"skip"});
}

// Unlike a rewarded video, which can be closed at any moment, an interstitial keeps its button
// disabled and counts down on the label until the wait is over.
TEST_F(Desktop, InterstitialsCloseOnlyAfterTheirWait) {
    rt::DesktopHostSettings s;
    s.interstitialSeconds = 3;
    rt::DesktopHost& h = Use(s);
    Sdk().LoadAndShowInterstitialVideoAd("failedVideo");
    rt::SimulatedAd* ad = h.ModalOnShow();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind, rt::SimulatedAdKind::InterstitialVideo);
    EXPECT_FALSE(ad->closeButton.Get()->interactable);
    EXPECT_EQ(ad->closeLabel.Get()->text, "Close in 3 s");
    // 196 frames of 1/64 s, or 3.0625 s: a little past the 3 s so that the check does not sit on
    // the boundary.
    RunFor(3.05);
    EXPECT_TRUE(ad->closeButton.Get()->interactable);
    EXPECT_EQ(ad->closeLabel.Get()->text, "Close");
    ad->closeButton.Get()->Press();
    EXPECT_EQ(h.ModalOnShow(), nullptr);
}

TEST_F(Desktop, BannerAndNativePanelShowAndHide) {
    rt::DesktopHost& h = Use();
    Sdk().ShowBannerAd();
    EXPECT_TRUE(h.BannerShown());
    Sdk().ShowNativeAd("successNative", 0, 0, 100, 100);
    // Neither catches the pointer: the screens beneath stay usable.
    for (const char* path : {"/UIRoot/TopCanvas/SimulatedBanner", "/UIRoot/TopCanvas/SimulatedNative"}) {
        rt::GameObject* o = rt::GameObject::Find(path);
        ASSERT_NE(o, nullptr) << path;
        // One graphic left as a raycast target would be enough to block the screen below, so each
        // one found is checked.
        for (rt::Graphic* g : o->GetComponentsInChildren<rt::Graphic>())
            EXPECT_FALSE(g->raycastTarget) << path;
    }
    Sdk().HideBannerAd();
    EXPECT_FALSE(h.BannerShown());
    // The panel is still on show from before. A second show must not stack, since the single hide
    // below has to clear it.
    Sdk().ShowNativeAd("successNative", 0, 0, 100, 100);
    EXPECT_TRUE(h.NativeShown());
    Sdk().HideNativeAd();
    EXPECT_FALSE(h.NativeShown());
}

// The same ExitSDK call has three outcomes, depending on what is on show: with nothing there it
// opens the question, over the question it removes it, and over a video it changes nothing.
TEST_F(Desktop, ExitAsksFirstAndTheBackKeyAgainTakesTheQuestionBack) {
    rt::DesktopHost& h = Use();
    Sdk().ExitSDK();
    rt::SimulatedAd* ad = h.ModalOnShow();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind, rt::SimulatedAdKind::Exit);
    Sdk().ExitSDK();
    EXPECT_EQ(h.ModalOnShow(), nullptr);
    // Over a video the back key belongs to the video.
    Sdk().LoadAndShowRewardVideoAD("tips");
    Sdk().ExitSDK();
    ASSERT_NE(h.ModalOnShow(), nullptr);
    EXPECT_EQ(h.ModalOnShow()->kind, rt::SimulatedAdKind::Reward);
}

// The host answers both requests by messages, so each result can only be checked after a Frame has
// delivered them.
TEST_F(Desktop, StoreVisitAndNicknameCheckAnswerThroughMessages) {
    rt::DesktopHostSettings s;
    s.bannedWords = {"bad"};
    Use(s);
    int returned = 0;
    Sdk().GotoMarket([&returned] { ++returned; });
    Frame();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(Sdk().IsGotoMarket);
    rt::LogCapture capture;
    // The fixture sets the level to Warning for each test, so this test lowers it itself before
    // reading milder lines.
    rt::Log::SetMinLevel(rt::LogLevel::Info);
    Sdk().SensitiveWordsCheckNickName("goodname", nullptr);
    // "bad" is found inside "badname": a banned word need not be the whole nickname. With null
    // actions the log lines are the only trace of the two answers.
    Sdk().SensitiveWordsCheckNickName("badname", nullptr);
    Frame();
    EXPECT_TRUE(capture.Contains("文字判断成功goodname"));
    EXPECT_TRUE(capture.Contains("文字判断失败badname"));
}

}  // namespace
}  // namespace platformtest

namespace platformtest {
namespace {

// The calls are numbered from 0 to kCallsKept + 4. The first five fall out at the front, so the
// oldest one left carries "5". The host is called directly and is not installed.
TEST(DesktopHostCalls, OnlyTheLatestCallsAreKept) {
    rt::DesktopHost h;
    for (std::size_t i = 0; i < rt::DesktopHost::kCallsKept + 5; ++i)
        h.Call("showState", {std::to_string(i)});
    const auto calls = h.Calls();
    // ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(calls.size(), rt::DesktopHost::kCallsKept);
    EXPECT_EQ(calls.front().args, rt::HostArgs{"5"});
    EXPECT_EQ(calls.back().args, rt::HostArgs{std::to_string(rt::DesktopHost::kCallsKept + 4)});
}

}  // namespace
}  // namespace platformtest
