// Table loading: file order, first record of an id wins, the load-failure rule, fix-ups and
// the language-dependent names.
#include <gtest/gtest.h>

#include "data/ConfigLoadTool.h"
#include "data/ConfigManager.h"
#include "runtime/core/Log.h"
#include "tests/data/DataTestSupport.h"

namespace {

using datatest::MemoryTables;
using datatest::TableFile;

// Checks how JSON table files become typed tables, first one table at a time and then through
// ConfigManager. The single-table tests pass text straight to ConfigLoadTool::LoadConfig and look
// at the records or the error that comes back. The ConfigManagerLoad tests serve a whole set of
// files from memory, so a test can remove or swap one file and see which tables the manager
// replaced. ConfigManager is a shared instance whose tables outlive a single load, so these tests
// run a load of their own before they read from it.
TEST(ConfigTable, ListKeepsFileOrderAndIsBuiltOnce) {
    // The ids 30, 10, 20 are neither rising nor falling, so a list sorted by id in either
    // direction would fail the checks below.
    auto table = ConfigLoadTool::LoadConfig<RuleDataConfig, RuleData>(
        TableFile("RuleData", R"({"ID":30,"NameCN":"c","NameEN":"C","WordID":"","ChessboardID":""},)"
                              R"({"ID":10,"NameCN":"a","NameEN":"A","WordID":"","ChessboardID":""},)"
                              R"({"ID":20,"NameCN":"b","NameEN":"B","WordID":"","ChessboardID":""})"),
        "Config/RuleData_1");
    ASSERT_TRUE(table) << table.error().ToString();
    const auto& first = table.value()->GetDataList();
    const auto& second = table.value()->GetDataList();
    // Compares addresses, not contents: the second call must hand back the same list object, not
    // an equal copy.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->ID, 30u);
    EXPECT_EQ(first[1]->ID, 10u);
    EXPECT_EQ(first[2]->ID, 20u);
    // The lookup and the list share one record object, so a pointer from either stays comparable
    // with the other.
    EXPECT_EQ(table.value()->GetData(10), first[1]);
    EXPECT_EQ(table.value()->GetData(11), nullptr);
}

TEST(ConfigTable, FirstRecordOfAnIdWinsAndTheDuplicateIsLogged) {
    // The capture has to exist before the load, because the duplicate is reported while the
    // records are being read.
    rt::LogCapture log;
    auto table = ConfigLoadTool::LoadConfig<PvpNameDataConfig, PvpNameData>(
        TableFile("PvpNameData", R"({"ID":5,"NameCN":"先","NameEN":"First"},)"
                                 R"({"ID":6,"NameCN":"中","NameEN":"Middle"},)"
                                 R"({"ID":5,"NameCN":"后","NameEN":"Second"})"),
        "Config/PvpNameData");
    // A repeated id is not a load error: the table is still delivered, with two of the three
    // records. The log counts records from 1, so the second id 5 is record 3.
    ASSERT_TRUE(table);
    EXPECT_EQ(table.value()->Count(), 2u);
    EXPECT_EQ(table.value()->GetData(5)->NameEN, "First");
    EXPECT_TRUE(log.Contains("Config/PvpNameData: record 3 repeats the id 5"));
}

TEST(ConfigTable, AddDataIgnoresNullAndKeepsAnIssuedListComplete) {
    PvpNameDataConfig table;
    // The list is requested while the table is still empty, and the reference is kept. The record
    // added later must show up through it, so AddData has to extend a list already handed out.
    const auto& list = table.GetDataList();
    EXPECT_FALSE(table.AddData(nullptr));
    auto record = std::make_unique<PvpNameData>();
    record->ID = 3;
    EXPECT_TRUE(table.AddData(std::move(record)));
    EXPECT_EQ(&table.GetDataList(), &list);
    // A size of 1 also shows that the refused null left no empty entry behind.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->ID, 3u);
}

TEST(ConfigTable, ResourcePathsCarryTheGameTypeNumber) {
    // GameType::Null marks a table shared by all games and adds no suffix; the other types append
    // an underscore and their number.
    EXPECT_EQ(ConfigLoadTool::ResourcePath("ConstStringData", GameType::Null), "Config/ConstStringData");
    EXPECT_EQ(ConfigLoadTool::ResourcePath("BigLevelData", GameType::Gomoku), "Config/BigLevelData_1");
    EXPECT_EQ(ConfigLoadTool::ResourcePath("RuleData", GameType::CnChess), "Config/RuleData_2");
}

TEST(ConfigTable, BadFilesAreErrorsNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;
        // Only a part of the message, searched for in the full error text, so wording around it
        // may change freely.
        const char* expected;
    };
    // Each text has one fault. In the "text for a number" case record 1 is valid, which shows that
    // the message gives the position and id of the failing record. With a negative id there is no
    // usable id, so that message is expected to name only the field.
    const Case cases[] = {
        {"not json", "{\"table\": ", "Config/AILevelData"},
        {"another table", TableFile("RuleData", ""), "expected the table AILevelDataConfig"},
        {"no records", R"({"table":"AILevelDataConfig"})", "no list of records"},
        {"missing field", TableFile("AILevelData", R"({"ID":1,"NameCn":"a","NameEn":"A","Step":3})"),
         "record 1, field 'Time' (ID 1) is missing"},
        {"text for a number",
         TableFile("AILevelData", R"({"ID":1,"NameCn":"a","NameEn":"A","Step":3,"Time":1},)"
                                  R"({"ID":2,"NameCn":"b","NameEn":"B","Step":"x","Time":1})"),
         "record 2, field 'Step' (ID 2) is not a 32-bit integer"},
        {"negative id", TableFile("AILevelData", R"({"ID":-1,"NameCn":"a","NameEn":"A","Step":3,"Time":1})"),
         "field 'ID' is not an unsigned 32-bit integer"},
        {"number for a text",
         TableFile("AILevelData", R"({"ID":1,"NameCn":7,"NameEn":"A","Step":3,"Time":1})"),
         "field 'NameCn' (ID 1) is not a text"},
    };
    for (const auto& c : cases) {
        auto table = ConfigLoadTool::LoadConfig<AILevelDataConfig, AILevelData>(c.text, "Config/AILevelData");
        // Must stop the test here, since error() is read next and a successful result has none.
        ASSERT_FALSE(table) << c.what;
        EXPECT_EQ(table.error().file, "Config/AILevelData") << c.what;
        EXPECT_NE(table.error().ToString().find(c.expected), std::string::npos)
            << c.what << ": " << table.error().ToString();
    }
    // Empty text is different from a file without records: the load succeeds but delivers a null
    // table. Callers therefore have to check the pointer as well as the result.
    auto empty = ConfigLoadTool::LoadConfig<AILevelDataConfig, AILevelData>("", "Config/AILevelData");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value(), nullptr);
}

