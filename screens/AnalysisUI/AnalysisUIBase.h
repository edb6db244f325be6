/*
 * Looks up the widgets of the analysis view by path and keeps raw pointers to them for a derived
 * screen. OnInitialize fills the fields, and LabelOf supplies the text inside the buttons whose
 * caption is kept as well. A derived screen has to run this OnInitialize before it reads a field,
 * since they are all null until then.
 */
#pragma once
// The controls of the analysis screen "AnalysisUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "screens/AnalysisUI/AnalysisBoard.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the evaluation bar and texts, the board, the top moves, the steps along the game and
// the thinking controls.
class AnalysisUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Back = FindControl<UIButton>(uiRoot, "Back");
        // The fill is reached through its parent, so renaming EvalBar in the view breaks this
        // lookup and the next one. Both are kept as objects, despite the Tran_ prefix here.
        Tran_EvalFill = FindObject(uiRoot, "EvalBar/Fill");
        Gobj_EvalBar = FindObject(uiRoot, "EvalBar");
        Txt_Eval = FindControl<rt::Text>(uiRoot, "EvalText");
        Board = FindControl<AnalysisBoard>(uiRoot, "Board");
        Txt_Figures = FindControl<rt::Text>(uiRoot, "Figures");
        const char* moves[] = {"Top/Move0", "Top/Move1", "Top/Move2"};
        for (int k = 0; k < 3; ++k) {
            Btn_Move[k] = FindControl<UIButton>(uiRoot, moves[k]);
            // LabelOf dereferences the button, hence the guard; a move button that is not found
            // leaves both of its entries null.
            if (Btn_Move[k] != nullptr) Txt_Move[k] = LabelOf(Btn_Move[k]);
        }
        Btn_First = FindControl<UIButton>(uiRoot, "Nav/First");
        Btn_Prev = FindControl<UIButton>(uiRoot, "Nav/Prev");
        Txt_MoveText = FindControl<rt::Text>(uiRoot, "Nav/MoveText");
        Btn_Next = FindControl<UIButton>(uiRoot, "Nav/Next");
        Btn_Last = FindControl<UIButton>(uiRoot, "Nav/Last");
        Btn_Undo = FindControl<UIButton>(uiRoot, "Controls/Undo");
        Btn_Limit = FindControl<UIButton>(uiRoot, "Controls/Limit");
        Btn_Stop = FindControl<UIButton>(uiRoot, "Controls/Stop");
        Tog_Line = FindControl<rt::Toggle>(uiRoot, "Controls/Line");
        if (Btn_Limit != nullptr) Txt_Limit = LabelOf(Btn_Limit);
        if (Btn_Stop != nullptr) Txt_Stop = LabelOf(Btn_Stop);
    }

    // The button must not be null. The result is null when it has no "Label" under it, so a
    // caption needs its own null test even where its button was found.
    static rt::Text* LabelOf(UIButton* b) {
        rt::RectTransform* label = b->transform()->Find("Label");
        return label != nullptr ? label->gameObject()->GetComponent<rt::Text>() : nullptr;
    }

    UIButton* Btn_Back = nullptr;
    rt::GameObject* Gobj_EvalBar = nullptr;
    rt::GameObject* Tran_EvalFill = nullptr;
    rt::Text* Txt_Eval = nullptr;
    AnalysisBoard* Board = nullptr;
    rt::Text* Txt_Figures = nullptr;
    UIButton* Btn_Move[3] = {};
    rt::Text* Txt_Move[3] = {};
    UIButton* Btn_First = nullptr;
    UIButton* Btn_Prev = nullptr;
    rt::Text* Txt_MoveText = nullptr;
    UIButton* Btn_Next = nullptr;
    UIButton* Btn_Last = nullptr;
    UIButton* Btn_Undo = nullptr;
    UIButton* Btn_Limit = nullptr;
    rt::Text* Txt_Limit = nullptr;
    UIButton* Btn_Stop = nullptr;
    rt::Text* Txt_Stop = nullptr;
    rt::Toggle* Tog_Line = nullptr;
};
