#include "platform/GameADManager.h"

#include <algorithm>
#include <utility>

#include "data/PlayerData.h"
#include "framework/Scheduler.h"
#include "game/GameLogic.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Host.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Serialization.h"

namespace {

constexpr const char* kTag = "GameADManager";

// The bridge; null only when the scene cannot hold one (no scene at all).
InlandSdkTools* Sdk() {
    return InlandSdkTools::instance();
}

// Seconds of game time since the start of the run.
double RunTime() {
    return rt::Time::time();
}

}  // namespace

// --- AwardVideoEvent ------------------------------------------------------------------------------

void AwardVideoEvent::Add(const void* key, Action action) {
    if (action) actions_.push_back({key, std::move(action)});
}

void AwardVideoEvent::Remove(const void* key) {
    std::erase_if(actions_, [key](const Entry& e) { return e.key == key; });
}

void AwardVideoEvent::Raise(const std::string& scene) const {
    // A copy, so a subscriber that adds or removes subscribers does not disturb this round.
    const std::vector<Entry> round = actions_;
    for (const Entry& e : round) e.action(scene);
}

// --- Instance and start-up ------------------------------------------------------------------------

GameADManager* GameADManager::instance() {
    if (GameADManager* current = m_Instance.Get()) return current;
    rt::GameObject* main = rt::GameObject::Find("Main");
    if (main == nullptr) return nullptr;
    GameADManager* added = main->AddComponent<GameADManager>();
    if (m_Instance.Get() == nullptr) m_Instance = added;
    return m_Instance.Get();
}

void GameADManager::Awake() {
    if (m_Instance.Get() == nullptr) m_Instance = this;
}

