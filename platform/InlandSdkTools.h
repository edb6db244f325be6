#pragma once
// The bridge to the publisher SDK in the host activity. Outgoing, every operation calls one host
// method by name with its arguments in order and returns the host's answer; incoming, the SDK
// sends messages to the scene object "InlandSdk", one method name and one string each.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/Types.h"
#include "runtime/core/Component.h"
#include "runtime/core/Host.h"
#include "runtime/core/Object.h"

// A date and time without a zone, in milliseconds from 1970-01-01 00:00 (the SDK's time values).
using SdkDateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// The one component that talks to the SDK. Main thread only; the SDK's messages arrive on the
// main thread between frames.
class InlandSdkTools : public rt::Component {
    RT_COMPONENT(InlandSdkTools)

public:
    // The name of the scene object the SDK addresses its messages to.
    static constexpr const char* kObjectName = "InlandSdk";

    // The recorded instance; else one found in the scene; else a new object "InlandSdk" carrying
    // it (under "Main" when that exists, otherwise surviving scene loads).
    static InlandSdkTools* instance();

    // --- Start-up ----------------------------------------------------------------------------
    // Resolves the host handle, then calls "Initialize". Runs once when the component is created
    // and once more from boot, so the host sees "Initialize" twice.
    void Initialize();
    // Resolves the host handle once and keeps it; every outgoing operation runs it first.
    void IniAnroid();

    // --- Account, policy and SDK ---------------------------------------------------------------
    bool isSupportBindAccount();
    void BindAccount();
    void login();
    std::string GetChannelName();
    void ShowPrivacyPolicy();
    bool isAgreePolicy();
    void setIsCustomPolicy(bool isCustomPolicy);
    void setAgreePolicy(bool isAgree);
    void showUserProtocolDetail();
    void showPrivacyPolicyDetail();
    std::string getUserProtocolUrl();
    std::string getPrivacyPolicyUrl();
    bool isRealNameCertification();
    void realNameCertification();
    std::int32_t getAge();
    bool isSupportGameLaunchPrivilege();
    void addGameCenterLaunchListener();
    void launchGameCenter();
    void showUserCenter();
    std::string getTolvarSdkVersionName();
    bool isTestEnv();
    // The SDK's exit flow (the back key, the main menu's close button).
    void ExitSDK();

    // --- Analytics ---------------------------------------------------------------------------
    void CustomEvent(const std::string& eventid);
    void CustomEventMap(const std::string& eventid, const std::string& key, const std::string& val);
    void CustomEventMapString(const std::string& eventid, const std::string& val_str);
    void CustomEventObject(const std::string& eventid, const std::string& val_str = "",
                           const std::string& val_int = "", const std::string& val_long = "",
                           const std::string& val_float = "", const std::string& val_double = "",
                           const std::string& val_short = "");
    // Level events of "{type}_level_{bigID}_{smallID}".
    void LevelStart(std::int32_t bigID, std::int32_t smallID);
    void LevelFail(std::int32_t bigID, std::int32_t smallID);
    void LevelFinish(std::int32_t bigID, std::int32_t smallID);
    void LevelGiveUp(const std::string& lvid);
    void OnUnlockLevel(const std::string& levelId);
    void OnUnlockStage(const std::string& stage);
    void SetPlayingGame(bool state);
    void OnRoundNum(std::int32_t num);
    void OnPlayerLevel(std::int32_t level);
    // A game of this mode starts: the mode's once-only event (flag kept in the preferences), then
    // its event on every start. Level and Network games send nothing.
    void GameModeStart(GameModel gameModel, std::int32_t aiLv = 0);
    void RewardBtnShow(const std::string& eventType);
    void RewardBtnClick(const std::string& eventType);

