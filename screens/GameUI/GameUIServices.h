#pragma once
// What the in-game screen asks of the advertising manager and the SDK bridge, in one place.
#include <cstdint>
#include <functional>
#include <string>

// The in-game screen's side of the platform services: rewarded videos by scene, interstitial
// videos, sharing and analytics events. Main thread only.
namespace GameUIServices {

// The interstitial moments the screen asks for.
enum class Interstitial { successVideo = 0, failedVideo = 1, reStartBtnVideo = 2 };

// A rewarded video can be offered for `scene`: advertising is in, a video is ready and the remote
// switch allows offers.
bool VideoOffered(const std::string& scene);
// Plays a rewarded video for `scene`; its reward arrives later through the subscription.
void PlayAwardVideo(const std::string& scene);
void ShowInterstitialVideoAd(Interstitial type);
// Shares the application's product name.
void Share();
void CustomEventMap(const std::string& eventId, const std::string& key, const std::string& value);
// Every earned reward, with its scene name, until unsubscribed; returns the subscription's id.
int SubscribeRewards(std::function<void(const std::string& scene)> handler);
void UnsubscribeRewards(int id);

}  // namespace GameUIServices