// In these raw strings JSON turns the double backslash into one, so the loader receives a
// backslash followed by n, two characters. The fix-up replaces that pair, and also the pair /n,
// with a real line break.
TEST(ConfigTable, FixUpsTurnLineSymbolsIntoBreaks) {
    auto texts = ConfigLoadTool::LoadConfig<ConstStringDataConfig, ConstStringData>(
        TableFile("ConstStringData", R"({"ID":1,"CN":"上\\n下/n底","EN":"up\\ndown/nend","des":"a\\nb"})"),
        "Config/ConstStringData");
    ASSERT_TRUE(texts);
    const ConstStringData* t = texts.value()->GetData(1);
    EXPECT_EQ(t->CN, "上\n下\n底");
    EXPECT_EQ(t->EN, "up\ndown\nend");
    EXPECT_EQ(t->des, "a\\nb");  // authors' notes are left as written
    auto samples = ConfigLoadTool::LoadConfig<TestConfigDataConfig, TestConfigData>(
        TableFile("TestConfigData", R"({"ID":1,"Name":"n\\n","Content":"x\\ny"})"), "Config/TestConfigData");
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples.value()->GetData(1)->Content, "x\ny");
    // The fix-up is chosen per field: Content is converted while Name in the same record keeps its
    // backslash and n.
    EXPECT_EQ(samples.value()->GetData(1)->Name, "n\\n");
}

class ConfigManagerLoad : public ::testing::Test {
protected:
    // Every test starts from a full valid set, so one that erases or overwrites a file does not
    // affect the next.
    void SetUp() override { tables.files = datatest::MinimalTables(); }
    MemoryTables tables;
    // Set before any load, because the opponent name is picked during loading. An English tag
    // makes the English names the expected ones.
    datatest::DeviceLanguage language{"en-US"};
};

TEST_F(ConfigManagerLoad, LoadsEveryTableAndReplacesThemOnReload) {
    ConfigManager& config = ConfigManager::Instance();
    ASSERT_TRUE(config.LoadConfig(GameType::Gomoku)) << config.LoadError();
    EXPECT_TRUE(config.LoadError().empty());
    EXPECT_EQ(config.SmallLevelData->Count(), 2u);
    EXPECT_FLOAT_EQ(config.SmallLevelData->GetData(10001)->OffsetX, -90.5f);
    EXPECT_EQ(config.SmallLevelData->GetData(10002)->IsBoss, 1);
    EXPECT_EQ(config.BigLevelData->GetData(1)->Deep, 1);
    // Both pointers are taken before the second load so that the old record and the old table can
    // be compared with what replaces them.
    const AILevelData* before = config.AILevelData->GetData(1);
    const auto* tableBefore = config.AILevelData.get();

    ASSERT_TRUE(config.LoadConfig(GameType::Gomoku));
    // Different addresses prove a new table only while the old one still exists, as freed memory
    // could be reused at the same address.
    EXPECT_NE(config.AILevelData.get(), tableBefore);
    // A record handed out before the reload is still readable.
    EXPECT_EQ(before->NameEn, "Beginner");
}

