/*
 * Runs the screen where a game against the computer is set up. OnInitialize finds the controls,
 * binds the buttons, builds the entries from the difficulty table and ends with a first OnShow,
 * which copies the rule set in force onto the rule row. The choices live in GameLogic rather than
 * here: the entries store the difficulty there, the rule row stores the rule set, and the start
 * button reads the difficulty back when it enters the game.
 */
#include "screens/ModelAIUI/ModelAIUI.h"

#include <string>

#include "data/ConfigManager.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Log.h"
#include "screens/BoardArea.h"
#include "screens/ModelAIUI/OpeningRuleButton.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTag = "ModelAIUI";
constexpr float kOpeningRuleY = 400;  // above the difficulties, under the heading

void Bind(UIButton* button, ModelAIUI* screen, void (ModelAIUI::*handler)()) {
    if (button != nullptr) button->onClick.AddListener([screen, handler] { (screen->*handler)(); });
}
}  // namespace

void ModelAIUI::OnInitialize(rt::RectTransform* uiRoot) {
    // 1. Controls, the entries' toggle group and the buttons.
    ModelAIUIBase::OnInitialize(uiRoot);
    ToggleGroup_grid = Gobj_Grid != nullptr ? Gobj_Grid->GetComponent<rt::ToggleGroup>() : nullptr;
    if (Gobj_Grid != nullptr && ToggleGroup_grid == nullptr)
        rt::Log::Error(kTag, "CenterSize/Grid has no ToggleGroup; entries are not exclusive");
    Bind(Btn_startGame, this, &ModelAIUI::BtnEvnt_startGame);
    Bind(Btn_Double, this, &ModelAIUI::BtnEvnt_Double);
    Bind(Btn_Level, this, &ModelAIUI::BtnEvnt_Level);
    Bind(Btn_Match, this, &ModelAIUI::BtnEvnt_Match);
    Bind(Btn_Close, this, &ModelAIUI::BtnEvnt_Close);
    Bind(Btn_CnClose, this, &ModelAIUI::BtnEvnt_Close);
    Bind(Btn_AI, this, &ModelAIUI::BtnEvnt_AI);
    // 2. The central area over the board; 3. the entries; 4. the rule row.
    LayOverBoard(RTCenterSize);
    BuildItems();
    // Both buttons are centred on their x, so they share one row without touching: this one spans
    // -445 to 95, and the openings entry, 340 wide at 285, spans 115 to 455.
    openingRule_ = OpeningRuleButton::Attach(Gobj_CenterSize, -175, kOpeningRuleY, 540);
    AttachOpeningsEntry(Gobj_CenterSize, 285, kOpeningRuleY, 340);
    BindRuleRow();
    OnShow({});
}

void ModelAIUI::BindRuleRow() {
    for (std::size_t i = 0; i < kRuleChoices.size(); ++i) {
        if (Tog_rules[i] == nullptr) continue;
        // Copied into the listener, since the loop variable is gone by the time a toggle changes.
        const RuleSet rule = kRuleChoices[i].rule;
        Tog_rules[i]->onValueChanged.AddListener([this, rule](bool v) { Toggle_Rule(rule, v); });
    }
}

// The toggles are set without notifying, so showing the screen never runs Toggle_Rule and stores
// nothing. For the same reason the opening-rule button has to be refreshed by hand at the end.
void ModelAIUI::OnShow(const UIArgs& /*paras*/) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    const RuleSet rule = logic->GetRuleSet();
    // The one turned on first, so a group that keeps one toggle on never refuses the others' off.
    for (std::size_t i = 0; i < kRuleChoices.size(); ++i)
        if (Tog_rules[i] != nullptr && kRuleChoices[i].rule == rule) Tog_rules[i]->SetIsOnWithoutNotify(true);
    for (std::size_t i = 0; i < kRuleChoices.size(); ++i)
        if (Tog_rules[i] != nullptr && kRuleChoices[i].rule != rule)
            Tog_rules[i]->SetIsOnWithoutNotify(false);
    if (OpeningRuleButton* b = openingRule_.Get()) b->Refresh();
}

void ModelAIUI::Toggle_Rule(RuleSet rule, bool value) {
    // Moving from one rule to another can report twice, once for the toggle going off and once for
    // the one going on. Only the second carries the new choice.
    if (!value) return;
    if (GameLogic* logic = GameLogic::Instance()) logic->SetRuleSet(rule);
    // The opening rules on offer follow the rule set (Swap2 is not one of renju's or caro's).
    if (OpeningRuleButton* b = openingRule_.Get()) b->Refresh();
}

void ModelAIUI::BuildItems() {
    if (Gobj_AILeveItem == nullptr || Gobj_Grid == nullptr) return;
    const auto& table = ConfigManager::Instance().AILevelData;
    if (table->GetDataList().empty()) rt::Log::Warning(kTag, "the difficulty table is empty; no entries");
    for (const AILevelData* record : table->GetDataList()) {
        AILeveItem* item = CommonFunction::InstantiateObject<AILeveItem>(Gobj_AILeveItem, Gobj_Grid);
        if (item == nullptr) continue;
        // Named by difficulty, so scripts and logs can tell the entries apart.
        item->gameObject()->SetName("AILeveItem_" + std::to_string(record->ID));
        // The record is set before the entry is activated, because Awake subscribes on activation:
        // switching on the entry with ID 1 here is a starting state, not a choice reported to the
        // game flow.
        item->SetValue(record);
        item->gameObject()->SetActive(true);
        if (rt::Toggle* t = item->toggle.Get(); t != nullptr && ToggleGroup_grid != nullptr)
            t->SetGroup(ToggleGroup_grid);
        items_.emplace_back(item);
    }
}

std::vector<AILeveItem*> ModelAIUI::Items() const {
    std::vector<AILeveItem*> out;
    // The list holds references, so an entry destroyed in the meantime reads as null and is left
    // out.
    for (const auto& item : items_)
        if (AILeveItem* i = item.Get()) out.push_back(i);
    return out;
}

void ModelAIUI::BtnEvnt_startGame() {
    UIManager::Instance().CloseGameUI(NAME);
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) {
        rt::Log::Error(kTag, "no game flow; the game cannot start");
        return;
    }
    // The last argument is true when the playerItem toggle is on, and also when the view has no
    // such toggle.
    logic->EnterGame(GameModel::AI, logic->SelectedDifficulty(),
                     Gobj_playerItem == nullptr || Gobj_playerItem->isOn);
    UIManager::Instance().ShowGameUI("GameUI");
}

void ModelAIUI::BtnEvnt_Double() {
    UIManager::Instance().CloseGameUI(NAME);
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(GameModel::Double, 0);
    UIManager::Instance().ShowGameUI("GameUI");
}

void ModelAIUI::BtnEvnt_Level() {
    UIManager::Instance().ShowGameUI("SmallLevelUI");
    UIManager::Instance().CloseGameUI(NAME);
}

void ModelAIUI::BtnEvnt_Match() {
    UIManager::Instance().CloseGameUI(NAME);
    // This screen's name goes along as the argument, wrapped in a std::string so that it is passed
    // as text and not as a bare character pointer.
    UIManager::Instance().ShowGameUI("LoadingUI", {std::string(NAME)});
}

void ModelAIUI::BtnEvnt_Close() {
    UIManager::Instance().ShowGameUI("MenuUI");
    UIManager::Instance().CloseGameUI(NAME);
}
