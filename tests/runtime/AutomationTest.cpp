// The automation driver: parsing, input timing, expectations and their failure messages.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <limits>

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Input.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Screen.h"
#include "tests/runtime/TestComponents.h"

namespace rt {
namespace {

// Stands in for the UI toolkit's Text: the driver reads its "text" field.
class FakeText : public Component {
public:
    // Set by hand because the class is FakeText while scripts address it as Text, as in
    // "Text.fontSize=40".
    static constexpr const char* kTypeName = "Text";
    const char* TypeName() const override { return kTypeName; }
    std::string text;
    int fontSize = 40;
    // The order of these calls shows up in a driver message: a wrong field name is answered with
    // "(fields: text, fontSize)".
    void Serialize(Fields& f) override {
        f("text", text);
        f("fontSize", fontSize);
    }
};

// Writes down the pointer events each frame sees.
class PointerLog : public Component {
    RT_COMPONENT(PointerLog)
    std::vector<std::string> seen;
    // Builds one string per frame: pointer events in arrival order, then "esc" if Escape went
    // down, then the typed text. The driver tests compare these strings with the frames they
    // expect.
    void Update() override {
        std::string frame;
        for (const PointerEvent& e : Input::PointerEvents()) {
            const char* t = e.type == PointerEvent::Type::Down ? "down"
                            : e.type == PointerEvent::Type::Up ? "up"
                                                               : "move";
            // The casts drop any fraction, so a tap on the panel reads "down(100,-200)".
            frame += std::string(t) + "(" + std::to_string(static_cast<int>(e.position.x)) + "," +
                     std::to_string(static_cast<int>(e.position.y)) + ")";
        }
        if (Input::GetKeyDown(Key::Escape)) frame += "esc";
        frame += Input::inputString();
        // A quiet frame still adds an entry, so an index into seen is also a count of this
        // component's updates.
        seen.push_back(frame.empty() ? "-" : frame);
    }
};

// Frames with no window.
class NullBackend : public IBackend {
public:
    bool headless() const override { return true; }
    // True means no close was requested, so a run ends only by the script, a limit or a quit.
    bool PollEvents() override { return true; }
};

// A small scene (/UIRoot/Panel with a Text, /Log) and an application on virtual time.
class Driver : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so objects can be created in the
    // scene at once. Input and the main prefs store are shared by the whole process, which is why
    // both are set afresh for each test.
    Driver() {
        clock.SetMode(Clock::Mode::Virtual);
        Screen::SetPixelSize(540, 960);
        Input::Reset();
        GameObject* ui = GameObject::Create("UIRoot");
        panel = GameObject::Create("Panel", ui);
        // These two numbers are relied on further down: a tap on the panel lands at (100,-200),
        // and the anchoredPosition expectations read them back.
        panel->transform()->anchoredPosition = {100, -200};
        label = panel->AddComponent<FakeText>();
        label->text = "第 3 关";
        log = GameObject::Create("Log")->AddComponent<PointerLog>();
        // The process id keeps test processes that run side by side from opening the same database
        // file.
        prefsFile =
            (std::filesystem::temp_directory_path() / ("driver-" + std::to_string(getpid()) + ".sqlite"))
                .string();
        PrefsStore::Main().Open(prefsFile);
    }
    ~Driver() override {
        // The store is moved to an in-memory database first, so that it no longer uses the file
        // when the file is deleted. The -wal and -shm names are SQLite's side files; remove() just
        // returns false for one that does not exist.
        PrefsStore::Main().Open(":memory:");
        std::filesystem::remove(prefsFile);
        std::filesystem::remove(prefsFile + "-wal");
        std::filesystem::remove(prefsFile + "-shm");
    }
    // Runs a script to its end; returns the exit code and collects stderr.
    int RunScript(const std::string& text, std::string* errors = nullptr) {
        auto lines = ParseScript(text, "t.txt");
        EXPECT_TRUE(lines.ok()) << (lines.ok() ? "" : lines.error().ToString());
        // -1 cannot be mistaken for a script result, which is 0 for success and 1 for a failed
        // line. ASSERT_TRUE is not possible here because it needs a function returning void.
        if (!lines.ok()) return -1;
        ScriptDriver driver(app, lines.value(), "t.txt");
        // Text from commands such as dump is collected in output, apart from the failure lines,
        // which go to stderr.
        driver.SetOutput([&](const std::string& s) { output += s; });
        driver.Attach();
        ::testing::internal::CaptureStderr();
        // Attach comes before Run so that the driver takes part from the first frame, and the
        // capture is already open so that a failure line written during the run ends up in err.
        int code = app.Run();
        std::string err = ::testing::internal::GetCapturedStderr();
        if (errors) *errors = err;
        return code;
    }
    Clock clock;
    NullBackend backend;
    Scene scene;
    // Must stay below backend, scene and clock: members are initialised in declaration order, and
    // this one is built from those three.
    Application app{backend, scene, clock};
    GameObject* panel;
    FakeText* label;
    PointerLog* log;
    std::string output;
    std::string prefsFile;
};

TEST(ScriptParse, LinesWordsAndErrors) {
    // The input mixes a byte order mark, CRLF and LF endings, a comment, a blank line and padding.
    // Only tap, type and wait remain, yet numbering counts the skipped lines: the comment is 1,
    // the blank is 2, so tap is 3.
    auto ok =
        ParseScript("\xEF\xBB\xBF# comment\r\n\n  tap 10 -20  \r\ntype 你好 world\nwait 0.5\n", "s.txt");
    ASSERT_TRUE(ok.ok());
    ASSERT_EQ(ok.value().size(), 3u);
    EXPECT_EQ(ok.value()[0].number, 3);
    EXPECT_EQ(ok.value()[0].args, (std::vector<std::string>{"10", "-20"}));
    // rest keeps the text after the command with its spaces, where args is split into words.
    EXPECT_EQ(ok.value()[1].rest, "你好 world");
    struct Bad {
        const char* text;
        const char* error;
    };
    // The long integers test the range: 9223372036854775808 is one above the largest 64-bit signed
    // value. The forms 1.5, 1e3 and 12abc begin with digits but are not whole numbers, so reading
    // just the leading digits would not be enough.
    const Bad bad[] = {
        {"wait 1\nfly away\n", "s.txt:2:1: unknown command \"fly\""},
        {"wait soon\n", "s.txt:1:1: wait needs a number of seconds"},
        {"wait -1\n", "s.txt:1:1: wait needs a number of seconds"},
        {"key Hyper\n", "s.txt:1:1: key needs one key name"},
        {"tap\n", "s.txt:1:1: tap needs a target"},
        {"expect /A\n", "s.txt:1:1: expect needs a path and"},
        {"release now\n", "s.txt:1:1: release takes no arguments"},
        {"set-pref K double 1\n", "s.txt:1:1: set-pref needs a key, int|float|string"},
        {"set-pref K int 99999999999999999999999\n", "s.txt:1:1: set-pref int needs a whole number from"},
        {"set-pref K int 9223372036854775808\n", "s.txt:1:1: set-pref int needs a whole number"},
        {"set-pref K int 1.5\n", "s.txt:1:1: set-pref int needs a whole number"},
        {"set-pref K int 1e3\n", "s.txt:1:1: set-pref int needs a whole number"},
        {"set-pref K int 12abc\n", "s.txt:1:1: set-pref int needs a whole number"},
        {"set-pref K float nan\n", "s.txt:1:1: set-pref float needs a number"},
        {"set-now tomorrow\n", "s.txt:1:1: set-now: expected YYYY-MM-DD HH:MM"},
    };
    for (const Bad& b : bad) {
        auto r = ParseScript(b.text, "s.txt");
        ASSERT_FALSE(r.ok()) << b.text;
        // rfind with position 0 can only match at the start, so this is a prefix test and the
        // table may give just the beginning of a message.
        EXPECT_EQ(r.error().ToString().rfind(b.error, 0), 0u) << r.error().ToString();
    }
    // Once registered, a game command's name is accepted by the parser; an unregistered one would
    // be refused like "fly" above.
    ScriptCommands::Register("start", [](const ScriptLine&) { return CommandResult::Ok(); });
    EXPECT_TRUE(ParseScript("start AI 1 black\n", "s.txt").ok());
}

TEST_F(Driver, TapPressDragReleaseKeyTypeReachFramesInOrder) {
    int code = RunScript(
        "tap /UIRoot/Panel\n"
        "press 1 2\n"
        "drag 5 6\n"
        "release\n"
        "key Escape\n"
        "type 五子\n");
    EXPECT_EQ(code, 0);
    // Frame by frame: tap takes two (down, then up), press, drag and release take one each, key
    // takes two (the press, then a quiet one), and type takes one, eight in all. The release has
    // no position of its own and goes up where the drag ended, at (5,6).
    std::vector<std::string> expected = {"down(100,-200)", "up(100,-200)", "down(1,2)", "move(5,6)",
                                         "up(5,6)",        "esc",          "-",         "五子"};
    // Further frames may follow the eight, but fewer would make begin() + 8 run past the end, so
    // this check has to stop the test.
    ASSERT_GE(log->seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log->seen.begin(), log->seen.begin() + 8), expected);
}

