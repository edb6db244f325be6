#include "screens/HistoryUI/HistoryUI.h"

#include "data/Localization.h"
#include "game/GameLogic.h"
#include "game/GameSelect.h"
#include "game/HistoryTexts.h"
#include "runtime/core/Clipboard.h"
#include "runtime/core/Clock.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

// A missing row, child or text component is skipped without a message.
void Put(rt::GameObject* row, const char* child, const std::string& value) {
    if (row == nullptr) return;
    if (rt::RectTransform* t = row->transform()->Find(child))
        if (auto* text = t->gameObject()->GetComponent<rt::Text>()) text->SetText(value);
}

}  // namespace

void HistoryUI::OnInitialize(rt::RectTransform* uiRoot) {
    // The base finds the controls, so it has to run before the listeners are added.
    HistoryUIBase::OnInitialize(uiRoot);
    if (Btn_Back != nullptr) Btn_Back->onClick.AddListener([this] { BtnEvnt_Back(); });
    if (Btn_Paste != nullptr) Btn_Paste->onClick.AddListener([this] { BtnEvnt_Paste(); });
    if (List_Games != nullptr) {
        List_Games->onItemShow.AddListener([this](rt::GameObject* row, int index) { FillRow(row, index); });
    }
}

void HistoryUI::OnShow(const UIArgs& /*paras*/) {
    // Row indexes refer to this copy, so it is replaced before the list gets its new count.
    records_ = GameHistory::Newest();
    if (List_Games != nullptr) List_Games->SetTotalCount(static_cast<int>(records_.size()));
    if (Txt_Empty != nullptr) Txt_Empty->gameObject()->SetActive(records_.empty());
    if (Gobj_List != nullptr) Gobj_List->SetActive(!records_.empty());
}

void HistoryUI::FillRow(rt::GameObject* row, int index) {
    if (row == nullptr || index < 0 || index >= static_cast<int>(records_.size())) return;
    // A recycled row keeps its one listener and learns which record it shows now.
    auto [it, added] = rowIndex_.emplace(row, index);
    it->second = index;
    if (added) {
        if (auto* button = row->GetComponent<UIButton>()) {
            button->onClick.AddListener([this, row] { BtnEvnt_Open(rowIndex_[row]); });
        }
    }
    const GameRecord& r = records_[static_cast<std::size_t>(index)];
    const EAppLanguage language = Localization::CurrentLanguage();
    Put(row, "Date", HistoryTexts::Date(r.startUtc, rt::Clock::Main().UtcOffsetMinutes()));
    // The row names the opening rule and the named opening (the replay adds the swaps); a long
    // line shrinks to its field.
    const std::string opening = HistoryTexts::Opening(r, language, false);
    Put(row, "Mode", HistoryTexts::Mode(r, language) + (opening.empty() ? "" : " · " + opening));
    if (rt::GameObject* mode = row->FindChild("Mode"))
        if (rt::Text* text = mode->GetComponent<rt::Text>(); text != nullptr && !text->resizeTextForBestFit) {
            text->resizeTextMaxSize = text->fontSize;
            text->resizeTextMinSize = 20;
            text->resizeTextForBestFit = true;
        }
    Put(row, "Result", HistoryTexts::Result(r, language));
    Put(row, "Moves", HistoryTexts::MoveCount(static_cast<int>(r.moves.size()) - r.presetStones, language));
}

void HistoryUI::BtnEvnt_Back() {
    UIManager::Instance().CloseGameUI(NAME);
}

void HistoryUI::BtnEvnt_Open(int index) {
    if (index < 0 || index >= static_cast<int>(records_.size())) return;
    UIManager::Instance().ShowGameUI("ReplayUI", {records_[static_cast<std::size_t>(index)]});
}

void HistoryUI::BtnEvnt_Paste() {
    GameLogic* logic = EnsureGomokuSelected();
    if (logic == nullptr) return;
    // The engine judges the stones under the rule the two-player game will be played under.
    std::string refusal;
    const std::optional<std::vector<BoardPoint>> stones =
        HistoryTexts::PastedStones(rt::Clipboard::GetText(), Localization::CurrentLanguage(), refusal,
                                   logic->GetAI().get(), logic->GetRuleSet());
    if (!stones) {
        HintManager::Instance().ShowHint(refusal);
        return;
    }
    // A two-player game from the pasted stones; the game screen takes over.
    UIManager& screens = UIManager::Instance();
    for (const char* name : {NAME, "RecordUI", "MenuUI"})
        if (screens.IsTheUIShowing(name)) screens.CloseGameUI(name);
    // The game screen opens before the game starts, so it sees the start notice.
    screens.ShowGameUI("GameUI");
    logic->EnterGame(GameModel::Double, 0);
    for (const BoardPoint& p : *stones) logic->PutChess(p);
}
