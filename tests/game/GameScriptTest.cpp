// The automation command `start MODE INDEX [black|white]`.
#include <gtest/gtest.h>

#include "framework/Main.h"
#include "game/GameBoot.h"
#include "game/GameScript.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Serialization.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Follows the start command through parsing, running and installation. Parsing turns words into a
// StartCommand and returns an empty string on success or a message on failure. Running applies the
// colour choice and enters the game, where playAs is 1 for black, 2 for white and 0 when no colour
// was given. Installation makes the same path reachable by name from a script line, with errors
// passed back in the command's result.
TEST(GameScriptParseTest, WordsToACommandOrAClearError) {
    struct Case {
        std::vector<std::string> words;
        std::string error;  // a part of the message, empty for success
        GameModel model;
        std::uint32_t index;
        int playAs;
    };
    const Case cases[] = {
        {{"AI", "8", "black"}, "", GameModel::AI, 8, 1},
        {{"Pvp", "1", "white"}, "", GameModel::Pvp, 1, 2},
        {{"Level", "20003"}, "", GameModel::Level, 20003, 0},
        {{"Double", "0"}, "", GameModel::Double, 0, 0},
        {{"Network", "0"}, "", GameModel::Network, 0, 0},
        {{"Challenge", "4"}, "", GameModel::Challenge, 4, 0},
        {{"ai", "8"}, "unknown mode 'ai'", GameModel::AI, 0, 0},
        {{"AI", "-1"}, "bad index '-1'", GameModel::AI, 0, 0},
        {{"AI", "8x"}, "bad index '8x'", GameModel::AI, 0, 0},
        {{"AI", "8", "red"}, "black or white", GameModel::AI, 0, 0},
        {{"AI"}, "usage", GameModel::AI, 0, 0},
        {{"AI", "1", "black", "extra"}, "usage", GameModel::AI, 0, 0},
    };
    for (const Case& c : cases) {
        StartCommand command;
        std::string error = ParseStartCommand(c.words, command);
        // In the rows that expect an error, the model and index columns are placeholders. The
        // command's contents are not checked after a failed parse.
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.words[0];
            EXPECT_EQ(command.model, c.model);
            EXPECT_EQ(command.index, c.index);
            EXPECT_EQ(command.playAs, c.playAs);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

class GameScriptTest : public GameFixture {};

TEST_F(GameScriptTest, StartSetsTheColourAndEntersTheGame) {
    RunStartCommand({GameModel::AI, 5, 2});
    EXPECT_FALSE(logic->PersonPlaysBlack());
    EXPECT_EQ(logic->GetGameModel(), GameModel::AI);
    // Index 5 goes through the AI level mapping, so the engine level is 4.
    EXPECT_EQ(logic->GetModelLevelIndex(), 4u);
    EXPECT_EQ(logic->GetPlayerChess(), ChessType::White);
    EXPECT_EQ(logic->GetGameState(), GameStage::Start);
    EXPECT_EQ(logic->GetAI(), engine);  // an existing binding is kept

    RunStartCommand({GameModel::Double, 0, 0});
    EXPECT_FALSE(logic->PersonPlaysBlack());  // no colour given: unchanged
    // A Double game gives the person Black whatever colour choice is stored, and the stored choice
    // stays White.
    EXPECT_EQ(logic->GetPlayerChess(), ChessType::Black);
}

TEST_F(GameScriptTest, StartBeforeTheStartScreenMakesTheBindingAndLaysOutTheBoard) {
    struct BoardSetUp : IObserver {
        int count = 0;
        std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
            return std::vector<std::uint32_t>{MessageID::GAME_CHANGEGAME};
        }
        void NotificationHandle(std::uint32_t, const MessageContent&) override { ++count; }
    } setUp;
    MessageCenter::Instance().RegisterObserver(&setUp);
    // Without an engine binding the command has to create one itself, and it must announce the
    // board layout exactly once.
    logic->SetAI(nullptr);
    RunStartCommand({GameModel::Double, 0, 0});
    EXPECT_NE(logic->GetAI(), nullptr);
    EXPECT_EQ(logic->GetGameType(), GameType::Gomoku);
    EXPECT_EQ(setUp.count, 1);
    // The observer lives on this function's stack, so it must be unregistered before the test
    // returns.
    MessageCenter::Instance().RemoveObserver(&setUp);
}

TEST_F(GameScriptTest, InstallRegistersTheComponentTheCommandAndBootStepNine) {
    BootHooks hooks;
    InstallGameFlow(hooks);
    EXPECT_TRUE(rt::ComponentRegistry::Has("GameLogic"));
    // Fatal, because the result is dereferenced below.
    ASSERT_NE(rt::ScriptCommands::Find("start"), nullptr);
    ASSERT_TRUE(hooks.SetGameType);
    hooks.SetGameType();
    EXPECT_EQ(logic->GetGameType(), GameType::Gomoku);

    rt::ScriptLine line;
    line.command = "start";
    line.args = {"Double", "0"};
    EXPECT_EQ((*rt::ScriptCommands::Find("start"))(line).error, "");
    EXPECT_EQ(logic->GetGameModel(), GameModel::Double);
    // A mode name that parsing refuses must surface as the command's error text.
    line.args = {"Chess", "0"};
    EXPECT_NE((*rt::ScriptCommands::Find("start"))(line).error, "");
}

}  // namespace
