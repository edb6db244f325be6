// The rule pictures' tool: which pictures a table asks for, its errors naming the row, and the
// drawing of a picture with the game's fonts at the width asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/core/Assets.h"
#include "runtime/render/Font.h"
#include "tools/rulewords/RuleWords.h"

namespace {

// Feeds small CSV tables to the picture tool and checks the list it makes, its error messages and
// the image files it draws. A rule takes its text from the row numbered 200 plus its ID, so rules
// 1 and 2 use texts 201 and 202, and row 15 belongs to no rule. Text 201 spells its line break as
// a backslash and n in one language and as /n in the other, to cover both forms. Listing needs no
// assets; drawing needs the font roots set first.
const char* kTexts =
    "ID,CN,EN,des\n"
    "15,\"确定\",\"OK\",\"\"\n"
    "201,\"第一行\\n第二行\",\"First/nSecond\",\"\"\n"
    "202,\"二\",\"Two\",\"\"\n";

TEST(RuleWordsTest, EveryRuleRowGivesAnEnglishAndAChinesePicture) {
    const rulewords::PictureList list = rulewords::ListPictures(
        kTexts, "ID,NameCN,NameEN,WordID,ChessboardID\n1,a,A,rule_word_1,b1\n2,b,B,rule_word_2,b2\n");
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.pictures.size(), 4u);
    // Pictures come in pairs per rule, English before Chinese: 0 and 1 belong to rule 1, 2 and 3
    // to rule 2.
    EXPECT_EQ(list.pictures[0].sprite, "rule_word_1");
    EXPECT_EQ(list.pictures[0].text, "First\nSecond");
    EXPECT_EQ(list.pictures[1].sprite, "rule_word_1_CN");
    EXPECT_EQ(list.pictures[1].text, "第一行\n第二行");
    EXPECT_EQ(list.pictures[3].sprite, "rule_word_2_CN");
}

TEST(RuleWordsTest, BadTablesAreErrorsThatNameThePlace) {
    struct Case {
        const char* texts;
        const char* rules;
        const char* error;
    };
    const Case cases[] = {
        {kTexts, "ID,NameCN,NameEN,WordID\n1,a,A,rule_word_1\n3,c,C,rule_word_3\n",
         "RuleData_1.csv:3: rule 3 has no text 203 in both languages"},
        {kTexts, "ID,NameCN,NameEN,ChessboardID\n1,a,A,b1\n", "RuleData_1.csv: no column 'WordID'"},
        {"ID,CN,des\n201,x,y\n", "ID,WordID\n1,rule_word_1\n", "ConstStringData.csv: no column 'EN'"},
        {kTexts, "ID,WordID\nx,rule_word_1\n", "RuleData_1.csv:2: needs a numeric ID and a WordID"},
        {"ID,CN,EN\n201,,First\n", "ID,WordID\n1,rule_word_1\n", "rule 1 has no text 201 in both languages"},
    };
    for (const Case& c : cases) {
        const rulewords::PictureList list = rulewords::ListPictures(c.texts, c.rules);
        EXPECT_NE(list.error.find(c.error), std::string::npos) << list.error;
        // One bad row empties the whole list: in the first case rule 1 is good, yet its pictures
        // are not returned.
        EXPECT_TRUE(list.pictures.empty());
    }
}

TEST(RuleWordsTest, PicturesAreTheWidthAskedAndAsTallAsTheirLines) {
    rt::Assets::SetRoots({GOMOKU_SOURCE_ASSETS});
    // Drops fonts cached by earlier tests, so they are loaded from the roots just set.
    rt::FontLibrary::Instance().ClearCache();
    const std::filesystem::path dir = std::filesystem::path(UI_TEST_OUTPUT) / "rulewords";
    std::filesystem::create_directories(dir);
    rulewords::PictureSize one, three;
    std::string error;
    ASSERT_TRUE(rulewords::RenderPicture({"one", "五子棋 Gomoku", "mljxx", 30}, 600, 2,
                                         (dir / "one.png").string(), one, error))
        << error;
    ASSERT_TRUE(rulewords::RenderPicture({"three", "一\n二\n三", "mljxx", 30}, 600, 2,
                                         (dir / "three.png").string(), three, error))
        << error;
    EXPECT_EQ(one.width, 600.0f);
    EXPECT_GT(one.height, 30.0f);
    // Allows for fixed space around the lines: if one line came to 45, three would have to exceed
    // 2.5 * 30 = 75.
    EXPECT_GT(three.height, 2.5f * (one.height - 15.0f));
    EXPECT_GT(std::filesystem::file_size(dir / "one.png"), 100u);
    // An unknown font has to fail and name the asset path it looked for.
    EXPECT_FALSE(rulewords::RenderPicture({"x", "text", "NoSuchFont", 30}, 600, 2, (dir / "x.png").string(),
                                          one, error));
    EXPECT_NE(error.find("Font/NoSuchFont"), std::string::npos) << error;
}

}  // namespace
