/*
 * Looks up the panels, templates and parents of the rules screen by path and keeps them as plain
 * pointers. RuleUI calls this OnInitialize first and then fills the parents with copies of the
 * templates. Pointers are null before that call, and RuleUI tests them before use.
 */
#pragma once
// The controls of the rules screen "RuleUI", found in its view.
#include "runtime/core/GameObject.h"
#include "runtime/ui/ScrollLists.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the menu with its entry template and parent, and the pages with the pager, the page and
// indicator templates and their parents.
class RuleUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_RuleMenu = FindObject(uiRoot, "RuleMenu");
        Btn_Close = FindControl<UIButton>(uiRoot, "RuleMenu/Close");
        Gobj_CenterSize = FindObject(uiRoot, "RuleMenu/CenterSize");
        // The template lies beside RuleItemParent, not inside it, so it is neither counted as a
        // reusable child nor hidden with the old entries. The page and indicator templates below
        // are placed the same way.
        Gobj_RuleItem = FindObject(uiRoot, "RuleMenu/CenterSize/Scroll View/Viewport/RuleItem");
        Gobj_RuleItemParent = FindObject(uiRoot, "RuleMenu/CenterSize/Scroll View/Viewport/RuleItemParent");
        Gobj_Content = FindObject(uiRoot, "Content");
        Gobj_PageParent = FindObject(uiRoot, "Content/PageParent");
        Gobj_PageItem = FindObject(uiRoot, "Content/PageItem");
        // Kept as an object; RuleUI takes the PageView component from it.
        Gobj_RuleScrollView = FindObject(uiRoot, "Content/RuleScrollView");
        Gobj_RuleContentItem = FindObject(uiRoot, "Content/RuleScrollView/Viewport/RuleContentItem");
        Gobj_RuleContentItemParent =
            FindObject(uiRoot, "Content/RuleScrollView/Viewport/RuleContentItemParent");
        Btn_CloseContent = FindControl<UIButton>(uiRoot, "Content/CloseContent");
    }

    rt::GameObject* Gobj_RuleMenu = nullptr;
    UIButton* Btn_Close = nullptr;
    rt::GameObject* Gobj_CenterSize = nullptr;
    rt::GameObject* Gobj_RuleItem = nullptr;
    rt::GameObject* Gobj_RuleItemParent = nullptr;
    rt::GameObject* Gobj_Content = nullptr;
    rt::GameObject* Gobj_PageParent = nullptr;
    rt::GameObject* Gobj_PageItem = nullptr;
    rt::GameObject* Gobj_RuleScrollView = nullptr;
    rt::GameObject* Gobj_RuleContentItem = nullptr;
    rt::GameObject* Gobj_RuleContentItemParent = nullptr;
    UIButton* Btn_CloseContent = nullptr;
};
