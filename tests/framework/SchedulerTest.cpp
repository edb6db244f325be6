// The scheduler's walking order, callback identity and timer bookkeeping, on a
// virtual clock moved by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Scheduler.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

namespace {

// A target object with a few methods that record their calls.
struct Target {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // The name goes into the entry, so "x.A" tells which object and which method ran.
    void A() { journal->push_back(name + ".A"); }
    void B() { journal->push_back(name + ".B"); }
};

// Needed to compare a base method taken through a derived pointer with the same method taken
// through the base.
struct Derived : Target {
    void C() {}
};

int gFreeCalls = 0;
void FreeOne() {
    ++gFreeCalls;
}
void FreeTwo() {}

// Runs its own scheduler on its own clock, apart from the program's instance. A due time is
// compared with exact binary fractions, so "fires on tick n" has one right answer.
class SchedulerTest : public ::testing::Test {
protected:
    // The scheduler reads the time through this function at each use, so moving the clock is
    // enough to make timers due.
    SchedulerTest() : sched([this] { return clock.GameTime(); }) {
        clock.SetMode(rt::Clock::Mode::Virtual);
        clock.SetVirtualStep(0.125);  // exact in binary, so due times compare exactly
    }
    // One frame: the clock steps, then the scheduler ticks.
    void Frame() {
        // The clock must step first: the scheduler compares due times with the time it reads
        // during Update, so the other way round each timer would come one frame late.
        clock.Tick();
        sched.Update();
    }
    // Builds a new callback on each call. Removing and looking up work with such fresh copies
    // because equality goes by object and method.
    OnScheduler Cb(Target& t, void (Target::*m)()) { return OnScheduler(&t, m); }

    // Order matters: the scheduler's time function reads clock, and the targets hold a pointer to
    // journal, so each is declared after what it uses.
    rt::Clock clock;
    Scheduler sched;
    std::vector<std::string> journal;
    Target x{"x", &journal}, y{"y", &journal}, z{"z", &journal};
};

TEST(OnSchedulerTest, EqualityIsSameMethodOnSameObject) {
    Target t1, t2;
    Derived d;
    int keyA = 0, keyB = 0;
    struct Case {
        const char* what;
        OnScheduler a, b;
        bool equal;
    };
    const Case cases[] = {
        {"fresh callback, same object and method", {&t1, &Target::A}, {&t1, &Target::A}, true},
        {"other object", {&t1, &Target::A}, {&t2, &Target::A}, false},
        {"other method", {&t1, &Target::A}, {&t1, &Target::B}, false},
        {"base method through derived pointer",
         {&d, &Target::A},
         {static_cast<Target*>(&d), &Target::A},
         true},
        {"derived method vs base method, same object", {&d, &Derived::C}, {&d, &Target::A}, false},
        {"same free function", OnScheduler(&FreeOne), OnScheduler(&FreeOne), true},
        {"other free function", OnScheduler(&FreeOne), OnScheduler(&FreeTwo), false},
        {"same key, different lambdas", OnScheduler::Keyed(&keyA, [] {}), OnScheduler::Keyed(&keyA, [] {}),
         true},
        {"other key", OnScheduler::Keyed(&keyA, [] {}), OnScheduler::Keyed(&keyB, [] {}), false},
        {"key equal to an object address is not that object's method",
         OnScheduler::Keyed(&t1, [] {}),
         {&t1, &Target::A},
         false},
        {"empty vs empty", OnScheduler(), OnScheduler(), true},
        {"empty vs member", OnScheduler(), {&t1, &Target::A}, false},
    };
    for (const Case& c : cases) {
        // Checked both ways round, so that an operator which looks at only one side's kind does
        // not pass.
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
    // A callback counts as false when it has nothing to call, and a method bound to a null object
    // is in that group too.
    EXPECT_FALSE(OnScheduler());
    EXPECT_FALSE(OnScheduler(static_cast<Target*>(nullptr), &Target::A));
}

TEST(OnSchedulerTest, CallsWhatItNames) {
    std::vector<std::string> journal;
    Target t{"t", &journal};
    OnScheduler{&t, &Target::B}();
    // A global counter that other tests could have raised, so it is set back just before the call.
    gFreeCalls = 0;
    OnScheduler{&FreeOne}();
    int n = 0;
    OnScheduler keyed = OnScheduler::Keyed(&n, [&n] { n += 5; });
    // A copy runs the same function on the same n, so the two calls add 5 each and give 10.
    OnScheduler copy = keyed;
    copy();
    keyed();
    OnScheduler{}();  // the empty callback calls nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"t.B"}));
    EXPECT_EQ(gFreeCalls, 1);
    EXPECT_EQ(n, 10);
}

TEST_F(SchedulerTest, AddTimerDeduplicatesByTimeLoopAndCallbackAndRemoveTakesTheFirst) {
    sched.AddTimer(2, false, Cb(x, &Target::A));
    sched.AddTimer(2, false, Cb(x, &Target::A));
    EXPECT_EQ(sched.TimerCount(), 1u);
    // The same callback with another loop flag is a separate entry; an entry is a duplicate only
    // when time, loop and callback all agree.
    sched.AddTimer(2, true, Cb(x, &Target::A));
    EXPECT_EQ(sched.TimerCount(), 2u);
    sched.AddTimer(3, false, Cb(x, &Target::A));  // other interval: a third entry
    EXPECT_EQ(sched.TimerCount(), 3u);

    // Removal looks at the callback alone. Three entries match and the oldest goes, which is the
    // one-shot of 2 s; the repeating one and the 3 s one stay.
    sched.RemoveTimer(Cb(x, &Target::A));
    EXPECT_EQ(sched.TimerCount(), 2u);
    EXPECT_FALSE(sched.IsAddTimer(2, false, Cb(x, &Target::A)));
    EXPECT_TRUE(sched.IsAddTimer(2, true, Cb(x, &Target::A)));
    EXPECT_TRUE(sched.IsAddTimer(3, false, Cb(x, &Target::A)));
    EXPECT_FALSE(sched.IsAddTimer(2, true, Cb(y, &Target::A)));

    sched.RemoveTimer(Cb(y, &Target::A));  // no entry: nothing happens
    sched.RemoveTimer(OnScheduler());
    EXPECT_EQ(sched.TimerCount(), 2u);
}

TEST_F(SchedulerTest, StalledRepeatingTimerCatchesUpOncePerTick) {
    // 1/16 is exact in binary as well, so after 3.5 s of stall the eighth frame lands on 4.0
    // exactly.
    clock.SetVirtualStep(1.0 / 16);
    sched.AddTimer(1, true, Cb(x, &Target::A));
    clock.Advance(3.5);  // the frames stall for 3.5 s
    std::vector<int> fired;
    for (int tick = 0; tick < 8; ++tick) {
        journal.clear();
        Frame();  // 3.5625, 3.625, ..., 4.0
        fired.push_back(static_cast<int>(journal.size()));
    }
    // Due at 1, 2, 3 (caught up on the first three ticks), then at 4.0.
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 1}));
}

