// The screen manager: loading, show / close / destroy, the showing list, notifications of open
// screens, the factory's errors and the order of the canvases.
#include <algorithm>

#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "runtime/ui/Graphic.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

using uitest::ProbeLog;
using uitest::UiFixture;

// Puts the screen manager through its paces with probe screens, whose ProbeLog counts the
// initialize, show, close and destroy calls and keeps the arguments and notifications received. A
// test calls Probe for a name before showing it, then compares the log with what the manager
// reports and with the objects in the scene. With holdClose set, a probe stores the completion of
// its close in pendingClose, so the test decides when the close animation ends. That separates
// what happens when a close begins from what happens when it completes.
class UIManagerTest : public UiFixture {
protected:
    UIManager& ui() { return UIManager::Instance(); }
    // A message with no content. The static id is all it carries, and it is the one the probes
    // listen for.
    struct ChangeName {
        static constexpr std::uint32_t kId = MessageID::UI_TEST_CHANGE_NAME;
    };
    void Notify() { MessageCenter::Instance().Send(ChangeName{}); }
};

TEST_F(UIManagerTest, FirstShowBuildsAStretchedViewUnderItsCanvasAndRunsInitializeThenShow) {
    ProbeLog& log = Probe("ProbeUI");
    // The arguments travel as std::any, which is read back by exact type. The explicit std::string
    // matters: a bare literal would be stored as a const char* and the cast below would throw.
    ui().ShowGameUI("ProbeUI", {std::string("arg"), 7});

    rt::GameObject* view = Find("/UIRoot/MiddleCanvas/ProbeUI");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, ui().View("ProbeUI"));
    EXPECT_TRUE(view->activeSelf());
    EXPECT_NE(view->GetComponent<rt::Canvas>(), nullptr);
    const rt::RectTransform* t = view->transform();
    // Anchors at opposite corners with no size difference make the view exactly as large as its
    // canvas.
    EXPECT_EQ(t->anchorMin, (rt::Vec2{0, 0}));
    EXPECT_EQ(t->anchorMax, (rt::Vec2{1, 1}));
    EXPECT_EQ(t->sizeDelta, (rt::Vec2{0, 0}));
    EXPECT_EQ(log.initialized, 1);
    // Stops the test here if OnShow did not run, because the next lines index the recorded
    // arguments.
    ASSERT_EQ(log.shown, 1);
    ASSERT_EQ(log.args[0].size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(log.args[0][0]), "arg");
    EXPECT_EQ(std::any_cast<int>(log.args[0][1]), 7);
    EXPECT_TRUE(ui().IsTheUIShowing("ProbeUI"));
    EXPECT_TRUE(ui().IsTheUICurrent("ProbeUI"));
    EXPECT_TRUE(ui().IsUILoad("ProbeUI"));
    EXPECT_TRUE(ui().IsUIOpened("ProbeUI"));
    EXPECT_EQ(ui().ShowingViewCount(), 1);
}

TEST_F(UIManagerTest, ShowingAShowingScreenOnlyBringsItToTheFront) {
    ProbeLog& a = Probe("ProbeUI");
    Probe("OtherProbeUI");
    ui().ShowGameUI("ProbeUI");
    ui().ShowGameUI("OtherProbeUI");
    EXPECT_EQ(ui().CurrentView_Name(), "OtherProbeUI");

    ui().ShowGameUI("ProbeUI", {42});
    rt::GameObject* middle = Find("/UIRoot/MiddleCanvas");
    // The last child is drawn last and so lies in front.
    EXPECT_EQ(middle->GetChild(middle->childCount() - 1)->name(), "ProbeUI");
    EXPECT_EQ(ui().CurrentView_Name(), "ProbeUI");
    EXPECT_EQ(a.shown, 1) << "OnShow must not run again; the arguments are dropped";
    EXPECT_EQ(a.initialized, 1);
    // The list keeps the order in which the screens were first shown. Coming to the front changes
    // the current view but not this order.
    EXPECT_EQ(ui().ShowingViews(), (std::vector<std::string>{"ProbeUI", "OtherProbeUI"}));
}

