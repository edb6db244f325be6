#pragma once
// The controls of the difficulty screen "ModelAIUI", found in its view.
#include <array>
#include <string>

#include "framework/Types.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Selectable.h"
#include "screens/RuleRow.h"
#include "ui/UIBase.h"
#include "ui/UIButton.h"

// Finds the central area with its entry list, rule row, colour choice and start button, and the tab
// bar.
class ModelAIUIBase : public UIBase {
protected:
    void OnInitialize(rt::RectTransform* uiRoot) override {
        Gobj_CenterSize = FindObject(uiRoot, "CenterSize");
        Gobj_Grid = FindObject(uiRoot, "CenterSize/Grid");
        Gobj_AILeveItem = FindObject(uiRoot, "CenterSize/Grid/AILeveItem");
        Gobj_playerItem = FindControl<rt::Toggle>(uiRoot, "CenterSize/FstGrid/playerItem");
        Gobj_aItem = FindControl<rt::Toggle>(uiRoot, "CenterSize/FstGrid/aItem");
        for (std::size_t i = 0; i < kRuleChoices.size(); ++i)
            Tog_rules[i] = FindControl<rt::Toggle>(
                uiRoot, (std::string("CenterSize/RuleGrid/") + kRuleChoices[i].name).c_str());
        Btn_startGame = FindControl<UIButton>(uiRoot, "CenterSize/startGame");
        Btn_Close = FindControl<UIButton>(uiRoot, "Grid/Close");
        Btn_Double = FindControl<UIButton>(uiRoot, "Grid/Double");
        Btn_AI = FindControl<UIButton>(uiRoot, "Grid/AI");
        Btn_Match = FindControl<UIButton>(uiRoot, "Grid/Match");
        Btn_Level = FindControl<UIButton>(uiRoot, "Grid/Level");
        Btn_CnClose = FindControl<UIButton>(uiRoot, "CnClose");
        RTCenterSize = Gobj_CenterSize != nullptr ? Gobj_CenterSize->transform() : nullptr;
    }

    rt::GameObject* Gobj_CenterSize = nullptr;
    rt::GameObject* Gobj_Grid = nullptr;
    rt::GameObject* Gobj_AILeveItem = nullptr;
    rt::Toggle* Gobj_playerItem = nullptr;
    rt::Toggle* Gobj_aItem = nullptr;  // the other half of the colour choice; never read
    // The rule row: one toggle a rule set, for games against the computer and two-player games.
    static constexpr const auto& kRuleChoices = screen::kRuleChoices;
    std::array<rt::Toggle*, 4> Tog_rules{};
    UIButton* Btn_startGame = nullptr;
    UIButton* Btn_Close = nullptr;
    UIButton* Btn_Double = nullptr;
    UIButton* Btn_AI = nullptr;
    UIButton* Btn_Match = nullptr;
    UIButton* Btn_Level = nullptr;
    UIButton* Btn_CnClose = nullptr;
    rt::RectTransform* RTCenterSize = nullptr;
};
