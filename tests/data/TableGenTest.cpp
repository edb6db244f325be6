// The table converter: every kind of bad cell is reported with file, line, row and column;
// good spreadsheets become table files the game loads; its columns match the record classes.
#include <gtest/gtest.h>

#include <set>

#include "data/ConfigData.h"
#include "data/ConfigLoadTool.h"
#include "tools/tables/TableConvert.h"
#include "tools/tables/TableSchema.h"

namespace {

using tablegen::ConvertTable;

TEST(TableGen, ProblemsNameTheFileLineRowAndColumn) {
    struct Case {
        const char* what;
        const char* file;
        const char* csv;
        int line;
        int row;
        const char* column;
        const char* message;
    };
    const Case cases[] = {
        {"non-numeric id", "AILevelData.csv", "ID,NameCn,NameEn,Step,Time\n1,a,A,1,1\nx7,b,B,1,1\n", 3, 2,
         "ID", "'x7' is not an unsigned 32-bit integer"},
        {"negative id", "PvpNameData.csv", "ID,NameCN,NameEN\n-1,a,A\n", 2, 1, "ID", "is not an unsigned"},
        {"id out of range", "PvpNameData.csv", "ID,NameCN,NameEN\n4294967296,a,A\n", 2, 1, "ID",
         "is not an unsigned"},
        {"empty id", "PvpNameData.csv", "ID,NameCN,NameEN\n,a,A\n", 2, 1, "ID", "empty"},
        {"missing cell", "AILevelData.csv", "ID,NameCn,NameEn,Step,Time\n1,a,A,1\n", 2, 1, "Time",
         "missing (the row has only 4 of 5 fields)"},
        {"fraction in an integer column", "BigLevelData_1.csv",
         "ID,NameCN,NameEN,UnlockLevel,LevelNum,Deep\n1,a,A,0,12,1.5\n", 2, 1, "Deep",
         "is not a 32-bit integer"},
        {"text in a number column", "SmallLevelData_1.csv",
         "ID,NameCN,NameEN,DataID,IsBoss,OffsetX\n10001,a,A,10001,0,left\n", 2, 1, "OffsetX",
         "is not a number"},
        {"empty text", "RuleData_1.csv", "ID,NameCN,NameEN,WordID,ChessboardID\n1,,A,w,b\n", 2, 1, "NameCN",
         "needs a text"},
        {"column missing from the header", "ConstStringData.csv", "ID,CN,des\n15,确定,x\n", 1, 0, "EN",
         "is missing from the header"},
        {"unknown column", "PvpNameData.csv", "ID,NameCN,NameEN,Nick\n1,a,A,n\n", 1, 0, "Nick",
         "unknown column"},
        {"column twice", "PvpNameData.csv", "ID,NameCN,NameEN,NameEN\n1,a,A,B\n", 1, 0, "NameEN",
         "appears twice"},
        {"too many fields", "PvpNameData.csv", "ID,NameCN,NameEN\n1,a,A\n2,b,B,extra\n", 3, 2, "",
         "4 fields, but the header names 3 columns"},
        {"unclosed quote", "PvpNameData.csv", "ID,NameCN,NameEN\n1,a,A\n2,\"b,B\n3,c,C\n", 3, 0, "",
         "never closed"},
        {"text after a quote", "PvpNameData.csv", "ID,NameCN,NameEN\n1,\"a\"x,A\n", 2, 0, "",
         "after a closing quote"},
        {"stray quote", "PvpNameData.csv", "ID,NameCN,NameEN\n1,a\"b,A\n", 2, 0, "",
         "quote inside an unquoted"},
        {"broken UTF-8", "PvpNameData.csv", "ID,NameCN,NameEN\n1,\xE4\xB8,A\n", 2, 1, "NameCN",
         "not valid UTF-8"},
        {"unknown table", "Monsters.csv", "ID\n1\n", 0, 0, "", "no table is called 'Monsters'"},
        {"empty file", "PvpNameData.csv", "", 0, 0, "", "the file is empty"},
    };
    for (const auto& c : cases) {
        // A path with directories goes in, but the problem must name the bare file.
        tablegen::Conversion out = ConvertTable(std::string("assets/tables/") + c.file, c.csv);
        ASSERT_FALSE(out.Ok()) << c.what;
        // One error is enough to hold back the whole output, so a half-converted table cannot be
        // written.
        EXPECT_TRUE(out.json.empty()) << c.what;
        ASSERT_FALSE(out.problems.empty()) << c.what;
        const tablegen::Problem& p = out.problems.front();
        EXPECT_EQ(p.file, c.file) << c.what;
        EXPECT_EQ(p.line, c.line) << c.what;
        EXPECT_EQ(p.row, c.row) << c.what;
        EXPECT_EQ(p.column, c.column) << c.what;
        // Compares a telling part of the message, which leaves the rest of the wording free to
        // change.
        EXPECT_NE(p.message.find(c.message), std::string::npos) << c.what << ": " << p.Text();
        // rfind with position 0 can match at the start alone, so this checks that the text begins
        // with the file name.
        EXPECT_EQ(p.Text().rfind(c.file, 0), 0u) << p.Text();
    }
}

TEST(TableGen, EveryBadCellOfAFileIsReported) {
    // Each row has one bad cell in a different column, so a converter that stopped at the first
    // bad cell or row would report fewer than three.
    tablegen::Conversion out =
        ConvertTable("AILevelData.csv", "ID,NameCn,NameEn,Step,Time\nx,a,A,1,1\n2,b,B,y,1\n3,c,C,1,z\n");
    ASSERT_EQ(out.problems.size(), 3u);
    // The one place where the whole layout is pinned: file, line, row, column and message, with
    // the allowed range at the end.
    EXPECT_EQ(out.problems[0].Text(),
              "AILevelData.csv:2: row 1, column 'ID': 'x' is not an unsigned 32-bit integer "
              "(0 to 4294967295)");
    EXPECT_EQ(out.problems[1].column, "Step");
    EXPECT_EQ(out.problems[2].column, "Time");
}

TEST(TableGen, ADuplicateIdIsAWarningAndBothRecordsAreWritten) {
    tablegen::Conversion out = ConvertTable("PvpNameData.csv", "ID,NameCN,NameEN\n7,甲,A\n8,乙,B\n7,丙,C\n");
    // A warning is listed among the problems but does not make Ok() false, so the output is still
    // written.
    ASSERT_TRUE(out.Ok());
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_FALSE(out.problems[0].error);
    // The later record carries the warning, and its message points back to the row that had the id
    // first.
    EXPECT_EQ(out.problems[0].row, 3);
    EXPECT_NE(out.problems[0].message.find("duplicate id 7; row 1 has it first"), std::string::npos);
    EXPECT_EQ(out.records, 3);
    // The game keeps the first.
    auto table = ConfigLoadTool::LoadConfig<PvpNameDataConfig, PvpNameData>(out.json, "Config/PvpNameData");
    ASSERT_TRUE(table);
    // Both records with id 7 are in the file, so "A" instead of "C" shows that it is the loader
    // that drops the later one.
    EXPECT_EQ(table.value()->GetData(7)->NameEN, "A");
}

TEST(TableGen, SpreadsheetQuotingSurvivesTheRoundTrip) {
    // A byte order mark, CRLF line ends, a comma, doubled quotes and a line break inside quotes,
    // and a blank line between records. If the mark were kept, it would become part of the first
    // column name and ID would be missing from the header.
    const std::string csv =
        "\xEF\xBB\xBF"
        "ID,CN,EN,des\r\n"
        "15,\"确定\",\"OK, then\",\r\n"
        "16,\"他说“好”\",\"She said \"\"yes\"\"\",\"two\nlines\"\r\n"
        "\r\n"
        "17, 甲 ,\\nB/nC,\r\n";
    tablegen::Conversion out = ConvertTable("ConstStringData.csv", csv);
    ASSERT_TRUE(out.Ok()) << (out.problems.empty() ? "" : out.problems[0].Text());
    EXPECT_EQ(out.tableName, "ConstStringData");
    auto table = ConfigLoadTool::LoadConfig<ConstStringDataConfig, ConstStringData>(out.json,
                                                                                    "Config/ConstStringData");
    ASSERT_TRUE(table) << table.error().ToString();
    // Neither the blank line nor the line break inside record 16 counts as a record of its own.
    ASSERT_EQ(table.value()->Count(), 3u);
    EXPECT_EQ(table.value()->GetData(15)->EN, "OK, then");
    EXPECT_EQ(table.value()->GetData(16)->CN, "他说“好”");
    EXPECT_EQ(table.value()->GetData(16)->EN, "She said \"yes\"");
    EXPECT_EQ(table.value()->GetData(16)->des, "two\nlines");
    EXPECT_EQ(table.value()->GetData(17)->CN, " 甲 ");  // texts are kept exactly
    // Both spellings of a line break, backslash-n and slash-n, are two ordinary characters in the
    // spreadsheet and come back as real line breaks once the table is loaded.
    EXPECT_EQ(table.value()->GetData(17)->EN, "\nB\nC");
}

TEST(TableGen, NumbersConvertWithTheirTypes) {
    // Spaces around a number are ignored, unlike in text cells, so " 10001 " loads as id 10001.
    // IsBoss takes a negative value, and OffsetX takes both a fraction and a whole number.
    tablegen::Conversion out = ConvertTable(
        "SmallLevelData_1.csv",
        "ID,NameCN,NameEN,DataID,IsBoss,OffsetX\n 10001 ,a,A,10001,-1,-260.25\n10002,b,B,0,1,90\n");
    ASSERT_TRUE(out.Ok());
    auto table =
        ConfigLoadTool::LoadConfig<SmallLevelDataConfig, SmallLevelData>(out.json, "Config/SmallLevelData_1");
    ASSERT_TRUE(table) << table.error().ToString();
    EXPECT_EQ(table.value()->GetData(10001)->IsBoss, -1);
    EXPECT_FLOAT_EQ(table.value()->GetData(10001)->OffsetX, -260.25f);
    EXPECT_FLOAT_EQ(table.value()->GetData(10002)->OffsetX, 90.0f);
}

// Collects a record's fields as (name, cell type), as the loader visits them.
struct FieldList {
    // Kept in the order visited, since the schema is compared position by position.
    std::vector<std::pair<std::string, tablegen::CellType>> fields;
    // The overloads take non-const references, so a field matches on its exact type and no
    // conversion can hide a mismatch. A field of a type without an overload does not compile.
    void operator()(const char* n, std::uint32_t&) { fields.emplace_back(n, tablegen::CellType::U32); }
    void operator()(const char* n, std::int32_t&) { fields.emplace_back(n, tablegen::CellType::I32); }
    void operator()(const char* n, float&) { fields.emplace_back(n, tablegen::CellType::F32); }
    void operator()(const char* n, std::string&) { fields.emplace_back(n, tablegen::CellType::Text); }
};

// Needs a record class that can be default-constructed, with VisitFields and kRecordName. It
// catches a field added, renamed, retyped or moved on one side alone, before a converted table
// stops fitting the loader.
template <class TR>
void ExpectSchemaMatches() {
    TR record;
    FieldList list;
    record.VisitFields(list);
    const tablegen::TableSchema* schema = tablegen::FindSchemaForStem(TR::kRecordName);
    // Stops this helper before a null schema is used; the calls for the other record classes still
    // run.
    ASSERT_NE(schema, nullptr) << TR::kRecordName;
    // Has to hold before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(schema->columns.size(), list.fields.size()) << TR::kRecordName;
    for (std::size_t i = 0; i < list.fields.size(); ++i) {
        EXPECT_EQ(schema->columns[i].name, list.fields[i].first) << TR::kRecordName;
        EXPECT_EQ(schema->columns[i].type, list.fields[i].second)
            << TR::kRecordName << " " << list.fields[i].first;
    }
}

TEST(TableGen, ConverterColumnsMatchTheRecordClasses) {
    // A new record class needs its own line here, because nothing else in this test would notice
    // that it is missing.
    ExpectSchemaMatches<ConstStringData>();
    ExpectSchemaMatches<AILevelData>();
    ExpectSchemaMatches<BigLevelData>();
    ExpectSchemaMatches<SmallLevelData>();
    ExpectSchemaMatches<RuleData>();
    ExpectSchemaMatches<PvpNameData>();
    ExpectSchemaMatches<OpeningData>();
    ExpectSchemaMatches<TestConfigData>();
    // A numeric suffix is dropped in the lookup, so numbered tables share the schema of their base
    // name. Another suffix, such as "_x", finds none.
    EXPECT_EQ(tablegen::FindSchemaForStem("BigLevelData_1"), tablegen::FindSchemaForStem("BigLevelData"));
    EXPECT_EQ(tablegen::FindSchemaForStem("BigLevelData_x"), nullptr);
}

}  // namespace
