// The frame loop: pass order, fixed steps, limits, host messages between frames, scene loads.
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/core/Application.h"
#include "runtime/core/Host.h"
#include "runtime/core/Input.h"
#include "tests/runtime/TestComponents.h"

namespace rt {
namespace {

using test::Recorder;
using Lines = std::vector<std::string>;

// A headless backend that can ask to close, like a window's close button.
class FakeBackend : public IBackend {
public:
    bool headless() const override { return true; }
    // Reports false once closeRequested is set, which RunFrame turns into its own false result and
    // a quitting application.
    bool PollEvents() override { return !closeRequested; }
    bool closeRequested = false;
};

// Counts fixed steps and takes host messages.
class Counter : public Component {
    RT_COMPONENT(Counter)
    int fixed = 0, updates = 0;
    std::vector<std::string> messages;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    // Stores the message as "method:text" before choosing the result, so a test sees it whatever
    // is returned. Only "Reward" returns true.
    bool OnMessage(std::string_view method, std::string_view text) override {
        messages.push_back(std::string(method) + ":" + std::string(text));
        return method == "Reward";
    }
};

// An application on virtual time over an empty scene.
class Frames : public ::testing::Test {
protected:
    // On virtual time each frame moves the clock by a set step, however long it really takes, so
    // the tests can expect exact counts of frames and fixed steps.
    Frames() { clock.SetMode(Clock::Mode::Virtual); }
    Clock clock;
    FakeBackend backend;
    Scene scene;
    // Declared last because it is built from the three members above: they are constructed before
    // it and destroyed after it.
    Application app{backend, scene, clock};
};

TEST_F(Frames, FixedStepsFollowGameTime) {
    clock.SetVirtualStep(0.05);
    app.SetFixedDeltaTime(0.02);
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    // Ten frames of 0.05 s hold 0.5 / 0.02 = 25 fixed steps, or 2.5 a frame. The part of a step
    // left over must carry into the next frame, or the total would come out as 20 or 30.
    for (int i = 0; i < 10; ++i) app.RunFrame();  // 0.5 s of game time
    EXPECT_EQ(c->fixed, 25);
    EXPECT_EQ(c->updates, 10);
    // A time scale of 0 stops game time but not the frames: Update goes on from 10 to 15 while the
    // fixed steps stay at 25.
    clock.SetTimeScale(0);
    for (int i = 0; i < 5; ++i) app.RunFrame();
    EXPECT_EQ(c->fixed, 25);  // paused game time, no fixed steps
    EXPECT_EQ(c->updates, 15);
}

// Counts what the frame loop asks of its renderer.
class CountingRenderer : public IRenderer {
public:
    void Render(Scene&) override { ++renders; }
    bool Screenshot(Scene&, const std::string&) override { return true; }
    void Layout(Scene&) override { ++layouts; }
    int renders = 0, layouts = 0;
};

TEST_F(Frames, HeadlessFramesLayTheSceneOutWithoutDrawing) {
    CountingRenderer renderer;
    app.SetRenderer(&renderer);
    for (int i = 0; i < 3; ++i) app.RunFrame();
    EXPECT_EQ(renderer.layouts, 3);
    EXPECT_EQ(renderer.renders, 0);
    // The renderer is a local and dies before the fixture's app does, so the app must let go of
    // the pointer first.
    app.SetRenderer(nullptr);
}

// A run of any length keeps an evenly spaced sample of its frame times: the count and maximum
// stay exact, the median close, and the memory flat.
TEST(FrameStatsTest, ALongRunKeepsABoundedEvenSample) {
    FrameStats stats;
    constexpr std::size_t kFrames = 1000000;
    for (std::size_t i = 0; i < kFrames; ++i) stats.Add(static_cast<double>(i % 1000) / 100.0);
    EXPECT_EQ(stats.count(), kFrames);
    EXPECT_LE(stats.samplesKept(), FrameStats::kSamples);
    EXPECT_GE(stats.samplesKept(), FrameStats::kSamples / 2);
    double median = 0, p99 = 0, max = 0;
    std::size_t frames = 0;
    ASSERT_EQ(std::sscanf(stats.Line().c_str(), "stats: frames %zu median %lf ms p99 %lf ms max %lf ms",
                          &frames, &median, &p99, &max),
              4)
        << stats.Line();
    EXPECT_EQ(frames, kFrames);
    EXPECT_NEAR(median, 5.0, 0.1);
    EXPECT_NEAR(p99, 9.9, 0.1);
    EXPECT_NEAR(max, 9.99, 1e-3);
}

TEST_F(Frames, FrameAndTimeLimitsAndClosing) {
    clock.SetVirtualStep(0.1);
    app.SetFrameLimit(3);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 3u);
    EXPECT_EQ(app.stats().count(), 3u);

