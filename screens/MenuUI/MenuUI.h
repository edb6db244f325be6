#pragma once
// The main menu: every mode, the forbidden-move switch, the daily challenge and its countdown,
// rate, casual games, records, rules, settings and the developers' level-number field.
#include <string>

#include "data/PlayerData.h"
#include "platform/GameADManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/tween/Tween.h"
#include "screens/MenuUI/MenuUIBase.h"

// The hub on the middle canvas, built once and shown again on every return. Its countdown timer
// and its rewarded-video subscription stay for the rest of the run.
class MenuUI final : public MenuUIBase {
public:
    static constexpr const char* NAME = "MenuUI";
    static constexpr const char* kChallengeScene = "challengeDaily";
    // Where the knob rests with the rules on and off, and how long it takes to get there.
    static constexpr float kKnobOn = 48.0f;
    static constexpr float kKnobOff = -48.0f;
    static constexpr float kKnobTime = 0.5f;
    // The top bar's shown x, and where it goes when the menu closes.
    static constexpr float kTopShownX = 308.0f;
    static constexpr float kTopHiddenX = -20.0f;

    MenuUI() = default;
    // The countdown timer and the video subscription name this controller: both go with it.
    ~MenuUI() override;

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    // Buttons.
    void BtnEvnt_AI();
    void BtnEvnt_Double();
    void BtnEvnt_Level();
    void BtnEvnt_Match();
    void BtnEvnt_Record();
    void BtnEvnt_Rule();
    void BtnEvnt_Rank();
    void BtnEvnt_Setting();
    void BtnEvnt_Rate();
    void BtnEvnt_More();
    void BtnEvnt_Close();
    void BtnEvnt_NetWork();
    // The forbidden-move switch: each toggle reports its new value.
    void Toggle_Forbiden(bool value);
    void Toggle_NoForbiden(bool value);
    // Daily challenge: free once a local day, then after a rewarded video.
    void BtnEvnt_Challenge();
    void ChallengeDailyVideoCallBack(const std::string& scene);
    void Challenge_CallBack();
    // Once a second: the time to the next local midnight.
    void UpdateChallengeTime();
    // The level-number field: a level id opens the level list on that level.
    void BtnEvent_UnLock();

    // Seconds from `now` (local) to the next local midnight as "h:m:s", no leading zeros.
    static std::string CountdownText(const rt::LocalDateTime& now);

private:
    void BindButtons();
    void RestoreSwitch();
    // The chosen rule is renju (the switch on).
    static bool RenjuChosen();
    void MoveKnob(float x);
    void RefreshRate();
    // The menu opens `name` and closes itself.
    void GoTo(const std::string& name);

    rt::ToggleGroup* ToggleGroup_Fill = nullptr;
    rt::RectTransform* Tran_Top = nullptr;
    rt::Vec2 topAnchored;
    ImageMaskRect* maskClass = nullptr;
    rt::Ref<GameADManager> ads_;  // where the video subscription is
    // The challenge's video was asked for and its reward not yet taken: a reward counts once,
    // and only for a video this menu asked for (the SDK may repeat its message).
    bool challengeVideoAsked_ = false;
    rt::TweenHandle knobTween_;
    rt::TweenHandle topTween_;
};
