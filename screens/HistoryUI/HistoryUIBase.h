#pragma once
// The controls of the game history screen "HistoryUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/ScrollLists.h"
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the back button, the recycling list of games, the empty-list note and the paste button.
class HistoryUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Back = FindControl<UIButton>(uiRoot, "Back");
        Txt_Title = FindControl<rt::Text>(uiRoot, "Title");
        Gobj_List = FindObject(uiRoot, "List");
        List_Games = FindControl<rt::LoopScrollList>(uiRoot, "List/View");
        Txt_Empty = FindControl<rt::Text>(uiRoot, "Empty");
        Btn_Paste = FindControl<UIButton>(uiRoot, "Paste");
    }

    UIButton* Btn_Back = nullptr;
    rt::Text* Txt_Title = nullptr;
    rt::GameObject* Gobj_List = nullptr;
    rt::LoopScrollList* List_Games = nullptr;
    rt::Text* Txt_Empty = nullptr;
    UIButton* Btn_Paste = nullptr;
};
