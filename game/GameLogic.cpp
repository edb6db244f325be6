#include "game/GameLogic.h"

#include <algorithm>
#include <string_view>

#include "data/ConfigManager.h"
#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameOpening.h"
#include "resources/SoundManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Serialization.h"

namespace {

constexpr std::string_view kTag = "GameLogic";
constexpr std::uint32_t kBusyText = 28;  // "the computer is thinking" toast
constexpr float kOpeningWait = 2.0f;     // seconds before the computer's opening move

// Engine level for a difficulty 0..8; two difficulties share level 4 and none maps to 5.
constexpr std::uint32_t kEngineLevel[9] = {1, 1, 2, 3, 4, 4, 6, 7, 8};

}  // namespace

GameLogic::GameLogic() : tag_(std::make_shared<BoardTag>()) {
    tag_->owner = this;
}

GameLogic::~GameLogic() {
    std::lock_guard lock(tag_->mutex);
    tag_->owner = nullptr;  // answers still in flight find nobody and are dropped
}

void RegisterGameComponents() {
    rt::ComponentRegistry::Register<GameLogic>();
}

void GameLogic::Serialize(rt::Fields& fields) {
    fields("gumokuChallengeLvCount", gumokuChallengeLvCount);
    fields("cnChessChallengeLvCount", cnChessChallengeLvCount);
    fields("playerBlack", playerBlack);
    fields("modelAILevel", modelAILevel);
    if (fields.reading()) return;  // the rest is the game's own state, shown but never loaded
    int stones = static_cast<int>(PutChessList.size());
    int markers = static_cast<int>(ForbidenChessList.size());
    GameStage stage = gameState.load();
    fields("gameType", gameType);
    fields("mGameModel", mGameModel);
    fields("mPlayerChess", mPlayerChess);
    fields("mChessTurn", mChessTurn);
    fields("mModelLevelIndex", mModelLevelIndex);
    fields("mTitleIndex", mTitleIndex);
    fields("mBigLevel", mBigLevel);
    fields("gameState", stage);
    fields("UnLockIndex", UnLockIndex);
    fields("followList", followList);
    fields("stones", stones);
    fields("forbiddenMarkers", markers);
    int rule = static_cast<int>(RuleInPlay());
    fields("ruleInPlay", rule);
}

void GameLogic::OnDestroy() {
    StopOpeningWait();
    CancelReplyTimers();
}

// ---------------------------------------------------------------------------------------------
// Accessors and small helpers

std::int32_t GameLogic::challengeLvCount() const {
    return gameType == GameType::Gomoku ? gumokuChallengeLvCount : cnChessChallengeLvCount;
}

std::uint64_t GameLogic::BoardSerial() const {
    return serial_;
}

AIInterface& GameLogic::Engine() const {
    static AIInterface none;  // no engine yet: every call answers as the base binding does
    return aI ? *aI : none;
}

bool GameLogic::ComputerPlays() const {
    return mGameModel == GameModel::AI || mGameModel == GameModel::Level ||
           mGameModel == GameModel::Challenge || mGameModel == GameModel::Pvp;
}

void GameLogic::ShowHint(const std::string& text) const {
    if (services.showHint) {
        services.showHint(text);
    } else {
        rt::Log::Info(kTag, "hint: " + text);
    }
}

void GameLogic::ShowBusyHint() const {
    ShowHint(CommonFunction::GetConstString(kBusyText, CommonFunction::CurrentLanguage()));
}

void GameLogic::PlaySound(const std::string& name) const {
    if (services.playSound) {
        services.playSound(name);
    } else if (SoundManager* sound = SoundManager::Instance(); sound != nullptr) {
        sound->PlayerSound(name, 1.0f, 1.0f);
    }
}

std::optional<std::int32_t> GameLogic::LevelDepth(std::uint32_t levelId) const {
    if (services.levelDepth) return services.levelDepth(levelId);
    const ConfigManager& tables = ConfigManager::Instance();
    if (tables.SmallLevelData->GetData(levelId) == nullptr) return std::nullopt;
    const BigLevelData* chapter = tables.BigLevelData->GetData(levelId / SMALLLEVEL_MAXCOUNT);
    if (chapter == nullptr) {
        rt::Log::Error(kTag, "level " + std::to_string(levelId) + " has no chapter record");
        return std::nullopt;
    }
    return chapter->Deep;
}

