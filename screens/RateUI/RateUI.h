#pragma once
// The rating prompt: a visit to the store page, rewarded once per installation.
#include "screens/RateUI/RateUIBase.h"

// Coming back from the store page (the SDK's return, or UI_MARKCALLBACK while the screen shows)
// gives 20 free take-backs the first time only: "MarkerCallBack" holds 1 once given.
class RateUI final : public RateUIBase {
public:
    static constexpr const char* NAME = "RateUI";
    static constexpr const char* kRewardKey = "MarkerCallBack";
    static constexpr int kRewardTakeBacks = 20;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    void BtnEvnt_Cancel();
    void BtnEvnt_GoMarket();
    // The rating reward; does nothing once it has been given.
    void MarkerCallBack() { RewardOnce(); }
    // The same, needing no screen object: the store's return may come after the screen is gone.
    static void RewardOnce();
};
