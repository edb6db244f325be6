#pragma once
// The controls of the age notice "AgeTipUI", found in its view.
#include "runtime/core/GameObject.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the notice and its close button.
class AgeTipUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_content = FindObject(uiRoot, "content");
        Btn_BtnClose = FindControl<UIButton>(uiRoot, "content/BtnClose");
    }

    rt::GameObject* Gobj_content = nullptr;
    UIButton* Btn_BtnClose = nullptr;
};
