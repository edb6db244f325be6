// Position records: reading and writing the text form, refusing bad files with the field at fault,
// the game starting on an empty board when a position cannot be loaded, and the star score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"
#include "data/PlayerData.h"
#include "game/ChessMapFile.h"
#include "runtime/core/Assets.h"
#include "tests/game/GameLogicTestAccess.h"

namespace {

using gametest::GameFixture;

// A complete, valid record that the parsing test and the file-loading test share. The three stones
// are distinct, chessTypeList has one entry per stone, and neither solution list touches a stone,
// so a change here must keep those relations or both tests fail. Name is an extra key, which shows
// that an unknown field does not make a record invalid.
constexpr const char* kGood = R"({
  "ID": 20003, "isForbiden": true, "Step": 4, "Time": 90, "AILevelID": 2, "PlayerType": 2,
  "chessTypeList": [1, 0, 1],
  "ChessData": [[7, 7], [8, 7], [7, 8]],
  "nForbindenClear": [[9, 9], [10, 10], [11, 11]],
  "forbindenClear": [[9, 9]],
  "Name": "kept for people, ignored by the game"
})";

// Parses the record, checks the fields one by one, then writes it, parses the result and writes it
// again. A value lost or altered in writing shows up either in the second parse or in the
// comparison of the two texts.
TEST(ChessMapFile, ReadsEveryFieldAndWritesItBackUnchanged) {
    auto read = ParseChessMapData(kGood, "Levels/2/3");
    // Stops here on a failed parse, because value() is read next; the error text then explains the
    // failure.
    ASSERT_TRUE(read) << read.error().ToString();
    const ChessMapData& d = read.value();
    EXPECT_EQ(d.ID, 20003u);
    EXPECT_TRUE(d.isForbiden);
    EXPECT_EQ(d.Step, 4);
    EXPECT_EQ(d.Time, 90);
    EXPECT_EQ(d.AILevelID, 2u);
    EXPECT_EQ(d.PlayerType, ChessType::White);
    EXPECT_EQ(d.chessTypeList, (std::vector<std::int32_t>{1, 0, 1}));
    // The points (8, 7) and (7, 8) differ only in the order of their coordinates, so a reader that
    // swapped the two numbers would fail here, where (7, 7) alone would not show it.
    EXPECT_EQ(d.ChessData, (std::vector<BoardPoint>{{7, 7}, {8, 7}, {7, 8}}));
    EXPECT_EQ(d.nForbindenClear, (std::vector<BoardPoint>{{9, 9}, {10, 10}, {11, 11}}));
    EXPECT_EQ(d.forbindenClear, (std::vector<BoardPoint>{{9, 9}}));

    std::string text = WriteChessMapData(d);
    auto again = ParseChessMapData(text, "again");
    ASSERT_TRUE(again) << again.error().ToString();
    // Compared with the first written text and not with kGood, so the test does not tie the writer
    // to the spacing, the key order or the Name entry of the sample.
    EXPECT_EQ(WriteChessMapData(again.value()), text);
    EXPECT_EQ(again.value().ChessData, d.ChessData);
    EXPECT_EQ(again.value().forbindenClear, d.forbindenClear);
    EXPECT_FALSE(d.OnlyForbidden.has_value()) << "a record without \"Rule\" is a puzzle of both rules";
}

