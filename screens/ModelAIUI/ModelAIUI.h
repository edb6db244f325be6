#pragma once
// The difficulty screen: the difficulties of the table, the colour choice, start, the tab bar.
#include <vector>

#include "runtime/core/Object.h"
#include "screens/ModelAIUI/AILeveItem.h"
#include "screens/ModelAIUI/ModelAIUIBase.h"
#include "screens/ModelAIUI/OpeningRuleButton.h"

// Builds one entry per difficulty once, when the view is first made; later showings keep the
// selection and the colour choice as the person left them.
class ModelAIUI final : public ModelAIUIBase {
public:
    static constexpr const char* NAME = "ModelAIUI";

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    // Shows the rule in force on the rule row (the menu's switch may have changed it).
    void OnShow(const UIArgs& paras) override;

    // The entries in table order (for tests and the automation dump).
    std::vector<AILeveItem*> Items() const;

    void BtnEvnt_startGame();
    void BtnEvnt_Double();
    void BtnEvnt_Level();
    void BtnEvnt_Match();
    void BtnEvnt_Close();
    void BtnEvnt_AI() { OnShow({}); }

private:
    void BuildItems();
    void BindRuleRow();
    // A rule's toggle was switched: the one switched on becomes the rule in force.
    void Toggle_Rule(RuleSet rule, bool value);

    rt::ToggleGroup* ToggleGroup_grid = nullptr;
    std::vector<rt::Ref<AILeveItem>> items_;
    rt::Ref<OpeningRuleButton> openingRule_;
};
