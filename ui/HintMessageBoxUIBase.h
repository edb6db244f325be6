/*
 * Looks up the message box's controls by fixed paths and keeps them as plain pointers for the
 * derived class. A failed lookup is logged and leaves that pointer null while the rest go on, so
 * code using them has to check for null. The paths must match the view's object names.
 */
#pragma once
// The controls of the message box "HintMessageBoxUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the box, its texts and its three buttons by their paths under the view.
class HintMessageBoxUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_Root = FindObject(uiRoot, "Root");
        Txt_Title = FindControl<rt::Text>(uiRoot, "Root/Title");
        Txt_Info = FindControl<rt::Text>(uiRoot, "Root/Image/Info");
        Txt_midInfo = FindControl<rt::Text>(uiRoot, "Root/Image/midInfo");
        Btn_Sure = FindControl<UIButton>(uiRoot, "Root/Sure");
        Txt_SureTxt = FindControl<rt::Text>(uiRoot, "Root/Sure/SureTxt");
        Btn_Cancel = FindControl<UIButton>(uiRoot, "Root/Cancel");
        Txt_CancelTxt = FindControl<rt::Text>(uiRoot, "Root/Cancel/CancelTxt");
        Btn_Yes = FindControl<UIButton>(uiRoot, "Root/Yes");
        Txt_YesTxt = FindControl<rt::Text>(uiRoot, "Root/Yes/YesTxt");
        // Kept as an object rather than a control, because the box only switches it on and off.
        Gobj_hit = FindObject(uiRoot, "Root/hit");
    }

    // These stay null until OnInitialize runs, and nothing here deletes what they point to.
    rt::GameObject* Gobj_Root = nullptr;
    rt::Text* Txt_Title = nullptr;
    rt::Text* Txt_Info = nullptr;
    rt::Text* Txt_midInfo = nullptr;
    UIButton* Btn_Sure = nullptr;
    rt::Text* Txt_SureTxt = nullptr;
    UIButton* Btn_Cancel = nullptr;
    rt::Text* Txt_CancelTxt = nullptr;
    UIButton* Btn_Yes = nullptr;
    rt::Text* Txt_YesTxt = nullptr;
    rt::GameObject* Gobj_hit = nullptr;
};
