// The board's automation commands (see BoardBoot.h).
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardBoot.h"
#include "board/ChessOperateManager.h"
#include "board/GameDrawManager.h"
#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "game/GameLogic.h"
#include "game/GameSelect.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Prefs.h"

namespace {

// Keeps the game-over notices of the current game, for expect-gameover.
class GameOverWatch : public IObserver {
public:
    // Counts the notices since the last GAME_START. While it is 0, the result below is not read by
    // expect-gameover.
    int count = 0;
    GameResult last = GameResult::Win;

    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{MessageID::GAME_START, MessageID::GAME_GAMEOVER};
    }
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override {
        // A new game only resets the count. The stale result may stay, because readers look at the
        // count first.
        if (msgID == MessageID::GAME_START) {
            count = 0;
            return;
        }
        // The count rises before the content is looked at, so a notice without a GameOverMessage
        // is still counted and leaves the last result as it was.
        ++count;
        if (const auto* over = content.As<GameOverMessage>()) last = over->result;
    }
};

// One watch serves both the message centre and expect-gameover. Being a function-local static, it
// is built on first use and keeps its address until the program exits, so the pointer given to the
// message centre stays valid.
GameOverWatch& Watch() {
    static GameOverWatch watch;
    return watch;
}

// Black on the points where column / 2 + row is even: no colour runs longer than two in any
// direction, and Black has 113 points, White 112, so alternate play fills the board exactly.
bool BlackInFillPattern(BoardPoint p) {
    return (p.x / 2 + p.y) % 2 == 0;
}

// Plays a whole game through GameLogic::PutChess, alternating colours, so each stone passes the
// game's own checks instead of being written into the board. It stops at the first refused stone,
// and the stones placed before that remain.
rt::CommandResult FillBoard(const rt::ScriptLine& line) {
    int leave = 0;
    if (line.args.size() > 1 ||
        (line.args.size() == 1 &&
         (line.args[0].empty() || line.args[0].find_first_not_of("0123456789") != std::string::npos))) {
        return rt::CommandResult::Fail("usage: fill-board [FREE] (FREE: cells to leave empty, 0..225)");
    }
    if (line.args.size() == 1) leave = std::stoi(line.args[0]);
    GameLogic* logic = GameLogic::Instance();
    GameDrawManager* view = GameDrawManager::Instance();
    if (logic == nullptr || view == nullptr || logic->BoardView() == nullptr) {
        return rt::CommandResult::Fail("no board: start a game first");
    }
    // The fill picks colours by the parity of its own counter, starting with Black, so stones
    // already on the board would put it out of step with the turn.
    if (!logic->Stones().empty()) return rt::CommandResult::Fail("fill-board needs an empty board");
    std::vector<BoardPoint> black, white;
    // Both lists are filled row by row from y = 0, so the cells left free come from the ends of
    // the lists. With 5 free, 220 stones are played, 110 of each colour, and the gaps are three
    // black and two white points of the last row.
    for (std::int32_t y = 0; y < kBoardSize; ++y) {
        for (std::int32_t x = 0; x < kBoardSize; ++x)
            (BlackInFillPattern({x, y}) ? black : white).push_back({x, y});
    }
    const int total = kBoardSize * kBoardSize;
    // The cap keeps the count from going negative: asking for 300 free cells plays 0 stones.
    const int play = total - std::min(leave, total);
    for (int k = 0; k < play; ++k) {
        // Even steps take from the black list and odd ones from the white, both at k / 2: step 6
        // is black[3], step 7 is white[3]. A full board ends at step 224 with black[112], the last
        // of Black's 113 points.
        const std::vector<BoardPoint>& side = k % 2 == 0 ? black : white;
        BoardPoint p = side[static_cast<std::size_t>(k / 2)];
        std::size_t before = logic->Stones().size();
        logic->PutChess(p);
        // Acceptance is judged by the stone count growing by exactly one.
        if (logic->Stones().size() != before + 1) {
            return rt::CommandResult::Fail("the game refused the stone at " + std::to_string(p.x) + "," +
                                           std::to_string(p.y) + " (stage or turn); filled " +
                                           std::to_string(k));
        }
    }
    return rt::CommandResult::Ok(1);
}

rt::CommandResult Forbidden(const rt::ScriptLine& line) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off")) {
        return rt::CommandResult::Fail("usage: forbidden on|off");
    }
    const bool on = line.args[0] == "on";
    // The arguments are checked before this call, so a mistyped command does not touch the game
    // selection.
    GameLogic* logic = EnsureGomokuSelected();
    if (logic == nullptr) return rt::CommandResult::Fail("no game flow: the scene has no \"Main\"");
    logic->SetForbiddenRule(on);
    return rt::CommandResult::Ok();
}

