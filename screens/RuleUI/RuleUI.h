#pragma once
// The rules screen: a menu of the rule pages, and the pages in a horizontal pager with
// indicators.
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/ui/Selectable.h"
#include "screens/RuleUI/RuleItems.h"
#include "screens/RuleUI/RuleUIBase.h"

// Shows either the menu or the pages, never both; each showing starts on the menu. Entries,
// pages and indicators are built once, reusing the children their parents already hold.
class RuleUI final : public RuleUIBase {
public:
    static constexpr const char* NAME = "RuleUI";
    static constexpr const char* kAtlas = "Rule";  // the text pictures the build makes

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    void UpdetaMenuState(bool state);
    void OnChooseRuleItem(int idx);
    void UpdateRuleContent(int idx);
    void BtnEvnt_Close();
    void BtnEvnt_CloseContent() { UpdetaMenuState(true); }

    // What the last build made and whether it reused pages (for tests).
    const std::vector<rt::Ref<RuleItem>>& Items() const { return allRuleItem; }
    const std::vector<rt::Ref<RuleContentItem>>& Pages() const { return allRuleContentItem; }
    const std::vector<rt::Ref<rt::Toggle>>& Indicators() const { return allPageItem; }
    bool ReusedPages() const { return reInitPage; }
    rt::PageView* Pager() const { return PageView_Content; }
    // Builds the entries, pages and indicators again from the rule table.
    void InitUI();

private:
    std::vector<rt::Ref<RuleItem>> allRuleItem;
    std::vector<rt::Ref<RuleContentItem>> allRuleContentItem;
    std::vector<rt::Ref<rt::Toggle>> allPageItem;
    rt::PageView* PageView_Content = nullptr;
    bool reInitPage = false;
};