TEST_F(UIManagerTest, CloseHidesButKeepsTheScreenAndTheNextShowSkipsInitialize) {
    ProbeLog& log = Probe("ProbeUI");
    ui().ShowGameUI("ProbeUI");
    // Controller and view are remembered so that the second show can be proved to use the same
    // objects.
    UIBase* controller = ui().GetUI("ProbeUI");
    rt::GameObject* view = ui().View("ProbeUI");
    int done = 0;
    ui().CloseGameUI("ProbeUI", [&] { ++done; });
    // With no animation held back, the callback has already run when CloseGameUI returns.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.closed, 1);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(ui().IsTheUIShowing("ProbeUI"));
    // Opened means that the view is loaded, not that it is visible, so it stays true after a
    // close.
    EXPECT_TRUE(ui().IsUIOpened("ProbeUI"));

    ui().ShowGameUI("ProbeUI", {5});
    EXPECT_EQ(ui().GetUI("ProbeUI"), controller);
    EXPECT_EQ(ui().View("ProbeUI"), view);
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(log.initialized, 1);
    ASSERT_EQ(log.shown, 2);
    EXPECT_EQ(std::any_cast<int>(log.args[1][0]), 5);
}

TEST_F(UIManagerTest, ClosingAScreenThatIsNotShowingNeverRunsTheCallback) {
    ProbeLog& log = Probe("ProbeUI");
    int done = 0;
    ui().CloseGameUI("ProbeUI", [&] { ++done; });  // never loaded
    ui().ShowGameUI("ProbeUI");
    ui().CloseGameUI("ProbeUI");
    ui().CloseGameUI("ProbeUI", [&] { ++done; });  // already closed
    EXPECT_EQ(done, 0);
    // Only the close between the two refused ones reached the controller.
    EXPECT_EQ(log.closed, 1);
}

TEST_F(UIManagerTest, ShowingAgainDuringTheCloseAnimationCancelsThatClose) {
    ProbeLog& log = Probe("ProbeUI");
    log.holdClose = true;
    ui().ShowGameUI("ProbeUI");
    rt::GameObject* view = ui().View("ProbeUI");
    std::vector<int> done;
    ui().CloseGameUI("ProbeUI", [&] { done.push_back(1); });
    EXPECT_TRUE(view->activeSelf()) << "visible until the animation completes";
    // A screen stops counting as showing as soon as its close begins, although its view is hidden
    // only at the end.
    EXPECT_FALSE(ui().IsTheUIShowing("ProbeUI"));

    ui().ShowGameUI("ProbeUI");
    ASSERT_EQ(log.pendingClose.size(), 1u);
    // The first close now ends, after the screen was shown again. Its completion is out of date
    // and must neither hide the view nor run its callback.
    log.pendingClose[0]();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_TRUE(ui().IsTheUIShowing("ProbeUI"));
    EXPECT_TRUE(done.empty());

    // A second close after the re-show completes normally, even when the first one ends late.
    ui().CloseGameUI("ProbeUI", [&] { done.push_back(2); });
    ASSERT_EQ(log.pendingClose.size(), 2u);
    // The old completion fires once more while the second close is pending. It must not finish
    // that close in its place; only the completion belonging to the second one may hide the view.
    log.pendingClose[0]();
    EXPECT_TRUE(view->activeSelf());
    log.pendingClose[1]();
    EXPECT_FALSE(view->activeSelf());
    // The callback of the cancelled close is dropped for good, not delayed until the next one.
    EXPECT_EQ(done, (std::vector<int>{2}));
}

TEST_F(UIManagerTest, OnlyShowingScreensReceiveTheirNotifications) {
    ProbeLog& log = Probe("ProbeUI");
    log.holdClose = true;
    Notify();
    ui().ShowGameUI("ProbeUI");
    EXPECT_EQ(log.registered, 1);
    Notify();
    ui().ShowGameUI("ProbeUI");  // shown twice: registered once
    Notify();
    // Three messages were sent, but the first went out before the screen was shown, so two arrive.
    EXPECT_EQ(log.received.size(), 2u);

    ui().CloseGameUI("ProbeUI");  // the close animation still runs
    // The screen stops listening when the close begins. A message sent during the animation is
    // already lost to it.
    EXPECT_EQ(log.removed, 1);
    Notify();
    EXPECT_EQ(log.received.size(), 2u);
    log.pendingClose[0]();
    Notify();
    EXPECT_EQ(log.received.size(), 2u);

    ui().ShowGameUI("ProbeUI");
    Notify();
    EXPECT_EQ(log.received.size(), 3u);
    // After show, close and show again there is a single registration, so a message is not
    // delivered twice.
    EXPECT_EQ(MessageCenter::Instance().ObserverCount(MessageID::UI_TEST_CHANGE_NAME), 1u);
}

