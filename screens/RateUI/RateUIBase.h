#pragma once
// The controls of the rating screen "RateUI", found in its view.
#include "runtime/core/GameObject.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the panel and its two buttons.
class RateUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_CenterSize = FindObject(uiRoot, "CenterSize");
        Btn_Cancel = FindControl<UIButton>(uiRoot, "CenterSize/Btn/Cancel");
        Btn_GoMarket = FindControl<UIButton>(uiRoot, "CenterSize/Btn/GoMarket");
    }

    rt::GameObject* Gobj_CenterSize = nullptr;
    UIButton* Btn_Cancel = nullptr;
    UIButton* Btn_GoMarket = nullptr;
};
