#pragma once
// The controls of the toast screen "HintUI", found in its view.
#include "runtime/core/GameObject.h"
#include "ui/UIBase.h"

// Finds "BG/Content" (where toasts sit) and the template item "BG/Content/HintItem".
class HintUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Tran_Content = FindObject(uiRoot, "BG/Content");
        Gobj_HintItem = FindObject(uiRoot, "BG/Content/HintItem");
    }

    rt::GameObject* Tran_Content = nullptr;
    rt::GameObject* Gobj_HintItem = nullptr;
};
