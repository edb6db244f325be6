// The pointer event system: topmost target, bubbling to parents, click rules, drag,
// enter and exit, and what canvas groups, masks and sorting orders change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "tests/render/UiFixture.h"

namespace rt {
namespace {

// Records every pointer event it gets as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    const char* TypeName() const override { return "Recorder"; }
    // Not owned. Add dereferences it without a check, so it has to be set before the first event
    // arrives; UiEventsTest::Record does that.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

class UiEventsTest : public UiFixture {
protected:
    // Attaches a recorder that writes to the fixture's log. Sharing one log between objects lets a
    // test check the order of events across them, not just per object.
    Recorder* Record(GameObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(UiEventsTest, EventsBubbleToTheFirstParentWithAHandler) {
    GameObject* parent = MakeImage("Parent", nullptr, {0, 0}, {400, 400});
    Record(parent);
    MakeImage("Child", parent, {0, 0}, {100, 100});  // hit, but handles nothing
    // The child is the topmost hit, yet the log names the parent: the search for a handler climbs
    // from the hit object. The parent gets enter too, although the pointer is over its child.
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:enter", "Parent:down", "Parent:up", "Parent:click"}));
}

TEST_F(UiEventsTest, TopmostTargetFollowsDrawOrder) {
    struct Case {
        const char* name;
        std::function<void(GameObject* under, GameObject* over)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling is on top", [](GameObject*, GameObject*) {}, "Over"},
        {"raycastTarget off passes through",
         [](GameObject*, GameObject* over) { over->GetComponent<Image>()->raycastTarget = false; }, "Under"},
        {"inactive passes through", [](GameObject*, GameObject* over) { over->SetActive(false); }, "Under"},
        {"canvas group blocksRaycasts off",
         [](GameObject*, GameObject* over) { over->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Under"},
        {"transparent group still blocks",
         [](GameObject*, GameObject* over) { over->AddComponent<CanvasGroup>()->alpha = 0; }, "Over"},
        {"higher sorting order wins over hierarchy",
         [](GameObject* under, GameObject*) {
             // Under is the earlier sibling and would lose by hierarchy. A canvas of its own with
             // overrideSorting makes order 5 count, which lifts it above Over.
             auto* c = under->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = 5;
         },
         "Under"},
    };
    for (const auto& c : cases) {
        // Under spans x from -100 to 100 and Over from -50 to 150, so the point (20, 0) lies in
        // both and the case's setup alone decides the hit.
        GameObject* under = MakeImage("Under", nullptr, {0, 0}, {200, 200});
        GameObject* over = MakeImage("Over", nullptr, {50, 0}, {200, 200});
        c.setup(under, over);
        GameObject* hit = events->RaycastTop({20, 0});
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->name(), c.expected) << c.name;
        // Destroyed at once, not at the end of a frame, so the objects of one case cannot be hit
        // in the next.
        DestroyImmediate(under);
        DestroyImmediate(over);
    }
}

TEST_F(UiEventsTest, MaskClipsHitsAndRotationIsRespected) {
    GameObject* mask = Make("Mask", nullptr, {0, 0}, {100, 100});
    mask->AddComponent<RectMask2D>();
    // Wide reaches from x = -300 to 300 but its mask only from -50 to 50. The point at x = 200 is
    // therefore inside the image's own rectangle and is refused because of the mask.
    MakeImage("Wide", mask, {0, 0}, {600, 100});
    EXPECT_NE(events->RaycastTop({40, 0}), nullptr);
    EXPECT_EQ(events->RaycastTop({200, 0}), nullptr);  // outside the mask

    GameObject* turned = MakeImage("Turned", nullptr, {0, 500}, {300, 20});
    // A quarter turn makes the 300 x 20 bar 20 wide and 300 tall, covering y from 350 to 650. Both
    // points below would give the opposite answer if the hit test ignored rotation: (0, 630) lies
    // outside the unturned bar and (130, 500) inside it.
    turned->transform()->localRotation = 90;
    EXPECT_EQ(events->RaycastTop({0, 630})->name(), "Turned");
    EXPECT_EQ(events->RaycastTop({130, 500}), nullptr);
}

TEST_F(UiEventsTest, ClickNeedsReleaseOverThePressedObject) {
    GameObject* a = MakeImage("A", nullptr, {-300, 0}, {200, 200});
    GameObject* b = MakeImage("B", nullptr, {300, 0}, {200, 200});
    Record(a);
    Record(b);
    Pointer({-300, 0}, true);
    // A jump of 600 units with the button held: hover moves from A to B and, in the same step, A's
    // drag begins and gets its first movement.
    Pointer({300, 0}, true);
    // Released over B, so A gets up without click. The drag is closed after the release, which is
    // why enddrag comes last.
    Pointer({300, 0}, false);
    // The press stays with A: it gets the drag and the release, B only sees the pointer pass.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:begindrag",
                                             "A:drag", "A:up", "A:enddrag"}));
}

TEST_F(UiEventsTest, DragStartsPastTheThresholdAndFollowsThePointer) {
    GameObject* a = MakeImage("A", nullptr, {0, 0}, {400, 400});
    Record(a);
    // Set here so the distances below do not depend on the default. They count from the press
    // point: 5 stays under it, 20 passes it.
    events->dragThreshold = 10;
    Pointer({0, 0}, true);
    Pointer({5, 0}, true);   // under the threshold: no drag yet
    Pointer({20, 0}, true);  // begins, and the same frame drags
    Pointer({40, 0}, true);
    Pointer({40, 0}, false);
    // The click still comes after a drag, because the pressed object is also the one being dragged
    // and the pointer is released over it. The scroll view test below shows the other case, where
    // the drag belongs to a parent.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:begindrag", "A:drag", "A:drag", "A:up",
                                             "A:click", "A:enddrag"}));
}

