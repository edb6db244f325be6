/*
 * Resolves the settings view's controls by their paths under the root and keeps the results in
 * protected pointers for the derived screen. Nothing is wired to a click or given a text here;
 * that is left to the deriving class. The pointers stay null until OnInitialize has run, so an
 * override has to call this version before it uses one.
 */
#pragma once
// The controls of the settings screen "SettingUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the panel, its buttons (sound with its two icons, share, rate, contact, user centre, the
// policy pages) and the version text.
class SettingUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Close = FindControl<UIButton>(uiRoot, "Close");
        Gobj_CenterSize = FindObject(uiRoot, "CenterSize");
        Btn_Share = FindControl<UIButton>(uiRoot, "CenterSize/BG/Btn/Share");
        Btn_Sound = FindControl<UIButton>(uiRoot, "CenterSize/BG/Btn/Sound");
        // Both icons sit beneath the sound button in the view, so their paths change whenever that
        // button is moved or renamed.
        Gobj_Sound_SoundOpen = FindObject(uiRoot, "CenterSize/BG/Btn/Sound/SoundOpen");
        Gobj_Sound_SoundClose = FindObject(uiRoot, "CenterSize/BG/Btn/Sound/SoundClose");
        Btn_Rate = FindControl<UIButton>(uiRoot, "CenterSize/BG/Btn/Rate");
        Btn_AboutUs = FindControl<UIButton>(uiRoot, "CenterSize/BG/Btn/AboutUs");
        Txt_Version = FindControl<rt::Text>(uiRoot, "CenterSize/BG/version");
        // The panel is kept as its transform, so the object is tested first; if the panel is not
        // found, BG is null.
        rt::GameObject* bg = FindObject(uiRoot, "CenterSize/BG");
        BG = bg != nullptr ? bg->transform() : nullptr;
        // This path ends in line, directly under BG and not among the buttons.
        Gobj_kefu = FindObject(uiRoot, "CenterSize/BG/line");
        Btn_user = FindControl<UIButton>(uiRoot, "CenterSize/BG/Btn/user");
        Btn_Privacy = FindControl<UIButton>(uiRoot, "CenterSize/BG/Policy/Privacy");
        Btn_Agreement = FindControl<UIButton>(uiRoot, "CenterSize/BG/Policy/Agreement");
        Btn_Coords = FindControl<UIButton>(uiRoot, "CenterSize/BG/Notation/Coords");
        Btn_MoveNumbers = FindControl<UIButton>(uiRoot, "CenterSize/BG/Notation/MoveNumbers");
    }

    UIButton* Btn_Close = nullptr;
    rt::GameObject* Gobj_CenterSize = nullptr;
    UIButton* Btn_Share = nullptr;
    UIButton* Btn_Sound = nullptr;
    rt::GameObject* Gobj_Sound_SoundOpen = nullptr;
    rt::GameObject* Gobj_Sound_SoundClose = nullptr;
    UIButton* Btn_Rate = nullptr;
    UIButton* Btn_AboutUs = nullptr;
    rt::Text* Txt_Version = nullptr;
    rt::RectTransform* BG = nullptr;
    rt::GameObject* Gobj_kefu = nullptr;
    UIButton* Btn_user = nullptr;
    UIButton* Btn_Privacy = nullptr;
    UIButton* Btn_Agreement = nullptr;
    UIButton* Btn_Coords = nullptr;
    UIButton* Btn_MoveNumbers = nullptr;
};
