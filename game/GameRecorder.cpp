/*
 * Turns the start and game-over notices into one history record. The start notice stamps the
 * clocks and re-arms the recorder; the game-over notice reads the mode, rule, level and stones
 * back from the game flow and the swaps from the opening, then hands the record to the history.
 * Nothing is collected during play, so the flow and the opening must still hold the finished game
 * when that notice arrives.
 */
#include "game/GameRecorder.h"

#include <cmath>

#include "framework/Messages.h"
#include "game/GameHistory.h"
#include "game/GameLogic.h"
#include "game/GameOpening.h"
#include "runtime/core/Clock.h"

GameRecorder& GameRecorder::Instance() {
    static GameRecorder recorder;
    return recorder;
}

void GameRecorder::Install() {
    GameRecorder& r = Instance();
    if (r.installed_) return;
    r.installed_ = true;
    MessageCenter::Instance().RegisterObserver(&r);
}

std::optional<std::vector<std::uint32_t>> GameRecorder::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::GAME_START, MessageID::GAME_GAMEOVER};
}

void GameRecorder::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    rt::Clock& clock = rt::Clock::Main();
    if (msgID == MessageID::GAME_START) {
        startGameTime_ = clock.GameTime();
        startUtc_ = clock.UtcSeconds();
        recorded_ = false;
        return;
    }
    // With two notices registered, whatever is not a start is a game over. A repeated one stops
    // here until the next start clears recorded_.
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || recorded_) return;
    recorded_ = true;
    GameRecord r;
    r.mode = logic->GetGameModel();
    if (const auto* over = content.As<GameOverMessage>()) r.result = over->result;
    // With two people at the board neither side is "the player", so Black is stored as a fixed
    // choice.
    r.player = r.mode == GameModel::Double ? ChessType::Black : logic->GetPlayerChess();
    r.rule = logic->RuleInPlay();
    r.level = logic->GetModelLevelIndex();
    r.startUtc = startUtc_;
    // Rounds to the nearest second, so 89.6 becomes 90; a clock that reads earlier than the start
    // stamp gives 0.
    r.seconds = static_cast<std::int32_t>(std::lround(std::max(0.0, clock.GameTime() - startGameTime_)));
    r.presetStones = static_cast<std::int32_t>(logic->PresetStoneCount());
    for (const IChessCell* cell : logic->Stones()) {
        if (cell != nullptr) r.moves.push_back(cell->Point());
    }
    const OpeningFlow& opening = GameOpening::Instance().Flow();
    r.opening = opening.Rule();
    r.swapsAfter = opening.SwapsAfter();
    GameHistory::Add(r);
}