    // The second run needs a clock that starts at zero, since the first has already moved 0.3 s.
    // At 0.1 s a frame, the limit of 1.0 s is reached after 10 frames.
    Clock clock2;
    clock2.SetMode(Clock::Mode::Virtual);
    clock2.SetVirtualStep(0.1);
    Scene scene2;
    Application app2(backend, scene2, clock2);
    app2.SetTimeLimit(1.0);
    app2.Run();
    EXPECT_EQ(app2.framesRun(), 10u);

    Scene scene3;
    Application app3(backend, scene3, clock2);
    // All three applications share this backend, so the close request is raised only after the
    // first two have finished.
    backend.closeRequested = true;
    EXPECT_FALSE(app3.RunFrame());
    EXPECT_TRUE(app3.quitting());
}

TEST_F(Frames, HostMessagesArriveBetweenFramesOnTheNamedObject) {
    auto* c = GameObject::Create("InlandSdk")->AddComponent<Counter>();
    Host::SendMessage("InlandSdk", "Reward", "scene=TipChess");
    // No object has this name: the message must vanish without reaching the Counter or disturbing
    // the delivery of the one before it.
    Host::SendMessage("Nobody", "Reward", "lost");
    EXPECT_TRUE(c->messages.empty());  // not before the next frame
    app.RunFrame();
    EXPECT_EQ(c->messages, (Lines{"Reward:scene=TipChess"}));
}

TEST_F(Frames, RecordingHostRecordsAndAnswers) {
    RecordingHost host;
    Host::Set(&host);
    host.Answer("GetRemoteValue", "1");
    // The one-time answer wins over the standing one for a single call, after which "1" applies
    // again. A method with no answer set, like ShowBanner, gives an empty string.
    host.AnswerOnce("GetRemoteValue", "first");
    EXPECT_EQ(Host::Call("GetRemoteValue", {"AutoCloseBanner"}), "first");
    EXPECT_EQ(Host::Call("GetRemoteValue", {"AutoCloseBanner"}), "1");
    EXPECT_EQ(Host::Call("ShowBanner"), "");
    // Detaches the recorder before the last call, so that Calls() holds three entries: two
    // GetRemoteValue and one ShowBanner.
    Host::Set(nullptr);
    EXPECT_EQ(Host::Call("ShowBanner"), "");  // no host: nothing recorded
    ASSERT_EQ(host.Calls().size(), 3u);
    EXPECT_EQ(host.Calls()[0].args, (HostArgs{"AutoCloseBanner"}));
    EXPECT_EQ(host.CountOf("ShowBanner"), 1);
}

TEST_F(Frames, BetweenFramesWorkRunsFirstAndCanQuit) {
    test::RegisterTestComponents();
    // The journal is static and shared by the tests that use Recorder, so entries left from
    // earlier ones would break the exact comparison below.
    Recorder::Journal().clear();
    GameObject::Create("A")->AddComponent<Recorder>();
    int calls = 0;
    // The second call quits before that frame's Start and Update pass, so the journal ends with a
    // bare "between" and Run returns 3.
    app.SetBetweenFrames([&] {
        Recorder::Journal().push_back("between");
        if (++calls == 2) app.Quit(3);
    });
    EXPECT_EQ(app.Run(), 3);
    // The first frame (1/60 s) is shorter than one fixed step (0.02 s): no FixedUpdate yet.
    EXPECT_EQ(Recorder::Journal(),
              (Lines{"A.Awake", "A.OnEnable", "between", "A.Start", "A.Update", "A.LateUpdate", "between"}));
    app.Shutdown();
}

TEST(Input, QueuedEventsBecomeTheNextFramesState) {
    // Input is static state for the whole process, so the test resets it on entry and again on
    // exit.
    Input::Reset();
    Input::QueuePointer(PointerEvent::Type::Down, {10, 20});
    Input::QueueKey(Key::Escape, true);
    Input::QueueText("五");
    EXPECT_FALSE(Input::GetMouseButtonDown());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::inputString(), "五");
    // Both events fall in one frame: the list keeps them in queue order, while the button state
    // shows only the result, released.
    Input::QueuePointer(PointerEvent::Type::Move, {30, 20});
    Input::QueuePointer(PointerEvent::Type::Up, {30, 25});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].type, PointerEvent::Type::Move);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // down only in its own frame
    // No key-up was queued, so Escape still counts as held although its down edge has passed.
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::inputString(), "");
    Input::Reset();
}

}  // namespace
}  // namespace rt
