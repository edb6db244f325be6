#pragma once
// The controls of the level editor "EditorLevelUI", found in its view.
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Selectable.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the level's fields (id, step and time limits, difficulty, forbidden rule) and the four
// action buttons by their paths under the view.
class EditorLevelUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Ipt_InputDateID = FindControl<rt::InputField>(uiRoot, "LevelID/InputDateID");
        Ipt_InputStep = FindControl<rt::InputField>(uiRoot, "Step/InputStep");
        Ipt_InputTime = FindControl<rt::InputField>(uiRoot, "Time/InputTime");
        Drpd_AILevel = FindControl<rt::Dropdown>(uiRoot, "AILevel/AILevel");
        Toggle_Forbiden = FindControl<rt::Toggle>(uiRoot, "Forbiden");
        Btn_Load = FindControl<UIButton>(uiRoot, "Btn/Load");
        Btn_Save = FindControl<UIButton>(uiRoot, "Btn/Save");
        Btn_Clear = FindControl<UIButton>(uiRoot, "Btn/Clear");
        Btn_TakeBack = FindControl<UIButton>(uiRoot, "Btn/TakeBack");
        Btn_Copy = FindControl<UIButton>(uiRoot, "Text/Copy");
        Btn_Paste = FindControl<UIButton>(uiRoot, "Text/Paste");
        Btn_Study = FindControl<UIButton>(uiRoot, "Text/Study");
    }

    rt::InputField* Ipt_InputDateID = nullptr;
    rt::InputField* Ipt_InputStep = nullptr;
    rt::InputField* Ipt_InputTime = nullptr;
    rt::Dropdown* Drpd_AILevel = nullptr;
    rt::Toggle* Toggle_Forbiden = nullptr;
    UIButton* Btn_Load = nullptr;
    UIButton* Btn_Save = nullptr;
    UIButton* Btn_Clear = nullptr;
    UIButton* Btn_TakeBack = nullptr;
    UIButton* Btn_Copy = nullptr;
    UIButton* Btn_Paste = nullptr;
    UIButton* Btn_Study = nullptr;
};
