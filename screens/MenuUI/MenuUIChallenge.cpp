// The main menu's daily-challenge entry, its countdown and the developers' level-number field.
#include <charconv>
#include <string>

#include "data/ConfigManager.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "screens/MenuUI/MenuUI.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "MenuUI";
constexpr std::uint32_t kDataErrorText = 22;
constexpr std::uint32_t kNoNetworkText = 36;
constexpr std::uint32_t kNoVideoText = 44;
constexpr std::uint32_t kOkText = 15;
constexpr int kSecondsPerDay = 24 * 60 * 60;

std::string Text(std::uint32_t id) {
    return CommonFunction::GetConstString(id, CommonFunction::CurrentLanguage());
}

}  // namespace

void MenuUI::BtnEvnt_Challenge() {
    // 1. Today's first entry is free.
    PlayerData* data = PlayerData::Instance();
    if (data == nullptr || !data->NeedAdInChallenge()) {
        Challenge_CallBack();
        return;
    }
    // 2. Another one needs a video, and a video needs the network.
    if (!rt::Device::NetworkReachable()) {
        HintManager::Instance().ShowMessageBox(MessageBoxType::Yes, 0, kNoNetworkText, {}, {}, kOkText);
        return;
    }
    // 3. A video when one can be shown; the reward enters the challenge.
    GameADManager* ads = GameADManager::instance();
    if (ads != nullptr && ads->IncludeAD() && ads->HasAwardVideoAD(kChallengeScene) && ads->IncentiveAd()) {
        challengeVideoAsked_ = true;  // before the call: without a host the reward comes at once
        ads->PlayAwardVideo(kChallengeScene);
        return;
    }
    // 4. No video to offer.
    rt::Log::Info(kTag, "看广告了");
    HintManager::Instance().ShowHint(Text(kNoVideoText));
}

void MenuUI::ChallengeDailyVideoCallBack(const std::string& scene) {
    // Every rewarded video reports here; only the challenge's own enters it, once.
    if (scene != kChallengeScene || !challengeVideoAsked_) return;
    challengeVideoAsked_ = false;
    Challenge_CallBack();
}

void MenuUI::Challenge_CallBack() {
    PlayerData* data = PlayerData::Instance();
    GameLogic* logic = GameLogic::Instance();
    if (data == nullptr || logic == nullptr) {
        rt::Log::Error(kTag, "no player data or game flow; the challenge cannot start");
        return;
    }
    // 5. The entry is stored before the game starts, so a second tap today asks for a video.
    data->SetLastChallengeTime();
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("GameUI");
    const std::int32_t today = data->GetTodayChallenged();
    const std::int32_t level = today != 0 ? today : data->GetTrueChallengeLV();
    logic->EnterGame(GameModel::Challenge, static_cast<std::uint32_t>(level));
    if (logic->Services().customEvent)
        logic->Services().customEvent("LevelChallenge", "Start", std::to_string(level));
}

std::string MenuUI::CountdownText(const rt::LocalDateTime& now) {
    const int left = kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
    return std::to_string(left / 3600) + ":" + std::to_string(left / 60 % 60) + ":" +
           std::to_string(left % 60);
}

void MenuUI::UpdateChallengeTime() {
    if (Txt_challenge_time == nullptr) return;
    Txt_challenge_time->SetText(CountdownText(CommonFunction::GetTime(CommonFunction::GetNowTime())));
}

void MenuUI::BtnEvent_UnLock() {
    GameLogic* logic = GameLogic::Instance();
    if (Ipt_InputField == nullptr || logic == nullptr) return;
    // 1. A whole 32-bit integer, nothing else.
    const std::string& text = Ipt_InputField->text;
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        HintManager::Instance().ShowHint(Text(kDataErrorText));
        return;
    }
    logic->RequestLevel(id);
    // 2. A level of the level table opens the level list, which starts it.
    const auto& levels = ConfigManager::Instance().SmallLevelData;
    if (id > 0 && levels && levels->GetData(static_cast<std::uint32_t>(id)) != nullptr) {
        BtnEvnt_Level();
        return;
    }
    // 3. No such level.
    logic->RequestLevel(0);
    HintManager::Instance().ShowHint(Text(kDataErrorText) + " " + std::to_string(id));
}
