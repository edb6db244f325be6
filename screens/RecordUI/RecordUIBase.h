#pragma once
// The controls of the records screen "RecordUI", found in its view.
#include <array>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/ui/ScrollLists.h"
#include "runtime/ui/Selectable.h"
#include "screens/RuleRow.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the close button, the centre panel, the rule row and the recycling list of rows.
class RecordUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Btn_Close = FindControl<UIButton>(uiRoot, "Close");
        Btn_History = FindControl<UIButton>(uiRoot, "CenterSize/History");
        Gobj_CenterSize = FindObject(uiRoot, "CenterSize");
        UIDynamic_Content =
            FindControl<rt::LoopScrollList>(uiRoot, "CenterSize/Scroll View/Viewport/Content");
        RTCenterSize = Gobj_CenterSize != nullptr ? Gobj_CenterSize->transform() : nullptr;
        for (std::size_t i = 0; i < kRuleChoices.size(); ++i)
            Tog_rules[i] = FindControl<rt::Toggle>(
                uiRoot, (std::string("CenterSize/RuleGrid/") + kRuleChoices[i].name).c_str());
    }

    // The rule row: one chip a rule set, whose records the rows show.
    static constexpr const auto& kRuleChoices = screen::kRuleChoices;
    std::array<rt::Toggle*, 4> Tog_rules{};

    UIButton* Btn_Close = nullptr;
    UIButton* Btn_History = nullptr;
    rt::GameObject* Gobj_CenterSize = nullptr;
    rt::LoopScrollList* UIDynamic_Content = nullptr;
    rt::RectTransform* RTCenterSize = nullptr;
};
