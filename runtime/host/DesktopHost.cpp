/*
 * Answers the game's SDK calls on the desktop from a table of handlers keyed by method name, which
 * the constructor fills. Call records each request, sends the analytics methods to a log file and
 * looks the others up in the table; an unlisted name is logged and answered with an empty string.
 * The handlers share settings_ and read it when they run, so a change made by one call shows in
 * the next answer. Advertisement handlers keep their overlays in modal_, banner_ and native_, and
 * OnModalEnded turns the end of a rewarded video into a message to the game.
 */
#include "runtime/host/DesktopHost.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Device.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/host/AdOverlay.h"

namespace rt {
namespace {

constexpr const char* kTag = "DesktopHost";

std::string Bool(bool v) {
    return v ? "true" : "false";
}

// A missing argument reads as an empty string, so handlers can index without checking the count.
// The result refers either into `args` or to the static empty string, so it must not outlive
// `args`.
const std::string& Arg(const HostArgs& args, std::size_t i) {
    static const std::string kEmpty;
    return i < args.size() ? args[i] : kEmpty;
}

// Parses leading decimal digits, with an optional minus sign, and ignores what follows: "12px"
// gives 12. Text that does not start with a number, a missing argument and a value beyond int all
// leave 0.
int IntArg(const HostArgs& args, std::size_t i) {
    const std::string& text = Arg(args, i);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The analytics methods: each call becomes one line of analytics.jsonl.
bool IsAnalytics(const std::string& method) {
    static const char* const kMethods[] = {
        "CustomEvent",    "CustomEventMap", "CustomEventMapString", "CustomEventObject", "startLevel",
        "failLevel",      "finishLevel",    "giveUpLevel",          "OnUnlockLevel",     "OnUnlockStage",
        "SetPlayingGame", "OnRoundNum",     "OnPlayerLevel",        "RewardBtnShow",     "RewardBtnClick"};
    for (const char* m : kMethods) {
        if (method == m) return true;
    }
    return false;
}

// The fallback is returned for a key that is not listed, and the map is not changed by the
// question. The result is a copy, so it stays valid if the settings change later.
template <class Map>
auto Lookup(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

// The handlers keep `this` and a reference to settings_, so the host has to stay at the same
// address for as long as they can be called.
DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {
    // Read from the member, because the parameter was moved from in the initializer list.
    Device::SetNetworkReachable(settings_.network);
    InstallHandlers();
}

DesktopHost::~DesktopHost() = default;

std::string DesktopHost::Call(const std::string& method, const HostArgs& args) {
    // Recorded ahead of the dispatch, so analytics and methods that are not simulated appear in
    // Calls() too. With kCallsKept at 20000, the 20001st call drops the oldest record.
    calls_.push_back({method, args});
    if (calls_.size() > kCallsKept) calls_.pop_front();
    // Analytics names are tested before the table, so a handler registered under one of them would
    // not be reached.
    if (IsAnalytics(method)) {
        AppendAnalytics(method, args);
        return {};
    }
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        // A method the simulation does not model: the phone's SDK would do something of its own.
        Log::Debug(kTag, "call " + method + " (not simulated)");
        return {};
    }
    // Each entry must hold a callable by now: an empty std::function would throw here.
    // InstallHandlers replaces its nullptr entries before it returns.
    return it->second(args);
}

// An empty result means there is no data folder, and AppendAnalytics then writes nothing. Asked
// again for each event, so a folder set after the host was built is picked up.
std::string DesktopHost::AnalyticsFile() const {
    const std::string& folder = Device::DataFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / "analytics.jsonl").string();
}

void DesktopHost::AppendAnalytics(const std::string& method, const HostArgs& args) {
    const std::string file = AnalyticsFile();
    if (file.empty()) return;
    Json line = Json::object();
    line["t"] = Clock::Main().UtcNow();
    line["method"] = method;
    line["args"] = args;
    // Opened for each line, so every event is on disk even if the program is killed.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // One compact object per line. The replace handler swaps invalid UTF-8 in an argument for the
    // replacement character, where the default handler would throw and lose the event.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) Log::Warning(kTag, "cannot append to " + file);
}

void DesktopHost::WouldOpen(const std::string& what) {
    Log::Info(kTag, "a phone would open " + what);
}

void DesktopHost::Send(const std::string& method, const std::string& text) {
    Host::SendMessage(kSdkObject, method, text);
}

// An overlay that has ended counts as gone even while its object can still be reached through
// modal_. Without the `ended` test, the exit handler could take a finished overlay for one that
// still covers the game.
SimulatedAd* DesktopHost::ModalOnShow() const {
    GameObject* o = modal_.Get();
    SimulatedAd* ad = o ? o->GetComponent<SimulatedAd>() : nullptr;
    return ad && !ad->ended ? ad : nullptr;
}

bool DesktopHost::BannerShown() const {
    // An object already marked for destruction may still be reachable through the reference, so it
    // is not counted as shown.
    return banner_.Get() != nullptr && !banner_.Get()->destroying();
}

bool DesktopHost::NativeShown() const {
    return native_.Get() != nullptr && !native_.Get()->destroying();
}

// Bypasses the countdown: Finish() passes completed as true whatever the elapsed time, so a
// rewarded video pays at once and the exit dialog counts as confirmed.
bool DesktopHost::FinishModal() {
    SimulatedAd* ad = ModalOnShow();
    if (!ad) return false;
    ad->Finish();
    return true;
}

// Close() still counts a rewarded video as watched if its seconds have run out. With a length of
// 30, closing at 12 earns nothing and closing at 30 earns the reward.
bool DesktopHost::CloseModal() {
    SimulatedAd* ad = ModalOnShow();
    if (!ad) return false;
    ad->Close();
    return true;
}

void DesktopHost::OpenModal(SimulatedAdKind kind, const std::string& placement) {
    // One modal at a time, as on a phone: the one it replaces ends unwatched.
    CloseModal();
    // Stays 0 for the exit dialog, which has no countdown to wait for.
    double seconds = 0;
    if (kind == SimulatedAdKind::Reward) seconds = settings_.rewardVideoSeconds;
    if (kind == SimulatedAdKind::InterstitialVideo || kind == SimulatedAdKind::Interstitial ||
        kind == SimulatedAdKind::Splash)
        seconds = settings_.interstitialSeconds;
    // The callback holds its own copies of kind and placement, since the caller's string may be
    // gone when the overlay ends many frames later.
    modal_ = BuildModalOverlay(
        kind, placement, seconds, CurrentAdOverlayTexts(),
        [this, kind, placement](bool completed) { OnModalEnded(kind, placement, completed); });
}

// Only the rewarded video and the exit dialog depend on `completed`; for the other kinds the end
// is just logged and the game gets no message.
void DesktopHost::OnModalEnded(SimulatedAdKind kind, const std::string& placement, bool completed) {
    switch (kind) {
        case SimulatedAdKind::Reward:
            Log::Info(kTag,
                      "rewarded video \"" + placement + "\" " + (completed ? "watched" : "closed early"));
            // The placement goes back as the message text, so the game can tell which request was
            // answered. One of the two messages is sent for each ending.
            Send(completed ? "ShowAwardVideoCallBack" : "ShowAwardVideoFailedCallBack", placement);
            break;
        case SimulatedAdKind::Exit:
            if (completed) {
                Log::Info(kTag, "exit confirmed");
                // A program may have no current application, and then the confirmation is only
                // logged. A cancelled dialog does nothing, so the game simply goes on.
                if (Application* app = Application::Current()) app->Quit(0);
            }
            break;
        default:
            Log::Info(kTag, "advertisement \"" + placement + "\" closed");
            break;
    }
}

void DesktopHost::InstallHandlers() {
    // A reference to the member, not a copy: handlers that capture `s` see later changes, such as
    // the one setAgreePolicy makes, and it remains valid after this function returns.
    DesktopHostSettings& s = settings_;
    // Builds a handler with a fixed reply that ignores its arguments.
    auto answer = [](std::string v) { return [v](const HostArgs&) { return v; }; };
    auto nothing = [](const HostArgs&) { return std::string(); };
    // Builds a handler that logs a page instead of opening it, adding the first argument if there
    // is one: callPhone with "555" logs "a phone would open the dialler (555)".
    auto opens = [this](std::string what) {
        return [this, what](const HostArgs& a) {
            WouldOpen(what + (a.empty() ? "" : " (" + Arg(a, 0) + ")"));
            return std::string();
        };
    };
    // Includes the two master switches: with includeAD or network off, nothing is ready whatever
    // its own flag says. Handlers pass that flag at call time, so its current value counts.
    auto adsReady = [this](bool ready) { return settings_.includeAD && settings_.network && ready; };
    // The nullptr entries are placeholders for handlers that share code; they are assigned at the
    // end of this function.
    handlers_ = {
        // Start-up, account, policy.
        {"Initialize",
         [](const HostArgs&) {
             Log::Info(kTag, "Initialize");
             return std::string();
         }},
        {"isSupportBindAccount", answer("false")},
        {"BindAccount", opens("the account binding page")},
        {"login", opens("the SDK's login page")},
        {"getChannelName", [&s](const HostArgs&) { return s.channel; }},
        {"showPrivacyPolicy", opens("the privacy policy prompt")},
        {"isAgreePolicy", [&s](const HostArgs&) { return Bool(s.policyAgreed); }},
        {"setIsCustomPolicy", nothing},
        {"setAgreePolicy",
         [&s](const HostArgs& a) {
             // Only the exact text "true" agrees; anything else, including a missing argument,
             // withdraws the agreement. The next isAgreePolicy call answers with the new value.
             s.policyAgreed = Arg(a, 0) == "true";
             return std::string();
         }},
        {"showUserProtocolDetail", opens("the user agreement")},
        {"showPrivacyPolicyDetail", opens("the privacy policy")},
        {"getUserProtocolUrl", [&s](const HostArgs&) { return s.userProtocolUrl; }},
        {"getPrivacyPolicyUrl", [&s](const HostArgs&) { return s.privacyPolicyUrl; }},
        {"isRealNameCertification", [&s](const HostArgs&) { return Bool(s.realName); }},
        {"realNameCertification", opens("the real-name certification page")},
        {"getAge", [&s](const HostArgs&) { return std::to_string(s.age); }},
        {"isSupportGameLaunchPrivilege", answer("false")},
        {"addGameCenterLaunchListener", nothing},
        {"launchGameCenter", opens("the channel's game centre")},
        {"showUserCenter", opens("the user centre")},
        {"getTolvarSdkVersionName", [&s](const HostArgs&) { return s.sdkVersion; }},
        {"isTestEnv", [&s](const HostArgs&) { return Bool(s.testEnv); }},
        // The exit flow asks first. While an advertisement covers the game, the back key is the
        // advertisement's (as on a phone); pressed again on the question, it takes it back.
        {"exit",
         [this](const HostArgs&) {
             // This test has to come before OpenModal, which closes whatever modal is on show:
             // without it the back key would end a rewarded video early.
             if (SimulatedAd* on = ModalOnShow()) {
                 if (on->kind == SimulatedAdKind::Exit)
                     on->Close();
                 else
                     Log::Info(kTag, "exit ignored: an advertisement is on show");
                 return std::string();
             }
             OpenModal(SimulatedAdKind::Exit, "exit");
             return std::string();
         }},
        // Advertising.
        {"includeAD", [&s](const HostArgs&) { return Bool(s.includeAD); }},
        {"showADTip", [&s](const HostArgs&) { return Bool(s.showADTip); }},
        {"showState", [&s](const HostArgs& a) { return Bool(Lookup(s.showState, Arg(a, 0), false)); }},
        {"isReadyRewardVideo",
         [&s, adsReady](const HostArgs&) { return Bool(adsReady(s.rewardVideoReady)); }},
        {"isReadyInterstitial",
         [&s, adsReady](const HostArgs&) { return Bool(adsReady(s.interstitialReady)); }},
        {"isReadyInterstitialVideoAd",
         [&s, adsReady](const HostArgs&) { return Bool(adsReady(s.interstitialReady)); }},
        {"isReadyNative", [&s, adsReady](const HostArgs&) { return Bool(adsReady(s.nativeReady)); }},
        {"loadRewardVideo", nothing},
        {"loadInterstitial", nothing},
        {"loadInterstitialVideoAd", nothing},
        {"loadNative", nothing},
        {"showRewardVideoAD", nullptr},
        {"loadAndShowRewardVideoAD", nullptr},
        {"showInterstitialAD", nullptr},
        {"loadAndShowInterstitialAD", nullptr},
        {"showInterstitialVideoAd", nullptr},
        {"loadAndShowInterstitialVideoAd", nullptr},
        {"showSplash", nullptr},
        {"showNativeAd",
         [this, &s, adsReady](const HostArgs& a) {
             // Leaves before touching native_, so a refused request keeps a panel that is already
             // on show.
             if (!adsReady(s.nativeReady)) return std::string();
             // The old panel has to be destroyed here, as assigning native_ below would only drop
             // the reference to it.
             if (GameObject* old = native_.Get()) Destroy(old);
             // Arguments 1 to 4 are screen pixels as decimal text, with the placement in argument
             // 0. A missing or unreadable one becomes 0.
             Rect px{float(IntArg(a, 1)), float(IntArg(a, 2)), float(IntArg(a, 3)), float(IntArg(a, 4))};
             native_ = BuildNative(Arg(a, 0), px, CurrentAdOverlayTexts());
             return std::string();
         }},
        {"hideNativeAd",
         [this](const HostArgs&) {
             if (GameObject* old = native_.Get()) Destroy(old);
             // Cleared at once, so NativeShown answers false from here on. Hiding when no panel is
             // shown is harmless.
             native_ = nullptr;
             return std::string();
         }},
        {"openBannerADBottom", nullptr},
        {"openBannerADTop", nullptr},
        {"closeBannerAD",
         [this](const HostArgs&) {
             if (GameObject* old = banner_.Get()) Destroy(old);
             banner_ = nullptr;
             return std::string();
         }},
        // Store page, sharing, contact: the desktop has none of these apps, so it says what a
        // phone would open and answers as if it went well.
        {"gotoMarket",
         [this](const HostArgs&) {
             WouldOpen("this game's page in the app store");
             Send("GotoMarketCallBack", "");  // the player comes straight back
             return std::string();
         }},
        {"showMarket", answer("true")},
        {"LeisureGameSubject", opens("the channel's casual-games section")},
        {"GameForum", opens("the game forum")},
        {"GameRecommend", opens("the game recommendations")},
        {"share",
         [this](const HostArgs& a) {
             WouldOpen("its share sheet with \"" + Arg(a, 0) + "\"");
             Send("ShareCallBack", "");
             return std::string();
         }},
        {"callPhone", opens("the dialler")},
        {"copyContent",
         [this](const HostArgs& a) {
             clipboard_ = Arg(a, 0);
             Log::Info(kTag, "copied to the clipboard: " + clipboard_);
             return std::string("true");
         }},
        {"skipQQChat",
         [this](const HostArgs& a) {
             WouldOpen("a QQ chat with " + Arg(a, 0));
             return std::string("true");
         }},
        {"joinQQGroup", opens("the QQ group")},
        {"skipWeiChat", opens("WeChat")},
        {"sensitiveWordsCheckNickName",
         [this, &s](const HostArgs& a) {
             const std::string& text = Arg(a, 0);
             bool clean = true;
             // A plain, case-sensitive substring search; one hit settles it and the remaining
             // words are not searched. An empty word would match every name, which is why the
             // settings reader refuses empty entries.
             for (const std::string& w : s.bannedWords) clean = clean && text.find(w) == std::string::npos;
             Send(clean ? "sensitiveWordsCheckNickNameCallBackSuccess"
                        : "sensitiveWordsCheckNickNameCallBackFailed",
                  text);
             return std::string();
         }},
        // Remote settings.
        {"GetConfigString",
         [&s](const HostArgs& a) { return Lookup(s.configString, Arg(a, 0), std::string()); }},
        {"GetConfigInt",
         [&s](const HostArgs& a) {
             // A 64-bit setting asked for as 32 bits is not cut to its low half: it reads as unset.
             const std::int64_t v = Lookup(s.configInt, Arg(a, 0), std::int64_t{0});
             // Both limits are allowed: 2147483647 is answered as written, while 2147483648 gives
             // "0" and a warning. GetConfigLong reads the same map and returns the full value.
             if (v < std::numeric_limits<std::int32_t>::min() ||
                 v > std::numeric_limits<std::int32_t>::max()) {
                 Log::Warning(kTag, "configInt \"" + Arg(a, 0) + "\" is " + std::to_string(v) +
                                        ", beyond 32 bits: GetConfigInt answers 0 (unset)");
                 return std::string("0");
             }
             return std::to_string(static_cast<std::int32_t>(v));
         }},
        {"GetConfigLong",
         [&s](const HostArgs& a) { return std::to_string(Lookup(s.configInt, Arg(a, 0), std::int64_t{0})); }},
        {"GetConfigFloat",
         [&s](const HostArgs& a) { return std::to_string(Lookup(s.configFloat, Arg(a, 0), 0.0)); }},
        {"GetConfigDouble",
         [&s](const HostArgs& a) { return std::to_string(Lookup(s.configFloat, Arg(a, 0), 0.0)); }},
        {"GetConfigBoolean",
         [&s](const HostArgs& a) { return Bool(Lookup(s.configBool, Arg(a, 0), false)); }},
        {"getStandardTime",
         [](const HostArgs&) {
             // UtcNow is scaled by 1000 and the remaining fraction cut off, so 12.3456 is answered
             // as "12345".
             return std::to_string(static_cast<std::int64_t>(Clock::Main().UtcNow() * 1000.0));
         }},
    };
    // Rewarded videos: shown when one is ready, otherwise the SDK reports the failure.
    auto reward = [this, &s, adsReady](const HostArgs& a) {
        const std::string& scene = Arg(a, 0);
        // The failure message is needed because the returned string is empty either way: without
        // it the game could not tell that no video will come.
        if (!adsReady(s.rewardVideoReady)) {
            Log::Info(kTag, "no rewarded video to show for \"" + scene + "\"");
            Send("ShowAwardVideoFailedCallBack", scene);
        } else {
            OpenModal(SimulatedAdKind::Reward, scene);
        }
        return std::string();
    };
    // Loading is not simulated as a step of its own, so both names share one handler.
    handlers_["showRewardVideoAD"] = reward;
    handlers_["loadAndShowRewardVideoAD"] = reward;
    // Unlike a rewarded video, a request that cannot be met ends silently. Interstitials,
    // interstitial videos and the splash all depend on interstitialReady.
    auto modal = [this, &s, adsReady](SimulatedAdKind kind) {
        return [this, &s, adsReady, kind](const HostArgs& a) {
            if (adsReady(s.interstitialReady)) OpenModal(kind, Arg(a, 0));
            return std::string();
        };
    };
    handlers_["showInterstitialAD"] = modal(SimulatedAdKind::Interstitial);
    handlers_["loadAndShowInterstitialAD"] = modal(SimulatedAdKind::Interstitial);
    handlers_["showInterstitialVideoAd"] = modal(SimulatedAdKind::InterstitialVideo);
    handlers_["loadAndShowInterstitialVideoAd"] = modal(SimulatedAdKind::InterstitialVideo);
    handlers_["showSplash"] = modal(SimulatedAdKind::Splash);
    auto banner = [this, &s](bool bottom) {
        return [this, &s, bottom](const HostArgs& a) {
            // Banners have no ready flag of their own, so only the two master switches are tested.
            // When refused, a banner already on show stays.
            if (!s.includeAD || !s.network) return std::string();
            // Top and bottom share banner_, so opening one replaces the other.
            if (GameObject* old = banner_.Get()) Destroy(old);
            banner_ = BuildBanner(Arg(a, 0), bottom, CurrentAdOverlayTexts());
            return std::string();
        };
    };
    handlers_["openBannerADBottom"] = banner(true);
    handlers_["openBannerADTop"] = banner(false);
}

}  // namespace rt