TEST_F(SchedulerTest, FrameEntriesFireOnTheirTicks) {
    struct Case {
        std::uint32_t frame;
        bool loop;
        std::vector<int> firedOnTicks;  // among ticks 1..6
    };
    const Case cases[] = {
        {0, true, {1, 2, 3, 4, 5, 6}},  // every tick
        {0, false, {1}},
        {1, false, {1}},
        {1, true, {1, 2, 3, 4, 5, 6}},
        {2, true, {2, 4, 6}},
        {3, false, {3}},
    };
    for (const Case& c : cases) {
        // A new scheduler per row, so the tick count starts again from zero. The clock stands
        // still here: frame entries count calls to Update, not time.
        Scheduler s([this] { return clock.GameTime(); });
        s.Update();  // the entry is added at tick 1, so its ticks count from there
        int calls = 0;
        int key = 0;
        s.AddFrame(c.frame, c.loop, OnScheduler::Keyed(&key, [&calls] { ++calls; }));
        std::vector<int> fired;
        for (int tick = 1; tick <= 6; ++tick) {
            // Compares before and after, so a tick is listed once even if the entry fired more
            // than once in it.
            const int before = calls;
            s.Update();
            if (calls != before) fired.push_back(tick);
        }
        EXPECT_EQ(fired, c.firedOnTicks) << "frame " << c.frame << " loop " << c.loop;
    }
}

TEST_F(SchedulerTest, OneTickRunsFramesThenTimersThenUpdatorsNewestFirstWithinKinds) {
    sched.AddUpdator(Cb(x, &Target::B));
    sched.AddTimer(0, false, Cb(x, &Target::A));
    sched.AddFrame(1, false, Cb(y, &Target::A));
    sched.AddTimer(0, false, Cb(y, &Target::B));
    sched.AddFrame(0, false, Cb(z, &Target::A));
    sched.AddUpdator(Cb(z, &Target::B));
    Frame();
    // Frame entries were added y.A, z.A and timers x.A, y.B; both kinds are walked from the
    // newest, giving z.A, y.A and then y.B, x.A. Updators run last and in the order they were
    // added.
    EXPECT_EQ(journal, (std::vector<std::string>{"z.A", "y.A", "y.B", "x.A", "x.B", "z.B"}));
    journal.clear();
    Frame();  // one-shots are gone, updators stay
    EXPECT_EQ(journal, (std::vector<std::string>{"x.B", "z.B"}));
}

