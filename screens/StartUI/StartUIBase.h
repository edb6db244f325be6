#pragma once
// The controls of the start screen "StartUI", found in its view.
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the game buttons of "Grid" and the settings button of "Top".
class StartUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_Grid = FindObject(uiRoot, "Grid");
        Btn_Gmoke = FindControl<UIButton>(uiRoot, "Grid/Gmoke");
        Btn_CnChess = FindControl<UIButton>(uiRoot, "Grid/CnChess");
        Btn_Wait = FindControl<UIButton>(uiRoot, "Grid/Wait");
        Btn_Setting = FindControl<UIButton>(uiRoot, "Top/Setting");
    }

    rt::GameObject* Gobj_Grid = nullptr;
    UIButton* Btn_Gmoke = nullptr;
    UIButton* Btn_CnChess = nullptr;
    UIButton* Btn_Wait = nullptr;
    UIButton* Btn_Setting = nullptr;
};