TEST_F(Driver, WaitRunsFramesForVirtualSeconds) {
    EXPECT_EQ(RunScript("wait 1\n"), 0);
    // One virtual frame is 1/60 s, so one second is 60 frames.
    EXPECT_EQ(app.framesRun(), 60u);
    EXPECT_NEAR(clock.RealtimeSinceStartup(), 1.0, 1e-9);
}

// A frame or time limit that ends the run before the script does names the line it stopped at;
// a script that ended first, or failed, has nothing to report.
TEST_F(Driver, ALimitThatCutsTheScriptShortNamesTheLine) {
    // A zero in frames or seconds means that limit is off, and an empty message means the script
    // was not cut short.
    struct Case {
        const char* script;
        std::uint64_t frames;
        double seconds;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\nwait 10\nexpect /UIRoot/Panel inactive\n", 30, 0, "t.txt: cut short at line 2 (wait 10)"},
        {"wait 10\n", 0, 0.5, "t.txt: cut short at line 1 (wait 10)"},
        {"tap 1 2\nrelease\n", 1, 0, "t.txt: cut short at line 1 (tap 1 2)"},
        {"wait 0.1\n", 30, 0, ""},
        {"expect /UIRoot/Panel inactive\nwait 10\n", 30, 0, ""},
    };
    for (const Case& c : cases) {
        // A new clock and application for each case make frames and seconds count from zero; the
        // scene is shared.
        Clock clock2;
        clock2.SetMode(Clock::Mode::Virtual);
        Application app2(backend, scene, clock2);
        app2.SetFrameLimit(c.frames);
        app2.SetTimeLimit(c.seconds);
        auto lines = ParseScript(c.script, "t.txt");
        ASSERT_TRUE(lines.ok()) << c.script;
        ScriptDriver driver(app2, lines.value(), "t.txt");
        // Swallows the failure line that the last case produces on purpose.
        driver.SetErrorOutput([](const std::string&) {});
        driver.Attach();
        app2.Run();
        EXPECT_EQ(driver.CutShortMessage(), c.message) << c.script;
        // Tests the first character of the message: an empty one expects that no limit stopped the
        // run.
        EXPECT_EQ(app2.stoppedByLimit(), *c.message != 0) << c.script;
    }
}

