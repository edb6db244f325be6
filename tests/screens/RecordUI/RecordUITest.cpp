// The records screen: one row per difficulty after the total, win rates in whole percent, and
// counts from a damaged profile shown clamped instead of wrapping or overflowing.
#include <cstdint>
#include <memory>
#include <string>

#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "game/GameLogic.h"
#include "runtime/core/Prefs.h"
#include "runtime/ui/Selectable.h"
#include "screens/RecordUI/AILevelRecordItem.h"
#include "screens/RecordUI/RecordUI.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// Writes counts straight into the preferences under PlayerData's keys, opens the records screen,
// and checks both the rows RecordUI holds and the text its row objects show. Row 0 is the total
// and row n belongs to difficulty n. Rows are read when the screen is shown or a rule is chosen,
// so a test stores its counts before either step. The difficulty table is shared by the whole
// program, and a test that replaces it has to put it back.
void Store(std::uint32_t level, GameResult result, std::int64_t count) {
    // The count is passed on in 64 bits, so a test can store values that a row's 32-bit field
    // cannot hold.
    rt::PrefsStore::Main().SetInt(PlayerData::Key(PlayerData::key_AIData, level, result), count);
}

class RecordUITest : public screenstest::ScreensFixture {
protected:
    void SetUp() override { ScreensFixture::SetUp(); }
    void TearDown() override {
        UIManager_GetUIClass::Unregister(RecordUI::NAME);
        UiFixture::TearDown();
    }
    // Opens the screen, or opens it again after a close, and runs one frame. The result may be
    // null, so tests assert it before using the rows.
    RecordUI* Show() {
        UIManager::Instance().ShowGameUI(RecordUI::NAME);
        Frame();
        return UIManager::Instance().GetUI<RecordUI>();
    }
    // Reads one text of the row object that shows the given row, found by its title rather than by
    // its place among the children. When the row or the path is missing it returns a text saying
    // so, which makes the comparison fail with the cause in its message.
    std::string RowText(int index, const char* path) {
        rt::GameObject* rows =
            Find("/UIRoot/MiddleCanvas/RecordUI/CenterSize/Scroll View/Viewport/Content/Rows");
        // A missing container skips the loop and ends in the "no row" text.
        for (int i = 0; rows != nullptr && i < rows->transform()->childCount(); ++i) {
            rt::GameObject* row = rows->transform()->GetChild(i)->gameObject();
            auto* item = row->GetComponent<AILevelRecordItem>();
            // Hidden objects, children that are not rows and rows without a title cannot stand for
            // the row asked for.
            if (!row->activeSelf() || item == nullptr || item->Txt_Title.Get() == nullptr) continue;
            // Titles have to be unique for this to work; of two equal ones the first is taken.
            if (item->Txt_Title->text != RowTitle(index)) continue;
            rt::GameObject* target = row->FindChild(path);
            return target != nullptr ? target->GetComponent<rt::Text>()->text
                                     : "(no " + std::string(path) + ")";
        }
        return "(no row " + std::to_string(index) + ")";
    }
    // The index is not checked, so the screen must be open and have that many rows.
    std::string RowTitle(int index) {
        RecordUI* ui = UIManager::Instance().GetUI<RecordUI>();
        return ui->Rows()[static_cast<std::size_t>(index)].name;
    }
};

TEST(AILevelRecordItemTest, RateIsTheWholePercentCutTowardZero) {
    struct Case {
        std::int32_t win, lose, draw;
        int percent;
    };
    // 2 of 3 is 66.67 and gives 66; 1 of 3 gives 33, so draws count as games. With no games at all
    // the rate is 0 instead of a division by zero.
    const Case cases[] = {{2, 1, 0, 66},  {7, 3, 0, 70}, {1, 1, 1, 33},
                          {1, 0, 0, 100}, {0, 0, 0, 0},  {0, 4, 1, 0}};
    for (const Case& c : cases) {
        AILevelDataInfo info;
        info.win = c.win;
        info.lose = c.lose;
        info.draw = c.draw;
        EXPECT_EQ(AILevelRecordItem::RatePercent(info), c.percent) << c.win << "/" << c.lose << "/" << c.draw;
    }
}