void GameADManager::OnDestroy() {
    Scheduler::Instance().RemoveTimer({this, &GameADManager::ShowBanner});
    Scheduler::Instance().RemoveTimer({this, &GameADManager::HideBanner});
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void GameADManager::Initialize() {
    IniAds(false);
}

void GameADManager::IniAds(bool) {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    if (InlandSdkTools* sdk = Sdk()) {
        sdk->loadRewardVideo();
        sdk->loadNative();
        sdk->loadInterstitial();
        sdk->loadInterstitialVideoAd();
    }
#endif
}

// --- Queries --------------------------------------------------------------------------------------

bool GameADManager::IncludeAD() {
    InlandSdkTools* sdk = Sdk();
    return sdk != nullptr && sdk->IncludeAD();
}

bool GameADManager::IncentiveAd() {
    InlandSdkTools* sdk = Sdk();
    return sdk != nullptr && sdk->ShowState("incentive_ad_2");
}

bool GameADManager::HasAwardVideoAD(const std::string&) {
    InlandSdkTools* sdk = Sdk();
    return sdk != nullptr && sdk->isReadyRewardVideo();
}

// --- Rewarded videos ------------------------------------------------------------------------------

void GameADManager::PlayAwardVideo(const std::string& eventtype) {
    // 1. The developers' environment: no SDK host at all, so the reward is granted at once
    //    (the desktop program always runs its simulated SDK and shows the video).
    if (rt::Host::Get() == nullptr) {
        ShowAwardVideoCallBack(eventtype);
        return;
    }
    // 2. Nothing ready: the callers checked and showed their own message.
    if (!HasAwardVideoAD(eventtype)) return;
    // 3. Remember whom the reward is for, then ask the SDK.
    curShowRewardVideoScene = eventtype;
    ShowAwardVideo(eventtype);
}

void GameADManager::ShowAwardVideo(const std::string& eventtype) {
    if (!IncludeAD()) return;
    if (InlandSdkTools* sdk = Sdk()) sdk->LoadAndShowRewardVideoAD(eventtype);
}

void GameADManager::ShowAwardVideoCallBack() {
    ShowAwardVideoCallBack(curShowRewardVideoScene);
}

void GameADManager::ShowAwardVideoCallBack(const std::string& msg) {
    if (InlandSdkTools* sdk = Sdk()) sdk->CustomEvent("AD_Finish_" + msg);
    if (eventAwardVideoCallBack.HasSubscribers()) eventAwardVideoCallBack.Raise(msg);
}

void GameADManager::ShowAwardVideoFailedCallBack() {
    ShowAwardVideoFailedCallBack(curShowRewardVideoScene);
}

void GameADManager::ShowAwardVideoFailedCallBack(const std::string& msg) {
    if (eventAwardVideoFailed.HasSubscribers()) eventAwardVideoFailed.Raise(msg);
}

// --- Interstitials --------------------------------------------------------------------------------

bool GameADManager::InterstitialMomentAllowed(InterstitialVideoAdType eventtype) {
    PlayerData* data = PlayerData::Instance();
    const std::int32_t levelCount = data ? data->GetLevelCount() : 0;
    switch (eventtype) {
        case InterstitialVideoAdType::reStartBtnVideo: {
            GameLogic* logic = GameLogic::Instance();
            return logic == nullptr || logic->GetGameModel() != GameModel::Double;
        }
        case InterstitialVideoAdType::failedVideo:
            return levelCount > 4;
        case InterstitialVideoAdType::successVideo: {
            InlandSdkTools* sdk = Sdk();
            std::int32_t p = sdk ? sdk->GetConfigInt("successVideoParam") : 0;
            if (p == 0) p = 5;
            if (levelCount <= 9) return false;
            return (levelCount - 10) % p == 0;
        }
    }
    return false;
}

void GameADManager::ShowInterstitialVideoAd(InterstitialVideoAdType eventtype) {
    // 1-2. Advertising at all, then the moment's own rule.
    if (!IncludeAD()) return;
    if (!InterstitialMomentAllowed(eventtype)) return;
    // 3. More than a minute of run time since the last one (the stored time is 0 at each start).
    //    Both times are single-precision, as the stored one is, so a gap of exactly a minute
    //    reads as a minute and not a hair more.
    PlayerData* data = PlayerData::Instance();
    const float now = static_cast<float>(RunTime());
    const float last = data ? data->GetInterstitialVideoAdTime() : 0.0f;
    if (!(now - last > static_cast<float>(kInterstitialGapSeconds))) return;
    // 4. Show it and restart the gap.
    rt::Log::Error(kTag, "ShowInterstitialVideoAd");
    if (InlandSdkTools* sdk = Sdk())
        sdk->LoadAndShowInterstitialVideoAd(std::string(InterstitialVideoAdTypeName(eventtype)));
    if (data) data->SetInterstitialVideoAdTime(now);
}

void GameADManager::ShowInterstitial(const std::string& eventtype) {
    if (!IncludeAD()) return;
    if (InlandSdkTools* sdk = Sdk()) sdk->LoadAndShowInterstitial(eventtype);
}

// --- Banner cycle ---------------------------------------------------------------------------------

void GameADManager::ShowBannerAd(const std::string&, bool) {
    // A build without advertising runs no banner cycle at all, like every other placement.
    if (!IncludeAD()) return;
    Scheduler::Instance().RemoveTimer({this, &GameADManager::ShowBanner});
    ShowBanner();
    bannerstate = true;
}

void GameADManager::ShowBanner() {
    if (bannerstate || !IncludeAD()) return;
    rt::Log::Info(kTag, "showBanner" + std::to_string(RunTime()));
    if (InlandSdkTools* sdk = Sdk())
        sdk->ShowBannerAd(std::string(BannerAdTypeName(BannerAdType::main)), true);
    Scheduler::Instance().AddTimer(kBannerShownSeconds, false, {this, &GameADManager::HideBanner});
}

void GameADManager::HideBanner() {
    bannerstate = false;
    rt::Log::Info(kTag, "hide" + std::to_string(RunTime()));
    if (InlandSdkTools* sdk = Sdk()) sdk->HideBannerAd();
    Scheduler::Instance().AddTimer(kBannerHiddenSeconds, false, {this, &GameADManager::ShowBanner});
}

void GameADManager::HideBannerAd() {
    rt::Prefs::SetInt("AutoCloseBanner", 1);
    if (InlandSdkTools* sdk = Sdk()) sdk->HideBannerAd();
    Scheduler::Instance().RemoveTimer({this, &GameADManager::ShowBanner});
    Scheduler::Instance().RemoveTimer({this, &GameADManager::HideBanner});
    bannerstate = false;
}

void GameADManager::Serialize(rt::Fields& fields) {
    fields("curShowRewardVideoScene", curShowRewardVideoScene);
    fields("bannerstate", bannerstate);
}

void RegisterPlatformComponents() {
    rt::ComponentRegistry::Register<InlandSdkTools>();
    rt::ComponentRegistry::Register<GameADManager>();
}