IChessCell* GameLogic::GetCell(BoardPoint pos) const {
    // A point off the board has no cell, even where x + 15 * y would index one (15, 0 is not 0, 1).
    if (boardView_ == nullptr || pos.x < 0 || pos.x >= kBoardSize || pos.y < 0 || pos.y >= kBoardSize) {
        return nullptr;
    }
    return boardView_->GetCellByIndex(CellIndex(pos));
}

std::int32_t GameLogic::FreeCellCount() const {
    if (boardView_ == nullptr) return 0;
    std::int32_t free = 0;
    for (std::int32_t i = 0; i < kBoardSize * kBoardSize; ++i) {
        IChessCell* cell = boardView_->GetCellByIndex(i);
        if (cell != nullptr && cell->Info() == nullptr) ++free;
    }
    return free;
}

float GameLogic::AIPutTime() const {
    return boardView_ != nullptr ? boardView_->AIPutTime() : 0.5f;
}

void GameLogic::SwitchOffFive() {
    for (IChessCell* cell : lvList) cell->SetFive(false);
}

void GameLogic::NextBoard(bool startStage) {
    std::lock_guard lock(tag_->mutex);
    serial_ = ++tag_->serial;
    if (startStage) gameState.store(GameStage::Start);
}

bool GameLogic::IsCurrent(const std::shared_ptr<BoardTag>& tag, std::uint64_t serial) {
    std::lock_guard lock(tag->mutex);
    return tag->owner != nullptr && tag->serial == serial;
}

bool GameLogic::EnterWaitFor(const std::shared_ptr<BoardTag>& tag, std::uint64_t serial) {
    std::lock_guard lock(tag->mutex);
    if (tag->owner == nullptr || tag->serial != serial) return false;
    tag->owner->gameState.store(GameStage::Wait);
    return true;
}

void GameLogic::SendMessageEndChessPos() {
    MessageCenter::Instance().Send(LastStoneMessage{PutChessList.empty() ? nullptr : PutChessList.back()});
}

// ---------------------------------------------------------------------------------------------
// Starting a game

void GameLogic::EnterGame(GameModel model, std::uint32_t index) {
    mGameModel = model;
    SetAILevel(index);
    StartGame();
}

void GameLogic::EnterGame(GameModel model, std::uint32_t index, bool personBlack) {
    playerBlack = personBlack;
    EnterGame(model, index);
}

namespace {
constexpr const char* kRuleSetKey = "Gomoku_ruleSet";
constexpr const char* kForbidenKey = "gomokeForbiden";

std::optional<RuleSet> RuleSetOf(std::int32_t value) {
    switch (value) {
        case 0:
        case 1:
        case 4:
        case 8:
            return static_cast<RuleSet>(value);
        default:
            return std::nullopt;
    }
}
}  // namespace

RuleSet GameLogic::GetRuleSet() const {
    if (!ruleSet_) {
        std::optional<RuleSet> stored = RuleSetOf(rt::Prefs::GetInt(kRuleSetKey, -1));
        // Without a stored rule set (or with a damaged one) the forbidden-move switch decides.
        ruleSet_ =
            stored.value_or(rt::Prefs::GetInt(kForbidenKey, 0) == 1 ? RuleSet::Renju : RuleSet::Freestyle);
    }
    return *ruleSet_;
}

void GameLogic::SetRuleSet(RuleSet rule) {
    ruleSet_ = rule;
    rt::Prefs::SetInt(kRuleSetKey, static_cast<std::int32_t>(rule));
    rt::Prefs::SetInt(kForbidenKey, rule == RuleSet::Renju ? 1 : 0);
    // A puzzle on the board keeps the rule it plays under; the next game takes the new one.
    TellEngineRule(RuleInPlay());
}

RuleSet GameLogic::RuleInPlay() const {
    RuleSet rule = GetRuleSet();
    if (mGameModel == GameModel::Level || mGameModel == GameModel::Challenge) {
        if (presetRule_) return *presetRule_;  // a puzzle of one rule only
        return rule == RuleSet::Renju ? RuleSet::Renju : RuleSet::Freestyle;
    }
    return rule;
}

void GameLogic::TellEngineRule(RuleSet rule) {
    if (!aI) return;
    aI->PluginSetForbiden(rule == RuleSet::Renju);
    if (rule == RuleSet::Standard || rule == RuleSet::Caro) {
        if (aI->PluginSetRule(static_cast<std::int32_t>(rule)) < 0)
            rt::Log::Warning(kTag, "the engine cannot play rule " + std::to_string(static_cast<int>(rule)) +
                                       "; it plays freestyle");
    }
}

