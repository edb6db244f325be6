#include "screens/GameUI/GameUIServices.h"

#include "runtime/core/Log.h"

// This build has no advertising manager yet: no video is ever offered, so every assist falls back
// to its counter and the empty toast; interstitials, sharing and events are only logged.
namespace GameUIServices {

bool VideoOffered(const std::string& /*scene*/) {
    return false;
}
void PlayAwardVideo(const std::string& scene) {
    rt::Log::Warning("GameUI", "no advertising: no video for " + scene);
}
void ShowInterstitialVideoAd(Interstitial /*type*/) {}
void Share() {
    rt::Log::Info("GameUI", "share: no SDK bridge in this build");
}
void CustomEventMap(const std::string& eventId, const std::string& key, const std::string& value) {
    rt::Log::Info("GameUI", "event " + eventId + " " + key + " " + value);
}
int SubscribeRewards(std::function<void(const std::string& scene)> /*handler*/) {
    return 0;
}
void UnsubscribeRewards(int /*id*/) {}

}  // namespace GameUIServices
