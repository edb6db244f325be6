/*
 * Looks up the replay view's controls by path under its root and keeps them as plain pointers for
 * the screen class built on top. Nothing here reacts to clicks or draws. The derived screen reads
 * the protected members once OnInitialize has filled them, so the lookup has to run before any
 * listener is attached or any text is written.
 */
#pragma once
// The controls of the replay screen "ReplayUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the board, the step buttons and slider, the review controls and the win-chance plot.
class ReplayUIBase : public UIBase {
protected:
    // Paths are relative to uiRoot, and a slash steps down to a child, so "Nav/First" is First
    // inside Nav. Renaming or moving an object in the view means changing its path here too. An
    // override in a derived screen has to call this version before it uses a control.
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Back = FindControl<UIButton>(uiRoot, "Back");
        Txt_Title = FindControl<rt::Text>(uiRoot, "Title");
        Btn_Copy = FindControl<UIButton>(uiRoot, "Copy");
        Gobj_Board = FindObject(uiRoot, "Board");
        Gobj_Stones = FindObject(uiRoot, "Board/Stones");
        Txt_Move = FindControl<rt::Text>(uiRoot, "MoveText");
        Btn_First = FindControl<UIButton>(uiRoot, "Nav/First");
        Btn_Prev = FindControl<UIButton>(uiRoot, "Nav/Prev");
        Btn_Next = FindControl<UIButton>(uiRoot, "Nav/Next");
        Btn_Last = FindControl<UIButton>(uiRoot, "Nav/Last");
        Gobj_Slider = FindObject(uiRoot, "Slider");
        // Fill and Knob are looked up through Slider, so they must stay its children.
        Tran_SliderFill = FindObject(uiRoot, "Slider/Fill");
        Tran_SliderKnob = FindObject(uiRoot, "Slider/Knob");
        Btn_Analyse = FindControl<UIButton>(uiRoot, "Analyse");
        Btn_Cancel = FindControl<UIButton>(uiRoot, "Cancel");
        Btn_Study = FindControl<UIButton>(uiRoot, "Study");
        Gobj_Progress = FindObject(uiRoot, "Progress");
        Tran_ProgressFill = FindObject(uiRoot, "Progress/Fill");
        Txt_Progress = FindControl<rt::Text>(uiRoot, "Progress/Text");
        Txt_Verdict = FindControl<rt::Text>(uiRoot, "Verdict");
        Gobj_Curve = FindObject(uiRoot, "Curve");
        Gobj_CurveLine = FindObject(uiRoot, "Curve/Line");
        Tran_CurveCursor = FindObject(uiRoot, "Curve/Cursor");
        Gobj_CurveMark = FindObject(uiRoot, "Curve/Mark");
    }

    // Null until OnInitialize has run. These are raw pointers that own nothing.
    UIButton* Btn_Back = nullptr;
    rt::Text* Txt_Title = nullptr;
    UIButton* Btn_Copy = nullptr;
    rt::GameObject* Gobj_Board = nullptr;
    rt::GameObject* Gobj_Stones = nullptr;
    rt::Text* Txt_Move = nullptr;
    UIButton* Btn_First = nullptr;
    UIButton* Btn_Prev = nullptr;
    UIButton* Btn_Next = nullptr;
    UIButton* Btn_Last = nullptr;
    rt::GameObject* Gobj_Slider = nullptr;
    // Held as a GameObject despite the prefix, so position and size are reached through
    // transform().
    rt::GameObject* Tran_SliderFill = nullptr;
    rt::GameObject* Tran_SliderKnob = nullptr;
    UIButton* Btn_Analyse = nullptr;
    UIButton* Btn_Cancel = nullptr;
    UIButton* Btn_Study = nullptr;
    rt::GameObject* Gobj_Progress = nullptr;
    rt::GameObject* Tran_ProgressFill = nullptr;
    rt::Text* Txt_Progress = nullptr;
    rt::Text* Txt_Verdict = nullptr;
    rt::GameObject* Gobj_Curve = nullptr;
    rt::GameObject* Gobj_CurveLine = nullptr;
    rt::GameObject* Tran_CurveCursor = nullptr;
    rt::GameObject* Gobj_CurveMark = nullptr;
};