TEST_F(UIManagerTest, NamesWithoutAControllerShowNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // GameUI is listed twice because two different messages are expected for it, each looked for
    // after its own attempt to show the screen.
    for (const Case& c : {Case{"NoSuchUI", "The name of the UIClass [ NoSuchUI ] is not exist"},
                          Case{"GameUI", "the controller of screen GameUI is not built yet"},
                          Case{"GameUI", "The name of the UIClass [ GameUI ] is not exist"}}) {
        // Keeps a message logged for an earlier row from satisfying this one.
        log_->Clear();
        ui().ShowGameUI(c.name);
        EXPECT_TRUE(log_->Contains(c.logged)) << c.logged;
        EXPECT_FALSE(ui().IsTheUIShowing(c.name));
        EXPECT_FALSE(ui().IsUILoad(c.name));
        // The failed attempt leaves no controller behind, unlike a missing template, where the
        // controller stays.
        EXPECT_EQ(ui().GetUI(c.name), nullptr);
    }
}

TEST_F(UIManagerTest, AMissingTemplateKeepsTheControllerAndTheNextShowStartsOver) {
    ProbeLog& log = Probe("BlackItemUI");  // no template anywhere
    ui().ShowGameUI("BlackItemUI");
    EXPECT_TRUE(log_->Contains("The Game view/ui [ BlackItemUI ] is not exist"));
    // The controller is made before the template is looked for, so the failure leaves a controller
    // without a view.
    EXPECT_NE(ui().GetUI("BlackItemUI"), nullptr);
    EXPECT_FALSE(ui().IsUIOpened("BlackItemUI"));
    EXPECT_FALSE(ui().IsTheUIShowing("BlackItemUI"));

    ui().ShowGameUI("BlackItemUI");
    // The second show finds that half-loaded state, logs it, destroys the old controller and
    // starts again. The template is still missing, so OnShow never runs.
    EXPECT_TRUE(log_->Contains("The conflict in viewDic&uiDic.Skip..."));
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.shown, 0);
}

TEST_F(UIManagerTest, DestroyForgetsAShowingScreenOnceItsCloseCompletes) {
    ProbeLog& log = Probe("ProbeUI");
    log.holdClose = true;
    ui().ShowGameUI("ProbeUI");
    ui().DestoryGameUI("ProbeUI");
    // Destroying a showing screen closes it first, and the manager forgets it only when that close
    // completes.
    EXPECT_TRUE(ui().IsUILoad("ProbeUI")) << "still closing";
    log.pendingClose[0]();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_FALSE(ui().IsUILoad("ProbeUI"));
    EXPECT_EQ(ui().GetUI("ProbeUI"), nullptr);
    // The manager's records are already empty at this point. The frame is there for the view
    // object, which is looked up in the scene next.
    Frame();
    EXPECT_EQ(Find("/UIRoot/MiddleCanvas/ProbeUI"), nullptr);

    log.holdClose = false;
    ui().ShowGameUI("ProbeUI");
    EXPECT_EQ(log.initialized, 2) << "a destroyed screen is built again";

    // Loaded but hidden: its close does not complete, so it stays.
    ui().CloseGameUI("ProbeUI");
    ui().DestoryGameUI("ProbeUI");
    EXPECT_TRUE(ui().IsUIOpened("ProbeUI"));
    // Still the one from the first destroy: the request for the hidden screen did nothing.
    EXPECT_EQ(log.destroyed, 1);

    ui().DestoryGameUI("NeverLoadedUI");
    EXPECT_TRUE(log_->Contains("NeverLoadedUI is not in _mViewDic"));
}

