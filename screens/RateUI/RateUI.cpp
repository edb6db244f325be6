#include "screens/RateUI/RateUI.h"

#include "data/PlayerData.h"
#include "framework/Messages.h"
#include "game/CommonFunction.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {
constexpr std::uint32_t kThanksText = 25;
}  // namespace

void RateUI::OnInitialize(rt::RectTransform* uiRoot) {
    RateUIBase::OnInitialize(uiRoot);
    if (Btn_Cancel != nullptr) Btn_Cancel->onClick.AddListener([this] { BtnEvnt_Cancel(); });
    if (Btn_GoMarket != nullptr) Btn_GoMarket->onClick.AddListener([this] { BtnEvnt_GoMarket(); });
}

std::optional<std::vector<std::uint32_t>> RateUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_MARKCALLBACK};
}

void RateUI::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    (void)content;
    if (msgID == MessageID::UI_MARKCALLBACK) MarkerCallBack();
}

void RateUI::BtnEvnt_Cancel() {
    UIManager::Instance().CloseGameUI(NAME);
}

void RateUI::BtnEvnt_GoMarket() {
    InlandSdkTools* sdk = InlandSdkTools::instance();
    if (sdk == nullptr) {
        rt::Log::Error(NAME, "no SDK bridge; the store page cannot open");
        return;
    }
    // The return may come after the screen has closed, or its controller has been forgotten.
    sdk->GotoMarket([] { RewardOnce(); });
}

void RateUI::RewardOnce() {
    // 1, 2. Once per installation, recorded before anything is given.
    if (rt::Prefs::GetInt(kRewardKey, 0) == 1) return;
    rt::Prefs::SetInt(kRewardKey, 1);
    // 3. The reward; 4. the thanks in the device language.
    PlayerData* data = PlayerData::Instance();
    EAppLanguage language = EAppLanguage::Chinese;
    if (data != nullptr) {
        data->AddFreeBackTimes(kRewardTakeBacks);
        language = data->CurrentLanguage();
    }
    HintManager::Instance().ShowHint(CommonFunction::GetConstString(kThanksText, language));
    // 5, 6. The prompt closes and the main menu hides its rate button.
    UIManager::Instance().CloseGameUI(NAME);
    MessageCenter::Instance().Send(RateLaterMessage{});
}
