// The level editor: a fresh two-player board with the difficulty options, the two empty-field
// checks before saving, ids that are not numbers refused, a saved level loading back unchanged,
// and loading the shipped level of an id.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "game/ChessMapFile.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Device.h"
#include "screens/EditorLevelUI/EditorLevelUI.h"
#include "tests/game/GameTestSupport.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace fs = std::filesystem;

namespace {

// Scene path of the screen's root object; Control and Press look up everything below it.
constexpr const char* kView = "/UIRoot/MiddleCanvas/EditorLevelUI";

// Collects the texts of the toasts shown.
class ToastRecorder : public IObserver {
public:
    std::vector<std::string> texts;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{MessageID::UI_GAME_SHOW_HINT};
    }
    // Content that is not a ShowHintMessage is skipped. Texts pile up in the order shown until a
    // test clears them.
    void NotificationHandle(std::uint32_t, const MessageContent& content) override {
        if (const auto* hint = content.As<ShowHintMessage>()) texts.push_back(hint->text);
    }
};

// Runs the real screen and GameLogic against a fake board, input and engine. GameLogic,
// MessageCenter and Device outlive a test, so TearDown has to take back the pointers and the
// folder that SetUp gives them.
class EditorLevelUITest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The folder carries the test's name, so tests running side by side do not share files.
        // Removing it first clears what an aborted run may have left, which would upset the file
        // counts.
        data_ = fs::temp_directory_path() /
                ("editor_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        // Has to be read before the next line replaces it; TearDown puts it back.
        savedFolder_ = rt::Device::DataFolder();
        rt::Device::SetDataFolder(data_.string());
        InstallEditorLevel();
        logic_ = GameLogic::Instance();
        // These are plain addresses of fixture members, which die with the test while GameLogic
        // lives on. TearDown therefore sets both back to null.
        logic_->SetBoardView(&board_);
        logic_->SetBoardInput(&input_);
        logic_->SetAI(engine_);
        logic_->SetGameType(GameType::Gomoku);
        // Positions go through the real LoadChessMap, so shipped levels can be loaded; sounds are
        // swallowed.
        logic_->Services().loadPosition = [](const std::string& path) { return LoadChessMap(path); };
        logic_->Services().playSound = [](const std::string&) {};
        // Registered before the screen opens, so a toast raised while opening is recorded too.
        MessageCenter::Instance().RegisterObserver(&toasts_);
        UIManager::Instance().ShowGameUI(EditorLevelUI::NAME);
        Frame();
        ui_ = UIManager::Instance().GetUI<EditorLevelUI>();
        // A fatal failure in SetUp skips the test body, but gtest still calls TearDown, which for
        // that reason must not use ui_.
        ASSERT_NE(ui_, nullptr);
    }
    void TearDown() override {
        MessageCenter::Instance().RemoveObserver(&toasts_);
        logic_->SetBoardView(nullptr);
        logic_->SetBoardInput(nullptr);
        UIManager_GetUIClass::Unregister(EditorLevelUI::NAME);
        // The old folder is restored before the test's own is deleted, so Device does not go on
        // naming a folder that is gone.
        rt::Device::SetDataFolder(savedFolder_);
        fs::remove_all(data_);
        UiFixture::TearDown();
    }
    // Finds a component by its object's path below the screen, or gives null if the object or the
    // component is missing. The tests use the result unchecked, so a path has to match the
    // screen's layout.
    template <class T>
    T* Control(const std::string& path) {
        rt::GameObject* object = Find(std::string(kView) + "/" + path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Sets all three fields on every call; an empty string clears what an earlier call left there.
    void Fill(const std::string& id, const std::string& step, const std::string& time) {
        Control<rt::InputField>("LevelID/InputDateID")->SetText(id);
        Control<rt::InputField>("Step/InputStep")->SetText(step);
        Control<rt::InputField>("Time/InputTime")->SetText(time);
    }
    void Press(const char* button) { Tap(Find(std::string(kView) + "/Btn/" + button)); }
    // Places stones directly through GameLogic, in turn from Black on an empty board. The stage is
    // set to During before each one, so a stone does not depend on the stage the previous one left
    // behind.
    void Play(std::vector<BoardPoint> points) {
        for (BoardPoint p : points) {
            logic_->SetGameState(GameStage::During);
            logic_->PutChess(p);
        }
    }
    // Points in the order GameLogic holds them. The tests compare this order too, because a
    // stone's colour follows from its place in the sequence.
    std::vector<BoardPoint> Stones() const {
        std::vector<BoardPoint> out;
        for (IChessCell* cell : logic_->Stones()) out.push_back(cell->Point());
        return out;
    }
    // Counts files in the whole data folder, not just in editor/: a file saved under the id "../7"
    // would land beside editor/ and still be noticed. Directories do not count.
    std::size_t FilesWritten() const {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(data_)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    static std::string Text(std::uint32_t id) {
        return Localization::GetConstString(id, EAppLanguage::English);
    }
    // Binary mode keeps the bytes as they are for the comparison of two saves. A file that cannot
    // be opened reads as an empty string.
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path data_;
    std::string savedFolder_;
    gametest::FakeBoard board_;
    gametest::FakeInput input_;
    std::shared_ptr<gametest::FakeEngine> engine_ = std::make_shared<gametest::FakeEngine>();
    GameLogic* logic_ = nullptr;
    EditorLevelUI* ui_ = nullptr;
    ToastRecorder toasts_;
};

TEST_F(EditorLevelUITest, ShowingStartsAnEmptyTwoPlayerGameWithOneOptionPerDifficulty) {
    EXPECT_EQ(logic_->GetGameModel(), GameModel::Double);
    EXPECT_EQ(logic_->GetModelLevelIndex(), 0u);
    EXPECT_EQ(logic_->GetTitleIndex(), 0u);
    EXPECT_TRUE(logic_->Stones().empty());
    std::vector<std::string> ids;
    // The options have to follow the order of the config list, since a dropdown value is an index
    // into it; the save test relies on this when it picks option 2.
    for (const AILevelData* level : ConfigManager::Instance().AILevelData->GetDataList())
        ids.push_back(std::to_string(level->ID));
    EXPECT_EQ(Control<rt::Dropdown>("AILevel/AILevel")->options, ids);
    // Both colours are placed from the device, one stone back per take-back.
    Play({{7, 7}, {8, 8}});
    EXPECT_EQ(board_.TypeAt(8, 8), ChessType::White);
    Press("TakeBack");
    EXPECT_EQ(Stones(), (std::vector<BoardPoint>{{7, 7}}));
}

TEST_F(EditorLevelUITest, SaveNeedsTheStepThenTheTimeAndWritesNothingWithout) {
    struct Case {
        const char* step;
        const char* time;
        const char* logged;
    };
    // With both fields empty it is the step that gets reported, which fixes the order of the two
    // checks. The id 12 is valid, so it cannot be the reason for the refusal.
    for (Case c : {Case{"", "", "步数为空"}, Case{"", "60", "步数为空"}, Case{"5", "", "时间为空"}}) {
        // Without this, the message of the previous pass would satisfy the check below.
        log_->Clear();
        Fill("12", c.step, c.time);
        Press("Save");
        EXPECT_TRUE(log_->Contains(c.logged)) << c.step << "/" << c.time;
        EXPECT_EQ(FilesWritten(), 0u);
    }
}

TEST_F(EditorLevelUITest, AnIdThatIsNotANumberIsRefusedWithAToastAndNoFile) {
    // Step and time are filled in, so only the id can be at fault. "12a" and "1e5" begin with
    // digits and would pass a parser that stops at the first other character; 99999999999 is all
    // digits but above 4294967295, the largest 32-bit id.
    for (const char* id : {"abc", "../7", "7/../../8", "-3", "1e5", " 7", "99999999999", "", "12a"}) {
        for (const char* button : {"Save", "Load"}) {
            toasts_.texts.clear();
            Fill(id, "5", "60");
            Press(button);
            // Comparing the whole list means exactly one toast per press.
            EXPECT_EQ(toasts_.texts, (std::vector<std::string>{Text(550)})) << button << " '" << id << "'";
        }
    }
    EXPECT_EQ(FilesWritten(), 0u);
    // Only digits make an id, and the file stays under editor/.
    EXPECT_EQ(EditorLevelUI::ParseId("0042"), 42u);
    EXPECT_EQ(EditorLevelUI::SavePath(42), "editor/42.json");
}

TEST_F(EditorLevelUITest, ASavedLevelLoadsBackUnchanged) {
    // Black gets the first, third and fifth stone, White the second and fourth, so neither side
    // has five and the position is still open.
    const std::vector<BoardPoint> stones = {{7, 7}, {8, 7}, {7, 8}, {9, 9}, {6, 6}};
    Play(stones);
    Fill("42", "3", "45");
    // Picks the third option. The file stores the level's ID rather than this index, as the check
    // on AILevelID shows.
    Control<rt::Dropdown>("AILevel/AILevel")->SetValue(2);
    Control<rt::Toggle>("Forbiden")->SetIsOn(true);
    Press("Save");
    const fs::path file = data_ / "editor" / "42.json";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(toasts_.texts.back(), CommonFunction::FormatText(Text(552), "editor/42.json"));
    const std::string saved = ReadAll(file);
    auto record = ParseChessMapData(saved, "editor/42.json");
    ASSERT_TRUE(record) << record.error().ToString();
    EXPECT_EQ(record.value().ChessData, stones);
    EXPECT_EQ(record.value().PlayerType, ChessType::White);  // five stones: White to move
    EXPECT_EQ(record.value().AILevelID, ConfigManager::Instance().AILevelData->GetDataList()[2]->ID);
    EXPECT_TRUE(record.value().isForbiden);
    EXPECT_TRUE(record.value().nForbindenClear.empty());

    // Clearing empties the board and keeps the fields; other fields, then Load brings all back.
    Press("Clear");
    EXPECT_TRUE(logic_->Stones().empty());
    EXPECT_EQ(logic_->GetGameModel(), GameModel::Double);
    EXPECT_EQ(Control<rt::InputField>("Step/InputStep")->text, "3");
    // The id stays 42 while step and time change, so the 3 and 45 expected after Load can come
    // only from the file.
    Fill("42", "9", "99");
    Control<rt::Toggle>("Forbiden")->SetIsOn(false);
    Press("Load");
    EXPECT_EQ(Stones(), stones);
    // (8, 7) was the second stone, so White shows that colours were rebuilt from the order of the
    // stones.
    EXPECT_EQ(board_.TypeAt(8, 7), ChessType::White);
    EXPECT_EQ(Control<rt::InputField>("Step/InputStep")->text, "3");
    EXPECT_EQ(Control<rt::InputField>("Time/InputTime")->text, "45");
    EXPECT_TRUE(Control<rt::Toggle>("Forbiden")->isOn);
    EXPECT_EQ(Control<rt::Dropdown>("AILevel/AILevel")->value, 2);
    // Saving what was just loaded has to give the same bytes, which also catches a value that no
    // field on the screen shows.
    Press("Save");
    EXPECT_EQ(ReadAll(file), saved);
}

TEST_F(EditorLevelUITest, LoadTakesTheShippedLevelWithoutAnEditedOneAndReportsAMissingOrDamagedOne) {
    auto shipped = LoadChessMap("Levels/1/1");
    ASSERT_NE(shipped, nullptr);
    // Step and time may be empty here: Load needs just the id, unlike Save. The id 10001 stands
    // for the shipped level at Levels/1/1.
    Fill("10001", "", "");
    Press("Load");
    EXPECT_EQ(Stones(), shipped->ChessData);
    EXPECT_EQ(Control<rt::InputField>("Step/InputStep")->text, std::to_string(shipped->Step));

    toasts_.texts.clear();
    // No file was saved under 777 and no shipped level has that id, so the toast names the id
    // itself.
    Fill("777", "", "");
    Press("Load");
    EXPECT_EQ(toasts_.texts, (std::vector<std::string>{CommonFunction::FormatText(Text(554), "777")}));
}

// An edited file that is there but cannot be used says what is wrong with it, and the shipped
// level of the same id is not loaded in its place; the board stays as it was.
TEST_F(EditorLevelUITest, AnEditedFileThatCannotBeUsedSaysWhatIsWrongWithIt) {
    fs::create_directories(data_ / "editor");
    // Writes a level that is valid apart from what the caller passes in; head goes in front of the
    // first key and so brings its own trailing comma. The stream is a temporary, so the file is
    // closed when the statement ends.
    auto write = [&](const char* id, const std::string& chessData, const std::string& head = "") {
        std::ofstream(data_ / "editor" / (std::string(id) + ".json"))
            << "{" << head << R"("Step": 1, "Time": 2, "PlayerType": 1, "ChessData": )" << chessData
            << R"(, "nForbindenClear": [], "forbindenClear": []})";
    };
    write("778", "[[1, 99]]");
    write("779", "[[7, 7]]", R"("ID": 18446744073709551615, )");
    // Black holds the even indexes: (0, 7), (1, 7), (2, 7), (3, 7) and (4, 7). The last of them,
    // index 8, makes five, with one White stone still to follow.
    write("780", "[[0, 7], [0, 0], [1, 7], [1, 0], [2, 7], [2, 0], [3, 7], [3, 0], [4, 7], [4, 0]]");
    fs::create_directories(data_ / "editor" / "42.json");  // the shipped challenge 42 exists
    // Opening a pipe for reading normally waits for a writer, and there is none here. Load has to
    // look at the kind of file before opening it, or this test hangs.
    ASSERT_EQ(::mkfifo((data_ / "editor" / "43.json").c_str(), 0600), 0);
    const std::string bad = Text(906), notFile = Text(907);
    struct Case {
        const char* id;
        std::string toast;
    };
    const Case cases[] = {
        {"778",
         CommonFunction::FormatText(bad, "editor/778.json: field ChessData[0]: (1, 99) is off the board")},
        {"779", CommonFunction::FormatText(
                    bad, "editor/779.json: field ID: 18446744073709551615 is outside 0..4294967295")},
        {"780", CommonFunction::FormatText(
                    bad, "editor/780.json: field ChessData[8]: (4, 7) completes five in a row")},
        {"42", CommonFunction::FormatText(notFile, "editor/42.json")},
        {"43", CommonFunction::FormatText(notFile, "editor/43.json")},
    };
    // One stone on the board beforehand, so that a refused load which cleared or changed the
    // position would be seen.
    Play({{5, 5}});
    for (const Case& c : cases) {
        toasts_.texts.clear();
        Fill(c.id, "", "");
        Press("Load");
        EXPECT_EQ(toasts_.texts, std::vector<std::string>{c.toast}) << c.id;
        EXPECT_EQ(Stones(), (std::vector<BoardPoint>{{5, 5}})) << c.id;
    }
}

// Stones of a loaded level are placed as given or not at all: one on a point forbidden to Black
// is named, not dropped (which would swap every later colour).
TEST_F(EditorLevelUITest, ALoadedLevelWithAForbiddenStoneIsRefusedByItsNumber) {
    fs::create_directories(data_ / "editor");
    std::ofstream(data_ / "editor" / "781.json")
        << R"({"Step": 1, "Time": 2, "PlayerType": 1, "ChessData": [[7, 7], [0, 0], [8, 8], [0, 14]],
      "nForbindenClear": [], "forbindenClear": []})";
    logic_->SetForbiddenRule(true);
    // Makes the fake engine report (8, 8) as forbidden. In the file above it is the third stone
    // and so Black's.
    engine_->SetForbidden({PackEnginePoint({8, 8})});
    Play({{5, 5}});
    ASSERT_EQ(Stones(), (std::vector<BoardPoint>{{5, 5}}));
    toasts_.texts.clear();
    Fill("781", "", "");
    Press("Load");
    // Stones are numbered from 1 here, while the ChessData errors count from 0. In i7 the letter
    // is column 8 counted from a = 0, and the row is 15 - 8 = 7.
    EXPECT_EQ(toasts_.texts,
              (std::vector<std::string>{"Not placed: stone 3 (i7) is forbidden to Black (Renju)"}));
    EXPECT_EQ(Stones(), (std::vector<BoardPoint>{{5, 5}}));
    // The engine holds the board's stones again, not the refused ones.
    const std::vector<std::string> calls = engine_->Calls();
    std::vector<std::string> turns;  // the stones the engine was given since its last new game
    // Searching backwards finds the last "Init", and base() turns that into the position just
    // after it, so the loop sees only later calls. If there were no "Init", base() would be the
    // beginning and all calls would be scanned.
    for (auto it = std::find(calls.rbegin(), calls.rend(), "Init").base(); it != calls.end(); ++it)
        if (it->rfind("Turn", 0) == 0) turns.push_back(*it);
    EXPECT_EQ(turns, std::vector<std::string>{"Turn 5,5"});
    // The rule is set on the shared GameLogic and would otherwise carry over into the next test.
    logic_->SetForbiddenRule(false);
}

}  // namespace
