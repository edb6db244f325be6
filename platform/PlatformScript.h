#pragma once
// Script commands that drive the advertising manager as the screens do (end-to-end tests):
//   play-award-video SCENE         PlayAwardVideo(SCENE), with the script's own reward subscriber
//   expect-award SCENE COUNT       that subscriber has received COUNT rewards for SCENE
//   expect-award-failed SCENE COUNT  ... and COUNT failures
//   interstitial-video TYPE        ShowInterstitialVideoAd(TYPE)
//   banner-start                   ShowBannerAd("main", true), as the start screen does
void RegisterPlatformScriptCommands();