TEST_F(UIManagerTest, DestroyCommonUIRemovesAShowingScreenAtOnceAndItHearsNothingMore) {
    ProbeLog& log = Probe("RecordUI");
    ui().ShowGameUI("RecordUI");
    ui().DestoryCommonUI();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.closed, 0) << "destroyed without a close";
    EXPECT_FALSE(ui().IsUILoad("RecordUI"));
    EXPECT_FALSE(ui().IsTheUIShowing("RecordUI"));
    // Looked up without running a frame first, so the view has to be out of the scene when the
    // call returns.
    EXPECT_EQ(Find("/UIRoot/MiddleCanvas/RecordUI"), nullptr);
    // A registration left behind would deliver this message to a controller that has been
    // destroyed.
    Notify();
    EXPECT_TRUE(log.received.empty());
}

TEST_F(UIManagerTest, CloseAllInACanvasLeavesTheOtherCanvases) {
    ProbeLog& bottom = Probe("TestUI", EUICanvas::Bottom);
    ProbeLog& middle = Probe("ProbeUI");
    ui().ShowGameUI("TestUI");
    ui().ShowGameUI("ProbeUI");
    EXPECT_EQ(ui().View("TestUI")->parent()->name(), "BottomCanvas");

    // Only ProbeUI is in the middle canvas, so TestUI must not be touched until everything is
    // closed.
    ui().CloseAllGameUIInCanvas(EUICanvas::Middle);
    EXPECT_EQ(middle.closed, 1);
    EXPECT_EQ(bottom.closed, 0);
    ui().CloseAllGameUI();
    EXPECT_EQ(bottom.closed, 1);
    EXPECT_EQ(ui().ShowingViewCount(), 0);

    // The closes above only hid the two screens. Both are shown again so that each canvas holds a
    // showing screen when one of them is emptied.
    ui().ShowGameUI("TestUI");
    ui().ShowGameUI("ProbeUI");
    ui().DestroyAllGameUIInCanvas(EUICanvas::Bottom);
    EXPECT_FALSE(ui().IsUILoad("TestUI"));
    EXPECT_TRUE(ui().IsUILoad("ProbeUI"));
}

TEST_F(UIManagerTest, ToastsAndMessageBoxesDrawAboveMiddleScreensWhateverTheOrder) {
    Probe("ProbeUI");
    // The box and the toast come first and the middle screen last, so an order based on the time
    // of showing would put them underneath.
    HintManager::Instance().ShowMessageBox(MessageBoxType::Yes, 53, 36, {}, {}, 15);
    HintManager::Instance().ShowHint("on top");
    ui().ShowGameUI("ProbeUI");  // a full-screen middle screen shown last
    Frame();

    rt::GameObject* yes = Find("/UIRoot/TopCanvas/HintMessageBoxUI/Root/Yes");
    ASSERT_NE(yes, nullptr);
    rt::GameObject* hit = events_->RaycastTop(yes->transform()->GetWorldRect().Center());
    ASSERT_NE(hit, nullptr);
    // The ray may meet something inside the button, such as its label, which counts as hitting the
    // button.
    EXPECT_TRUE(hit == yes || hit->IsChildOf(yes)) << hit->GetPath();

    std::vector<rt::DrawItem> draw;
    rt::SceneRenderer::CollectDrawList(scene_, draw);
    // Gives the position in the draw list of the first item whose path begins with the given one;
    // rfind with position 0 tests only the start of the path. A smaller position is drawn earlier
    // and so lies further back.
    auto index = [&](const std::string& under) {
        auto it = std::find_if(draw.begin(), draw.end(), [&](const rt::DrawItem& d) {
            return d.graphic->gameObject()->GetPath().rfind(under, 0) == 0;
        });
        return it - draw.begin();
    };
    EXPECT_LT(index("/UIRoot/MiddleCanvas/ProbeUI"), index("/UIRoot/TopCanvas/HintUI"));
    EXPECT_LT(index("/UIRoot/MiddleCanvas/ProbeUI"), index("/UIRoot/TopCanvas/HintMessageBoxUI"));
}

}  // namespace
