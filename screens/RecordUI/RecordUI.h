#pragma once
// The records screen: results against the computer, the total first, then one row per difficulty.
#include <cstdint>
#include <vector>

#include "data/ConfigData.h"
#include "data/PlayerData.h"
#include "screens/RecordUI/RecordUIBase.h"

// Rebuilds the rows from the player data on every showing. Counts read from a damaged profile
// (negative, or beyond 32 bits) are shown clamped to 0..2147483647 and logged; the total
// saturates instead of overflowing.
class RecordUI final : public RecordUIBase {
public:
    static constexpr const char* NAME = "RecordUI";
    static constexpr std::uint32_t kTotalText = 41;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    // Row 0 the total, then the difficulties in table order.
    void UpdateData();
    void UpdateItem(rt::GameObject* row, int index);
    const std::vector<AILevelDataInfo>& Rows() const { return AIDataInfo; }

    void BtnEvnt_Close();
    // The list of finished games, over this screen.
    void BtnEvnt_History();

    // One stored count as a row shows it: within 0..INT32_MAX (logged when it was not).
    static std::int32_t ClampCount(std::int64_t stored, std::uint32_t level, GameResult result);

private:
    AILevelDataInfo ReadRow(const AILevelData& level) const;

    std::vector<const AILevelData*> AILevelList;
    std::vector<AILevelDataInfo> AIDataInfo;
    bool listBound_ = false;
};
