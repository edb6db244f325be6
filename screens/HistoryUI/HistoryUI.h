#pragma once
// The game history: the newest finished games, newest first; a row opens its replay, and a
// position pasted from the clipboard starts a two-player game from it.
#include <map>
#include <vector>

#include "game/GameHistory.h"
#include "screens/HistoryUI/HistoryUIBase.h"

// The history list on the middle canvas, reached from the records screen.
class HistoryUI final : public HistoryUIBase {
public:
    static constexpr const char* NAME = "HistoryUI";

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    void BtnEvnt_Back();
    void BtnEvnt_Paste();
    void BtnEvnt_Open(int index);

    const std::vector<GameRecord>& Records() const { return records_; }

private:
    void FillRow(rt::GameObject* row, int index);

    std::vector<GameRecord> records_;
    std::map<rt::GameObject*, int> rowIndex_;  // which record each recycled row shows now
};
