// The per-element language switch of screen templates: texts, fonts and pictures follow the
// device language when the element is created.
#include <gtest/gtest.h>

#include "data/ConfigManager.h"
#include "data/DataComponents.h"
#include "data/LocalizationLanguage.h"
#include "runtime/core/Device.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/UiComponents.h"
#include "tests/data/DataTestSupport.h"

namespace {

// A label as the screen templates carry it: English text and font, and the text id 49.
const char* kLabel = R"({"name": "Label", "components": [
  {"type": "Text", "text": "Play Again", "font": "showcardgothic", "fontSize": 40},
  {"type": "LocalizationLanguage", "key": "KEY", "comType": 0, "ChineseFontSize": 36, "EnglishFontSize": 40}]})";

// The key is the sprite path without its leading "Image/", and comType 2 marks a picture. There is
// no KEY placeholder here, so Make() leaves this template unchanged.
const char* kPicture = R"({"name": "Title", "components": [
  {"type": "Image", "sprite": "Image/Gomoku/title"},
  {"type": "LocalizationLanguage", "key": "Gomoku/title", "comType": 2}]})";

// Each test gets its own table files, device language and scene, since gtest builds a new fixture
// object per test. An element takes its language when Make() instantiates it, so a test has to
// call device.Set() before Make(), not after.
class LocalizationLanguageTest : public ::testing::Test {
protected:
    // Templates name their components by strings such as "Text" and "LocalizationLanguage", so the
    // types are registered before the first template is parsed. Once per suite is enough.
    static void SetUpTestSuite() {
        rt::RegisterUiComponents();
        RegisterDataComponents();
    }
    void SetUp() override {
        tables.files = datatest::MinimalTables();
        // This replaces the whole minimal text table, so 49 is the one text id that exists in
        // these tests and any other number is an unknown id.
        tables.files["Config/ConstStringData"] =
            datatest::TableFile("ConstStringData", R"({"ID":49,"CN":"再来一局","EN":"Play Again","des":""})");
        ASSERT_TRUE(ConfigManager::Instance().LoadConfig(GameType::Gomoku));
    }
    // Puts the key into the first KEY of the template, parses it and instantiates the result. A
    // parse error is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value; the null that comes back is then stopped by the caller's ASSERT_NE.
    rt::GameObject* Make(std::string text, const std::string& key = "49") {
        if (auto at = text.find("KEY"); at != std::string::npos) text.replace(at, 3, key);
        auto tmpl = rt::Template::Parse(text, "test-template");
        EXPECT_TRUE(tmpl) << tmpl.error().ToString();
        return tmpl ? tmpl.value()->Instantiate() : nullptr;
    }

    datatest::MemoryTables tables;
    datatest::DeviceLanguage device{"en"};
    rt::Scene scene;
    // Declared after the scene it refers to, so it is destroyed before it.
    rt::ScopedScene current{scene};
};

TEST_F(LocalizationLanguageTest, AnEnglishDeviceKeepsTheTemplateTextAndFont) {
    rt::GameObject* label = Make(kLabel);
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<rt::Text>();
    EXPECT_EQ(text->text, "Play Again");
    EXPECT_EQ(text->font, "showcardgothic");
    EXPECT_EQ(label->GetComponent<LocalizationLanguage>()->currentLanguae, EAppLanguage::English);
}

TEST_F(LocalizationLanguageTest, AChineseDeviceShowsTheChineseTextInTheChineseFont) {
    // Simplified and Traditional tags, with either separator, lead to the same Chinese column. A
    // new label is made per tag because the language is applied on creation.
    for (const char* tag : {"zh-Hans", "zh-Hant", "zh_TW"}) {
        device.Set(tag);
        rt::GameObject* label = Make(kLabel);
        ASSERT_NE(label, nullptr);
        auto* text = label->GetComponent<rt::Text>();
        auto* localized = label->GetComponent<LocalizationLanguage>();
        EXPECT_EQ(text->text, "再来一局") << tag;
        // The template names no Chinese font, so this name is the component's own default, while
        // the size 36 below comes from the template's ChineseFontSize.
        EXPECT_EQ(text->font, "mljxx") << tag;
        EXPECT_EQ(text->fontSize, 36) << tag;
        EXPECT_EQ(localized->currentLanguae, EAppLanguage::Chinese) << tag;
        // Switching again in the same language changes nothing.
        text->SetText("changed");
        // The hand-set text works as a probe: if this call wrote the text again, the table's
        // Chinese text would replace "changed".
        localized->ChangeLanguage();
        EXPECT_EQ(text->text, "changed") << tag;
    }
}

