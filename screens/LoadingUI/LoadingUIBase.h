#pragma once
// The controls of the match screen "LoadingUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Animator.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the searching animation, the status text and the cancel button.
class LoadingUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_Loading = FindObject(uiRoot, "root/Loading");
        Txt_Text = FindControl<rt::Text>(uiRoot, "root/Text");
        chess_animator = FindControl<rt::Animator>(uiRoot, "root/Loading");
        Btn_Cancel = FindControl<UIButton>(uiRoot, "root/Cancel");
    }

    rt::GameObject* Gobj_Loading = nullptr;
    rt::Text* Txt_Text = nullptr;
    rt::Animator* chess_animator = nullptr;
    UIButton* Btn_Cancel = nullptr;
};