void GameLogic::SetAILevel(std::uint32_t level) {
    mTitleIndex = level;
    if (mGameModel == GameModel::AI || mGameModel == GameModel::Pvp) {
        if (level <= 8) mModelLevelIndex = kEngineLevel[level];
    } else {
        mModelLevelIndex = level;
    }
}

void GameLogic::RestartGame() {
    MessageCenter::Instance().Send(ButtonsLitMessage{true});
    StartGame();
}

void GameLogic::StartGame() {
    // Step 1. A new board: answers and timers of the previous one become stale.
    NextBoard(true);
    mChessTurn = ChessType::Black;
    StopOpeningWait();
    CancelReplyTimers();
    presetStones_ = 0;
    presetLoaded_ = false;
    presetRule_.reset();

    // Step 2. Last-stone marker.
    if (boardView_ != nullptr) boardView_->HideLastPoint();

    // Step 3. Five-highlights off before the pieces go back to their pool; the list keeps them.
    SwitchOffFive();

    // Step 4. Clear the board.
    ForbidenChessList.clear();
    if (boardView_ != nullptr) boardView_->DrawBG();
    PutChessList.clear();
    SendMessageEndChessPos();

    // Step 5. Numbered tips.
    if (boardInput_ != nullptr) boardInput_->ClearLevelTips();
    followList = 0;

    // Step 6. Engine: a new game under the rule in force.
    AIInterface& engine = Engine();
    TellEngineRule(RuleInPlay());
    engine.PluginInit();
    engine.PluginStart(kBoardSize);

    // Step 7. By mode.
    switch (mGameModel) {
        case GameModel::AI:
        case GameModel::Pvp:
            mPlayerChess = playerBlack ? ChessType::Black : ChessType::White;
            engine.PluginSetPlayerChess(mPlayerChess);
            engine.PluginSetLevel(static_cast<std::int32_t>(mModelLevelIndex == 0 ? 1 : mModelLevelIndex));
            engine.PluginIsLevel(false);
            break;
        case GameModel::Double:
            mPlayerChess = ChessType::Black;
            engine.PluginSetPlayerChess(ChessType::Black);
            engine.PluginSetLevel(8);
            engine.PluginIsLevel(false);
            break;
        case GameModel::Level:
            StartPreset(false);
            break;
        case GameModel::Challenge:
            StartPreset(true);
            break;
        case GameModel::Network:
            break;  // no opponent; mPlayerChess stays as it was
    }

    // Step 8. Analytics.
    if (services.gameModeStart)
        services.gameModeStart(mGameModel, mModelLevelIndex == 0 ? 1 : mModelLevelIndex);

    // Step 9. The colour the board input lets the person place.
    if (boardInput_ != nullptr) boardInput_->SetPlayerChessType(mPlayerChess);

    // Step 10. The screens follow the new game.
    MessageCenter::Instance().Send(GameStartMessage{});

    // Step 11. A preset position that fills the board is a draw at once; otherwise the computer
    // opens after the first-move wait; under an opening rule the rule's steps come first.
    GameOpening& opening = GameOpening::Instance();
    opening.OnGameStart(*this, mGameModel, playerBlack);
    if (presetLoaded_ && FreeCellCount() == 0) {
        MessageCenter::Instance().Send(GameOverMessage{mGameModel, GameResult::Draw, mPlayerChess});
    } else if (!opening.Active() && mPlayerChess != mChessTurn && ComputerPlays()) {
        StopOpeningWait();
        wait2Sec = {true, serial_};
        Scheduler::Instance().AddTimer(kOpeningWait, false, {this, &GameLogic::waitforImg});
    }

    // Step 12. Per-cell decorations.
    if (boardView_ != nullptr) {
        boardView_->ClearShadow();
        boardView_->ClearLegalPoint(true);
        boardView_->ClearLastPoint();
    }
}

void GameLogic::SetPersonColour(ChessType colour) {
    mPlayerChess = colour;
    Engine().PluginSetPlayerChess(colour);
    if (boardInput_ != nullptr) boardInput_->SetPlayerChessType(colour);
}

