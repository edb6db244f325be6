#include "screens/RuleUI/RuleUI.h"

#include <string>

#include "data/ConfigManager.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "screens/ModelAIUI/OpeningRuleButton.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "RuleUI";
constexpr float kOpeningsEntryY = 613;  // between the heading and the list of pages

// Children are hidden, not destroyed, so that TakeChild can use them again. When there are more
// children than rules, the surplus simply stays hidden.
void HideChildren(rt::GameObject* parent) {
    if (parent == nullptr) return;
    for (int i = 0; i < parent->transform()->childCount(); ++i)
        parent->transform()->GetChild(i)->gameObject()->SetActive(false);
}

// Child `index` of `parent`, or a new copy of `original` under it (its local x and y kept,
// z 0, scale 1); `reused` tells which. Null without a template or parent.
rt::GameObject* TakeChild(rt::GameObject* parent, rt::GameObject* original, int index, bool& reused) {
    if (parent == nullptr) return nullptr;
    // Relies on the caller counting up from 0: with two children present, indexes 0 and 1 are
    // reused and index 2 makes a copy. A null parent returns earlier and leaves `reused` as it
    // was.
    reused = index < parent->transform()->childCount();
    if (reused) return parent->transform()->GetChild(index)->gameObject();
    if (original == nullptr) return nullptr;
    rt::GameObject* copy = rt::Instantiate(original, parent);
    if (copy == nullptr) return nullptr;
    const rt::Vec3 p = original->transform()->localPosition();
    copy->transform()->SetLocalPosition({p.x, p.y, 0});
    copy->transform()->localScale = {1, 1, 1};
    return copy;
}

}  // namespace

void RuleUI::OnInitialize(rt::RectTransform* uiRoot) {
    RuleUIBase::OnInitialize(uiRoot);
    // The text pictures live in an atlas of their own, loaded with the screen.
    if (ResourceManager* resources = ResourceManager::Instance()) resources->PreloadAtlas(kAtlas);
    if (PageView_Content == nullptr && Gobj_RuleScrollView != nullptr)
        PageView_Content = Gobj_RuleScrollView->GetComponent<rt::PageView>();
    if (PageView_Content != nullptr) {
        PageView_Content->onPageChanged.AddListener([this](int idx) { UpdateRuleContent(idx); });
    } else {
        rt::Log::Error(kTag, "Content/RuleScrollView has no PageView; pages cannot turn");
    }
    if (Btn_Close != nullptr) Btn_Close->onClick.AddListener([this] { BtnEvnt_Close(); });
    if (Btn_CloseContent != nullptr)
        Btn_CloseContent->onClick.AddListener([this] { BtnEvnt_CloseContent(); });
    InitUI();
    // The named openings, above the list of pages.
    AttachOpeningsEntry(Gobj_CenterSize, 0, kOpeningsEntryY, 440, 74);
}

void RuleUI::OnShow(const UIArgs& paras) {
    (void)paras;
    UpdetaMenuState(true);
}

void RuleUI::InitUI() {
    // 1. Start over, every existing child hidden.
    reInitPage = false;
    // These lists only refer to the objects, which stay under their parents. Without clearing, a
    // second build would list the reused ones twice.
    allRuleItem.clear();
    allRuleContentItem.clear();
    allPageItem.clear();
    HideChildren(Gobj_RuleItemParent);
    HideChildren(Gobj_RuleContentItemParent);
    HideChildren(Gobj_PageParent);
    // 2. The page width: the bottom canvas's.
    rt::GameObject* bottom = UIManager::Instance().CanvasObject(EUICanvas::Bottom);
    // Without a bottom canvas, 1080 stands in, so the pages still get a usable width.
    const float width = bottom != nullptr ? bottom->transform()->size().x : 1080.0f;
    // 3, 4. One entry, page and indicator per rule row, reusing children in order.
    const auto& rules = ConfigManager::Instance().RuleData->GetDataList();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string id = std::to_string(rules[i]->ID);
        bool reused = false;
        if (rt::GameObject* entry = TakeChild(Gobj_RuleItemParent, Gobj_RuleItem, index, reused)) {
            entry->SetName("RuleItem_" + id);  // named by rule, so scripts and logs can tell them apart
            entry->SetActive(true);
            if (RuleItem* item = entry->GetComponent<RuleItem>()) {
                // The callback captures this screen, so it must not be called after the screen is
                // gone. A rebuild replaces the callback of a reused entry.
                item->SetValue(index, rules[i], [this](int idx) { OnChooseRuleItem(idx); });
                allRuleItem.emplace_back(item);
            }
        }
        if (rt::GameObject* page =
                TakeChild(Gobj_RuleContentItemParent, Gobj_RuleContentItem, index, reused)) {
            // Stays true once one page has been reused, even if later rows need new copies.
            reInitPage = reInitPage || reused;
            page->SetName("RuleContentItem_" + id);
            page->SetActive(true);
            if (RuleContentItem* item = page->GetComponent<RuleContentItem>()) {
                item->SetValue(rules[i], width);
                allRuleContentItem.emplace_back(item);
            }
        }
        if (rt::GameObject* dot = TakeChild(Gobj_PageParent, Gobj_PageItem, index, reused)) {
            dot->SetName("PageItem_" + id);
            dot->SetActive(true);
            // UpdateRuleContent compares positions in this list with page indexes, so each
            // indicator needs a Toggle; one without it would shift those after it.
            if (rt::Toggle* toggle = dot->GetComponent<rt::Toggle>()) allPageItem.emplace_back(toggle);
        }
    }
    // 5. The pager on page 0 at once.
    if (PageView_Content != nullptr) {
        // The indicators are set by a direct call as well, so they are right whether or not
        // SetPage raises onPageChanged.
        PageView_Content->SetPage(0, false);
        UpdateRuleContent(0);
    }
}

// The two panels get opposite states from one flag, which keeps them from showing together.
void RuleUI::UpdetaMenuState(bool state) {
    if (Gobj_RuleMenu != nullptr) Gobj_RuleMenu->SetActive(state);
    if (Gobj_Content != nullptr) Gobj_Content->SetActive(!state);
}

void RuleUI::OnChooseRuleItem(int idx) {
    UpdetaMenuState(false);
    if (PageView_Content != nullptr) PageView_Content->SetPage(idx, false);
    UpdateRuleContent(idx);
}

void RuleUI::UpdateRuleContent(int idx) {
    // Lights the indicator at idx and turns the others off; an idx outside the list turns them all
    // off. Setting without notification keeps the toggles' own listeners from running.
    for (std::size_t i = 0; i < allPageItem.size(); ++i)
        if (rt::Toggle* dot = allPageItem[i].Get()) dot->SetIsOnWithoutNotify(static_cast<int>(i) == idx);
}

void RuleUI::BtnEvnt_Close() {
    UIManager::Instance().ShowGameUI("MenuUI");
    UIManager::Instance().CloseGameUI(NAME);
}
