#pragma once
// The age notice: who the game suits, opened from any control that carries an AgeTip.
#include "runtime/core/Component.h"
#include "screens/AgeTipUI/AgeTipUIBase.h"

// The notice screen; its button closes it.
class AgeTipUI final : public AgeTipUIBase {
public:
    static constexpr const char* NAME = "AgeTipUI";

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void BtnEvnt_BtnClose();
};

// Put on a button of any template: its click opens the age notice.
class AgeTip : public rt::Component {
    RT_COMPONENT(AgeTip)

public:
    void OnClick_AgeTip();

protected:
    void Awake() override;

private:
    bool bound_ = false;
};