// "Rule" names the one rule a level is played under; it survives a write and read.
TEST(ChessMapFile, ReadsTheOneRuleOfALevelAndWritesItBack) {
    // An unfinished object: it ends in a comma, and each round appends the solution lists, the
    // rule and the closing brace.
    const std::string head = R"({"Step": 2, "Time": 50, "PlayerType": 1, "ChessData": [[7, 7], [8, 8]], )";
    for (auto [rule, forbidden] : {std::pair{"freestyle", false}, std::pair{"renju", true}}) {
        // Both lists hold a point that is not a preset stone. A freestyle record with an empty
        // nForbindenClear is refused, so empty lists could not be used here.
        const std::string text =
            head + R"("nForbindenClear": [[1, 1]], "forbindenClear": [[2, 2]], "Rule": ")" + rule + "\"}";
        auto read = ParseChessMapData(text, "Levels/2/9");
        ASSERT_TRUE(read) << read.error().ToString();
        // OnlyForbidden has three states: no value for both rules, false for freestyle and true
        // for renju. The presence check comes first because the next line dereferences it.
        ASSERT_TRUE(read.value().OnlyForbidden.has_value()) << rule;
        EXPECT_EQ(*read.value().OnlyForbidden, forbidden) << rule;
        auto again = ParseChessMapData(WriteChessMapData(read.value()), "again");
        ASSERT_TRUE(again) << again.error().ToString();
        // Compares the optionals themselves. If the writer dropped "Rule" for freestyle, the
        // second read would give no value, which is not equal to false, so the loss is caught.
        EXPECT_EQ(again.value().OnlyForbidden, read.value().OnlyForbidden) << rule;
    }
}

// Each case spoils one thing in a record and expects the error to hold both the given file name
// and the field at fault. Indexes in the messages count from zero and point at the offending
// entry: for (7, 7), (8, 8), (7, 7) it is ChessData[2], the second appearance, that is reported.
TEST(ChessMapFile, RefusesABadFileNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason;  // expected in the error text
    };
    // Fragments without braces: head ends in a comma, while sol does not, so a case can close the
    // object after it or append one more key such as "Rule". Cases about Step, Time or PlayerType
    // spell those keys out instead of using head.
    const std::string head = R"("Step": 3, "Time": 60, "PlayerType": 1, )";
    const std::string sol = R"("nForbindenClear": [], "forbindenClear": [])";
    // For text that is not JSON only the file name is expected, since no field can be named. The
    // oversized case is one byte over kMaxChessMapBytes and consists of spaces, which is not valid
    // JSON either; expecting "larger than" fixes that the size is what gets reported.
    const std::vector<Case> cases = {
        {"not JSON", "{\"Step\": ", "Levels/1/3:"},
        {"not an object", "[1, 2]", "not a position object"},
        {"missing stones", "{" + head + sol + "}", "field ChessData: is missing"},
        {"missing step", R"({"Time": 1, "PlayerType": 1, "ChessData": [], )" + sol + "}",
         "field Step: is missing"},
        {"off the board", "{" + head + R"("ChessData": [[7, 7], [15, 2]], )" + sol + "}",
         "field ChessData[1]: (15, 2) is off the board"},
        {"negative", "{" + head + R"("ChessData": [[-1, 2]], )" + sol + "}",
         "field ChessData[0]: (-1, 2) is off"},
        {"repeated", "{" + head + R"("ChessData": [[7, 7], [8, 8], [7, 7]], )" + sol + "}",
         "field ChessData[2]: (7, 7) is repeated"},
        {"not a point", "{" + head + R"("ChessData": [[7, 7, 1]], )" + sol + "}",
         "field ChessData[0]: must be a point"},
        {"text for a number", R"({"Step": "3", "Time": 60, "PlayerType": 1, "ChessData": [], )" + sol + "}",
         "field Step: must be a whole number"},
        {"fraction", R"({"Step": 3, "Time": 1.5, "PlayerType": 1, "ChessData": [], )" + sol + "}",
         "field Time: must be a whole number"},
        {"bad colour", R"({"Step": 3, "Time": 6, "PlayerType": 3, "ChessData": [], )" + sol + "}",
         "field PlayerType: 3 is outside 1..2"},
        {"bool as text", "{" + head + R"("isForbiden": "yes", "ChessData": [], )" + sol + "}",
         "field isForbiden: must be true or false"},
        {"type list length",
         "{" + head + R"("chessTypeList": [1], "ChessData": [[1, 1], [2, 2]], )" + sol + "}",
         "field chessTypeList: has 1 entries for 2 preset stones"},
        {"solution on a preset",
         "{" + head + R"("ChessData": [[1, 1]], "nForbindenClear": [[2, 2], [1, 1]], "forbindenClear": []})",
         "field nForbindenClear[1]: (1, 1) is a preset stone"},
        {"solution repeats",
         "{" + head + R"("ChessData": [], "nForbindenClear": [], "forbindenClear": [[2, 2], [2, 2]]})",
         "field forbindenClear[1]: (2, 2) is repeated"},
        {"too large", std::string(kMaxChessMapBytes + 1, ' '), "larger than"},
        {"unknown rule", "{" + head + R"("ChessData": [], )" + sol + R"(, "Rule": "caro"})",
         "field Rule: \"caro\" is neither"},
        {"rule as a number", "{" + head + R"("ChessData": [], )" + sol + R"(, "Rule": 1})",
         "field Rule: must be a text"},
        {"the one rule without its solution",
         "{" + head +
             R"("ChessData": [], "nForbindenClear": [], "forbindenClear": [[1, 1]], "Rule": "freestyle"})",
         "field nForbindenClear: is empty for the one rule"},
    };
    for (const Case& c : cases) {
        auto read = ParseChessMapData(c.text, "Levels/1/3");
        // Must stop on a record that was accepted by mistake, because error() is read on the next
        // line.
        ASSERT_FALSE(read) << c.what;
        std::string message = read.error().ToString();
        EXPECT_NE(message.find("Levels/1/3"), std::string::npos) << c.what << ": " << message;
        // Only a part of the message is compared, so the wording around the field and the reason
        // may change.
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    }
}

