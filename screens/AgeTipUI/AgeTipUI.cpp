/*
 * Ties the age notice to its two clicks: a button carrying AgeTip shows the screen and the
 * screen's own button closes it, both by asking UIManager for the same NAME.
 */
#include "screens/AgeTipUI/AgeTipUI.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Selectable.h"
#include "ui/UIManager.h"

void AgeTipUI::OnInitialize(rt::RectTransform* uiRoot) {
    AgeTipUIBase::OnInitialize(uiRoot);
    if (Btn_BtnClose != nullptr) Btn_BtnClose->onClick.AddListener([this] { BtnEvnt_BtnClose(); });
}

void AgeTipUI::BtnEvnt_BtnClose() {
    UIManager::Instance().CloseGameUI(NAME);
}

void AgeTip::Awake() {
    rt::Button* button = GetComponent<rt::Button>();
    if (button == nullptr) button = GetComponent<UIButton>();
    if (button == nullptr) {
        rt::Log::Warning(AgeTipUI::NAME, gameObject()->name() + " carries AgeTip without a button");
        return;
    }
    // Adding a listener twice would run it twice per click, so bound_ limits this component to
    // one.
    if (!bound_) button->onClick.AddListener([this] { OnClick_AgeTip(); });
    bound_ = true;
}

void AgeTip::OnClick_AgeTip() {
    UIManager::Instance().ShowGameUI(AgeTipUI::NAME);
}