void GameLogic::StopOpeningWait() {
    if (!wait2Sec.running) return;
    Scheduler::Instance().RemoveTimer({this, &GameLogic::waitforImg});
    wait2Sec = {};
}

void GameLogic::CancelReplyTimers() {
    Scheduler::Instance().RemoveTimer({this, &GameLogic::OnReplyTimer});
    Scheduler::Instance().RemoveTimer({this, &GameLogic::OnFollowTimer});
    replySerial_ = 0;
    followSerial_ = 0;
}

void GameLogic::waitforImg() {
    bool current = wait2Sec.running && wait2Sec.serial == serial_;
    wait2Sec = {};
    if (current) PutChessByAI();
}

// ---------------------------------------------------------------------------------------------
// Playing a stone

void GameLogic::PutChess(BoardPoint pos) {
    // Step 1. Nobody places while the board is only watched.
    if (mChessTurn == ChessType::Watch) return;

    // Step 2. Missing or occupied (stone or forbidden marker) cells are ignored silently.
    IChessCell* cell = GetCell(pos);
    if (cell == nullptr || cell->Info() != nullptr) return;

    // Step 3. While the computer thinks, the person's stone is refused with the toast.
    if (gameState.load() == GameStage::Wait) {
        ShowBusyHint();
        return;
    }

    // Step 3b. An opening rule's step decides what the point means.
    GameOpening& opening = GameOpening::Instance();
    const bool inOpening = opening.Active();
    if (inOpening && opening.BeforeStone(*this, pos) != GameOpening::Take::Stone) return;

    // Step 4. Scripted replies follow the numbered markers taken in order.
    std::int32_t marker = boardInput_ != nullptr ? boardInput_->TakeShownLevelTip(*cell) : 0;
    if (marker > 0) {
        followList = (followList == 0 || followList == 2 * marker - 3) ? 2 * marker - 1 : 0;
    } else if (mPlayerChess == mChessTurn) {
        followList = 0;
    }

    // Step 5. The stone.
    ChessType colour = mChessTurn;
    auto record = std::make_shared<ChessInfo>();
    record->type = colour;
    cell->SetInfo(std::move(record));
    PutChessList.push_back(cell);

    // Step 6. Pass the turn.
    if (colour == ChessType::Black) {
        PlaySound("GameTurnWhite");
        mChessTurn = ChessType::White;
    } else {
        PlaySound("GameTurnBlack");
        mChessTurn = ChessType::Black;
    }

    // Step 7. Engine.
    Engine().PluginTurn(pos.x, pos.y);
    rt::Log::Info(kTag, "落子点为：" + std::to_string(pos.x) + "," + std::to_string(pos.y));

    // Step 8. Forbidden markers.
    if (IsForbiddenRule()) UpdateForbidenChess();

    // Step 9. Notifications.
    MessageCenter::Instance().Send(StonesChangedMessage{static_cast<std::int32_t>(PutChessList.size())});
    SendMessageEndChessPos();

    // Step 10. End of game: exactly one GAME_GAMEOVER. A full board also ends the computer's part:
    // there is nothing left to search for.
    if (CheckGameOver(pos, colour)) {
        WaitGameOver();
        return;
    }
    if (FreeCellCount() == 0) {
        MessageCenter::Instance().Send(GameOverMessage{mGameModel, GameResult::Draw, mPlayerChess});
        return;
    }

    // Step 11. The computer's reply; while the opening runs, the opening's steps instead.
    if (inOpening && opening.AfterStone(*this)) return;
    if (mChessTurn == mPlayerChess || !ComputerPlays()) return;
    if (followList != 0) {
        gameState.store(GameStage::Wait);
        followSerial_ = serial_;
        Scheduler::Instance().AddTimer(AIPutTime() + 1.0f, false, {this, &GameLogic::OnFollowTimer});
    } else {
        if (boardInput_ != nullptr) boardInput_->ClearLevelTips();
        replySerial_ = serial_;
        Scheduler::Instance().AddTimer(AIPutTime(), false, {this, &GameLogic::OnReplyTimer});
    }
}

void GameLogic::OnReplyTimer() {
    bool current = replySerial_ == serial_;
    replySerial_ = 0;
    if (current) PutChessByAI();
}

void GameLogic::OnFollowTimer() {
    bool current = followSerial_ == serial_;
    followSerial_ = 0;
    if (current) AIPutChessByFollow();
}

