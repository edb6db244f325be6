// The shared helpers: titles by mode, text formats, win rates, time on the program's clock and
// copying display templates under a parent.
#include <gtest/gtest.h>

#include "game/CommonFunction.h"
#include "tests/game/GameLogicTestAccess.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Runs the shared text, clock and template-copying helpers against small fake sources. The sources
// are static state of CommonFunction, so the fixture installs them before each test and clears
// them afterwards. The fake texts carry the language and the id, for example en28 or zh28, so an
// expected string shows which text was asked for and in which language. The language source
// reports English, which sets texts in the current language apart from those that default to
// Chinese.
class CommonFunctionTest : public GameFixture {
protected:
    CommonFunctionTest() {
        CommonFunction::SetTextSource([](std::uint32_t id, EAppLanguage lang) {
            std::string text = lang == EAppLanguage::English ? "en" : "zh";
            // The one text with a slot, needed to show that the level number is filled into the
            // title.
            if (id == 30) return text + " level {0}";
            return text + std::to_string(id);
        });
        CommonFunction::SetLanguageSource([] { return EAppLanguage::English; });
        CommonFunction::SetDifficultyNameSource(
            [](std::uint32_t id, EAppLanguage lang) -> std::optional<std::string> {
                // Ids above 8 have no name, which gives the title case with index 12 its empty
                // result.
                if (id > 8) return std::nullopt;
                return (lang == EAppLanguage::English ? "Difficulty " : "难度") + std::to_string(id);
            });
    }
    ~CommonFunctionTest() override {
        CommonFunction::SetTextSource(nullptr);
        CommonFunction::SetLanguageSource(nullptr);
        CommonFunction::SetDifficultyNameSource(nullptr);
    }
};

TEST_F(CommonFunctionTest, TitleFollowsTheCurrentMode) {
    struct Case {
        GameModel current;
        std::uint32_t index;
        std::string title;
    };
    // Index 0 in an AI game falls back to the first difficulty, and level 20007 shows only its
    // number within the group, 7. Difficulty names follow the current language, while the other
    // titles come out in Chinese although English is set.
    const Case cases[] = {
        {GameModel::AI, 3, "Difficulty 3"},
        {GameModel::AI, 0, "Difficulty 1"},
        {GameModel::AI, 12, ""},
        {GameModel::Double, 0, "zh29"},
        {GameModel::Level, 20007, "zh level 7"},
        {GameModel::Challenge, 4, "zh31"},
        {GameModel::Pvp, 1, ""},
        {GameModel::Network, 0, ""},
    };
    for (const Case& c : cases) {
        // Sets the mode directly, so that no game has to be started for each title.
        GameLogicTestAccess::Model(*logic) = c.current;
        // The mode argument does not choose: the current game's mode does.
        EXPECT_EQ(CommonFunction::GetModelTile(GameModel::Double, c.index), c.title)
            << GameModelName(c.current);
    }
}

TEST_F(CommonFunctionTest, ConstStringsDefaultToChinese) {
    EXPECT_EQ(CommonFunction::GetConstString(28), "zh28");
    EXPECT_EQ(CommonFunction::GetConstString(28, EAppLanguage::English), "en28");
    CommonFunction::SetTextSource(nullptr);
    EXPECT_EQ(CommonFunction::GetConstString(28), "");
}

TEST_F(CommonFunctionTest, BusyToastUsesTheCurrentLanguage) {
    logic->EnterGame(GameModel::Double);
    // In Wait the game refuses a stone and shows the busy toast, which is text 28.
    logic->SetGameState(GameStage::Wait);
    logic->PutChess({1, 1});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], "en28");
}

TEST(CommonFunctionPlainTest, FormatAndWinRate) {
    // Both slots are filled, not just the first.
    EXPECT_EQ(CommonFunction::FormatText("第{0}关 {0}", "7"), "第7关 7");
    EXPECT_EQ(CommonFunction::FormatText("no slot", "7"), "no slot");
    struct Case {
        int wins, losses, draws;
        float rate;
    };
    // Draws count as games: 1 win, 1 loss and 2 draws give 1/4. With no games the rate is 0
    // instead of a division by zero.
    for (const Case& c :
         {Case{0, 0, 0, 0.0f}, Case{1, 1, 2, 0.25f}, Case{3, 0, 0, 1.0f}, Case{0, 5, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(CommonFunction::GetWinRate(c.wins, c.losses, c.draws), c.rate);
    }
}

TEST(CommonFunctionPlainTest, TimeComesFromTheProgramsClock) {
    rt::Clock& clock = rt::Clock::Main();
    // The fraction of .75 shows that the time is cut down to whole seconds, not rounded up.
    clock.SetUtcNow(1700000000.75);
    clock.SetUtcOffsetMinutes(8 * 60);
    EXPECT_EQ(CommonFunction::GetNowTime(), 1700000000);
    rt::LocalDateTime local = CommonFunction::GetTime(1700000000);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(local.year, 2023);
    EXPECT_EQ(local.month, 11);
    // Eight hours after 22:13 is 06:13 on the next day, so the offset has to carry into the date
    // as well.
    EXPECT_EQ(local.day, 15);
    EXPECT_EQ(local.hour, 6);
    EXPECT_EQ(local.minute, 13);
}

// A component to look for on copies.
class Marker : public rt::Component {
    RT_COMPONENT(Marker)
};

TEST_F(CommonFunctionTest, CopiesOfATemplateUnderAParent) {
    // The template gets a layer, scale, rotation and position that differ from the defaults, so
    // the checks can tell a copied value from a reset one.
    rt::GameObject* original = rt::GameObject::Create("Tip", main);
    original->SetLayer(2);
    original->transform()->localScale = {2, 2, 1};
    original->transform()->localRotation = 30;
    original->transform()->SetLocalPosition({40, 50, 0});
    rt::GameObject* parent = rt::GameObject::Create("Parent", main);
    parent->SetLayer(5);

    EXPECT_EQ(CommonFunction::InstantiateObject(nullptr, parent), nullptr);
    rt::GameObject* plain = CommonFunction::InstantiateObject(original, parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->parent(), parent);
    // The copy takes the layer of its parent and keeps the template's scale, but its rotation and
    // position are reset.
    EXPECT_EQ(plain->layer(), 5);
    EXPECT_EQ(plain->transform()->localScale, (rt::Vec3{2, 2, 1}));
    EXPECT_EQ(plain->transform()->localRotation, 0);
    EXPECT_EQ(plain->transform()->localPosition(), (rt::Vec3{0, 0, 0}));

    // The template has no Marker, so this form adds one to the copy. Unlike the plain form it also
    // resets the scale to 1.
    Marker* typed = CommonFunction::InstantiateObject<Marker>(original, parent);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->gameObject()->parent(), parent);
    EXPECT_EQ(typed->gameObject()->transform()->localScale, (rt::Vec3{1, 1, 1}));
    EXPECT_EQ(typed->gameObject()->transform()->localPosition(), (rt::Vec3{0, 0, 0}));
    // Copies an object that already has a Marker, here without a parent: the existing component is
    // used and no second one is added.
    EXPECT_EQ(CommonFunction::InstantiateObject<Marker>(typed->gameObject(), nullptr)
                  ->gameObject()
                  ->GetComponents<Marker>()
                  .size(),
              1u);
}

}  // namespace
