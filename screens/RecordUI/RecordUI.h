#pragma once
// The records screen: results against the computer, the total first, then one row per difficulty.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ConfigData.h"
#include "data/PlayerData.h"
#include "screens/RecordUI/RecordUIBase.h"

// Rebuilds the rows from the player data on every showing, for one rule set at a time: the rule
// of the next game when the screen opens, then whichever the rule row's chips choose (the
// chips only choose what is shown; the next game's rule stays). Rule sets that keep one record
// (freestyle and renju) light their chips together. Counts read from a damaged profile
// (negative, or beyond 32 bits) are shown clamped to 0..2147483647 and logged; the total
// saturates instead of overflowing.
class RecordUI final : public RecordUIBase {
public:
    static constexpr const char* NAME = "RecordUI";
    static constexpr std::uint32_t kTotalText = 41;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    // Row 0 the total, then the difficulties in table order, of the rule set shown.
    void UpdateData();
    // Shows the records of `rule`: its chips lit, the rows read again.
    void ShowRule(RuleSet rule);
    RuleSet ShownRule() const { return shownRule_; }
    // True when games under `a` and `b` are counted in one stored record.
    static bool SharesRecord(RuleSet a, RuleSet b);
    void UpdateItem(rt::GameObject* row, int index);
    const std::vector<AILevelDataInfo>& Rows() const { return AIDataInfo; }

    void BtnEvnt_Close();
    // The list of finished games, over this screen.
    void BtnEvnt_History();

    // One stored count (under `key`) as a row shows it: within 0..INT32_MAX (logged when it was not).
    static std::int32_t ClampCount(std::int64_t stored, const std::string& key);

private:
    AILevelDataInfo ReadRow(const AILevelData& level) const;
    void LightChips();

    std::vector<const AILevelData*> AILevelList;
    std::vector<AILevelDataInfo> AIDataInfo;
    bool listBound_ = false;
    RuleSet shownRule_ = RuleSet::Freestyle;
};