// Positions read from files in a scratch asset root, through the flow's loading seam.
class ChessMapLoadTest : public GameFixture {
protected:
    // Builds an empty asset root, points the asset lookup at it and connects the game's
    // loadPosition service to the real LoadChessMap. The tests then go through EnterGame, so the
    // path made from the level id, the file lookup and the parsing are all exercised together.
    ChessMapLoadTest() {
        // The test name keeps the tests of this fixture in separate directories. The same name can
        // come back in a later run, so anything left there is removed before the directories are
        // created.
        root = std::filesystem::temp_directory_path() /
               ("chessmap_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Levels" / "1");
        std::filesystem::create_directories(root / "ChallengeLv");
        // The roots are static state of rt::Assets and outlive this fixture, so they are saved
        // before being replaced and put back in the destructor.
        savedRoots = rt::Assets::Roots();
        rt::Assets::SetRoots({root.string()});
        logic->SetGameType(GameType::Gomoku);
        // Any level id gets depth 3, so the tests need no level table.
        logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(3); };
        logic->Services().loadPosition = [](const std::string& path) { return LoadChessMap(path); };
    }
    // Restores the roots before deleting the directory, so the asset lookup is not left pointing
    // at a removed path.
    ~ChessMapLoadTest() override {
        rt::Assets::SetRoots(savedRoots);
        std::filesystem::remove_all(root);
    }
    // Takes the path as the game names it, without the extension. The stream is a temporary that
    // closes at the end of the statement, so the text is on disk before the game reads it. An
    // ofstream creates no directories: a new folder must first be added in the constructor.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / (relative + ".json")) << text;
    }

    std::filesystem::path root;
    std::vector<std::string> savedRoots;
    rt::LogCapture log;
};

// Level id 10003 leads to Levels/1/3: the part above 10000 gives the folder and the remainder the
// file.
TEST_F(ChessMapLoadTest, ALevelFileLaysOutItsStonesAndSetsThePlayer) {
    Write("Levels/1/3", kGood);
    // Starts from the opposite colour, so White below can only come from PlayerType 2 in the file.
    GameLogicTestAccess::PlayerChess(*logic) = ChessType::Black;
    logic->EnterGame(GameModel::Level, 10003);
    ASSERT_NE(logic->LevelPosition(), nullptr);
    EXPECT_EQ(Stones(), 3u);
    EXPECT_EQ(board.TypeAt(8, 7), ChessType::White);
    EXPECT_EQ(logic->GetPlayerChess(), ChessType::White);
    // Three stones laid out from Black leave White to move, which is also the person's colour
    // here.
    EXPECT_EQ(logic->GetCurChessTurn(), ChessType::White);
}