TEST_F(LocalizationLanguageTest, UnknownOrNonNumericKeysShowAnEmptyText) {
    device.Set("zh-CN");
    // 9999 is a proper number without a record. "12a" must not be read as 12, and "-1" must not
    // wrap round to a large unsigned id. The result is an empty text, not the template's "Play
    // Again".
    for (const char* key : {"9999", "abc", "12a", "-1"}) {
        rt::GameObject* label = Make(kLabel, key);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<rt::Text>()->text, "") << key;
        EXPECT_EQ(label->GetComponent<LocalizationLanguage>()->GetText(), "") << key;
    }
}

TEST_F(LocalizationLanguageTest, PicturesTakeTheirChineseVariant) {
    rt::GameObject* english = Make(kPicture);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->GetComponent<rt::Image>()->sprite, "Image/Gomoku/title");
    // The first picture was made while the device was still English; only elements created from
    // here on see Chinese.
    device.Set("zh");
    rt::GameObject* chinese = Make(kPicture);
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->GetComponent<rt::Image>()->sprite, "Image/Gomoku/title_CN");
}

TEST_F(LocalizationLanguageTest, WithoutAChineseFontNameFontsStayAsTheTemplateHasThem) {
    device.Set("zh-CN");
    std::string text = kLabel;
    // Replacing zero characters inserts an empty ChineseFontName in front of ChineseFontSize. The
    // size 36 is still in the template, yet the label keeps 40: without a font name the Chinese
    // size is not applied either.
    text.replace(text.find("\"ChineseFontSize\""), 0, "\"ChineseFontName\": \"\", ");
    rt::GameObject* label = Make(text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<rt::Text>()->text, "再来一局");
    EXPECT_EQ(label->GetComponent<rt::Text>()->font, "showcardgothic");
    EXPECT_EQ(label->GetComponent<rt::Text>()->fontSize, 40);
}

TEST_F(LocalizationLanguageTest, TheDefaultLanguageSourceIsTheRuntimeDevice) {
    // Takes away the source that the fixture's DeviceLanguage installed, so the lookup falls back
    // to rt::Device. The fixture's destructor clears the source once more, which changes nothing.
    Localization::SetDeviceLanguageSource({});
    // The runtime's language outlives this test, so it is put back at the end. The checks in
    // between are EXPECTs, so a failing one still reaches that last line.
    const std::string saved = rt::Device::Language();
    rt::Device::SetLanguage("zh-Hant");
    EXPECT_EQ(Localization::CurrentLanguage(), EAppLanguage::Chinese);
    rt::Device::SetLanguage("de");
    EXPECT_EQ(Localization::CurrentLanguage(), EAppLanguage::English);
    rt::Device::SetLanguage(saved);
}

TEST_F(LocalizationLanguageTest, FieldsSurviveACopyOfTheElement) {
    device.Set("zh-CN");
    rt::GameObject* label = Make(kLabel);
    ASSERT_NE(label, nullptr);
    // Copies the live element, not the template, so the key is already "49" and the label already
    // shows Chinese.
    rt::GameObject* copy = rt::Instantiate(label);
    ASSERT_NE(copy, nullptr);
    auto* localized = copy->GetComponent<LocalizationLanguage>();
    EXPECT_EQ(localized->key, "49");
    EXPECT_EQ(localized->type, LocalizationComType::Text);
    EXPECT_EQ(localized->ChineseFontSize, 36);
    EXPECT_EQ(copy->GetComponent<rt::Text>()->text, "再来一局");
}

}  // namespace