TEST_F(RecordUITest, TotalFirstThenOneRowPerDifficultyWithTheirCounts) {
    // The counts are spread over difficulties 1, 3 and 8 so that the total has to add across rows:
    // 2 + 1 wins, 1 loss and 4 draws.
    Store(1, GameResult::Win, 2);
    Store(1, GameResult::Lose, 1);
    Store(3, GameResult::Draw, 4);
    Store(8, GameResult::Win, 1);
    RecordUI* ui = Show();
    ASSERT_NE(ui, nullptr);
    const auto& levels = ConfigManager::Instance().AILevelData->GetDataList();
    ASSERT_EQ(ui->Rows().size(), levels.size() + 1);
    EXPECT_EQ(ui->Rows()[0].name, "Overall");
    EXPECT_EQ(ui->Rows()[0].win, 3);
    EXPECT_EQ(ui->Rows()[0].lose, 1);
    EXPECT_EQ(ui->Rows()[0].draw, 4);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(ui->Rows()[i + 1].name, levels[i]->NameEn);
    // What the rows on show say: the total in whole percent (3 of 8), difficulty 1 at 66%.
    EXPECT_EQ(RowText(0, "Result_Win/WinValue"), "3");
    EXPECT_EQ(RowText(0, "Rate/RateValue"), "37%");
    EXPECT_EQ(RowText(1, "Result_Lose/LoseValue"), "1");
    EXPECT_EQ(RowText(1, "Rate/RateValue"), "66%");
    // Difficulty 2 has nothing stored, so its rate is that of no games.
    EXPECT_EQ(RowText(2, "Rate/RateValue"), "0%");
    // The total row hides its ribbon; a difficulty row shows it.
    rt::GameObject* rows = Find("/UIRoot/MiddleCanvas/RecordUI/CenterSize/Scroll View/Viewport/Content/Rows");
    ASSERT_NE(rows, nullptr);
    int ribbons = 0, plain = 0;
    for (int i = 0; i < rows->transform()->childCount(); ++i) {
        auto* item = rows->transform()->GetChild(i)->gameObject()->GetComponent<AILevelRecordItem>();
        // Only rows on show are counted; hidden ones would distort both numbers.
        if (item == nullptr || !item->gameObject()->activeSelf()) continue;
        (item->TitleBG->enabled() ? ribbons : plain) += 1;
    }
    EXPECT_EQ(plain, 1);
    // A lower bound, so the test does not depend on how many difficulty rows have an object on
    // show.
    EXPECT_GE(ribbons, 3);
}

TEST_F(RecordUITest, RowsAreReadAgainOnEveryShowing) {
    RecordUI* ui = Show();
    ASSERT_NE(ui, nullptr);
    // The starting value: the game added below must move it from 0 to 1.
    EXPECT_EQ(ui->Rows()[2].lose, 0);
    UIManager::Instance().CloseGameUI(RecordUI::NAME);
    PlayerData::Instance()->SetAIData(2, GameResult::Lose);
    // The result is not needed: the checks go on using the first pointer, which relies on the
    // screen's controller surviving the close.
    Show();
    EXPECT_EQ(ui->Rows()[2].lose, 1);
    EXPECT_EQ(ui->Rows()[0].lose, 1);
    EXPECT_EQ(RowText(2, "Result_Lose/LoseValue"), "1");
}