rt::CommandResult Rule(const rt::ScriptLine& line) {
    static const std::pair<const char*, RuleSet> kRules[] = {{"freestyle", RuleSet::Freestyle},
                                                             {"standard", RuleSet::Standard},
                                                             {"renju", RuleSet::Renju},
                                                             {"caro", RuleSet::Caro}};
    // A wrong argument count skips each entry just as an unknown name does, so both end at the
    // usage message below.
    for (const auto& [name, rule] : kRules) {
        if (line.args.size() != 1 || line.args[0] != name) continue;
        GameLogic* logic = EnsureGomokuSelected();
        if (logic == nullptr) return rt::CommandResult::Fail("no game flow: the scene has no \"Main\"");
        logic->SetRuleSet(rule);
        return rt::CommandResult::Ok();
    }
    return rt::CommandResult::Fail("usage: rule freestyle|standard|renju|caro");
}

rt::CommandResult ExpectGameOver(const rt::ScriptLine& line) {
    static const char* const kNames[] = {"Win", "Lose", "Draw"};
    if (line.args.size() != 1) return rt::CommandResult::Fail("usage: expect-gameover none|Win|Lose|Draw");
    const GameOverWatch& watch = Watch();
    std::string found = "none";
    if (watch.count > 0) {
        // The result's numeric value indexes the name table, so the table must keep the order of
        // the GameResult values. A value outside it is printed as a number instead of reading past
        // the end.
        const auto r = static_cast<std::size_t>(watch.last);
        found = r < 3 ? kNames[r] : std::to_string(static_cast<int>(watch.last));
    }
    // More than one notice in a game fails even when the last result is the expected one, which
    // exposes a game that ends twice.
    if (watch.count > 1)
        return rt::CommandResult::Fail(std::to_string(watch.count) + " game-over notices, last " + found);
    if (found != line.args[0]) return rt::CommandResult::Fail("found " + found);
    return rt::CommandResult::Ok();
}

// The in-game screen's take-back, restart, tip and level tips, as its buttons call the game flow (without
// their free-use counters, which belong to that screen).
rt::CommandResult GameAction(const rt::ScriptLine& line) {
    if (!line.args.empty()) return rt::CommandResult::Fail(line.command + " takes no arguments");
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return rt::CommandResult::Fail("no game flow: the scene has no \"Main\"");
    ChessOperateManager* input = ChessOperateManager::Instance();
    if (line.command == "game-takeback") {
        logic->TakeBackChess();
    } else if (line.command == "game-restart") {
        // Drops the candidate stone and its marks before the game flow restarts.
        if (input != nullptr) input->ClearData();
        logic->RestartGame();
    } else if (line.command == "game-level-tips") {
        // A puzzle's numbered solution markers (offered at the start of a level).
        logic->TipChessInLevel([](IChessCell& cell) {
            // The manager is looked up when the callback runs, not captured from above, so a
            // callback that finds none does nothing.
            if (ChessOperateManager* tips = ChessOperateManager::Instance()) tips->SetLevelTips(&cell);
        });
    } else {
        // Of the registered names only game-tip gets here. Clearing first removes a pending choice
        // and the previous tip marker before a new tip is asked for.
        if (input != nullptr) input->ClearData();
        logic->TipChessByAI([](IChessCell& cell) {
            if (ChessOperateManager* tips = ChessOperateManager::Instance()) tips->SetTipPos(&cell);
        });
    }
    return rt::CommandResult::Ok(1);
}

}  // namespace

// The four game-* names share one handler, which tells them apart by the command text, so a new
// name added here also needs its own branch there. Otherwise it would act as a tip.
void RegisterBoardScriptCommands() {
    rt::ScriptCommands::Register("game-takeback", GameAction);
    rt::ScriptCommands::Register("game-restart", GameAction);
    rt::ScriptCommands::Register("game-tip", GameAction);
    rt::ScriptCommands::Register("game-level-tips", GameAction);
    rt::ScriptCommands::Register("fill-board", FillBoard);
    rt::ScriptCommands::Register("forbidden", Forbidden);
    rt::ScriptCommands::Register("rule", Rule);
    rt::ScriptCommands::Register("expect-gameover", ExpectGameOver);
}

// Call this before the game to be checked starts, since notices sent earlier are not counted.
void WatchGameOverForScripts() {
    MessageCenter::Instance().RegisterObserver(&Watch());
}
