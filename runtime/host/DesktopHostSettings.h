#pragma once
// What the simulated SDK of the desktop program answers, read from the JSON file of --host.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rt {

// Every setting of the desktop host with its default (README: "Simulated SDK settings").
struct DesktopHostSettings {
    std::string channel = "desktop";  // getChannelName ("oppo" shows the casual-games button)
    bool includeAD = true;            // includeAD: this build carries advertisements
    bool showADTip = true;            // showADTip
    // showState: remote on/off switches; a key not listed answers false.
    std::map<std::string, bool> showState{{"showMarket", true}, {"kefu", true}, {"incentive_ad_2", true}};
    // GetConfigInt / GetConfigLong; a key not listed answers 0 ("unset" to the game).
    std::map<std::string, std::int64_t> configInt{{"successVideoParam", 0}, {"matchDeep", 0}};
    // GetConfigBoolean; a key not listed answers false.
    std::map<std::string, bool> configBool{{"kefuSwitch", true}};
    // GetConfigFloat / GetConfigDouble, GetConfigString; unlisted: 0 and "".
    std::map<std::string, double> configFloat;
    std::map<std::string, std::string> configString;
    bool rewardVideoReady = true;   // isReadyRewardVideo (and whether a rewarded video plays)
    bool interstitialReady = true;  // isReadyInterstitial, isReadyInterstitialVideoAd
    bool nativeReady = true;        // isReadyNative
    bool network = true;            // network reachable; without it no advertisement loads
    std::int32_t age = 18;          // getAge
    bool policyAgreed = true;       // isAgreePolicy (setAgreePolicy changes it for the run)
    bool realName = true;           // isRealNameCertification
    bool testEnv = false;           // isTestEnv
    std::string sdkVersion = "desktop-simulator-1";  // getTolvarSdkVersionName
    std::string userProtocolUrl;                     // getUserProtocolUrl
    std::string privacyPolicyUrl;                    // getPrivacyPolicyUrl
    double rewardVideoSeconds = 15;                  // length of a simulated rewarded video
    double interstitialSeconds = 5;                  // seconds before an interstitial can be closed
    std::vector<std::string> bannedWords;  // sensitiveWordsCheckNickName fails a text containing one
};

// Reads settings from JSON text. Each problem (not JSON, a key of the wrong type, an unknown key)
// is one line in `problems` naming `file` and the key; the defaults stay for what could not be read.
DesktopHostSettings ParseDesktopHostSettings(const std::string& text, const std::string& file,
                                             std::vector<std::string>& problems);

// Reads the settings file; a missing or unreadable file is one problem line and all defaults.
DesktopHostSettings LoadDesktopHostSettings(const std::string& file, std::vector<std::string>& problems);

}  // namespace rt