TEST_F(ChessMapLoadTest, ABadOrMissingFileIsLoggedWithItsFieldAndTheBoardStaysEmpty) {
    struct Case {
        const char* what;
        std::uint32_t challenge;
        std::string text;  // empty: no file at all
        std::string logged;
    };
    // The challenge id is the file name as it stands, so 2 reads ChallengeLv/2. For the missing
    // file just the path is expected in the log; the spoiled records must also name their field.
    const std::vector<Case> cases = {
        {"missing", 5, "", "ChallengeLv/5"},
        {"not JSON", 1, "not json", "ChallengeLv/1"},
        {"off the board", 2,
         R"({"Step": 1, "Time": 1, "PlayerType": 1, "ChessData": [[3, 99]], "nForbindenClear": [], "forbindenClear": []})",
         "ChallengeLv/2: field ChessData[0]: (3, 99) is off the board"},
        {"wrong type", 3,
         R"({"Step": 1, "Time": 1, "PlayerType": 1, "ChessData": {}, "nForbindenClear": [], "forbindenClear": []})",
         "ChallengeLv/3: field ChessData: must be a list"},
    };
    // One game object serves all the cases, so the log, the person's colour and the engine calls
    // are reset before each entry; otherwise a result of the previous case could satisfy the
    // checks.
    for (const Case& c : cases) {
        if (!c.text.empty()) Write("ChallengeLv/" + std::to_string(c.challenge), c.text);
        log.Clear();
        GameLogicTestAccess::PlayerChess(*logic) = ChessType::Black;
        engine->ClearCalls();
        logic->EnterGame(GameModel::Challenge, c.challenge);
        EXPECT_EQ(logic->LevelPosition(), nullptr) << c.what;
        EXPECT_EQ(Stones(), 0u) << c.what;
        EXPECT_EQ(logic->GetPlayerChess(), ChessType::Black) << c.what;
        EXPECT_EQ(engine->Count("IsLevel"), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": nothing logged with " << c.logged;
    }
}

// A level of one rule is played under it whatever the switch says: the engine, the tips, the star
// limit and the rule shown follow it; the next level of both rules goes back to the switch.
TEST_F(GameFixture, ALevelOfOneRulePlaysUnderItWhateverTheSwitch) {
    // The two step limits and the two solution lists differ on purpose, so the results below tell
    // which rule the game took them from.
    auto oneRule = std::make_shared<ChessMapData>();
    oneRule->Step = 2;
    oneRule->RenjuStep = 5;
    oneRule->Time = 60;
    oneRule->OnlyForbidden = false;
    oneRule->ChessData = {{7, 7}, {3, 3}};
    oneRule->nForbindenClear = {{8, 8}, {9, 9}, {6, 6}};
    oneRule->forbindenClear = {{1, 1}};
    // A separate copy: clearing the rule here leaves oneRule a freestyle level.
    auto bothRules = std::make_shared<ChessMapData>(*oneRule);
    bothRules->OnlyForbidden.reset();
    std::shared_ptr<ChessMapData> current = oneRule;
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(1); };
    // Captures current by reference, so assigning it later decides which record the next EnterGame
    // receives.
    logic->Services().loadPosition = [&](const std::string&) { return current; };
    // The switch is set against the level's own rule, so a freestyle result cannot come from the
    // switch. The calls are cleared afterwards to keep those of EnterGame apart.
    logic->SetForbiddenRule(true);
    engine->ClearCalls();
    logic->EnterGame(GameModel::Level, 10001);
    EXPECT_EQ(logic->RuleInPlay(), RuleSet::Freestyle);
    EXPECT_FALSE(logic->IsForbiddenRule());
    const std::vector<std::string> calls = engine->Calls();
    // Finds the last SetForbiden call, since a later call overrides an earlier one. rfind with
    // position 0 matches only at the start of the text; with no such call the result is empty.
    auto lastRule = [](const std::vector<std::string>& list) {
        std::string last;
        for (const std::string& c : list)
            if (c.rfind("SetForbiden ", 0) == 0) last = c;
        return last;
    };
    EXPECT_EQ(lastRule(calls), "SetForbiden 0") << "the engine must play the level's own rule";
    EXPECT_EQ(logic->GetStarNum(60, 2), 3);  // the free rule's limit of 2, not the other 5
    std::vector<BoardPoint> tips;
    logic->TipChessInLevel([&](IChessCell& cell) { tips.push_back(cell.Point()); });
    // Tips take every second entry of the freestyle list, here entries 0 and 2. The entry between
    // them, (9, 9), is not shown, and (1, 1) would mean the renju list was used.
    EXPECT_EQ(tips, (std::vector<BoardPoint>{{8, 8}, {6, 6}}));
    // The switch moved during the game does not change the level's rule.
    logic->SetForbiddenRule(true);
    EXPECT_EQ(logic->RuleInPlay(), RuleSet::Freestyle);
    // A level of both rules follows the switch again.
    current = bothRules;
    engine->ClearCalls();
    logic->EnterGame(GameModel::Level, 10002);
    EXPECT_EQ(logic->RuleInPlay(), RuleSet::Renju);
    EXPECT_EQ(lastRule(engine->Calls()), "SetForbiden 1");
    logic->SetForbiddenRule(false);
}

