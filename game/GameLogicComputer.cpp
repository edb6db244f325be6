// The computer's moves, tips, take-back and the forbidden-point markers of the game flow.
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/Loom.h"
#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "game/GameLogic.h"
#include "game/GameOpening.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

namespace {

constexpr std::string_view kTag = "GameLogic";
constexpr double kComputerPause = 1.0;  // the computer's pause between its answer and its stone

std::string PointText(std::int32_t raw, BoardPoint p) {
    return std::to_string(raw) + "," + std::to_string(p.x) + "," + std::to_string(p.y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The computer's move and tips

void GameLogic::PutChessByAI() {
    std::shared_ptr<AIInterface> engine = aI ? aI : std::make_shared<AIInterface>();
    std::shared_ptr<BoardTag> tag = tag_;
    std::uint64_t serial = serial_;
    Loom::RunAsync([engine, tag, serial] {
        // Work queued behind earlier searches may find its board gone before it starts.
        if (!IsCurrent(tag, serial)) return;
        std::int32_t raw = engine->PluginGetBest(1);
        // A search for a board that is gone ends here: no Wait, no pause, no stone.
        if (!EnterWaitFor(tag, serial)) return;
        rt::Clock::Main().WaitFor(kComputerPause);
        Loom::QueueOnMainThread([tag, serial, raw] {
            if (tag->owner != nullptr) tag->owner->DeliverComputerMove(serial, raw);
        });
    });
}

void GameLogic::DeliverComputerMove(std::uint64_t serial, std::int32_t raw) {
    BoardPoint p = UnpackEnginePoint(raw);
    if (serial != serial_) {
        rt::Log::Debug(kTag, "dropped the computer's move for an earlier board: " + PointText(raw, p));
        return;
    }
    rt::Log::Info(kTag, "AI下棋位置：" + PointText(raw, p));
    gameState.store(GameStage::During);
    PutChess(p);
}

void GameLogic::TipChessByAI(std::function<void(IChessCell& cell)> action) {
    GameStage before = gameState.load();
    gameState.store(GameStage::Wait);
    std::shared_ptr<AIInterface> engine = aI ? aI : std::make_shared<AIInterface>();
    std::shared_ptr<BoardTag> tag = tag_;
    std::uint64_t serial = serial_;
    Loom::RunAsync([engine, tag, serial, before, action = std::move(action)] {
        if (!IsCurrent(tag, serial)) return;
        std::int32_t raw = engine->PluginGetBest(0);
        Loom::QueueOnMainThread([tag, serial, raw, before, action] {
            if (tag->owner != nullptr) tag->owner->DeliverTip(serial, raw, before, action);
        });
    });
}

void GameLogic::DeliverTip(std::uint64_t serial, std::int32_t raw, GameStage before,
                           const std::function<void(IChessCell& cell)>& action) {
    if (serial != serial_) return;  // the board it was for is gone; the new game has its own stage
    // Without an action or a cell the tip ends where it began: the stage must not stay in Wait.
    if (!action) {
        gameState.store(before);
        return;
    }
    BoardPoint p = UnpackEnginePoint(raw);
    rt::Log::Info(kTag, "提示位置：" + PointText(raw, p));
    IChessCell* cell = GetCell(p);
    if (cell == nullptr) {
        ShowBusyHint();
        gameState.store(before);
        return;
    }
    gameState.store(GameStage::During);
    action(*cell);
}

// ---------------------------------------------------------------------------------------------
// Take-back

bool GameLogic::CanTakeBack() const {
    std::size_t stones = PutChessList.size();
    // Under an opening rule the opening's stones stay: only the free moves after it go back.
    if (const GameOpening& opening = GameOpening::Instance(); opening.Flow().Rule() != OpeningRule::None) {
        if (opening.Active()) return false;
        return stones >= opening.Flow().Stones().size() + (mGameModel == GameModel::Double ? 1 : 2);
    }
    if ((mGameModel == GameModel::Level || mGameModel == GameModel::Challenge) && presetLoaded_) {
        return stones > presetStones_;
    }
    if (mGameModel == GameModel::Double || mPlayerChess == ChessType::Black) return stones >= 1;
    return stones >= 2;  // the computer's opening stone alone cannot be taken back
}

void GameLogic::TakeBackChess() {
    // Step 1. Nothing while the computer thinks.
    if (gameState.load() == GameStage::Wait) {
        ShowBusyHint();
        return;
    }

    // Step 2. The stones of this take-back, by mode.
    if (CanTakeBack()) {
        switch (mGameModel) {
            case GameModel::AI:
            case GameModel::Level:
            case GameModel::Challenge:
            case GameModel::Pvp:
                // Back to and including the person's latest stone; presets are no limit.
                while (!PutChessList.empty()) {
                    const ChessInfo* info = PutChessList.back()->Info();
                    bool persons = info != nullptr && info->type == mPlayerChess;
                    TakeBackOneStep();
                    if (persons) break;
                }
                break;
            case GameModel::Double:
                TakeBackOneStep();
                break;
            case GameModel::Network:
                break;
        }
        MessageCenter::Instance().Send(StonesChangedMessage{static_cast<std::int32_t>(PutChessList.size())});
    }

    // Step 3. The last-stone marker moves to the stone now last.
    SendMessageEndChessPos();
}

void GameLogic::TakeBackOneStep() {
    if (PutChessList.empty()) return;
    IChessCell* last = PutChessList.back();
    // A search or reply scheduled for the board before this step is stale now.
    NextBoard(false);
    CancelReplyTimers();

    // Step 1. The engine takes its stone back too.
    Engine().PluginTurnUndo();
    // Step 2. Five-highlights off.
    SwitchOffFive();
    // Step 3. Its colour is to move again.
    if (const ChessInfo* info = last->Info(); info != nullptr) mChessTurn = info->type;
    // Step 4. A candidate stone being placed is dropped.
    if (boardInput_ != nullptr) boardInput_->ClearData();
    // Step 5. The stone leaves its cell.
    last->SetInfo(nullptr);
    // Step 6. The numbered tips no longer fit the board.
    if (boardInput_ != nullptr) boardInput_->ClearLevelTips();
    followList = 0;
    // Step 7. Off the list of stones.
    PutChessList.pop_back();
    presetStones_ = std::min(presetStones_, PutChessList.size());
    // Step 8. Whatever the rule: with it off the engine reports nothing.
    UpdateForbidenChess();
}

// ---------------------------------------------------------------------------------------------
// Forbidden points

void GameLogic::UpdateForbidenChess() {
    // Steps 1 and 2. The markers of the last stone go.
    forbidenPos.clear();
    for (IChessCell* cell : ForbidenChessList) cell->SetInfo(nullptr);
    ForbidenChessList.clear();

    // Step 3. The engine's points, each shown on its free cell.
    AIInterface& engine = Engine();
    std::int32_t n = engine.PluginGetForbidenCount();
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t v = engine.PluginGetForbidenPos(i);
        BoardPoint p = UnpackEnginePoint(v);
        forbidenPos.push_back(p);
        rt::Log::Debug(kTag, "禁手值：" + std::to_string(v) + "点位：x = " + std::to_string(p.x) +
                                 ", y = " + std::to_string(p.y));
    }

    // Step 4. Markers only while Black is to move.
    for (BoardPoint p : forbidenPos) {
        IChessCell* cell = GetCell(p);
        if (cell == nullptr) {
            rt::Log::Warning(kTag, "禁手点超出棋盘！ Pos:" + std::to_string(p.x) + "," + std::to_string(p.y));
            continue;
        }
        if (cell->Info() != nullptr) continue;
        if (mChessTurn == ChessType::White) {
            std::erase(ForbidenChessList, cell);
            continue;
        }
        auto marker = std::make_shared<ChessInfo>();
        marker->type = ChessType::Forbiden;
        cell->SetInfo(std::move(marker));
        ForbidenChessList.push_back(cell);
    }
}
