#pragma once
// Advertising placements. The member names of the enums marked "sent" travel to the SDK as text,
// letter for letter, so their Name() functions must never change a spelling.
#include <cstdint>
#include <string_view>

// Kinds of advertisement.
enum class AdType : std::int32_t {
    NONE = 0,
    SPLASH = 1,
    BANNER = 2,
    INTERSTITIAL = 3,
    NATIVE = 4,
    VIDEO = 5
};

// The banner placement; requested with the text "main".
enum class BannerAdType : std::int32_t { main = 0 };

// Sent: the native advertisement of the game-over panel, after a win or after any other result.
enum class NativeAdType : std::int32_t { successNative = 0, failedNative = 1 };

// Sent: the scene of a rewarded video; subscribers compare the scene name with their member's.
enum class AwardAdType : std::int32_t {
    tips = 0,
    regret = 1,
    skip = 2,
    challengeTips = 3,
    challengeRegret = 4,
    challengeDaily = 5,
    chapterpass = 6,
};

// The plain interstitial placement.
enum class InterstitialAdType : std::int32_t { noaction = 0 };

// Sent: the moment of an interstitial video.
enum class InterstitialVideoAdType : std::int32_t { successVideo = 0, failedVideo = 1, reStartBtnVideo = 2 };

constexpr std::string_view BannerAdTypeName(BannerAdType) {
    return "main";
}

constexpr std::string_view NativeAdTypeName(NativeAdType t) {
    return t == NativeAdType::successNative ? "successNative" : "failedNative";
}

// The scene name of a rewarded video ("" for a value outside the enum).
constexpr std::string_view AwardAdTypeName(AwardAdType t) {
    switch (t) {
        case AwardAdType::tips:
            return "tips";
        case AwardAdType::regret:
            return "regret";
        case AwardAdType::skip:
            return "skip";
        case AwardAdType::challengeTips:
            return "challengeTips";
        case AwardAdType::challengeRegret:
            return "challengeRegret";
        case AwardAdType::challengeDaily:
            return "challengeDaily";
        case AwardAdType::chapterpass:
            return "chapterpass";
    }
    return "";
}

constexpr std::string_view InterstitialAdTypeName(InterstitialAdType) {
    return "noaction";
}

// The moment's name ("" for a value outside the enum).
constexpr std::string_view InterstitialVideoAdTypeName(InterstitialVideoAdType t) {
    switch (t) {
        case InterstitialVideoAdType::successVideo:
            return "successVideo";
        case InterstitialVideoAdType::failedVideo:
            return "failedVideo";
        case InterstitialVideoAdType::reStartBtnVideo:
            return "reStartBtnVideo";
    }
    return "";
}
