/*
 * Resolves a fixed set of node paths in the view into plain pointers, so that the derived panel
 * can switch objects and write texts without searching again. A derived OnInitialize has to run
 * this one before it touches a control, because until then the pointers are null. The paths are
 * the contract with the view: a node renamed or moved there has to be changed here too. The
 * pointers are borrowed; nothing here deletes the objects.
 */
#pragma once
// The controls of the game-over panel "GameOverUI", found in its view by their paths.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the result headings, the panel with its statistics, the button row and the corner markers
// of the native advertisement's area.
class GameOverUIBase : public UIBase {
protected:
    // Paths are taken from uiRoot, the top of the view, and not from the object found just before.
    // Results are stored as they come, with no check here.
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_Root = FindObject(uiRoot, "Root");
        Gobj_Win = FindObject(uiRoot, "Root/Result/Win");
        Gobj_Lose = FindObject(uiRoot, "Root/Result/Lose");
        Gobj_Draw = FindObject(uiRoot, "Root/Result/Draw");
        Gobj_WinBlack = FindObject(uiRoot, "Root/Result/WinBlack");
        Gobj_WinWhite = FindObject(uiRoot, "Root/Result/WinWhite");
        Gobj_Stars = FindObject(uiRoot, "Root/Result/Stars");
        // The nodes count from 1 and the array from 0: k = 0 looks up Star1 and k = 2 looks up
        // Star3.
        for (int k = 0; k < 3; ++k) {
            const std::string path = "Root/Result/Stars/Star" + std::to_string(k + 1);
            Img_Stars[k] = FindControl<rt::Image>(uiRoot, path.c_str());
        }
        // BG and bg differ only in case but are two nodes. BG lies beside Root, so moving Root
        // does not carry it; bg lies under Root and holds the tips and the advertisement's
        // corners.
        Gobj_BG = FindObject(uiRoot, "BG");
        Gobj_bg = FindObject(uiRoot, "Root/bg");
        Gobj_Tip = FindObject(uiRoot, "Root/bg/Tip");
        Gobj_TipModelAIWin = FindObject(uiRoot, "Root/bg/Tip/TipModelAIWin");
        Txt_TipWin = FindControl<rt::Text>(uiRoot, "Root/bg/Tip/TipModelAIWin/TipWin");
        Txt_TipWinValue = FindControl<rt::Text>(uiRoot, "Root/bg/Tip/TipModelAIWin/TipWin/TipWinValue");
        Txt_TipWinRateValue =
            FindControl<rt::Text>(uiRoot, "Root/bg/Tip/TipModelAIWin/TipWinRate/TipWinRateValue");
        Gobj_TipLevelWin = FindObject(uiRoot, "Root/bg/Tip/TipLevelWin");
        Txt_TipWinTimeValue =
            FindControl<rt::Text>(uiRoot, "Root/bg/Tip/TipLevelWin/TipWinTime/TipWinTimeValue");
        Txt_TipWinStepValue =
            FindControl<rt::Text>(uiRoot, "Root/bg/Tip/TipLevelWin/TipWinStep/TipWinStepValue");
        Gobj_Btn = FindObject(uiRoot, "Root/Btn");
        // The six buttons sit one level deeper than the row, under AIModel, so moving Gobj_Btn
        // moves them together.
        Btn_Sure = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/Sure");
        Btn_MoreOne = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/MoreOne");
        Btn_Menu = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/Menu");
        Btn_Next = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/Next");
        Btn_NextDifficulty = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/NextDifficulty");
        Btn_TakeBack = FindControl<UIButton>(uiRoot, "Root/Btn/AIModel/TakeBack");
        // Both markers hang under Root/bg, so the area they span travels with the panel and has to
        // be measured again after a move.
        Gobj_topLeft = FindObject(uiRoot, "Root/bg/adTemp/topLeft");
        Gobj_bottomRight = FindObject(uiRoot, "Root/bg/adTemp/bottomRight");
    }

    rt::GameObject* Gobj_Root = nullptr;
    rt::GameObject* Gobj_Win = nullptr;
    rt::GameObject* Gobj_Lose = nullptr;
    rt::GameObject* Gobj_Draw = nullptr;
    rt::GameObject* Gobj_WinBlack = nullptr;
    rt::GameObject* Gobj_WinWhite = nullptr;
    rt::GameObject* Gobj_Stars = nullptr;
    rt::Image* Img_Stars[3] = {nullptr, nullptr, nullptr};
    rt::GameObject* Gobj_BG = nullptr;
    rt::GameObject* Gobj_bg = nullptr;
    rt::GameObject* Gobj_Tip = nullptr;
    rt::GameObject* Gobj_TipModelAIWin = nullptr;
    rt::Text* Txt_TipWin = nullptr;
    rt::Text* Txt_TipWinValue = nullptr;
    rt::Text* Txt_TipWinRateValue = nullptr;
    rt::GameObject* Gobj_TipLevelWin = nullptr;
    rt::Text* Txt_TipWinTimeValue = nullptr;
    rt::Text* Txt_TipWinStepValue = nullptr;
    rt::GameObject* Gobj_Btn = nullptr;
    UIButton* Btn_Sure = nullptr;
    UIButton* Btn_MoreOne = nullptr;
    UIButton* Btn_Menu = nullptr;
    UIButton* Btn_Next = nullptr;
    UIButton* Btn_NextDifficulty = nullptr;
    UIButton* Btn_TakeBack = nullptr;
    rt::GameObject* Gobj_topLeft = nullptr;
    rt::GameObject* Gobj_bottomRight = nullptr;
};
