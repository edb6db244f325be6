/*
 * Carries out the start command in two steps: its words are parsed into a StartCommand, which is
 * then run against the game flow. Both steps report through a string, where empty means success,
 * so the handler runs the second step only when the first found nothing wrong. Parsing touches no
 * game state, so a mistyped command leaves the game on the board alone.
 */
#include "game/GameScript.h"

#include "game/GameSelect.h"

#include <charconv>

#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "game/GameLogic.h"
#include "runtime/automation/ScriptDriver.h"

std::string ParseStartCommand(const std::vector<std::string>& words, StartCommand& out) {
    if (words.size() < 2 || words.size() > 3) return "usage: start MODE INDEX [black|white]";
    struct Mode {
        const char* name;
        GameModel model;
    };
    // Names are compared exactly, case included, so "ai" is refused while "AI" is accepted.
    static constexpr Mode kModes[] = {{"AI", GameModel::AI},       {"Double", GameModel::Double},
                                      {"Level", GameModel::Level}, {"Challenge", GameModel::Challenge},
                                      {"Pvp", GameModel::Pvp},     {"Network", GameModel::Network}};
    bool found = false;
    for (const Mode& m : kModes) {
        if (words[0] == m.name) {
            // Written before the later words are checked: after an error the caller must ignore
            // out, which may be half filled.
            out.model = m.model;
            found = true;
        }
    }
    if (!found) return "unknown mode '" + words[0] + "' (AI, Double, Level, Challenge, Pvp or Network)";
    const std::string& index = words[1];
    auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), out.index);
    // The whole word has to be a number that fits: "12x" stops at the x, "-1" has no unsigned
    // reading, and too many digits set ec.
    if (ec != std::errc() || end != index.data() + index.size()) return "bad index '" + index + "'";
    out.playAs = 0;
    if (words.size() == 3) {
        if (words[2] == "black") {
            out.playAs = 1;
        } else if (words[2] == "white") {
            out.playAs = 2;
        } else {
            return "colour must be black or white, not '" + words[2] + "'";
        }
    }
    return {};
}

std::string RunStartCommand(const StartCommand& command) {
    GameLogic* logic = EnsureGomokuSelected();
    if (logic == nullptr) return "no game flow: the scene has no \"Main\"";
    // Without a colour the shorter overload is used, so the colour setting is not passed at all.
    if (command.playAs != 0)
        logic->EnterGame(command.model, command.index, command.playAs == 1);
    else
        logic->EnterGame(command.model, command.index);
    return {};
}

void RegisterGameScriptCommands() {
    rt::ScriptCommands::Register("start", [](const rt::ScriptLine& line) {
        StartCommand command;
        std::string error = ParseStartCommand(line.args, command);
        if (error.empty()) error = RunStartCommand(command);
        return error.empty() ? rt::CommandResult::Ok(1) : rt::CommandResult::Fail(error);
    });
}
