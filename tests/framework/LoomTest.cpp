// The worker bridge: main-thread queues (immediate and delayed), the cap of 8
// work items, and discarded worker exceptions.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/Loom.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/ThreadPool.h"

namespace {

// A gate that work items wait on until the test opens it, one pass at a time.
class Gate {
public:
    // Takes one pass and blocks until one is there. waiting_ goes up before the block and the
    // notify wakes AwaitWaiting, which sleeps on the same condition variable; without it a test
    // could miss that its items have arrived.
    void Wait() {
        std::unique_lock lock(m_);
        ++waiting_;
        cv_.notify_all();
        cv_.wait(lock, [&] { return passes_ > 0; });
        // A pass is used up under the lock, so Let(1) frees exactly one waiter even though
        // notify_all wakes them all; the others see passes_ at 0 and sleep again.
        --passes_;
        --waiting_;
    }
    // Passes add up and are kept, so a Let that comes before the matching Wait is not lost.
    void Let(int n) {
        std::lock_guard lock(m_);
        passes_ += n;
        cv_.notify_all();
    }
    // Blocks the test until at least n items stand at the gate, so later checks need no guess
    // about how fast the worker threads start.
    void AwaitWaiting(int n) {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return waiting_ >= n; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int waiting_ = 0;
    int passes_ = 0;
};

// Gives each test its own scene with a "Main" object, which the Loom needs as its parent, and a
// virtual clock, so that delays are counted in frames and not in real time.
class LoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::Clock::Main().SetVirtualStep(1.0 / 8);  // exact in binary
        rt::GameObject::Create("Main");
    }
    // Lets the pool finish before the fixture's scene goes away. The locals of a test body are
    // already destroyed by this point, so a test whose work items capture locals by reference has
    // to wait for them itself.
    void TearDown() override { rt::ThreadPool::Main().WaitIdle(); }
    // One frame: the clock steps, then the scene's passes (the Loom pump is in Update).
    void Frame() {
        rt::Clock::Main().Tick();
        scene.RunStart();
        scene.RunUpdate();
        scene.EndFrame();
    }

    rt::Scene scene;
    // Declared after scene on purpose: it is built after the scene it refers to and destroyed
    // before it.
    rt::ScopedScene scoped{scene};
};

TEST_F(LoomTest, LivesOnItsOwnObjectUnderMain) {
    Loom* loom = Loom::Current();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(loom->gameObject()->name(), "Loom");
    EXPECT_EQ(loom->gameObject()->parent(), rt::GameObject::Find("Main"));
    EXPECT_EQ(Loom::Current(), loom);
}