TEST_F(UiEventsTest, DraggingAScrollViewCancelsTheButtonUnderTheFinger) {
    GameObject* view = MakeImage("View", nullptr, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Content is 1200 tall in a view of 400, which leaves 400 units of travel each way from the
    // centre, so the drag of 120 below meets no limit.
    GameObject* content = Make("Content", view, {0, 0}, {400, 1200});
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content stops where the pointer leaves it, so its final position can be
    // compared with the pointer's travel.
    scroll->inertia = false;
    GameObject* row = MakeImage("Row", content, {0, 0}, {400, 100});
    auto* button = row->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A frame runs before the position is read, so a layout or scroll adjustment made in it is not
    // mistaken for part of the drag.
    Frames(1);
    const float before = content->transform()->anchoredPosition.y;
    Pointer({0, 0}, true);
    EXPECT_TRUE(button->IsPressed());
    Pointer({0, 60}, true);
    Pointer({0, 120}, true);
    EXPECT_FALSE(button->IsPressed());  // the drag took over
    Pointer({0, 120}, false);
    EXPECT_EQ(clicks, 0);
    // The content moves by the pointer's whole travel from the press, 0 to 120, including the part
    // before the drag began.
    EXPECT_NEAR(content->transform()->anchoredPosition.y - before, 120, 0.5f);
    // The row now covers y from 70 to 170, so this tap hits its middle; before the drag it ended
    // at 50. It also shows that a cancelled press does not block the next click.
    Tap({0, 120});  // the row moved up with the content
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, EnterAndExitWalkTheChainsUpToTheSharedParent) {
    GameObject* root = MakeImage("Root", nullptr, {0, 0}, {800, 800});
    GameObject* left = MakeImage("Left", root, {-200, 0}, {200, 200});
    GameObject* right = MakeImage("Right", root, {200, 0}, {200, 200});
    Record(root);
    Record(left);
    Record(right);
    // No button is held in this test; moving the pointer is enough for enter and exit.
    Pointer({-200, 0}, false);
    Pointer({200, 0}, false);
    Pointer({0, 1000}, false);  // off everything
    // Events run from the child up to the parent. Going from Left to Right leaves Root out, since
    // it is in both chains; it gets its exit only once the pointer is off everything.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Root:enter", "Left:exit", "Right:enter",
                                             "Right:exit", "Root:exit"}));
}

TEST_F(UiEventsTest, EventTriggerCallbacksAndRemoval) {
    GameObject* a = MakeImage("A", nullptr, {0, 0}, {200, 200});
    auto* trigger = a->AddComponent<EventTrigger>();
    std::vector<std::string> got;
    // The returned id is what RemoveListener takes. Removing it drops the click callback and
    // leaves the PointerDown one in place, so the second tap adds just "down at 30".
    const int id = trigger->AddListener(EventTrigger::Type::PointerClick,
                                        [&](PointerEventData&) { got.push_back("click"); });
    trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData& e) {
        got.push_back("down at " + std::to_string(static_cast<int>(e.position.x)));
    });
    Tap({30, 0});
    trigger->RemoveListener(id);
    Tap({30, 0});
    EXPECT_EQ(got, (std::vector<std::string>{"down at 30", "click", "down at 30"}));
}

TEST_F(UiEventsTest, UpdateFeedsTheFramesPointerEventsInOrder) {
    GameObject* a = MakeImage("A", nullptr, {0, 0}, {200, 200});
    auto* button = a->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // This test goes through the Input queue and the frame update instead of the fixture's Pointer
    // and Tap, so the event system has to be enabled to take its turn in Frame.
    events->SetEnabled(true);
    // A tap that goes down and up within one frame is still a click.
    Input::QueuePointer(PointerEvent::Type::Down, {0, 0});
    Input::QueuePointer(PointerEvent::Type::Up, {0, 0});
    // Both events are queued before BeginFrame so that they belong to the frame run next. Reading
    // just the final pointer state would find it up and miss the tap; the click depends on
    // handling down and then up.
    Input::BeginFrame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rt