    // --- Advertising (when to call them is GameADManager's business) -----------------------------
    bool IncludeAD();
    bool ShowAdTip();
    bool ShowState(const std::string& key);
    bool isReadyRewardVideo();
    void loadRewardVideo();
    void ShowRewardVideoAD(const std::string& scene);
    // The SDK later sends ShowAwardVideoCallBack (reward earned) or ShowAwardVideoFailedCallBack.
    void LoadAndShowRewardVideoAD(const std::string& scene);
    bool isReadyInterstitial();
    void loadInterstitial();
    void ShowInterstitial(const std::string& eventtype);
    void LoadAndShowInterstitial(const std::string& eventtype);
    bool isReadyInterstitialVideoAd();
    void loadInterstitialVideoAd();
    void ShowInterstitialVideoAd(const std::string& eventtype);
    void LoadAndShowInterstitialVideoAd(const std::string& eventtype);
    bool isReadyNative();
    void loadNative();
    // The rectangle is in screen pixels, origin at the top-left corner of the screen.
    void ShowNativeAd(const std::string& eventType, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h);
    void HideNativeAd();
    void ShowBannerAd(const std::string& eventtype = "main", bool isbottom = true);
    void HideBannerAd();
    void showSplash(const std::string& eventtype);

    // --- Store page, sharing and contact ---------------------------------------------------------
    // Starts a store-page visit; the no-argument form keeps a stored return action.
    void GotoMarket();
    // Starts a store-page visit whose return runs `successCallback` once.
    void GotoMarket(std::function<void()> successCallback);
    bool ShowMarket();
    void LeisureGameSubject();
    void GameFourum();
    void GameRecommend();
    void Share(const std::string& sharecontent);
    void CallPhone(const std::string& phonenumber);
    bool CopyContent(const std::string& content);
    bool skipQQChat(const std::string& number);
    // Always false, whatever the host did.
    bool joinQQGroup(const std::string& qqgroup);
    void skipWeiChat(const std::string& content);
    // Keeps `func` under `content` (the first one registered for a text stays), then asks the SDK.
    void SensitiveWordsCheckNickName(const std::string& content,
                                     std::function<void(const std::string&, bool)> func);

    // --- Remote settings (an integer answer of 0 means "unset" to the callers) -------------------
    std::string GetConfigString(const std::string& key);
    std::int32_t GetConfigInt(const std::string& key);
    std::int64_t GetConfigLong(const std::string& key);
    float GetConfigFloat(const std::string& key);
    double GetConfigDouble(const std::string& key);
    bool GetConfigBoolean(const std::string& key);

    // --- Time ----------------------------------------------------------------------------------
    // The host's milliseconds since 1970-01-01 00:00.
    std::int64_t GetStandardTime();
    // The device's local date and time now.
    static SdkDateTime NowTime();
    // Whole seconds from 1970-01-01 00:00 to `dt`, cut toward zero.
    static std::int64_t GetDateTime(SdkDateTime dt);
    // 1970-01-01 00:00 plus `dtVal` milliseconds.
    static SdkDateTime dtVal2Bcd(std::int64_t dtVal);

    // --- Incoming messages -------------------------------------------------------------------
    void ShowAwardVideoCallBack(const std::string& msg);
    void ShowAwardVideoFailedCallBack(const std::string& msg);
    void GotoMarketCallBack(const std::string& msg);
    void ShareCallBack(const std::string& msg);
    void sensitiveWordsCheckNickNameCallBackSuccess(const std::string& msg);
    void sensitiveWordsCheckNickNameCallBackFailed(const std::string& msg);
    void AnswerNickNameCheck(const std::string& text, bool accepted);

    // --- State (read by tests and dumps) -----------------------------------------------------
    bool IsGotoMarket = false;
    std::function<void()> RateSuccessCallback;
    // The action of each nickname check until the SDK answers for its text.
    std::map<std::string, std::function<void(const std::string&, bool)>> CheckNickNameDic;

    void Serialize(rt::Fields& fields) override;
    bool OnMessage(std::string_view method, std::string_view text) override;

protected:
    // Records itself as the instance when none is recorded, then runs Initialize.
    void Awake() override;
    void OnDestroy() override;

private:
    // Steps 1-4 of every outgoing operation: the handle, the call, the answer unchanged.
    std::string Call(const char* method, rt::HostArgs args = {});
    bool CallBool(const char* method, rt::HostArgs args = {});
    // Sends `name` once in the player's life: its flag is the preference key of the same name.
    void CustomEventOnce(const std::string& name);

    static inline rt::Ref<InlandSdkTools> m_Instance;
    rt::IHost* jo = nullptr;  // the host activity, read on first use and kept
};

// Registers InlandSdkTools and GameADManager with the component registry.
void RegisterPlatformComponents();
