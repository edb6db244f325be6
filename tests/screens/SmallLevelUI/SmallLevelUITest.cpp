// The level list: which levels are locked and which one is marked to play next for a given
// progress, the chapter it opens on, a missing level record, and a level started from an entry.
#include <map>
#include <set>

#include "data/PlayerData.h"
#include "runtime/core/Prefs.h"
#include "screens/SmallLevelUI/SmallLevelItem.h"
#include "screens/SmallLevelUI/SmallLevelUI.h"
#include "tests/screens/MenuFixture.h"
#include "ui/UIManager.h"

namespace {

// Checks the level list against progress written straight into the preferences. Progress stores
// the stars and the furthest level, Open shows the screen and runs a frame, and Entry finds an
// item by the name of its object, which is the level id. An id holds its chapter as chapter *
// 10000 plus the position, so 20001 is the first level of chapter 2. The tests then read locks,
// marks and arrows, and start a game from an entry.
constexpr const char* kContent = "/UIRoot/MiddleCanvas/SmallLevelUI/Content/Scroll View/Viewport/Content";

class SmallLevelUITest : public menutest::MenuFixture {
protected:
    // Stores the stars of each level and the furthest level passed, as games would have.
    static void Progress(const std::map<std::uint32_t, int>& stars, std::int32_t furthest) {
        // This only adds or overwrites keys. Stars from an earlier call stay until the preferences
        // are cleared.
        for (const auto& [id, count] : stars)
            rt::Prefs::SetInt(PlayerData::Key(PlayerData::key_LevelData, static_cast<std::int64_t>(id)),
                              count);
        rt::Prefs::SetInt(PlayerData::Key(PlayerData::key_CurCountLevel), furthest);
    }
    SmallLevelUI* Open() {
        UIManager::Instance().ShowGameUI(SmallLevelUI::NAME);
        Frame();
        return UIManager::Instance().GetUI<SmallLevelUI>();
    }
    // Gives null when the list has no object of that name or the object has no SmallLevelItem.
    SmallLevelItem* Entry(std::uint32_t id) {
        rt::GameObject* o = Find(std::string(kContent) + "/" + std::to_string(id));
        return o != nullptr ? o->GetComponent<SmallLevelItem>() : nullptr;
    }
};

TEST_F(SmallLevelUITest, LocksAndTheLevelToPlayFollowTheProgress) {
    struct Case {
        const char* what;
        std::map<std::uint32_t, int> stars;
        std::int32_t furthest;
        std::uint32_t chapter;
        std::set<std::uint32_t> open;
        std::uint32_t marked;
    };
    // A level is open when it has stars or follows one that has. In the third row 10001 and 10005
    // have stars, so 10002 and 10006 open as well, while 10003 and 10004 stay locked.
    const Case cases[] = {
        {"a fresh player", {}, 0, 1, {10001}, 10001},
        {"level 3 passed opens level 4",
         {{10001, 3}, {10002, 1}, {10003, 2}},
         10003,
         1,
         {10001, 10002, 10003, 10004},
         10004},
        {"a level passed out of order stays open and opens the next",
         {{10001, 1}, {10005, 1}},
         10005,
         1,
         {10001, 10002, 10005, 10006},
         10006},
        {"progress beyond the tables: the first chapter as stored, nothing marked",
         {{90005, 3}},
         90005,
         1,
         {10001},
         0},
        {"the chapter's last level passed: chapter 2, its first level marked",
         {{10012, 1}},
         10012,
         2,
         {20001},
         20001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the stars of the row before would keep its levels open in this one.
        rt::Prefs::DeleteAll();
        Progress(c.stars, c.furthest);
        SmallLevelUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->BigLevelID(), c.chapter);
        const std::uint32_t first = c.chapter * 10000 + 1;
        // A chapter has twelve entries, so chapter 2 runs from 20001 to 20012.
        for (std::uint32_t id = first; id < first + 12; ++id) {
            SmallLevelItem* item = Entry(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->Locked(), c.open.count(id) == 0) << id;
            // A marked value of 0 matches no id, so that row demands that every mark is off.
            EXPECT_EQ(item->Gobj_IsCurrent->activeSelf(), id == c.marked) << id;
        }
        // Showing a screen that is already showing only brings it to the front, so it is closed
        // here to make the next row's Open a real show.
        UIManager::Instance().CloseGameUI(SmallLevelUI::NAME);
    }
}

TEST_F(SmallLevelUITest, TheArrowsSwingOnlyTowardsOpenChapters) {
    SmallLevelUI* ui = Open();
    EXPECT_FALSE(ui->LeftArrowMoving()) << "chapter 1";
    EXPECT_FALSE(ui->RightArrowMoving()) << "chapter 2 is locked";
    // The progress changes while the list is open. 10012 is the last level of chapter 1, so
    // passing it opens chapter 2, and BtnEvent_Level moves the list there.
    Progress({{10012, 1}}, 10012);
    ui->BtnEvent_Level();
    EXPECT_EQ(ui->BigLevelID(), 2u);
    EXPECT_TRUE(ui->LeftArrowMoving());
    EXPECT_FALSE(ui->RightArrowMoving()) << "chapter 3 is locked";
    ui->BtnEvent_NextLevel();
    EXPECT_EQ(ui->BigLevelID(), 2u) << "refused";
    ui->BtnEvent_BefLevel();
    EXPECT_EQ(ui->BigLevelID(), 1u);
    EXPECT_FALSE(ui->LeftArrowMoving());
    EXPECT_TRUE(ui->RightArrowMoving());
    ui->BtnEvent_BefLevel();
    EXPECT_EQ(ui->BigLevelID(), 1u) << "not below the first chapter";
    // Entries are reused: a chapter's worth live under the content.
    EXPECT_EQ(Find(kContent)->childCount(), 12);
}

TEST_F(SmallLevelUITest, AMissingRecordKeepsTheEntryAndAnOpenOneStartsItsGame) {
    Open();
    SmallLevelItem* item = Entry(10001);
    ASSERT_NE(item, nullptr);
    // There is no record for this level, so the entry must keep both its data and its object name,
    // by which Entry finds it.
    item->SetData(99999, 90001, true);
    EXPECT_EQ(item->mLevelData->ID, 10001u) << "unchanged";
    EXPECT_EQ(item->gameObject()->name(), "10001");
    // A locked entry does nothing but say why.
    Entry(10003)->OnClickedChoose();
    // With no progress stored only 10001 is open, so the tap on 10003 leaves the list showing and
    // starts no game.
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(SmallLevelUI::NAME));
    EXPECT_EQ(GameLogic::Instance()->GetGameState(), GameStage::Ready);
    item->OnClickedChoose();
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(SmallLevelUI::NAME));
    EXPECT_EQ(GameLogic::Instance()->GetGameModel(), GameModel::Level);
    // The game gets the entry's own level, which also shows that the refused SetData left nothing
    // behind.
    EXPECT_EQ(GameLogic::Instance()->GetModelLevelIndex(), 10001u);
    EXPECT_EQ(GameLogic::Instance()->GetBigLevel(), 1u);
}

}  // namespace