TEST_F(ConfigManagerLoad, AMissingTableStopsTheLoadAndNamesWhatIsMissing) {
    ConfigManager& config = ConfigManager::Instance();
    // A complete first load gives each member a known table, so the later checks can tell replaced
    // from kept.
    ASSERT_TRUE(config.LoadConfig(GameType::Gomoku));
    const auto* oldRules = config.RuleData.get();
    const auto* oldTexts = config.ConstStringData.get();

    // BigLevelData is third in the load order, after ConstStringData and AILevelData, so there are
    // tables on both sides of the failure.
    tables.files.erase("Config/BigLevelData_1");
    // Id 16 is not in the minimal set, which holds only 15, so finding it later proves that this
    // new text was loaded.
    tables.files["Config/ConstStringData"] =
        TableFile("ConstStringData", R"({"ID":16,"CN":"关闭","EN":"Close","des":""})");
    // Created after the good load, so it holds only what the failing one writes.
    rt::LogCapture log;
    EXPECT_FALSE(config.LoadConfig(GameType::Gomoku));
    const std::string& error = config.LoadError();
    EXPECT_NE(error.find("Config/BigLevelData_1"), std::string::npos) << error;
    EXPECT_NE(error.find("not loaded either: Config/SmallLevelData_1, Config/RuleData_1, Config/PvpNameData, "
                         "Config/OpeningData"),
              std::string::npos)
        << error;
    EXPECT_TRUE(log.Contains("Config/BigLevelData_1"));
    // Tables before the failure were replaced; those after it keep what they held.
    EXPECT_NE(config.ConstStringData.get(), oldTexts);
    EXPECT_NE(config.ConstStringData->GetData(16), nullptr);
    EXPECT_EQ(config.RuleData.get(), oldRules);
    // The table that failed keeps its earlier contents instead of becoming null, so code reading
    // it still finds a table.
    ASSERT_NE(config.BigLevelData, nullptr);
}

TEST_F(ConfigManagerLoad, AWrongTableIsReportedAsSuch) {
    // The path is right and the record list is empty, which leaves the table name inside the file
    // as the only thing to complain about.
    tables.files["Config/RuleData_1"] = TableFile("PvpNameData", "");
    EXPECT_FALSE(ConfigManager::Instance().LoadConfig(GameType::Gomoku));
    EXPECT_NE(ConfigManager::Instance().LoadError().find(
                  "holds PvpNameDataConfig, expected the table RuleDataConfig"),
              std::string::npos)
        << ConfigManager::Instance().LoadError();
}

TEST_F(ConfigManagerLoad, NamesFollowTheLanguage) {
    ConfigManager& config = ConfigManager::Instance();
    ASSERT_TRUE(config.LoadConfig(GameType::Gomoku));
    EXPECT_EQ(config.AILevelData->GetData(1)->Name(), "Beginner");
    EXPECT_EQ(config.BigLevelData->GetData(1)->Name(), "One");
    EXPECT_EQ(config.SmallLevelData->GetData(10001)->Name(), "A");
    EXPECT_EQ(config.RuleData->GetData(1)->Name(), "Rules");
    // Id 0 is an ordinary key here. mName holds the choice made at load time, unlike Name(), which
    // chooses on each call.
    EXPECT_EQ(config.mPvpNameData->GetData(0)->mName, "Ming");

    // Names are read afresh; the opponent name only changes with the next load.
    language.Set("zh-Hant");
    EXPECT_EQ(config.AILevelData->GetData(1)->Name(), "入门");
    EXPECT_EQ(config.RuleData->GetData(1)->Name(), "规则");
    EXPECT_EQ(config.mPvpNameData->GetData(0)->mName, "Ming");
    ASSERT_TRUE(config.LoadConfig(GameType::Gomoku));
    EXPECT_EQ(config.mPvpNameData->GetData(0)->mName, "小明");

    // Languages other than the two: names take English, opponent names Chinese.
    for (EAppLanguage other : {EAppLanguage::Default, EAppLanguage::DE}) {
        // The device still reports zh-Hant at this point, so getting "One" shows that the language
        // passed in overrides the device's.
        EXPECT_EQ(config.BigLevelData->GetData(1)->Name(other), "One");
        EXPECT_EQ(PvpNameData::ChooseName(other, "小明", "Ming"), "小明");
    }
    EXPECT_EQ(PvpNameData::ChooseName(EAppLanguage::English, "小明", "Ming"), "Ming");
}

}  // namespace