TEST_F(LoomTest, ActionsFromAnyThreadRunOnTheMainThreadInTheNextPumpInOrder) {
    Loom::Initialize();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool allOnMain = true;
    auto post = [&](std::string name) {
        // The name is captured by value because post returns, and its parameter dies, long before
        // the pump runs the action. The journal and the flag are taken by reference and outlive
        // the frame.
        Loom::QueueOnMainThread([&, name] {
            ran.push_back(name);
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
    };
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) post("w" + std::to_string(i));
    });
    // Joining before the next post fixes the order of the queue: w0, w1 and w2 are in it before m.
    worker.join();
    post("m");
    EXPECT_TRUE(ran.empty());  // nothing runs until the pump
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"w0", "w1", "w2", "m"}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(LoomTest, ActionsPostedWhileThePumpRunsWaitForTheNextFrame) {
    Loom::Initialize();
    std::vector<std::string> ran;
    Loom::QueueOnMainThread([&] {
        ran.push_back("first");
        // Posted from inside the pump. If it joined the batch being run, an action that posts
        // itself again would keep the frame from ending.
        Loom::QueueOnMainThread([&] { ran.push_back("second"); });
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoomTest, DelayedActionRunsInTheFirstFrameAtLeastItsDelayLater) {
    Loom::Initialize();
    Frame();
    const double posted = rt::Time::time();
    // -1 marks "not run yet"; the loop below stops on the first value that is not negative, and
    // after 8 frames at the latest, so a lost action fails the test and does not hang it.
    double ranAt = -1;
    Loom::QueueOnMainThread([&] { ranAt = rt::Time::time(); }, 0.5f);
    std::vector<double> frameTimes;
    for (int i = 0; i < 8 && ranAt < 0; ++i) {
        Frame();
        frameTimes.push_back(rt::Time::time());
    }
    ASSERT_GE(ranAt, 0) << "never ran";
    EXPECT_GE(ranAt, posted + 0.5);
    ASSERT_GE(frameTimes.size(), 2u);
    EXPECT_LT(frameTimes[frameTimes.size() - 2], posted + 0.5);  // the frame before was too early
    EXPECT_EQ(frameTimes.size(), 4u);                            // 4 steps of 1/8 s
}

TEST_F(LoomTest, NinthWorkItemWaitsUntilOneOfEightFinishes) {
    Gate gate;
    std::atomic<int> inFlight{0}, peak{0};
    auto item = [&] {
        int now = ++inFlight;
        // Raises peak to now if now is higher. A failed exchange reloads seen with the current
        // peak, so the loop ends either when this thread has stored its value or when another has
        // stored one at least as high.
        for (int seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        gate.Wait();
        --inFlight;
    };
    for (int i = 0; i < Loom::maxThreads; ++i) Loom::RunAsync(item);
    // All eight must be inside the gate before the count is read and the ninth is posted; only
    // then is it certain that every slot is held.
    gate.AwaitWaiting(Loom::maxThreads);
    EXPECT_EQ(Loom::InFlight(), 8);

    // Another thread opens the gate for one item a little later; the ninth call
    // must not return before that.
    std::atomic<bool> released{false};
    std::thread opener([&] {
        // The pause gives a RunAsync that does not block time to return while released is still
        // false, which is what the check after the call detects.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Set before the gate opens, so the ninth call cannot be let through by the freed slot and
        // still read false.
        released = true;
        gate.Let(1);
    });
    Loom::RunAsync(item);
    EXPECT_TRUE(released.load()) << "RunAsync returned while 8 items were in flight";
    opener.join();

    // Nine items need nine passes in total: one was given by the opener, and these eight cover the
    // seven early items still waiting and the ninth.
    gate.Let(Loom::maxThreads);
    rt::ThreadPool::Main().WaitIdle();
    EXPECT_EQ(peak.load(), Loom::maxThreads);
    EXPECT_EQ(Loom::InFlight(), 0);
}

TEST_F(LoomTest, AThrowingWorkItemIsDiscardedAndFreesItsSlot) {
    // 16 throwing items are twice the cap. If a throw kept its slot, the ninth RunAsync would find
    // all eight taken and the test would hang there.
    for (int i = 0; i < 2 * Loom::maxThreads; ++i) {
        Loom::RunAsync([] { throw std::runtime_error("search failed"); });
    }
    std::atomic<bool> ran{false};
    Loom::RunAsync([&] { ran = true; });
    rt::ThreadPool::Main().WaitIdle();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(Loom::InFlight(), 0);
}

TEST_F(LoomTest, ADestroyedLoomIsMadeAgainOnNextUse) {
    Loom* first = Loom::Current();
    ASSERT_NE(first, nullptr);
    // From here on first dangles, so the checks below look at the effects and at the path
    // "Main/Loom" and do not touch the old pointer.
    rt::DestroyImmediate(first->gameObject());
    int runs = 0;
    Loom::QueueOnMainThread([&] { ++runs; });  // on the main thread: brings a new Loom
    Frame();
    EXPECT_EQ(runs, 1);
    ASSERT_NE(Loom::Current(), nullptr);
    EXPECT_NE(rt::GameObject::Find("Main/Loom"), nullptr);
}

}  // namespace
