/*
 * Looks up the controls of the in-game view by path once, at initialisation, and keeps them as
 * typed pointers, so the derived screen reaches them as members instead of searching again. The
 * lookups fall under three branches of the view: "CenterSize" for title, player panels and bottom
 * row, "TopBtn" for the top row, and "Start" for the banner. A few pointers are not found by path
 * but derived from controls resolved earlier, so the order inside the initialiser matters there.
 */
#pragma once
// The controls of the in-game screen "GameUI", found in its view by their paths.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the title, the two player panels, the bottom and top button rows and the start banner.
// The left panel always stands for Black, the right one for White.
class GameUIBase : public UIBase {
protected:
    // The paths are relative to uiRoot and have to match the object names in the view, so renaming
    // or moving an object there means changing its string here.
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_CenterSize = FindObject(uiRoot, "CenterSize");
        Txt_Title = FindControl<rt::Text>(uiRoot, "CenterSize/TitleBG/Title");
        Txt_leftText = FindControl<rt::Text>(uiRoot, "CenterSize/Top/Player/Text");
        // Each panel carries a stone of both colours. UpdatePlayerChessType switches on the black
        // one here and the white one on the right, and leaves the other two as they are.
        Gobj_LeftBlack = FindObject(uiRoot, "CenterSize/Top/Player/PlayerChess_Black");
        Gobj_LeftWhite = FindObject(uiRoot, "CenterSize/Top/Player/PlayerChess_White");
        Txt_leftTime = FindControl<rt::Text>(uiRoot, "CenterSize/Top/Player/MyTime");
        Gobj_LeftChoose = FindObject(uiRoot, "CenterSize/Top/Player/choose");
        Txt_RightText = FindControl<rt::Text>(uiRoot, "CenterSize/Top/oppPlayer/Text");
        Gobj_RightBlack = FindObject(uiRoot, "CenterSize/Top/oppPlayer/PlayerChess_Black");
        Gobj_RightWhite = FindObject(uiRoot, "CenterSize/Top/oppPlayer/PlayerChess_White");
        Txt_RightTime = FindControl<rt::Text>(uiRoot, "CenterSize/Top/oppPlayer/MyTime");
        Gobj_RightChoose = FindObject(uiRoot, "CenterSize/Top/oppPlayer/choose");
        Btn_TakeBack = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/TakeBack");
        // The counter's badge: this object holds both the image that is tinted together with the
        // button and, as its child, the number.
        Gobj_TakeBackTimes = FindObject(uiRoot, "CenterSize/Bottom/TakeBack/Image");
        Txt_TakeBackTimes = FindControl<rt::Text>(uiRoot, "CenterSize/Bottom/TakeBack/Image/Text");
        Btn_Tip = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/Tip");
        Gobj_TipsTimes = FindObject(uiRoot, "CenterSize/Bottom/Tip/Image");
        Txt_TipsTimes = FindControl<rt::Text>(uiRoot, "CenterSize/Bottom/Tip/Image/Text");
        Btn_MoreOne = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/MoreOne");
        Btn_Next = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/Next");
        Btn_NextDifficulty = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/NextDifficulty");
        Btn_Jump = FindControl<UIButton>(uiRoot, "CenterSize/Bottom/Jump");
        Btn_Close = FindControl<UIButton>(uiRoot, "TopBtn/Close");
        Btn_Restart = FindControl<UIButton>(uiRoot, "TopBtn/Restart");
        Btn_Share = FindControl<UIButton>(uiRoot, "TopBtn/Share");
        Btn_Analysis = FindControl<UIButton>(uiRoot, "TopBtn/Analysis");
        Gobj_Start = FindObject(uiRoot, "Start");
        // The next button's label is the text of its first child.
        if (Btn_Next != nullptr && Btn_Next->gameObject()->childCount() > 0)
            Txt_Next = Btn_Next->gameObject()->GetChild(0)->GetComponent<rt::Text>();
        // UpdateTakeBackState colours this image itself, so the component is kept beside its
        // object.
        if (Gobj_TakeBackTimes != nullptr) Img_TakeBackTimes = Gobj_TakeBackTimes->GetComponent<rt::Image>();
        if (Gobj_CenterSize != nullptr) RTCenterSize = Gobj_CenterSize->transform();
    }

    // Raw pointers that own nothing. They are null until OnInitialize has run, so code that
    // dereferences one should test it first.
    rt::GameObject* Gobj_CenterSize = nullptr;
    rt::Text* Txt_Title = nullptr;
    rt::Text* Txt_leftText = nullptr;
    rt::GameObject* Gobj_LeftBlack = nullptr;
    rt::GameObject* Gobj_LeftWhite = nullptr;
    rt::Text* Txt_leftTime = nullptr;
    rt::GameObject* Gobj_LeftChoose = nullptr;
    rt::Text* Txt_RightText = nullptr;
    rt::GameObject* Gobj_RightBlack = nullptr;
    rt::GameObject* Gobj_RightWhite = nullptr;
    rt::Text* Txt_RightTime = nullptr;
    rt::GameObject* Gobj_RightChoose = nullptr;
    UIButton* Btn_TakeBack = nullptr;
    rt::GameObject* Gobj_TakeBackTimes = nullptr;
    rt::Image* Img_TakeBackTimes = nullptr;
    rt::Text* Txt_TakeBackTimes = nullptr;
    UIButton* Btn_Tip = nullptr;
    rt::GameObject* Gobj_TipsTimes = nullptr;
    rt::Text* Txt_TipsTimes = nullptr;
    UIButton* Btn_MoreOne = nullptr;
    UIButton* Btn_Next = nullptr;
    // Stays null when the button is not found or has no child.
    rt::Text* Txt_Next = nullptr;
    UIButton* Btn_NextDifficulty = nullptr;
    UIButton* Btn_Jump = nullptr;
    UIButton* Btn_Close = nullptr;
    UIButton* Btn_Restart = nullptr;
    UIButton* Btn_Share = nullptr;
    UIButton* Btn_Analysis = nullptr;
    rt::GameObject* Gobj_Start = nullptr;
    rt::RectTransform* RTCenterSize = nullptr;
};
