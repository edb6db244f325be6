// The match screen on game time: the search length drawn from the random source, the find one
// second before the match, the dots, no network, and a close that cancels what is pending.
#include <string>

#include "framework/Scheduler.h"
#include "game/GameLogic.h"
#include "runtime/core/Device.h"
#include "runtime/ui/Text.h"
#include "screens/LoadingUI/LoadingUI.h"
#include "tests/game/GameLogicTestAccess.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

// Plays the match screen through controlled time: each test fixes the random draw, opens the
// screen through UIManager, moves the clock with Wait and then reads the label or the game model.
// The model starts as Double and becomes Pvp only when the match is made, so a model still at
// Double shows that a cancelled search had no effect. The random source, the network flag and the
// model outlive a single test, so the fixture sets or restores them around each one.
constexpr const char* kText = "/UIRoot/TopCanvas/LoadingUI/root/Text";
const std::string kSearching = "Looking for an opponent";

class LoadingUITest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        rt::Device::SetNetworkReachable(true);
        GameLogicTestAccess::Model(*GameLogic::Instance()) = GameModel::Double;
    }
    void TearDown() override {
        UIManager::Instance().CloseGameUI(LoadingUI::NAME);
        // An empty source drops the fixed draw, which would otherwise stay in place for later
        // tests.
        LoadingUI::SetRandomSource({});
        rt::Device::SetNetworkReachable(true);
        UIManager_GetUIClass::Unregister(LoadingUI::NAME);
        UiFixture::TearDown();
    }
    // Draws `draw` for the search time and then for the colour.
    void Fix(double draw) {
        // The same number answers each request, so one draw settles both values: 0.25 gives a
        // search of 3 + 3 = 6 s and, as 25 is below 50, black.
        LoadingUI::SetRandomSource([draw] { return draw; });
    }
    std::string Text() { return Find(kText)->GetComponent<rt::Text>()->text; }
    bool Showing() { return UIManager::Instance().IsTheUIShowing(LoadingUI::NAME); }
    GameModel Model() { return GameLogic::Instance()->GetGameModel(); }
};

TEST_F(LoadingUITest, TheFindComesAtTheDrawnTimeAndTheMatchOneSecondLater) {
    struct Case {
        double draw;
        float search;  // 3 + draw * 12
        bool black;    // draw * 100 below 50
    };
    for (const Case& c : {Case{0.0, 3.0f, true}, Case{0.25, 6.0f, true}, Case{0.75, 12.0f, false}}) {
        SCOPED_TRACE(c.draw);
        Fix(c.draw);
        // The case before ended in Pvp; without this reset the checks for Double would fail from
        // the second case on.
        GameLogicTestAccess::Model(*GameLogic::Instance()) = GameModel::Double;
        UIManager::Instance().ShowGameUI(LoadingUI::NAME);
        EXPECT_FLOAT_EQ(UIManager::Instance().GetUI<LoadingUI>()->SearchTime(), c.search);
        // Stops 0.05 s short of the find. The waits after it land 0.05 s past the find, then 0.95
        // s and 1.05 s past it, so the match is pinned between the last two.
        Wait(c.search - 0.05);
        // Finding the text at position 0 is a prefix test, because dots may follow it.
        EXPECT_EQ(Text().rfind(kSearching, 0), 0u) << Text();
        Wait(0.1);
        EXPECT_EQ(Text(), "Opponent found!");
        EXPECT_TRUE(Showing());
        EXPECT_EQ(Model(), GameModel::Double);
        Wait(0.9);
        EXPECT_EQ(Model(), GameModel::Double);
        Wait(0.1);
        EXPECT_EQ(Model(), GameModel::Pvp);
        EXPECT_EQ(GameLogic::Instance()->GetTitleIndex(), 1u);
        EXPECT_EQ(GameLogic::Instance()->PersonPlaysBlack(), c.black);
        EXPECT_FALSE(Showing());
    }
}

TEST_F(LoadingUITest, DotsGrowEveryPeriodAndStartFromNoneOnEachVisit) {
    Fix(1.0 - 1e-9);  // the longest search
    UIManager::Instance().ShowGameUI(LoadingUI::NAME);
    EXPECT_EQ(Text(), kSearching);
    // The first tick shows no dots, so the label seems unchanged for one period; after three dots
    // the count wraps to none.
    for (const char* dots : {"", ".", "..", "...", ""}) {
        Wait(LoadingUI::kDotsPeriod);
        EXPECT_EQ(Text(), kSearching + dots);
    }
    // Leaves one dot showing at the close, so a count carried over to the next visit would be
    // noticed.
    Wait(LoadingUI::kDotsPeriod);
    EXPECT_EQ(Text(), kSearching + ".");
    UIManager::Instance().CloseGameUI(LoadingUI::NAME);
    UIManager::Instance().ShowGameUI(LoadingUI::NAME);
    EXPECT_EQ(Text(), kSearching);
    Wait(LoadingUI::kDotsPeriod);
    EXPECT_EQ(Text(), kSearching);
    Wait(LoadingUI::kDotsPeriod);
    EXPECT_EQ(Text(), kSearching + ".");
}

TEST_F(LoadingUITest, ClosingCancelsTheFindAndTheMatch) {
    Fix(0.0);
    UIManager::Instance().ShowGameUI(LoadingUI::NAME);
    const std::size_t timers = Scheduler::Instance().TimerCount();
    Wait(1.0);
    UIManager::Instance().CloseGameUI(LoadingUI::NAME);
    // Exactly the three timers of the open screen must go. The find was due at 3 s and the match
    // at 4 s, both well inside the wait that follows.
    EXPECT_EQ(Scheduler::Instance().TimerCount(), timers - 3);
    Wait(20);
    EXPECT_EQ(Model(), GameModel::Double);
    EXPECT_NE(Text(), "Opponent found!");
}

TEST_F(LoadingUITest, AScreenForgottenMidSearchLeavesNothingPending) {
    Fix(0.0);
    UIManager::Instance().ShowGameUI(LoadingUI::NAME);
    const std::size_t timers = Scheduler::Instance().TimerCount();
    // A new start forgets every screen without closing it.
    UIManager::Instance().Initialize();
    Wait(0.1);  // the forgotten controllers are freed
    EXPECT_EQ(Scheduler::Instance().TimerCount(), timers - 3);
    Wait(20);
    EXPECT_EQ(Model(), GameModel::Double);
}

TEST_F(LoadingUITest, WithoutNetworkOnlyTheMessageBoxShowsAndItsButtonLeaves) {
    rt::Device::SetNetworkReachable(false);
    // Counted before the screen opens, so an equal count afterwards means that opening it left no
    // timer running.
    const std::size_t timers = Scheduler::Instance().TimerCount();
    UIManager::Instance().ShowGameUI(LoadingUI::NAME);
    Frame();
    EXPECT_FALSE(Find("/UIRoot/TopCanvas/LoadingUI/root/Loading")->activeSelf());
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("HintMessageBoxUI"));
    EXPECT_EQ(Scheduler::Instance().TimerCount(), timers);
    Tap(Find("/UIRoot/TopCanvas/HintMessageBoxUI/Root/Yes"));
    Frame();
    EXPECT_FALSE(Showing());
    // Longer than the longest search of 15 s plus the second before the match.
    Wait(20);
    EXPECT_EQ(Model(), GameModel::Double);
}

}  // namespace
