// The interface language from the device, text lookup with its Chinese default, and the
// language variants of pictures.
#include <gtest/gtest.h>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Upper case, "-" or "_" as separator, an encoding suffix such as ".UTF-8" and language names that
// begin with "Chinese" are all accepted.
TEST(Localization, ChineseForEveryChineseTagEnglishForTheRest) {
    for (const char* tag : {"zh", "zh-Hans", "zh-Hant", "zh-CN", "zh_TW", "ZH-hk", "zh_CN.UTF-8",
                            "zh-Hans-CN", "Chinese", "ChineseSimplified", "ChineseTraditional"})
        EXPECT_EQ(Localization::LanguageFromDeviceTag(tag), EAppLanguage::Chinese) << tag;
    // "zhx" and "z" are the near misses: "zh" has to be the complete language part of the tag, not
    // just its first letters. An empty tag counts as English.
    for (const char* tag : {"en", "en-US", "de", "de-DE", "fr_FR.UTF-8", "ja", "C", "", "zhx", "z"})
        EXPECT_EQ(Localization::LanguageFromDeviceTag(tag), EAppLanguage::English) << tag;
}

TEST(Localization, CurrentLanguageIsReadAfreshFromTheDevice) {
    datatest::DeviceLanguage device("de-DE");
    EXPECT_EQ(Localization::CurrentLanguage(), EAppLanguage::English);
    // The source stays installed and only its answer changes, so a language cached at the first
    // call would fail the next check.
    device.Set("zh-Hans");
    EXPECT_EQ(Localization::CurrentLanguage(), EAppLanguage::Chinese);
}

TEST(Localization, GetConstStringDefaultsToChineseAndIsEmptyForUnknownIds) {
    datatest::MemoryTables tables;
    tables.files = datatest::MinimalTables();
    ASSERT_TRUE(ConfigManager::Instance().LoadConfig(GameType::Gomoku));
    datatest::DeviceLanguage device("en");  // the default does not follow the device
    EXPECT_EQ(Localization::GetConstString(15), "确定");
    EXPECT_EQ(Localization::GetConstString(15, EAppLanguage::Chinese), "确定");
    // Languages other than Chinese read the EN column, including Default and DE, which have no
    // column of their own in the table.
    for (EAppLanguage language : {EAppLanguage::English, EAppLanguage::Default, EAppLanguage::DE})
        EXPECT_EQ(Localization::GetConstString(15, language), "OK");
    // Neither id has a record in the minimal table, and the lookup gives an empty string in both
    // languages.
    EXPECT_EQ(Localization::GetConstString(0), "");
    EXPECT_EQ(Localization::GetConstString(9999, EAppLanguage::English), "");
}

TEST(Localization, SpriteNamesTakeTheChineseSuffixOnlyInChinese) {
    // Without a language argument the name stays plain, unlike GetConstString, whose default is
    // Chinese.
    EXPECT_EQ(Localization::GetSpriteNameByType("title"), "title");
    EXPECT_EQ(Localization::GetSpriteNameByType("title", EAppLanguage::Chinese), "title_CN");
    EXPECT_EQ(Localization::GetSpriteNameByType("title", EAppLanguage::English), "title");
    EXPECT_EQ(Localization::GetSpriteNameByType("title", EAppLanguage::DE), "title");
}

}  // namespace
