// The difficulty screen: one entry per difficulty in table order, one entry on at a time with
// the last one switched on stored, and start playing the chosen difficulty and colour.
#include <memory>

#include "data/ConfigManager.h"
#include "game/GameLogic.h"
#include "runtime/ui/Selectable.h"
#include "screens/ModelAIUI/AILeveItem.h"
#include "screens/ModelAIUI/ModelAIUI.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// Checks the difficulty screen by tapping its real toggles and start button, then reading what
// GameLogic holds. Entries are built from the difficulty table, a tap stores the chosen id in
// GameLogic, and start turns that id and the colour into an AI game. Because the choice lives in
// GameLogic and the screen is kept between showings, a test begins from a known choice and the
// order of its taps matters. A second fixture swaps in an empty table before the screen opens.
constexpr const char* kView = "/UIRoot/MiddleCanvas/ModelAIUI";

class ModelAIUITest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Set before the screen is shown, so that it opens with no difficulty chosen and black for
        // the player.
        GameLogic::Instance()->SelectDifficulty(0);
        GameLogic::Instance()->ChoosePersonBlack(true);
        UIManager::Instance().ShowGameUI(ModelAIUI::NAME);
        Frame();
        ui_ = UIManager::Instance().GetUI<ModelAIUI>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ui_
        // unchecked.
        ASSERT_NE(ui_, nullptr);
    }
    void TearDown() override {
        UIManager_GetUIClass::Unregister(ModelAIUI::NAME);
        UiFixture::TearDown();
    }
    // Finds an entry by the id at the end of its object name; ids start at 1. The result is null
    // for an id without an entry, so callers pass ids the table has.
    rt::Toggle* Entry(int id) {
        rt::GameObject* entry =
            Find(std::string(kView) + "/CenterSize/Grid/AILeveItem_" + std::to_string(id));
        return entry != nullptr ? entry->GetComponent<rt::Toggle>() : nullptr;
    }
    ModelAIUI* ui_ = nullptr;
};

TEST_F(ModelAIUITest, OneEntryPerDifficultyInTableOrderTheFirstOn) {
    const auto& levels = ConfigManager::Instance().AILevelData->GetDataList();
    const auto items = ui_->Items();
    ASSERT_EQ(items.size(), levels.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Compares pointers: the entry must refer to the table's own record, not to a copy.
        EXPECT_EQ(items[i]->mdata, levels[i]);
        EXPECT_EQ(items[i]->LevelName->text, levels[i]->NameEn);
        // The stored choice is 0, which is no entry's id, and the first entry is lit in its place.
        EXPECT_EQ(items[i]->toggle->isOn, i == 0);
        // Sharing the grid's one group is what makes switching an entry on switch the others off.
        EXPECT_EQ(items[i]->toggle->group.Get(),
                  Find(std::string(kView) + "/CenterSize/Grid")->GetComponent<rt::ToggleGroup>());
    }
    // The template stays as the template has it.
    EXPECT_FALSE(Find(std::string(kView) + "/CenterSize/Grid/AILeveItem")->activeSelf());
    // Entries are laid out apart, so each can be tapped.
    EXPECT_NE(items[0]->transform()->GetWorldRect().Center().y,
              items[2]->transform()->GetWorldRect().Center().y);
}

TEST_F(ModelAIUITest, TheEntrySwitchedOnLastIsTheOneStored) {
    Tap(Entry(3)->gameObject());
    EXPECT_EQ(GameLogic::Instance()->SelectedDifficulty(), 3u);
    // Going from 3 to 1 changes two toggles, and the stored value must come from the one going on,
    // not from the one going off.
    Tap(Entry(1)->gameObject());
    EXPECT_EQ(GameLogic::Instance()->SelectedDifficulty(), 1u);
    EXPECT_TRUE(Entry(1)->isOn);
    EXPECT_FALSE(Entry(3)->isOn);
    // Tapping the entry that is on keeps it on (one entry is always on).
    Tap(Entry(1)->gameObject());
    EXPECT_TRUE(Entry(1)->isOn);
}

TEST_F(ModelAIUITest, StartPlaysTheChosenDifficultyAndColourAndKeepsThemForTheNextVisit) {
    struct Case {
        int entry;  // 0: untouched
        bool white;
        std::uint32_t title;
    };
    // The untouched case has to come first, while the stored difficulty is still 0; later cases
    // leave their own choice behind. The last one leaves 2, which the check after the loop
    // expects.
    for (const Case& c : {Case{0, false, 0}, Case{5, true, 5}, Case{2, false, 2}}) {
        SCOPED_TRACE(c.entry);
        // Start closes the screen, so each further case has to show it again.
        UIManager::Instance().ShowGameUI(ModelAIUI::NAME);
        Frame();
        if (c.entry != 0) Tap(Entry(c.entry)->gameObject());
        // One colour is tapped in every case: aItem makes the player White, playerItem Black. The
        // third case thus also checks the way back from White.
        Tap(Find(std::string(kView) +
                 (c.white ? "/CenterSize/FstGrid/aItem" : "/CenterSize/FstGrid/playerItem")));
        Tap(Find(std::string(kView) + "/CenterSize/startGame"));
        Frame();
        GameLogic* logic = GameLogic::Instance();
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(ModelAIUI::NAME));
        EXPECT_EQ(logic->GetGameModel(), GameModel::AI);
        EXPECT_EQ(logic->GetTitleIndex(), c.title);
        EXPECT_EQ(logic->GetPlayerChess(), c.white ? ChessType::White : ChessType::Black);
    }
    // The entries and toggles are kept between showings.
    UIManager::Instance().ShowGameUI(ModelAIUI::NAME);
    Frame();
    EXPECT_TRUE(Entry(2)->isOn);
    // An unchanged count shows that opening the screen again adds no second set of entries.
    EXPECT_EQ(ui_->Items().size(), ConfigManager::Instance().AILevelData->GetDataList().size());
}

}  // namespace

namespace {

// The difficulty screen over an empty difficulty table, put back afterwards.
class ModelAIUIEmptyTableTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Holding the shared pointer keeps the real table alive while the empty one stands in for
        // it.
        saved_ = ConfigManager::Instance().AILevelData;
        ConfigManager::Instance().AILevelData = std::make_shared<const AILevelDataConfig>();
    }
    void TearDown() override {
        ConfigManager::Instance().AILevelData = saved_;
        ScreensFixture::TearDown();
    }
    std::shared_ptr<const AILevelDataConfig> saved_;
};

TEST_F(ModelAIUIEmptyTableTest, NoEntriesAndStartPlaysTheFirstDifficulty) {
    GameLogic::Instance()->SelectDifficulty(0);
    UIManager::Instance().ShowGameUI(ModelAIUI::NAME);
    Frame();
    ModelAIUI* ui = UIManager::Instance().GetUI<ModelAIUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->Items().empty());
    EXPECT_TRUE(log_->Contains("the difficulty table is empty"));
    Tap(Find(std::string(kView) + "/CenterSize/startGame"));
    EXPECT_EQ(GameLogic::Instance()->GetGameModel(), GameModel::AI);
    // The title keeps the raw choice 0, while the level index used for play is raised to 1.
    EXPECT_EQ(GameLogic::Instance()->GetTitleIndex(), 0u);
    EXPECT_EQ(GameLogic::Instance()->GetModelLevelIndex(), 1u);  // a chosen 0 plays as the first
}

}  // namespace
