// Easing curves and tweens on a virtual clock: progress, delay, loops, actions,
// kill by handle and destroyed targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

namespace {

// Checks the easing curves as plain functions first, then runs tweens frame by frame on a virtual
// clock. A frame of the fixture ticks the clock by a quarter second and then updates the tween
// manager, in that order, so a one-second linear move to 100 passes 25, 50, 75 and 100. The clock
// and the manager are shared by the whole process, so the fixture sets the clock's mode and step
// and clears leftover tweens for each test. Tests can also advance the clock by hand to imitate a
// stall.
TEST(EaseTest, CurvesHitTheirKnownValues) {
    struct Case {
        rt::Ease ease;
        float t, expected;
    };
    // The InOut curves are probed in both halves: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at 0.25,
    // and 1 - 0.125 = 0.875 at 0.75. The Back curves leave the range from 0 to 1 on purpose, so a
    // result must not be clamped, only the input.
    const Case cases[] = {
        {rt::Ease::Linear, 0.3f, 0.3f},        {rt::Ease::InQuad, 0.5f, 0.25f},
        {rt::Ease::OutQuad, 0.5f, 0.75f},      {rt::Ease::InOutQuad, 0.25f, 0.125f},
        {rt::Ease::InOutQuad, 0.75f, 0.875f},  {rt::Ease::InCubic, 0.5f, 0.125f},
        {rt::Ease::OutCubic, 0.5f, 0.875f},    {rt::Ease::InOutCubic, 0.25f, 0.0625f},
        {rt::Ease::InOutSine, 0.5f, 0.5f},     {rt::Ease::InOutSine, 0.25f, 0.14644661f},
        {rt::Ease::InSine, 0.5f, 0.29289322f}, {rt::Ease::OutSine, 0.5f, 0.70710678f},
        {rt::Ease::OutBack, 0.5f, 1.0876975f}, {rt::Ease::InBack, 0.5f, -0.0876975f},
        {rt::Ease::Linear, 2.0f, 1.0f},        {rt::Ease::InQuad, -1.0f, 0.0f},  // clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rt::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by value and takes OutBack as the last, so a curve declared after it
    // would not be visited.
    for (int e = 0; e <= static_cast<int>(rt::Ease::OutBack); ++e) {
        EXPECT_NEAR(rt::Evaluate(static_cast<rt::Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(rt::Evaluate(static_cast<rt::Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

// A graphic whose colour is a public field.
struct FieldGraphic : rt::Component {
    RT_COMPONENT(FieldGraphic)
public:
    rt::Color color{1, 1, 1, 1};
};

// A graphic whose colour goes through accessors.
struct AccessorGraphic : rt::Component {
    RT_COMPONENT(AccessorGraphic)
public:
    rt::Color color() const { return c_; }
    void SetColor(rt::Color c) {
        c_ = c;
        ++writes;
    }
    int writes = 0;

private:
    // Starts transparent so that a fade can go up, with three different colour channels so that a
    // change to the wrong one shows.
    rt::Color c_{0.2f, 0.4f, 0.6f, 0.0f};
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        // Positions at quarter steps come out exact, which lets the tests compare floats with
        // EXPECT_EQ.
        rt::Clock::Main().SetVirtualStep(0.25);  // exact in binary
        rt::TweenManager::Main().KillAll();
        object = rt::GameObject::Create("Piece");
        tr = object->transform();
    }
    // Runs before the members are destroyed, so no tween is left in the shared manager pointing at
    // objects of this scene.
    void TearDown() override { rt::TweenManager::Main().KillAll(); }
    void Frame() {
        // The tick has to come first: an update at an unchanged time moves nothing.
        rt::Clock::Main().Tick();
        rt::TweenManager::Main().Update();
    }
    // Runs `frames` frames and returns local x after each.
    std::vector<float> XOver(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            Frame();
            xs.push_back(tr->localPosition().x);
        }
        return xs;
    }

    // Must stay declared before the scoped member that refers to it: members are destroyed in
    // reverse order, so the scope ends while the scene still exists.
    rt::Scene scene;
    rt::ScopedScene scoped{scene};
    rt::GameObject* object = nullptr;
    rt::RectTransform* tr = nullptr;
};

TEST_F(TweenTest, LinearMoveReachesItsEndCompletesOnceAndBecomesInvalid) {
    int completes = 0, updates = 0;
    rt::TweenHandle h =
        rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completes;
        });
    tr->anchoredPosition.y = 7;  // a move along x leaves y alone
    EXPECT_TRUE(h.IsValid());
    // The end is reached in the fourth frame; the two extra frames show that the value then stays
    // put.
    EXPECT_EQ(XOver(6), (std::vector<float>{25, 50, 75, 100, 100, 100}));
    EXPECT_EQ(tr->localPosition().y, 7);
    EXPECT_EQ(completes, 1);
    // Four, not six: the finished tween makes no more update calls, and the frame that completes
    // it still counts as an update.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(h.IsValid());
    h.Kill(true);  // finished: nothing happens, no second completion
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rt::TweenManager::Main().Count(), 0);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
    rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).SetDelay(0.5f);
    Frame();  // 0.25: waiting
    EXPECT_EQ(tr->localPosition().x, 0);
    tr->SetLocalPosition({20, 0, 0});                       // moved by someone else during the delay
    // At 0.5 s the move has only just begun and x is still 20. The remaining 80 are then covered
    // in quarters: 20 + 20 = 40, then 60.
    EXPECT_EQ(XOver(3), (std::vector<float>{20, 40, 60}));  // starts from 20 at 0.5
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* what;
        int loops;
        rt::LoopType type;
        std::vector<float> xs;  // after each of 13 frames of 0.25 s; each pass lasts 1 s
        bool validAfter;
    };
    // A frame that falls on the border of two passes belongs to the next one, so a restart shows 0
    // at 1 s and 100 appears only at the very end. With Yoyo an even number of passes ends back at
    // the start and an odd number at the target.
    const Case cases[] = {
        {"two restarts",
         2,
         rt::LoopType::Restart,
         {25, 50, 75, 0, 25, 50, 75, 100, 100, 100, 100, 100, 100},
         false},
        {"there and back", 2, rt::LoopType::Yoyo, {25, 50, 75, 100, 75, 50, 25, 0, 0, 0, 0, 0, 0}, false},
        {"three passes end at the far side",
         3,
         rt::LoopType::Yoyo,
         {25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100, 100},
         false},
        {"forever back and forth",
         -1,
         rt::LoopType::Yoyo,
         {25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100, 75},
         true},
    };
    for (const Case& c : cases) {
        // A tween takes its start value from the target, and the rows before leave x at 100, 0 or
        // 100.
        tr->SetLocalPosition({0, 0, 0});
        rt::TweenHandle h = rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).SetLoops(c.loops, c.type);
        EXPECT_EQ(XOver(13), c.xs) << c.what;
        EXPECT_EQ(h.IsValid(), c.validAfter) << c.what;
        // Needed for the endless row, whose tween is still running; for the finished ones it does
        // nothing.
        h.Kill();
    }
}

