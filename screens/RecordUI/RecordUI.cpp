/*
 * Shows the stored wins, losses and draws of one rule set, a total row first and then a row per
 * difficulty. ShowRule is the centre: OnShow and the rule chips both call it, and it sets
 * shownRule_, lights the chips, rebuilds AIDataInfo and refreshes the list. The list then calls
 * UpdateItem, which copies from AIDataInfo into the row it is given. The counts are read from the
 * preferences store and not written back.
 */
#include "screens/RecordUI/RecordUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/ConfigManager.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "screens/BoardArea.h"
#include "screens/RecordUI/AILevelRecordItem.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTag = "RecordUI";
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// Adds in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives 2147483647. There
// is no lower bound, since ClampCount has already made the inputs 0 or more.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{a} + b, kMaxCount));
}
}  // namespace

// The key serves only the log line. A stored -5 becomes 0 and 3000000000 becomes 2147483647, both
// logged; a value in range passes without a log entry.
std::int32_t RecordUI::ClampCount(std::int64_t stored, const std::string& key) {
    if (stored >= 0 && stored <= kMaxCount) return static_cast<std::int32_t>(stored);
    rt::Log::Error(kTag, "record " + key + " holds " + std::to_string(stored) + "; shown as " +
                             (stored < 0 ? "0" : std::to_string(kMaxCount)));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, kMaxCount));
}

void RecordUI::OnInitialize(rt::RectTransform* uiRoot) {
    RecordUIBase::OnInitialize(uiRoot);
    if (Btn_Close != nullptr) Btn_Close->onClick.AddListener([this] { BtnEvnt_Close(); });
    if (Btn_History != nullptr) Btn_History->onClick.AddListener([this] { BtnEvnt_History(); });
    // A tap on a chip shows its rule's records; a tap on the lit chip leaves it lit.
    for (std::size_t i = 0; i < kRuleChoices.size(); ++i) {
        if (Tog_rules[i] == nullptr) continue;
        // The listener ignores the toggle's new value. ShowRule sets the chips again from
        // shownRule_, which undoes a tap that switched the lit chip off.
        const RuleSet rule = kRuleChoices[i].rule;
        Tog_rules[i]->onValueChanged.AddListener([this, rule](bool) { ShowRule(rule); });
    }
    LayOverBoard(RTCenterSize);
    AILevelList = ConfigManager::Instance().AILevelData->GetDataList();
    AIDataInfo.clear();
}

// Two rule sets share a record when they produce the same storage key. Level 1 and Win serve as
// the sample, which relies on the key treating the rule alike for other levels and results.
bool RecordUI::SharesRecord(RuleSet a, RuleSet b) {
    return PlayerData::AIDataKey(1, GameResult::Win, a) == PlayerData::AIDataKey(1, GameResult::Win, b);
}

void RecordUI::OnShow(const UIArgs& paras) {
    (void)paras;
    GameLogic* logic = GameLogic::Instance();
    ShowRule(logic != nullptr ? logic->GetRuleSet() : RuleSet::Freestyle);
}

// The order matters: LightChips and ReadRow use shownRule_, so it is set first, and UpdateItem
// reads AIDataInfo, so the rows are rebuilt before the cells refresh.
void RecordUI::ShowRule(RuleSet rule) {
    shownRule_ = rule;
    LightChips();
    UpdateData();
    if (UIDynamic_Content == nullptr) return;
    // ShowRule runs on every showing and every chip change; without the flag each run would add
    // another listener to the list.
    if (!listBound_) {
        UIDynamic_Content->onItemShow.AddListener(
            [this](rt::GameObject* row, int index) { UpdateItem(row, index); });
        listBound_ = true;
    }
    // One more than the difficulties, for the total in row 0.
    UIDynamic_Content->SetTotalCount(static_cast<int>(AILevelList.size()) + 1);
    UIDynamic_Content->RefreshCells();
}

// Sets the chips without notifying, since a notification would call ShowRule again from inside
// ShowRule.
void RecordUI::LightChips() {
    for (std::size_t i = 0; i < kRuleChoices.size(); ++i)
        if (Tog_rules[i] != nullptr)
            Tog_rules[i]->SetIsOnWithoutNotify(SharesRecord(kRuleChoices[i].rule, shownRule_));
}

AILevelDataInfo RecordUI::ReadRow(const AILevelData& level) const {
    // Read at full width: the store keeps 64-bit integers, and a damaged profile may hold more
    // than a row can show.
    AILevelDataInfo info;
    info.name = level.Name();
    const RuleSet rule = shownRule_;
    // A count that was never stored reads as the default 0.
    auto read = [&level, rule](GameResult result) {
        const std::string key = PlayerData::AIDataKey(level.ID, result, rule);
        return ClampCount(rt::PrefsStore::Main().GetInt(key, 0), key);
    };
    info.win = read(GameResult::Win);
    info.lose = read(GameResult::Lose);
    info.draw = read(GameResult::Draw);
    return info;
}

void RecordUI::UpdateData() {
    // 1, 2. The total row, reset.
    if (AIDataInfo.empty()) AIDataInfo.emplace_back();
    // The rule row names the rule set shown; the total row is the total.
    AIDataInfo[0].name = CommonFunction::GetConstString(kTotalText, CommonFunction::CurrentLanguage());
    // The total is summed afresh on each call; without the reset the counts of the previous call
    // would stay in it.
    AIDataInfo[0].ResetData();
    // 3. One row per difficulty, added into the total.
    for (std::size_t i = 0; i < AILevelList.size(); ++i) {
        AILevelDataInfo row = ReadRow(*AILevelList[i]);
        // Difficulty i sits in row i + 1. Existing rows are overwritten and missing ones appended.
        if (i + 1 < AIDataInfo.size()) {
            AIDataInfo[i + 1] = row;
        } else {
            AIDataInfo.push_back(row);
        }
        // The reference is taken after push_back, which may move the vector's storage and would
        // leave an earlier reference dangling.
        AILevelDataInfo& total = AIDataInfo[0];
        total.win = SaturatingAdd(total.win, row.win);
        total.lose = SaturatingAdd(total.lose, row.lose);
        total.draw = SaturatingAdd(total.draw, row.draw);
    }
    // Keeps the length equal to the count ShowRule gives the list.
    AIDataInfo.resize(AILevelList.size() + 1);
}

void RecordUI::UpdateItem(rt::GameObject* row, int index) {
    if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= AIDataInfo.size()) return;
    AILevelRecordItem* item = row->GetComponent<AILevelRecordItem>();
    if (item == nullptr) {
        rt::Log::Error(kTag, "a row without AILevelRecordItem; the template is wrong");
        return;
    }
    // Rows are recycled: named by the row they show now, so scripts and logs can find it.
    row->SetName("Row_" + std::to_string(index));
    item->SetData(AIDataInfo[static_cast<std::size_t>(index)], index);
}

void RecordUI::BtnEvnt_History() {
    UIManager::Instance().ShowGameUI("HistoryUI");
}

void RecordUI::BtnEvnt_Close() {
    UIManager::Instance().ShowGameUI("MenuUI");
    UIManager::Instance().CloseGameUI(NAME);
}
