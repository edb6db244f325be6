#pragma once
// The controls of the openings screen "OpeningsUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the back button, the grid the 26 boards go into, and the panel that asks how to play one.
class OpeningsUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Back = FindControl<UIButton>(uiRoot, "Back");
        Gobj_Grid = FindObject(uiRoot, "Grid");
        Gobj_Choice = FindObject(uiRoot, "Choice");
        Txt_Heading = FindControl<rt::Text>(uiRoot, "Choice/Panel/Heading");
        Btn_AsBlack = FindControl<UIButton>(uiRoot, "Choice/Panel/AsBlack");
        Btn_AsWhite = FindControl<UIButton>(uiRoot, "Choice/Panel/AsWhite");
        Btn_TwoPlayers = FindControl<UIButton>(uiRoot, "Choice/Panel/TwoPlayers");
        Btn_Cancel = FindControl<UIButton>(uiRoot, "Choice/Panel/Cancel");
    }

    UIButton* Btn_Back = nullptr;
    rt::GameObject* Gobj_Grid = nullptr;
    rt::GameObject* Gobj_Choice = nullptr;
    rt::Text* Txt_Heading = nullptr;
    UIButton* Btn_AsBlack = nullptr;
    UIButton* Btn_AsWhite = nullptr;
    UIButton* Btn_TwoPlayers = nullptr;
    UIButton* Btn_Cancel = nullptr;
};