TEST_F(TweenTest, AStalledFrameJumpsToTheRightPlaceOrFinishes) {
    int completes = 0;
    rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).SetLoops(3).OnComplete([&] { ++completes; });
    rt::Clock::Main().Advance(1.5);
    Frame();  // 1.75: second pass, three quarters in
    EXPECT_EQ(tr->localPosition().x, 75);
    // The time is now far past the 3 s of all three passes, so a single update has to land on the
    // end and complete once, not once for each skipped pass.
    rt::Clock::Main().Advance(10);
    Frame();
    EXPECT_EQ(tr->localPosition().x, 100);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completes = 0;
    rt::TweenHandle h =
        rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).OnComplete([&] { ++completes; });
    Frame();
    h.Kill();
    EXPECT_FALSE(h.IsValid());
    // The value stays at 25 from the one frame before the kill; it neither goes back nor jumps
    // ahead.
    EXPECT_EQ(XOver(2), (std::vector<float>{25, 25}));
    EXPECT_EQ(completes, 0);

    rt::TweenHandle g = rt::DOScale(tr, 2.0f, 1).OnComplete([&] { ++completes; });
    // No frame has run yet, so both the final scale and the completion come from this call alone.
    g.Kill(true);
    EXPECT_EQ(tr->localScale, (rt::Vec3{2, 2, 2}));
    EXPECT_EQ(completes, 1);

    rt::TweenHandle none;
    EXPECT_FALSE(none.IsValid());
    none.Kill();  // an empty handle is harmless
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    // Both callbacks share the counter, so a stray call of either kind after the destruction would
    // show.
    int calls = 0;
    rt::TweenHandle h = rt::DOMove(tr, {300, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 1);
    rt::DestroyImmediate(object);
    // The handle turns invalid at once, before the manager has updated again.
    EXPECT_FALSE(h.IsValid());
    Frame();
    rt::Clock::Main().Advance(5);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rt::TweenManager::Main().Count(), 0);
    h.Kill(true);  // the object is gone: no completion either
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, FadeWorksOnAnyComponentWithAColour) {
    auto* field = object->AddComponent<FieldGraphic>();
    auto* accessor = object->AddComponent<AccessorGraphic>();
    // Over 1 s the field's alpha falls by 0.25 a frame; over 0.5 s the accessor's rises by 0.5 and
    // is done after two frames, so the third must leave it at 1.
    rt::DOFade(field, 0.0f, 1).SetEase(rt::Ease::Linear);
    rt::DOFade(accessor, 1.0f, 0.5f).SetEase(rt::Ease::Linear);
    Frame();
    EXPECT_FLOAT_EQ(field->color.a, 0.75f);
    EXPECT_FLOAT_EQ(accessor->color().a, 0.5f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(field->color.a, 0.25f);
    EXPECT_FLOAT_EQ(accessor->color().a, 1.0f);
    EXPECT_FLOAT_EQ(accessor->color().g, 0.4f);  // only alpha changes
    EXPECT_FLOAT_EQ(field->color.r, 1.0f);
}

TEST_F(TweenTest, WorldMoveScaleAndGenericValues) {
    std::vector<float> counted;
    rt::DOMove(tr, {200, -100}, 0.5f).SetEase(rt::Ease::Linear);
    rt::DOScale(tr, rt::Vec3{3, 1, 1}, 0.5f).SetEase(rt::Ease::Linear);
    // With a null target the tween belongs to no object and only feeds the callback. Two frames of
    // 0.25 s out of 0.5 s give 15 and 20; the start value 10 is not reported.
    rt::DOValue(nullptr, 10, 20, 0.5f, [&](float v) { counted.push_back(v); }).SetEase(rt::Ease::Linear);
    Frame();
    Frame();
    EXPECT_EQ(tr->position(), (rt::Vec2{200, -100}));
    EXPECT_EQ(tr->localScale, (rt::Vec3{3, 1, 1}));
    EXPECT_EQ(counted, (std::vector<float>{15, 20}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    int followUps = 0;
    // Declared before the tween because the callback captures it by reference; the callback first
    // runs in a later update, when the handle has been assigned.
    rt::TweenHandle self;
    self = rt::DOLocalMoveX(tr, 100, 1).SetEase(rt::Ease::Linear).OnUpdate([&] { self.Kill(); });
    rt::DOScale(tr, 2.0f, 0.25f).OnComplete([&] {
        // chained: the next tween starts from this frame on
        rt::DOValue(nullptr, 0, 1, 0.25f, [&](float) { ++followUps; });
    });
    Frame();
    EXPECT_FALSE(self.IsValid());
    EXPECT_EQ(tr->localPosition().x, 25);
    // The scale ended in this frame and its completion created the value tween during the
    // manager's update, yet that tween gets its first call only in the next frame.
    EXPECT_EQ(followUps, 0);
    Frame();
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(tr->localPosition().x, 25);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatObjectsTweens) {
    rt::GameObject* other = rt::GameObject::Create("Other");
    rt::DOScale(tr, 2.0f, 1);
    rt::DOLocalMoveX(tr, 5, 1);
    rt::TweenHandle keep = rt::DOScale(other->transform(), 2.0f, 1);
    // The tweens were started on the transform but are found through its game object; the result
    // is the number killed.
    EXPECT_EQ(rt::DOKill(object), 2);
    EXPECT_TRUE(keep.IsValid());
    EXPECT_EQ(rt::TweenManager::Main().Count(), 1);
}

TEST_F(TweenTest, ASecondUpdateInTheSameFrameDoesNothing) {
    int updates = 0;
    rt::DOLocalMoveX(tr, 100, 1).OnUpdate([&] { ++updates; });
    Frame();
    rt::TweenManager::Main().Update();
    EXPECT_EQ(updates, 1);
    // The manager goes by the clock's time, not by a count of frames, so an advance without a tick
    // is enough for another update.
    rt::Clock::Main().Advance(0.25);  // time moved without a frame: it counts
    rt::TweenManager::Main().Update();
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, ZeroDurationFinishesAtTheNextUpdate) {
    int completes = 0;
    // Endless loops over a zero duration must not keep the tween alive: it completes once and the
    // second frame adds nothing.
    rt::DOLocalMoveX(tr, 40, 0).SetLoops(-1).OnComplete([&] { ++completes; });
    Frame();
    Frame();
    EXPECT_EQ(tr->localPosition().x, 40);
    EXPECT_EQ(completes, 1);
}

}  // namespace
