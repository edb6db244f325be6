#pragma once
// The settings screen: the sound switch, sharing, rating, customer service, the user centre and
// the policy pages, and the application's version.
#include "runtime/core/Math.h"
#include "screens/SettingUI/SettingUIBase.h"

// The sound switch is stored and applied at once by the sound manager; everything else goes
// through the SDK bridge. Going to the store from here never gives the rating reward.
class SettingUI final : public SettingUIBase {
public:
    static constexpr const char* NAME = "SettingUI";
    // The panel's size on our 1080-unit-wide canvas.
    static constexpr rt::Vec2 kPanelSize{900, 800};
    // Remote settings: whether the user centre is offered, the customer-service QQ number.
    static constexpr const char* kUserCenterSwitch = "kefuSwitch";
    static constexpr const char* kContactKey = "kefuQQ";

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;

    void BtnEvnt_Sound();
    void BtnEvnt_Share();
    void BtnEvnt_Rate();
    void BtnEvnt_AboutUs();
    void BtnEvnt_user();
    void BtnEvnt_Close();
    // The board's coordinates and move numbers, each stored at once.
    void BtnEvnt_Coords();
    void BtnEvnt_MoveNumbers();

private:
    void UpdateSoundIcons();
    void UpdateNotationSwitches();
};
