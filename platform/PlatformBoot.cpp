/*
 * Connects the program's start-up and game flow to the SDK bridge and the advertising manager
 * through callbacks, so those callers need not know either class. Each SDK or advertising callback
 * looks its instance up when it runs and captures no pointer, so it stays valid when the component
 * is replaced, and it does nothing when there is none. The overlay labels are likewise built when
 * asked for.
 */
#include "platform/PlatformBoot.h"

#include "data/PlayerData.h"
#include "framework/Main.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "platform/PlatformScript.h"
#include "runtime/host/AdOverlay.h"

namespace {

// The overlay labels of the simulated SDK, constant texts 500-514.
rt::AdOverlayTexts OverlayTexts() {
    // Read once per call, so all labels of one set share a language, and a later language change
    // shows in the next set.
    const EAppLanguage lang = CommonFunction::CurrentLanguage();
    auto text = [lang](std::uint32_t id, const std::string& fallback) {
        std::string t = CommonFunction::GetConstString(id, lang);
        return t.empty() ? fallback : t;
    };
    // d stays untouched and supplies the built-in label wherever a constant text is empty; t is
    // the set being filled.
    rt::AdOverlayTexts d;
    rt::AdOverlayTexts t;
    t.rewardTitle = text(500, d.rewardTitle);
    t.interstitialVideoTitle = text(501, d.interstitialVideoTitle);
    t.interstitialTitle = text(502, d.interstitialTitle);
    t.bannerTitle = text(503, d.bannerTitle);
    t.nativeTitle = text(504, d.nativeTitle);
    t.splashTitle = text(505, d.splashTitle);
    t.placement = text(506, d.placement);
    t.secondsLeft = text(507, d.secondsLeft);
    t.closeIn = text(508, d.closeIn);
    t.close = text(509, d.close);
    t.earlyClose = text(510, d.earlyClose);
    t.rewardEarned = text(511, d.rewardEarned);
    t.exitTitle = text(512, d.exitTitle);
    t.exitConfirm = text(513, d.exitConfirm);
    t.exitCancel = text(514, d.exitCancel);
    return t;
}

}  // namespace

void InstallPlatform(BootHooks& hooks) {
    RegisterPlatformComponents();
    RegisterPlatformScriptCommands();
    hooks.InitSdk = [] {
        if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->Initialize();
    };
    hooks.InitAds = [] {
        if (GameADManager* ads = GameADManager::instance()) ads->Initialize();
    };
    hooks.ExitSdk = [] {
        if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->ExitSDK();
    };
    PlayerData::SetRemoteIntSource([](std::string_view key) -> std::int32_t {
        InlandSdkTools* sdk = InlandSdkTools::instance();
        // 0 stands for "no SDK" just as GetConfigInt gives 0 for an unset key, so the player data
        // has one case to handle.
        return sdk ? sdk->GetConfigInt(std::string(key)) : 0;
    });
    rt::SetAdOverlayTextSource(OverlayTexts);
}

void ConnectGameFlowToSdk(GameServices& services) {
    // The index arrives in GameModeStart as aiLv and ends up as the number in the event names.
    services.gameModeStart = [](GameModel model, std::uint32_t index) {
        if (InlandSdkTools* sdk = InlandSdkTools::instance())
            sdk->GameModeStart(model, static_cast<std::int32_t>(index));
    };
    services.customEvent = [](const std::string& eventId, const std::string& key, const std::string& value) {
        if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->CustomEventMap(eventId, key, value);
    };
}