TEST_F(Driver, SetPrefStoresWholeNumbersExactly) {
    std::string errors;
    EXPECT_EQ(RunScript("set-pref Low int -9223372036854775808\n"
                        "set-pref High int 9223372036854775807\n"
                        "set-pref Level int 31\n"
                        "set-pref Volume float 0.25\n",
                        &errors),
              0)
        << errors;
    // A double has 53 bits of precision and cannot hold 9223372036854775807, so this pair would
    // show a value that passed through floating point on its way to the store.
    EXPECT_EQ(PrefsStore::Main().GetInt("Low"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PrefsStore::Main().GetInt("High"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(PrefsStore::Main().GetInt("Level"), 31);
    EXPECT_EQ(PrefsStore::Main().GetFloat("Volume"), 0.25);
}

TEST_F(Driver, SetNowMovesTheWallClockOnly) {
    EXPECT_EQ(RunScript("wait 0.5\nset-now 2027-01-01 00:00:10 +08:00\nwait 0.5\n"), 0);
    LocalDateTime t = clock.LocalNow();
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{2027, 1, 1, 0, 0, 10}));  // half a second later: still second 10
    EXPECT_EQ(clock.UtcOffsetMinutes(), 480);
    // 1798761600 is 2027-01-01 00:00:00 UTC. Local midnight at +08:00 comes eight hours earlier,
    // and the clock has since moved from second 10 by the half second of the last wait.
    EXPECT_NEAR(clock.UtcNow(), 1798761600.0 - 8 * 3600 + 10.5, 1e-6);
    EXPECT_NEAR(clock.GameTime(), 1.0, 1e-9);  // game time did not jump
}

TEST_F(Driver, PassingExpectations) {
    panel->SetActive(true);
    PrefsStore::Main().SetInt("Gomoku_Level", 12);
    PrefsStore::Main().SetFloat("Volume", 0.5);
    PrefsStore::Main().SetString("Name", "棋 手");
    std::string errors;
    // Numbers compare by value, so 40.0 matches 40 and 0.50 matches 0.5. A bare text= reads the
    // Text component, an index counts from zero, and a value may contain spaces.
    int code = RunScript(
        "expect /UIRoot/Panel active\n"
        "expect **/Panel text=第 3 关\n"
        "expect /UIRoot/Panel Text.fontSize=40\n"
        "expect /UIRoot/Panel Text.fontSize=40.0\n"
        "expect /UIRoot/Panel RectTransform.anchoredPosition=[100,-200]\n"
        "expect /UIRoot/Panel RectTransform.anchoredPosition[1]=-200\n"
        "expect-pref Gomoku_Level 12\n"
        "expect-pref Volume 0.50\n"
        "expect-pref Name 棋 手\n"
        "dump /UIRoot/Panel\n",
        &errors);
    EXPECT_EQ(code, 0) << errors;
    EXPECT_NE(output.find("\"text\": \"第 3 关\""), std::string::npos) << output;
}

TEST_F(Driver, FailuresNameLineCommandAndWhatWasFound) {
    PrefsStore::Main().SetInt("Gomoku_Level", 12);
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect /UIRoot/Panel inactive\n", "t.txt:1: expect /UIRoot/Panel inactive: found active\n"},
        {"wait 0\nexpect /UIRoot/Panel text=第 4 关\n",
         "t.txt:2: expect /UIRoot/Panel text=第 4 关: found text=第 3 关\n"},
        {"expect /UIRoot/Panel Text.fontSize=41\n",
         "t.txt:1: expect /UIRoot/Panel Text.fontSize=41: found Text.fontSize=40\n"},
        {"expect /UIRoot/Panel Text.size=41\n",
         "t.txt:1: expect /UIRoot/Panel Text.size=41: Text has no field size (fields: text, fontSize)\n"},
        {"expect /UIRoot/Panel RectTransform.anchoredPosition[0]=99\n",
         "t.txt:1: expect /UIRoot/Panel RectTransform.anchoredPosition[0]=99: found "
         "RectTransform.anchoredPosition[0]=100.0\n"},
        {"expect /UIRoot/Panel RectTransform.anchoredPosition[2]=0\n",
         "t.txt:1: expect /UIRoot/Panel RectTransform.anchoredPosition[2]=0: RectTransform.anchoredPosition "
         "has no element 2 (found [100.0,-200.0])\n"},
        {"expect /UIRoot/Panel Text.fontSize[0]=40\n",
         "t.txt:1: expect /UIRoot/Panel Text.fontSize[0]=40: Text.fontSize has no element 0 (found 40)\n"},
        {"expect /UIRoot/Panel RectTransform.anchoredPosition[-1]=0\n",
         "t.txt:1: expect /UIRoot/Panel RectTransform.anchoredPosition[-1]=0: expected "
         "Component.field[INDEX]=VALUE, got RectTransform.anchoredPosition[-1]\n"},
        {"expect /UIRoot/Panel Image.color=1\n",
         "t.txt:1: expect /UIRoot/Panel Image.color=1: found no Image component on /UIRoot/Panel\n"},
        {"expect /UIRoot/Nope active\n",
         "t.txt:1: expect /UIRoot/Nope active: found no object at /UIRoot/Nope\n"},
        {"expect-pref Gomoku_Level 13\n", "t.txt:1: expect-pref Gomoku_Level 13: found Gomoku_Level=12\n"},
        {"expect-pref Missing 1\n", "t.txt:1: expect-pref Missing 1: found no value for Missing\n"},
        {"tap **/Nope\n", "t.txt:1: tap **/Nope: found no object at **/Nope\n"},
        {"dump /Nope\n", "t.txt:1: dump /Nope: found no object at /Nope\n"},
    };
    for (const Case& c : cases) {
        Clock clock2;
        clock2.SetMode(Clock::Mode::Virtual);
        Application app2(backend, scene, clock2);
        auto lines = ParseScript(c.script, "t.txt");
        ASSERT_TRUE(lines.ok()) << c.script;
        ScriptDriver driver(app2, lines.value(), "t.txt");
        driver.Attach();
        ::testing::internal::CaptureStderr();
        int code = app2.Run();
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.script;
        EXPECT_TRUE(driver.failed());
        EXPECT_EQ(err, c.message);
    }
    // The table above needed an active panel; switching it off checks the opposite wording, "found
    // inactive".
    panel->SetActive(false);
    std::string err;
    EXPECT_EQ(RunScript("expect /UIRoot/Panel active\n", &err), 1);
    EXPECT_EQ(err, "t.txt:1: expect /UIRoot/Panel active: found inactive\n");
}

