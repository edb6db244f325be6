#pragma once
// The controls of the level list "SmallLevelUI", found in its view.
#include "runtime/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the entry template and the entries' parent in the scrolling view, the chapter title, the
// two arrows, the tab bar of "Grid" and the second close button.
class SmallLevelUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_SmallLevelItem = FindObject(uiRoot, "Content/Scroll View/Viewport/SmallLevelItem");
        Gobj_Content = FindObject(uiRoot, "Content/Scroll View/Viewport/Content");
        Txt_levelTxt = FindControl<rt::Text>(uiRoot, "Top/levelTxt");
        Btn_btnLeft = FindControl<UIButton>(uiRoot, "btnLeft");
        Btn_btnRight = FindControl<UIButton>(uiRoot, "btnRight");
        Btn_Close = FindControl<UIButton>(uiRoot, "Grid/Close");
        Btn_Double = FindControl<UIButton>(uiRoot, "Grid/Double");
        Btn_AI = FindControl<UIButton>(uiRoot, "Grid/AI");
        Btn_Match = FindControl<UIButton>(uiRoot, "Grid/Match");
        Btn_Level = FindControl<UIButton>(uiRoot, "Grid/Level");
        Btn_CnClose = FindControl<UIButton>(uiRoot, "CnClose");
    }

    rt::GameObject* Gobj_SmallLevelItem = nullptr;
    rt::GameObject* Gobj_Content = nullptr;
    rt::Text* Txt_levelTxt = nullptr;
    UIButton* Btn_btnLeft = nullptr;
    UIButton* Btn_btnRight = nullptr;
    UIButton* Btn_Close = nullptr;
    UIButton* Btn_Double = nullptr;
    UIButton* Btn_AI = nullptr;
    UIButton* Btn_Match = nullptr;
    UIButton* Btn_Level = nullptr;
    UIButton* Btn_CnClose = nullptr;
};
