/*
 * Looks up the main menu's controls by their path under the view's root and keeps them as raw
 * pointers for MenuUI, which adds the behaviour. The pointers are null until OnInitialize has run,
 * and MenuUI tests those it uses before touching them. The path strings are the link to the view's
 * layout, so renaming or moving an object there needs the same change here.
 */
#pragma once
// The controls of the main menu "MenuUI", found in its view.
#include "effects/ImageMaskRect.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the title, the forbidden-move switch, the rate, casual-games and daily-challenge
// buttons on "Bg", the mode buttons of "Grid", the top bar, settings and the level-number field.
class MenuUIBase : public UIBase {
protected:
    // MenuUI::OnInitialize calls this before it binds the buttons; in the other order they would
    // still be null and its Bind helper would silently skip them.
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Img_Gmoke = FindControl<rt::Image>(uiRoot, "Bg/Gmoke");
        // Serves as the switch's knob: MenuUI slides it between x -48 and 48 and also reads the
        // toggle group from it.
        Gobj_Fill = FindObject(uiRoot, "Bg/Fill");
        Tog_forbiden = FindControl<rt::Toggle>(uiRoot, "Bg/forbiden");
        Tog_noForbiden = FindControl<rt::Toggle>(uiRoot, "Bg/noForbiden");
        Gobj_Mask = FindObject(uiRoot, "Bg/Mask");
        // The button and the image below come from the same object, so deactivating that object
        // through either one hides both.
        Btn_Rate = FindControl<UIButton>(uiRoot, "Bg/Rate");
        Img_Rate = FindControl<rt::Image>(uiRoot, "Bg/Rate");
        Btn_More = FindControl<UIButton>(uiRoot, "Bg/More");
        Img_More = FindControl<rt::Image>(uiRoot, "Bg/More");
        Btn_challenge = FindControl<UIButton>(uiRoot, "Bg/challenge");
        Img_challenge = FindControl<rt::Image>(uiRoot, "Bg/challenge");
        // MenuUI shows this badge and the countdown below together, only when the next challenge
        // needs a video.
        Gobj_challenge_ad = FindObject(uiRoot, "Bg/challenge/ad");
        Txt_challenge_time = FindControl<rt::Text>(uiRoot, "Bg/challenge/time");
        Gobj_Grid = FindObject(uiRoot, "Grid");
        Btn_Close = FindControl<UIButton>(uiRoot, "Grid/Close");
        Btn_Double = FindControl<UIButton>(uiRoot, "Grid/Double");
        Btn_AI = FindControl<UIButton>(uiRoot, "Grid/AI");
        Btn_Level = FindControl<UIButton>(uiRoot, "Grid/Level");
        Btn_Match = FindControl<UIButton>(uiRoot, "Grid/Match");
        // MenuUI swaps this picture for the active one while the match button is held down.
        Img_Match_nomal = FindControl<rt::Image>(uiRoot, "Grid/Match/nomal");
        Img_Match_active = FindControl<rt::Image>(uiRoot, "Grid/Match/active");
        Gobj_Top = FindObject(uiRoot, "Top");
        Btn_Rule = FindControl<UIButton>(uiRoot, "Top/Rule");
        Btn_Record = FindControl<UIButton>(uiRoot, "Top/Record");
        Btn_Rank = FindControl<UIButton>(uiRoot, "Top/Rank");
        Btn_Setting = FindControl<UIButton>(uiRoot, "Setting");
        Ipt_InputField = FindControl<rt::InputField>(uiRoot, "Editor/InputField");
        Btn_Go = FindControl<UIButton>(uiRoot, "Editor/Go");
    }

    rt::Image* Img_Gmoke = nullptr;
    rt::GameObject* Gobj_Fill = nullptr;
    rt::Toggle* Tog_forbiden = nullptr;
    rt::Toggle* Tog_noForbiden = nullptr;
    rt::GameObject* Gobj_Mask = nullptr;
    UIButton* Btn_Rate = nullptr;
    rt::Image* Img_Rate = nullptr;
    UIButton* Btn_More = nullptr;
    rt::Image* Img_More = nullptr;
    UIButton* Btn_challenge = nullptr;
    rt::Image* Img_challenge = nullptr;
    rt::GameObject* Gobj_challenge_ad = nullptr;
    rt::Text* Txt_challenge_time = nullptr;
    rt::GameObject* Gobj_Grid = nullptr;
    UIButton* Btn_Close = nullptr;
    UIButton* Btn_Double = nullptr;
    UIButton* Btn_AI = nullptr;
    UIButton* Btn_Level = nullptr;
    UIButton* Btn_Match = nullptr;
    rt::Image* Img_Match_nomal = nullptr;
    rt::Image* Img_Match_active = nullptr;
    rt::GameObject* Gobj_Top = nullptr;
    UIButton* Btn_Rule = nullptr;
    UIButton* Btn_Record = nullptr;
    UIButton* Btn_Rank = nullptr;
    UIButton* Btn_Setting = nullptr;
    rt::InputField* Ipt_InputField = nullptr;
    UIButton* Btn_Go = nullptr;
};
