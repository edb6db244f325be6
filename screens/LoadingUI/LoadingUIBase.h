#pragma once
// The controls of the match screen "LoadingUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Animator.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"

// Finds the searching animation and the status text.
class LoadingUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_Loading = FindObject(uiRoot, "root/Loading");
        Txt_Text = FindControl<rt::Text>(uiRoot, "root/Text");
        chess_animator = FindControl<rt::Animator>(uiRoot, "root/Loading");
    }

    rt::GameObject* Gobj_Loading = nullptr;
    rt::Text* Txt_Text = nullptr;
    rt::Animator* chess_animator = nullptr;
};
