#pragma once
// Decides when the game shows which advertisement, and hands the reward of a finished rewarded
// video to the screen that asked for it by the scene name. Loading, showing and reporting are the
// SDK's, through InlandSdkTools.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AdTypes.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

// An event: a list of actions taking the scene name, with add and remove by a key the caller
// chooses (its own address is natural), since actions cannot be compared.
class AwardVideoEvent {
public:
    using Action = std::function<void(const std::string& scene)>;
    // Adds `action` under `key`; several actions may share one key.
    void Add(const void* key, Action action);
    // Removes every action added under `key`.
    void Remove(const void* key);
    bool HasSubscribers() const { return !actions_.empty(); }
    std::size_t Count() const { return actions_.size(); }
    // Calls every action in the order added; an action may add or remove others meanwhile
    // (they take effect from the next raise).
    void Raise(const std::string& scene) const;

private:
    // One subscriber.
    struct Entry {
        const void* key;
        Action action;
    };
    std::vector<Entry> actions_;
};

// The advertising manager, a component on "Main" for the whole run. Main thread only.
class GameADManager : public rt::Component {
    RT_COMPONENT(GameADManager)

public:
    // The recorded instance, or a new GameADManager added to "Main" (null without "Main").
    static GameADManager* instance();

    // Boot: IniAds(false).
    void Initialize();
    // On an Android or iPhone device only: preloads a rewarded video, a native ad, an
    // interstitial and an interstitial video. The argument is not read.
    void IniAds(bool isgdpr);

    // The SDK's IncludeAD(): false means no advertising path does anything.
    bool IncludeAD();
    // The remote switch for rewarded-video offers (ShowState("incentive_ad_2")).
    bool IncentiveAd();
    // A rewarded video can be shown now; the argument is not read.
    bool HasAwardVideoAD(const std::string& eventtype);

    // Rewarded video for the scene `eventtype` (e.g. "tips"). Callers first check IncludeAD(),
    // HasAwardVideoAD(scene) and IncentiveAd(). The reward arrives later through
    // eventAwardVideoCallBack with the scene name; without any SDK host it is granted at once.
    void PlayAwardVideo(const std::string& eventtype);
    void ShowAwardVideo(const std::string& eventtype);

    // Receivers of earned rewards (every subscriber sees every reward; each acts on its scenes).
    AwardVideoEvent eventAwardVideoCallBack;
    // Receivers of failed rewarded videos (shared by all instances).
    static inline AwardVideoEvent eventAwardVideoFailed;

    // The SDK's reward message: credits curShowRewardVideoScene.
    void ShowAwardVideoCallBack();
    // Sends "AD_Finish_" + msg, then raises eventAwardVideoCallBack with msg.
    void ShowAwardVideoCallBack(const std::string& msg);
    // The SDK's failure message: fails curShowRewardVideoScene.
    void ShowAwardVideoFailedCallBack();
    void ShowAwardVideoFailedCallBack(const std::string& msg);

    // An interstitial video at this moment when the frequency rules allow it.
    void ShowInterstitialVideoAd(InterstitialVideoAdType eventtype);
    void ShowInterstitial(const std::string& eventtype);

    // Starts the banner cycle (25 s shown, 5 s hidden, for the rest of the run); arguments unread.
    void ShowBannerAd(const std::string& eventtype = "main", bool isbottom = true);
    // Stops the banner for good: "AutoCloseBanner" = 1, the banner closed, both timers cancelled.
    void HideBannerAd();

    // The scene of the rewarded video last requested; a reward message is credited to it.
    std::string curShowRewardVideoScene;
    // Set by ShowBannerAd, cleared whenever the banner is hidden.
    bool bannerstate = false;

    // Seconds the banner stays up and down in its cycle.
    static constexpr float kBannerShownSeconds = 25;
    static constexpr float kBannerHiddenSeconds = 5;
    // Minimum seconds of run time between two interstitial videos (and after the start).
    static constexpr double kInterstitialGapSeconds = 60;

    void Serialize(rt::Fields& fields) override;

protected:
    // Records itself as the instance when none is recorded.
    void Awake() override;
    void OnDestroy() override;

private:
    // The two halves of the banner cycle, each scheduling the other.
    void ShowBanner();
    void HideBanner();
    // The level-count and mode rules of ShowInterstitialVideoAd; true when the moment qualifies.
    bool InterstitialMomentAllowed(InterstitialVideoAdType eventtype);

    static inline rt::Ref<GameADManager> m_Instance;
};
