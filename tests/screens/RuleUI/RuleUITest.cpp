// The rules screen: entries, pages and indicators from the rule table (children reused in
// order), the menu and the pages never shown together, the indicators following the pager,
// and a page whose pictures are missing shown without them.
#include <string>

#include "data/ConfigManager.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/ScrollLists.h"
#include "screens/RuleUI/RuleItems.h"
#include "screens/RuleUI/RuleUI.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"

namespace {

// Builds the rules screen from the rule table and compares its three parallel lists, menu entries,
// pages and indicators, with the table's rows. The same index links them: tapping entry i hides
// the menu, shows the pages and brings the pager to page i, and the pager's position decides which
// indicator is lit. Calling InitUI again runs the build over children that already exist, which is
// how reuse and surplus children are tested. The last tests feed pages their data directly,
// without the table.
constexpr const char* kView = "/UIRoot/MiddleCanvas/RuleUI";

class RuleUITest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UIManager::Instance().ShowGameUI(RuleUI::NAME);
        Frame();
        ui_ = UIManager::Instance().GetUI<RuleUI>();
        ASSERT_NE(ui_, nullptr);
    }
    bool MenuShown() { return Find(std::string(kView) + "/RuleMenu")->activeSelf(); }
    bool PagesShown() { return Find(std::string(kView) + "/Content")->activeSelf(); }
    // Gives the index of the lit indicator if exactly one is on. Otherwise the result is -100
    // minus the number lit, so none gives -100 and two give -102; neither can be mistaken for a
    // page, and the failure shows how many were on.
    int LitIndicator() {
        int lit = -1, count = 0;
        for (std::size_t i = 0; i < ui_->Indicators().size(); ++i) {
            if (ui_->Indicators()[i]->isOn) {
                lit = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? lit : -100 - count;
    }
    // Counts the direct children that are active themselves. A missing parent gives 0.
    int ActiveChildren(const char* path) {
        rt::GameObject* parent = Find(std::string(kView) + path);
        int n = 0;
        for (int i = 0; parent != nullptr && i < parent->transform()->childCount(); ++i)
            n += parent->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    RuleUI* ui_ = nullptr;
};

TEST_F(RuleUITest, OneEntryPagePictureAndIndicatorPerRuleRow) {
    const auto& rules = ConfigManager::Instance().RuleData->GetDataList();
    // The three size checks must hold before the loop, which indexes all the lists by rule row.
    ASSERT_EQ(ui_->Items().size(), rules.size());
    ASSERT_EQ(ui_->Pages().size(), rules.size());
    ASSERT_EQ(ui_->Indicators().size(), rules.size());
    // SetUp has built the screen once, and a first build finds no pages to reuse.
    EXPECT_FALSE(ui_->ReusedPages());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The menu text is the name indented by four spaces; the page title below has no indent.
        EXPECT_EQ(ui_->Items()[i]->Txt_RuleName->text, "    " + rules[i]->NameEN);
        // The entry keeps its row position, counted from 0, and not the rule's ID; the position is
        // what selects the page.
        EXPECT_EQ(ui_->Items()[i]->curIndex, static_cast<int>(i));
        const RuleContentItem* page = ui_->Pages()[i].Get();
        EXPECT_EQ(page->Txt_ContentTitle->text, rules[i]->NameEN);
        // Every page is illustrated: the English text picture of the build and its board.
        ASSERT_TRUE(page->Img_WordRule->gameObject()->activeSelf()) << rules[i]->WordID;
        // A picture that was shown but not sized would fail here.
        EXPECT_GT(page->Img_WordRule->transform()->sizeDelta.y, 100.0f) << rules[i]->WordID;
        EXPECT_TRUE(page->Img_Chessboard->gameObject()->activeSelf()) << rules[i]->ChessboardID;
        EXPECT_EQ(page->layoutElement->preferredWidth, 1080.0f);
    }
    EXPECT_EQ(ui_->Pager()->pageCount(), static_cast<int>(rules.size()));
    EXPECT_FALSE(log_->Contains("no text picture"));
}

TEST_F(RuleUITest, ABuildAgainReusesTheChildrenInOrderAndSaysSo) {
    const std::size_t rules = ConfigManager::Instance().RuleData->GetDataList().size();
    // Kept as a plain pointer so the comparison after the rebuild tells the same object from an
    // equal new one.
    RuleItem* first = ui_->Items()[0].Get();
    ui_->InitUI();
    EXPECT_TRUE(ui_->ReusedPages());
    EXPECT_EQ(ui_->Items()[0].Get(), first);
    const char* parents[] = {"/RuleMenu/CenterSize/Scroll View/Viewport/RuleItemParent",
                             "/Content/RuleScrollView/Viewport/RuleContentItemParent", "/Content/PageParent"};
    for (const char* parent : parents) {
        // An unchanged count shows that the rebuild created nothing, and the active count below
        // shows that it left nothing hidden.
        EXPECT_EQ(Find(std::string(kView) + parent)->transform()->childCount(), static_cast<int>(rules))
            << parent;
        EXPECT_EQ(ActiveChildren(parent), static_cast<int>(rules)) << parent;
    }
}

TEST_F(RuleUITest, SurplusChildrenStayHidden) {
    const int rules = static_cast<int>(ConfigManager::Instance().RuleData->GetDataList().size());
    // One child more than there are rules, in each parent.
    const char* parents[] = {"/RuleMenu/CenterSize/Scroll View/Viewport/RuleItemParent",
                             "/Content/RuleScrollView/Viewport/RuleContentItemParent", "/Content/PageParent"};
    for (const char* parent : parents) {
        rt::GameObject* p = Find(std::string(kView) + parent);
        // The copy goes under the same parent, giving it one child more than the table has rows.
        rt::Instantiate(p->transform()->GetChild(0)->gameObject(), p);
    }
    ui_->InitUI();
    for (const char* parent : parents) {
        // The surplus child is hidden rather than destroyed: the parent still holds rules + 1
        // children, of which just the first part is active.
        EXPECT_EQ(Find(std::string(kView) + parent)->transform()->childCount(), rules + 1) << parent;
        EXPECT_EQ(ActiveChildren(parent), rules) << parent;
    }
    EXPECT_EQ(ui_->Indicators().size(), static_cast<std::size_t>(rules));
    EXPECT_EQ(ui_->Pager()->pageCount(), rules);  // a hidden page is no page to turn to
}

TEST_F(RuleUITest, ChoosingARuleShowsItsPageAtOnceAndTheIndicatorsFollowThePager) {
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(PagesShown());
    Tap(ui_->Items()[2]->Img_bg->gameObject());
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(PagesShown());
    // Checked without a Wait, so choosing a rule has to jump to its page and not scroll there.
    EXPECT_EQ(ui_->Pager()->currentPage(), 2);
    EXPECT_EQ(LitIndicator(), 2);
    // The pager reports where a move ends; the indicators follow.
    ui_->Pager()->SetPage(5, true);
    // Gives the animated move time to end before the page and indicator are read.
    Wait(0.5);
    EXPECT_EQ(ui_->Pager()->currentPage(), 5);
    EXPECT_EQ(LitIndicator(), 5);
    // Back to the menu, and every showing starts on the menu.
    Tap(Find(std::string(kView) + "/Content/CloseContent"));
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(PagesShown());
    // Closes the screen with page 7 open, the state in which a showing that did not reset itself
    // would come back on the pages.
    Tap(ui_->Items()[7]->Img_bg->gameObject());
    UIManager::Instance().CloseGameUI(RuleUI::NAME);
    UIManager::Instance().ShowGameUI(RuleUI::NAME);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(PagesShown());
}

TEST_F(RuleUITest, APageNamingMissingPicturesShowsWithoutThemAndLogsTheNames) {
    RuleData missing;
    missing.ID = 42;
    missing.NameCN = "缺图";
    missing.NameEN = "No Pictures";
    missing.WordID = "rule_word_42";
    missing.ChessboardID = "rule_board_42";
    // This page already shows the pictures of the first rule, so the checks below also prove that
    // SetValue hides old pictures when the new ones are not found.
    RuleContentItem* page = ui_->Pages()[0].Get();
    page->SetValue(&missing, 1080);
    EXPECT_EQ(page->Txt_ContentTitle->text, "No Pictures");
    EXPECT_FALSE(page->Img_WordRule->gameObject()->activeSelf());
    EXPECT_FALSE(page->Img_Chessboard->gameObject()->activeSelf());
    // Each message carries the rule's ID and the sprite name, so the bad table row can be found
    // from the log.
    EXPECT_TRUE(log_->Contains("rule 42: no text picture rule_word_42"));
    EXPECT_TRUE(log_->Contains("rule 42: no board picture rule_board_42"));
}

TEST(RuleContentItemTest, TheChinesePictureIsTheSpriteWithCN) {
    RuleData data;
    data.WordID = "rule_word_3";
    // Chinese adds a suffix to WordID; English uses the ID as it stands.
    EXPECT_EQ(RuleContentItem::WordSprite(data, EAppLanguage::Chinese), "rule_word_3_CN");
    EXPECT_EQ(RuleContentItem::WordSprite(data, EAppLanguage::English), "rule_word_3");
}

}  // namespace