TEST_F(RecordUITest, DamagedCountsAreClampedAndLoggedAndTheTotalSaturates) {
    Store(1, GameResult::Win, 5'000'000'000);  // beyond 32 bits: would wrap to 705032704
    Store(2, GameResult::Win, 2'000'000'000);
    Store(2, GameResult::Lose, -7);
    Store(4, GameResult::Draw, 3);
    RecordUI* ui = Show();
    ASSERT_NE(ui, nullptr);
    // The largest signed 32-bit value, where a count too big for the field is held.
    EXPECT_EQ(ui->Rows()[1].win, 2147483647);
    EXPECT_EQ(ui->Rows()[2].win, 2000000000);
    // A negative count is shown as 0, and the total's losses stay 0 as well.
    EXPECT_EQ(ui->Rows()[2].lose, 0);
    // The clamped 2147483647 plus 2000000000 would overflow, so the sum stops at the maximum.
    EXPECT_EQ(ui->Rows()[0].win, 2147483647);
    EXPECT_EQ(ui->Rows()[0].lose, 0);
    EXPECT_EQ(ui->Rows()[0].draw, 3);
    EXPECT_TRUE(log_->Contains("Gomoku_key_AIData_1_Win holds 5000000000"));
    EXPECT_TRUE(log_->Contains("Gomoku_key_AIData_2_Lose holds -7"));
    EXPECT_EQ(RowText(1, "Result_Win/WinValue"), "2147483647");
    // 2147483647 times 100 does not fit in 32 bits, so a right answer here needs wider arithmetic
    // in the rate.
    EXPECT_EQ(RowText(1, "Rate/RateValue"), "100%");
}

TEST_F(RecordUITest, EachRuleSetShowsItsOwnStoredRecordAndTheRuleRowLightsItsChips) {
    // As games store them: freestyle and renju under one key, standard and caro apart.
    rt::PrefsStore::Main().SetInt(PlayerData::AIDataKey(1, GameResult::Win, RuleSet::Freestyle), 4);
    rt::PrefsStore::Main().SetInt(PlayerData::AIDataKey(2, GameResult::Lose, RuleSet::Standard), 2);
    rt::PrefsStore::Main().SetInt(PlayerData::AIDataKey(3, GameResult::Draw, RuleSet::Caro), 6);
    // Counts as 0, so the Caro total is 6 and not 5.
    rt::PrefsStore::Main().SetInt(PlayerData::AIDataKey(3, GameResult::Lose, RuleSet::Caro), -1);
    RecordUI* ui = Show();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ShownRule(), RuleSet::Freestyle);
    struct Case {
        RuleSet rule;
        std::int32_t win1, lose2, draw3, totalGames;
        const char* lit;  // chips lit, in row order: freestyle, standard, renju, caro
    };
    // Starts with a rule other than the one on show, so the first step is a real change. Renju and
    // Freestyle expect the same numbers and the same two lit chips because they share one record.
    const Case cases[] = {{RuleSet::Standard, 0, 2, 0, 2, "0100"},
                          {RuleSet::Caro, 0, 0, 6, 6, "0001"},
                          {RuleSet::Renju, 4, 0, 0, 4, "1010"},
                          {RuleSet::Freestyle, 4, 0, 0, 4, "1010"}};
    // Has to keep the order of the digits in lit, since both are read with the same index.
    const char* chips[] = {"Freestyle", "Standard", "Renju", "Caro"};
    for (const Case& c : cases) {
        // Switches the record while the screen stays open; rows and chips must follow without a
        // new showing.
        ui->ShowRule(c.rule);
        Frame();
        const auto& rows = ui->Rows();
        EXPECT_EQ(rows[1].win, c.win1) << static_cast<int>(c.rule);
        EXPECT_EQ(rows[2].lose, c.lose2) << static_cast<int>(c.rule);
        EXPECT_EQ(rows[3].draw, c.draw3) << static_cast<int>(c.rule);
        EXPECT_EQ(rows[0].win + rows[0].lose + rows[0].draw, c.totalGames) << static_cast<int>(c.rule);
        EXPECT_EQ(rows[0].name, "Overall");
        EXPECT_EQ(RowText(3, "Result_Draw/DrawValue"), std::to_string(c.draw3));
        for (int i = 0; i < 4; ++i) {
            auto* chip = Find("/UIRoot/MiddleCanvas/RecordUI/CenterSize/RuleGrid/" + std::string(chips[i]));
            ASSERT_NE(chip, nullptr) << chips[i];
            EXPECT_EQ(chip->GetComponent<rt::Toggle>()->isOn, c.lit[i] == '1') << chips[i];
        }
    }
    // A damaged count is logged under the key it was read from.
    EXPECT_TRUE(log_->Contains("Gomoku_key_AIData_caro_3_Lose holds -1"));
    // Choosing what the screen shows leaves the next game's rule alone.
    EXPECT_EQ(GameLogic::Instance()->GetRuleSet(), RuleSet::Freestyle);
}

}  // namespace

namespace {

TEST_F(RecordUITest, AnEmptyDifficultyTableLeavesTheTotalAloneAtZero) {
    const auto saved = ConfigManager::Instance().AILevelData;
    ConfigManager::Instance().AILevelData = std::make_shared<const AILevelDataConfig>();
    Store(1, GameResult::Win, 3);  // a record of a difficulty the table no longer has
    RecordUI* ui = Show();
    // Put back straight after the screen has read it and before the assertions: a failed ASSERT
    // leaves the test at once, and later tests would then run with an empty table.
    ConfigManager::Instance().AILevelData = saved;
    ASSERT_NE(ui, nullptr);
    // Fatal, because the next checks index row 0.
    ASSERT_EQ(ui->Rows().size(), 1u);
    // The three stored wins stay out, since the total covers only difficulties that are in the
    // table.
    EXPECT_EQ(ui->Rows()[0].win + ui->Rows()[0].lose + ui->Rows()[0].draw, 0);
    EXPECT_EQ(RowText(0, "Rate/RateValue"), "0%");
}

}  // namespace