TEST_F(SchedulerTest, EntriesAddedByACallbackWaitForTheNextTickButUpdatorsRunAtOnce) {
    int key = 0;
    sched.AddTimer(0, false, OnScheduler::Keyed(&key, [this] {
                       journal.push_back("timer");
                       // Both are already due, but the walk goes from the last entry down, so a
                       // new one at the end is behind it. The updator runs at once because
                       // updators are walked after the timers and from the front.
                       sched.AddTimer(0, false, Cb(x, &Target::A));
                       sched.AddFrame(0, false, Cb(x, &Target::B));
                       sched.AddUpdator(Cb(y, &Target::A));
                   }));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"timer", "y.A"}));
    journal.clear();
    Frame();
    // On the next tick the kinds run in their usual order: the frame entry x.B, then the timer
    // x.A, then the updator y.A.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.B", "x.A", "y.A"}));
}

TEST_F(SchedulerTest, CallbackRemovingAnotherDueEntryDuringTheWalk) {
    // Walked from the last: z runs first and removes x; the list shrinks under
    // the walk, so index 1 is then past its end and skipped, y (now at 0) still
    // runs, and x never does.
    int key = 0;
    sched.AddTimer(0, false, Cb(x, &Target::A));
    sched.AddTimer(0, false, Cb(y, &Target::A));
    // Added last so that it is walked first, while x and y are both still waiting in the list.
    sched.AddTimer(0, false, OnScheduler::Keyed(&key, [this] {
                       journal.push_back("z");
                       sched.RemoveTimer(Cb(x, &Target::A));
                   }));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"z", "y.A"}));
    EXPECT_EQ(sched.TimerCount(), 0u);
}

TEST_F(SchedulerTest, RepeatingEntriesThatRemoveThemselvesAreGone) {
    int fk = 0, tk = 0, uk = 0;
    int calls = 0;
    sched.AddFrame(0, true, OnScheduler::Keyed(&fk, [&] {
                       // The entry leaves the list while its own function is running, named by a
                       // fresh callback with the same key. The scheduler must not put it back or
                       // advance its next due frame afterwards.
                       ++calls, sched.RemoveFrame(OnScheduler::Keyed(&fk, [] {}));
                   }));
    sched.AddTimer(0, true, OnScheduler::Keyed(&tk, [&] {
                       ++calls, sched.RemoveTimer(OnScheduler::Keyed(&tk, [] {}));
                   }));
    sched.AddUpdator(
        OnScheduler::Keyed(&uk, [&] { ++calls, sched.RemoveUpdator(OnScheduler::Keyed(&uk, [] {})); }));
    Frame();
    Frame();
    // One call from each of the three kinds on the first tick and none on the second.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(sched.FrameCount() + sched.TimerCount() + sched.UpdatorCount(), 0u);
}

TEST_F(SchedulerTest, ZeroSecondTimerRunsAtNextTickAndTimersWaitForTheirTime) {
    sched.AddTimer(0, false, Cb(x, &Target::A));
    // 0.25 s is two steps of 0.125, so it fires on the second tick, where time and due time are
    // equal; equal counts as due.
    sched.AddTimer(0.25f, false, Cb(y, &Target::A));
    std::vector<std::string> perTick;
    for (int tick = 0; tick < 4; ++tick) {  // game time 0.125 .. 0.5
        journal.clear();
        Frame();
        // A dash stands for a tick without calls, so the position in the list is the tick number
        // less one.
        perTick.push_back(journal.empty() ? "-" : journal.front());
    }
    EXPECT_EQ(perTick, (std::vector<std::string>{"x.A", "y.A", "-", "-"}));
}

TEST_F(SchedulerTest, GetShchedulerTimeIsNegativeWhilePending) {
    clock.Advance(1);
    sched.AddTimer(2, false, Cb(x, &Target::A));
    clock.Advance(0.5);
    // The value is the current time less the due time. The timer was added at 1 for 2 s and so is
    // due at 3; the time is now 1.5, which gives -1.5.
    EXPECT_FLOAT_EQ(sched.GetShchedulerTime(Cb(x, &Target::A)), -1.5f);
    // 0 means no timer was found. A caller cannot tell it from a timer that is due right now.
    EXPECT_EQ(sched.GetShchedulerTime(Cb(x, &Target::B)), 0.0f);
    EXPECT_EQ(sched.GetShchedulerTime(OnScheduler()), 0.0f);
}