TEST_F(Driver, GameCommandsRunFramesOrFail) {
    int started = 0;
    ScriptCommands::Register("start", [&](const ScriptLine& l) {
        if (l.args.empty()) return CommandResult::Fail("start needs a mode");
        ++started;
        // The 5 is the number of frames to run before the script goes on, which framesRun()
        // confirms below.
        return CommandResult::Ok(5);
    });
    EXPECT_EQ(RunScript("start AI\n"), 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(app.framesRun(), 5u);
}

// Turns its target on once its clock passes 0.5 s, as game flow would after a delay.
class Later : public Component {
    RT_COMPONENT(Later)
    GameObject* target = nullptr;
    Clock* clock = nullptr;
    // Reads both pointers without a check, so the test must set target and clock before the first
    // frame.
    void Update() override {
        if (clock->RealtimeSinceStartup() >= 0.5) target->SetActive(true);
    }
};

// A game command that waits: "expect-active-within SECONDS" for the panel, which starts off.
void RegisterActiveWithin(GameObject* panel) {
    // Hands the driver three things: a condition to poll, a timeout in seconds, and a function
    // that words what was found if time runs out. The panel pointer is captured by value because
    // the command runs after this function has returned.
    ScriptCommands::Register("expect-active-within", [panel](const ScriptLine& l) {
        double seconds = std::stod(l.args[0]);
        return CommandResult::WaitUntil([panel] { return panel->activeInHierarchy(); }, seconds,
                                        [] { return std::string("found inactive"); });
    });
    panel->SetActive(false);
}

TEST_F(Driver, GameCommandsCanWaitForAConditionWithATimeout) {
    RegisterActiveWithin(panel);
    auto* later = GameObject::Create("Later")->AddComponent<Later>();
    later->target = panel;
    later->clock = &clock;
    std::string err;
    EXPECT_EQ(RunScript("expect-active-within 1\n", &err), 0) << err;
    EXPECT_TRUE(panel->activeInHierarchy());
    // The panel comes on at 0.5 s, about frame 30, while waiting out the full second would take 60
    // frames; 40 tells the two apart.
    EXPECT_LT(app.framesRun(), 40u);  // it stopped waiting as soon as the panel was on
}

TEST_F(Driver, WaitingCommandFailsAtItsTimeoutNamingWhatItFound) {
    RegisterActiveWithin(panel);
    std::string err;
    // The wait 10 after the failing line proves that the script stops there: had it run, the clock
    // would read about 10.5 s instead of 0.5 s.
    EXPECT_EQ(RunScript("wait 0\nexpect-active-within 0.5\nwait 10\n", &err), 1);
    EXPECT_EQ(err, "t.txt:2: expect-active-within 0.5: found inactive\n");
    // The tolerance is slightly more than one frame of 1/60 s, as the timeout can only be noticed
    // on a frame.
    EXPECT_NEAR(clock.RealtimeSinceStartup(), 0.5, 0.02);
}

TEST(ValueMatches, NumbersTextAndStructures) {
    struct Case {
        Json found;
        const char* expected;
        bool match;
    };
    // 0.1f widened to double is not exactly 0.1, so that row needs a comparison that allows for
    // float precision. A JSON string is compared as text, so "1" differs from "1.0"; arrays must
    // agree in length and in each element; and trailing characters, as in "3x", stop the text from
    // counting as a number.
    const Case cases[] = {
        {Json(40), "40", true},
        {Json(0.1f), "0.1", true},
        {Json(40), "41", false},
        {Json("a b"), "a b", true},
        {Json("1"), "1.0", false},
        {Json(true), "true", true},
        {Json(false), "1", false},
        {Json(nullptr), "null", true},
        {Json::array({0.5f, 1}), "[0.5, 1.0]", true},
        {Json::array({1, 2}), "[1]", false},
        {Json(3), "3x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptDriver::ValueMatches(c.found, c.expected), c.match)
            << c.found.dump() << " vs " << c.expected;
}

}  // namespace
}  // namespace rt