void GameLogic::InitPutChess(std::int32_t type, BoardPoint pos) {
    IChessCell* cell = GetCell(pos);
    if (cell == nullptr || cell->Info() != nullptr) return;
    auto record = std::make_shared<GomokeInfo>();
    record->type = mChessTurn;
    record->chesstype = type;
    cell->SetInfo(std::move(record));
    PutChessList.push_back(cell);
    ++presetStones_;
    mChessTurn = mChessTurn == ChessType::Black ? ChessType::White : ChessType::Black;
}

std::int32_t GameLogic::GetStepByChessType(ChessType type) const {
    std::size_t presets =
        (mGameModel == GameModel::Level || mGameModel == GameModel::Challenge) ? presetStones_ : 0;
    std::int32_t n = static_cast<std::int32_t>(PutChessList.size() - std::min(presets, PutChessList.size()));
    if (n % 2 == 0) return n / 2;
    std::int32_t steps = (n - 1) / 2;
    const ChessInfo* last = PutChessList.back()->Info();
    if (last != nullptr && last->type == type) ++steps;
    return steps;
}

// ---------------------------------------------------------------------------------------------
// End of game

bool GameLogic::CheckGameOver(BoardPoint pos, ChessType type) {
    // The engine judges the stone by the rule in force; without an engine that can tell, a line of
    // five or more wins.
    const std::int32_t won = Engine().PluginIsWin();
    if (won == 1) {
        RingWinningLine(pos, type);
        return true;
    }
    if (won < 0) {
        for (BoardPoint dir : {dir0, dir1, dir2, dir3}) {
            if (CheckOneLine(pos, type, dir)) return true;
        }
    }
    // Black to move with every free point forbidden loses under the forbidden rule.
    return mChessTurn == ChessType::Black && FreeCellCount() == 0 && IsForbiddenRule();
}

void GameLogic::RingWinningLine(BoardPoint pos, ChessType type) {
    // The winning line is the one of exactly five where there is one (a six beside it wins
    // nothing under the exact rules), else the longer one of a freestyle win.
    const BoardPoint dirs[] = {dir0, dir1, dir2, dir3};
    for (std::int32_t wanted : {5, 6}) {
        for (BoardPoint dir : dirs) {
            const std::int32_t count = RunLength(pos, type, dir);
            if (wanted == 5 ? count == 5 : count > 5) {
                CheckOneLine(pos, type, dir);
                return;
            }
        }
    }
}

std::int32_t GameLogic::RunLength(BoardPoint pos, ChessType type, BoardPoint offset) {
    std::int32_t count = 1;
    for (std::int32_t sign : {1, -1}) {
        for (std::int32_t k = 1; k < kBoardSize; ++k) {
            IChessCell* cell = GetCell({pos.x + sign * k * offset.x, pos.y + sign * k * offset.y});
            const ChessInfo* info = cell != nullptr ? cell->Info() : nullptr;
            if (info == nullptr || info->type != type) break;
            ++count;
        }
    }
    return count;
}

bool GameLogic::CheckOneLine(BoardPoint pos, ChessType type, BoardPoint offset) {
    // Step 1. The highlights of an earlier check go out.
    SwitchOffFive();
    lvList.clear();

    // Steps 2 and 3: both ways from the stone, stopping at the edge, a free cell or another piece.
    std::int32_t count = 1;
    for (std::int32_t sign : {1, -1}) {
        for (std::int32_t k = 1; k < kBoardSize; ++k) {
            BoardPoint p{pos.x + sign * k * offset.x, pos.y + sign * k * offset.y};
            IChessCell* cell = GetCell(p);
            if (cell == nullptr) break;
            const ChessInfo* info = cell->Info();
            if (info == nullptr || info->type != type) break;
            lvList.push_back(cell);
            ++count;
        }
    }

    // Step 4. Five or more: the whole line is ringed, the placed stone too (it also keeps the
    // last-stone marker), so the winning line reads at a glance.
    if (count < 5) return false;
    if (IChessCell* placed = GetCell(pos)) lvList.push_back(placed);
    for (IChessCell* cell : lvList) cell->SetFive(true);
    return true;
}

void GameLogic::WaitGameOver() {
    gameState.store(GameStage::GotoEnd);
    GameResult result = mChessTurn == mPlayerChess ? GameResult::Lose : GameResult::Win;
    MessageCenter::Instance().Send(GameOverMessage{mGameModel, result, mPlayerChess});
}