TEST_F(SchedulerTest, UpdatorsAllowDuplicatesAndRemoveTakesOne) {
    sched.AddUpdator(Cb(x, &Target::A));
    sched.AddUpdator(Cb(y, &Target::A));
    sched.AddUpdator(Cb(x, &Target::A));
    Frame();
    // Updators are not checked for duplicates, unlike timers, so x runs twice in one tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.A", "x.A"}));
    sched.RemoveUpdator(Cb(x, &Target::A));
    journal.clear();
    Frame();
    // Removal takes the first x, so the other one keeps its place behind y.
    EXPECT_EQ(journal, (std::vector<std::string>{"y.A", "x.A"}));
}

TEST_F(SchedulerTest, RemoveFrameTakesTheFirstEqualEntry) {
    sched.AddFrame(1, false, Cb(x, &Target::A));
    sched.AddFrame(3, false, Cb(x, &Target::A));
    // Leaves the entry of 3 ticks. Had the later one gone, the list below would hold 1 and not 3.
    sched.RemoveFrame(Cb(x, &Target::A));
    std::vector<int> fired;
    for (int tick = 1; tick <= 4; ++tick) {
        journal.clear();
        Frame();
        if (!journal.empty()) fired.push_back(tick);
    }
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST_F(SchedulerTest, EmptyCallbacksAreRefused) {
    sched.AddFrame(0, true, OnScheduler());
    sched.AddTimer(0, true, OnScheduler());
    // Refusing at the door matters most here: updators and repeating entries stay in their lists
    // and would come up on each tick.
    sched.AddUpdator(OnScheduler());
    EXPECT_EQ(sched.FrameCount() + sched.TimerCount() + sched.UpdatorCount(), 0u);
    Frame();  // nothing to call, nothing to crash on
    EXPECT_EQ(sched.CurrentFrame(), 1u);
}

// A component whose method is scheduled, to check what happens once it is destroyed.
class Ticker : public rt::Component {
    RT_COMPONENT(Ticker)

public:
    void Tick() { ++(*calls); }
    int* calls = nullptr;
};

TEST_F(SchedulerTest, EntriesOfADestroyedComponentAreDroppedUnrun) {
    rt::Scene scene;
    rt::ScopedScene scoped(scene);
    int calls = 0;
    auto* ticker = rt::GameObject::Create("Ticker")->AddComponent<Ticker>();
    // Must be set before the first frame, because Tick writes through the pointer without a check.
    ticker->calls = &calls;
    sched.AddFrame(0, true, {ticker, &Ticker::Tick});
    sched.AddTimer(0, true, {ticker, &Ticker::Tick});
    sched.AddUpdator({ticker, &Ticker::Tick});
    Frame();
    // The same method sits in three lists, and each list calls it once.
    EXPECT_EQ(calls, 3);
    rt::DestroyImmediate(ticker->gameObject());
    Frame();
    // The count stays at 3, so Tick is not called through the destroyed object; the scheduler
    // notices the loss by itself, without a Remove call from the owner.
    EXPECT_EQ(calls, 3);
    // The one frame after the destruction is enough to clear the dead entry out of all three
    // lists.
    EXPECT_EQ(sched.FrameCount() + sched.TimerCount() + sched.UpdatorCount(), 0u);
}

TEST(SchedulerInstanceTest, ProgramSchedulerExistsAndReadsTheProgramClock) {
    Scheduler& s = Scheduler::Instance();
    EXPECT_EQ(&s, &Scheduler::Instance());
    rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
    int calls = 0;
    int key = 0;
    // The due time is one second after whatever the shared clock reads now, so the test does not
    // depend on what other tests did to it.
    s.AddTimer(1, false, OnScheduler::Keyed(&key, [&calls] { ++calls; }));
    // A tick without any time passed: it shows that the timer waits for the clock and not for a
    // number of updates.
    s.Update();
    EXPECT_EQ(calls, 0);
    // Moves the program clock, not one handed to the scheduler, so the call that follows shows
    // which clock the instance reads. The one-shot also fires before calls and key go out of
    // scope.
    rt::Clock::Main().Advance(1);
    s.Update();
    EXPECT_EQ(calls, 1);
}

}  // namespace