TEST_F(GameFixture, StarsCountTheLimitsOfTheLevelMetExactlyOrBetter) {
    // The test keeps this pointer and the game gets the same record, so the changes to RenjuStep
    // further down take effect without entering the level again.
    auto level = std::make_shared<ChessMapData>();
    level->Step = 5;
    level->Time = 60;
    logic->SetGameType(GameType::Gomoku);
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(1); };
    logic->Services().loadPosition = [&](const std::string&) { return level; };
    logic->EnterGame(GameModel::Level, 10001);
    struct Case {
        std::int32_t time, step, stars;
    };
    // One star is for winning and one for each limit kept, with equality counting as kept: 60 s
    // and 5 moves give 3, 61 s or 6 moves cost one star, and both together leave 1.
    for (Case c : {Case{30, 3, 3}, Case{60, 5, 3}, Case{61, 5, 2}, Case{60, 6, 2}, Case{61, 6, 1}}) {
        EXPECT_EQ(logic->GetStarNum(c.time, c.step), c.stars) << c.time << "s " << c.step << " moves";
    }
    // With the forbidden rule the level's own limit for it counts (6 moves here), without its own
    // limit the one of the free rule.
    level->RenjuStep = 6;
    logic->SetForbiddenRule(true);
    EXPECT_EQ(logic->GetStarNum(60, 6), 3);
    EXPECT_EQ(logic->GetStarNum(60, 7), 2);
    level->RenjuStep = -1;
    // With -1 the limit falls back to Step, and 6 moves exceed 5, so one star is lost.
    EXPECT_EQ(logic->GetStarNum(60, 6), 2);
    logic->SetForbiddenRule(false);
    level->RenjuStep = 6;
    EXPECT_EQ(logic->GetStarNum(60, 6), 2);  // the free rule keeps its own limit of 5
    level->RenjuStep = -1;
    // The score a won level stores for the level list (the game-over panel's write).
    PlayerData* data = PlayerData::Instance();
    ASSERT_NE(data, nullptr);
    // 58 s and 4 moves are within 60 and 5, so 3 is stored.
    data->SetLevelData(10001, logic->GetStarNum(58, 4));
    EXPECT_EQ(data->GetLevelData(10001), 3);
    // Other modes score 1, whatever the clock.
    for (GameModel model : {GameModel::Double, GameModel::Challenge, GameModel::Pvp}) {
        logic->EnterGame(model, 1);
        // Zero seconds and zero moves would meet both limits of the level above, so a score of 1
        // shows that the limits are not applied in these modes.
        EXPECT_EQ(logic->GetStarNum(0, 0), 1);
    }
    // A level whose position failed to load scores 1.
    logic->Services().loadPosition = [](const std::string&) { return nullptr; };
    logic->EnterGame(GameModel::Level, 10001);
    EXPECT_EQ(logic->GetStarNum(0, 0), 1);
}

}  // namespace
