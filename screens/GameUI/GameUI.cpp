/*
 * Drives the screen over the board from four game messages: a start resets the clocks and buttons,
 * a change of the stones refreshes the side to move, the end of a game fills the result record and
 * opens the game-over panel, and the return from that panel sets up the after-game row. The record
 * in info and the flag needGoNextBigLv carry the outcome to the next-level and next-difficulty
 * buttons, which therefore rely on those handlers having run. The game, board, sound and input
 * managers are fetched at the moment of use and checked for null. OnShow adds the per-frame board
 * follower and OnClose removes it.
 */
#include "screens/GameUI/GameUI.h"

#include <algorithm>

#include "board/ChessOperateManager.h"
#include "board/GameDrawManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "framework/MessageID.h"
#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "game/GameOpening.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "resources/SoundManager.h"
#include "runtime/core/Device.h"
#include "screens/BoardArea.h"
#include "screens/GameUI/OpeningPrompt.h"
#include "screens/GameUI/PuzzleGoal.h"
#include "screens/ScreenText.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

using screen::ClockText;
using screen::Put;
using screen::Show;
using screen::Tr;

// A control that is null is skipped, so a view without one of the buttons still initializes. The
// listener holds a plain pointer to the screen, which must outlive any click.
void Bind(UIButton* button, GameUI* owner, void (GameUI::*handler)()) {
    if (button != nullptr) button->onClick.AddListener([owner, handler] { (owner->*handler)(); });
}
// Whatever is not Black gives Black, so the argument should be a real side.
ChessType Other(ChessType type) {
    return type == ChessType::Black ? ChessType::White : ChessType::Black;
}
// Without an advertisement manager nothing happens, and callers go on with the restart either way,
// since no result is reported.
void ShowInterstitial(InterstitialVideoAdType type) {
    if (GameADManager* ads = GameADManager::instance()) ads->ShowInterstitialVideoAd(type);
}

}  // namespace

GameUI::~GameUI() {
    // Timers and the reward subscription aim at this object.
    StopClock();
    // An entry is found again by its object and method, so each removal has to name the same pair
    // that was used to add it.
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnStartBannerEnd});
    Scheduler::Instance().RemoveUpdator({this, &GameUI::FollowBoard});
    UnsubscribeRewards();
}

// Clearing delyShow belongs with removing the timer: if the flag stayed true, the next OnShow
// would add no timer and the start ribbon would stay up.
void GameUI::OnDestory() {
    StopClock();
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnStartBannerEnd});
    delyShow = false;
}

void GameUI::OnInitialize(rt::RectTransform* uiRoot) {
    // The base call comes first because it fills the Btn_ and Gobj_ pointers that the lines below
    // bind and test.
    GameUIBase::OnInitialize(uiRoot);
    Bind(Btn_Close, this, &GameUI::BtnEvnt_Close);
    Bind(Btn_Restart, this, &GameUI::BtnEvnt_Restart);
    Bind(Btn_TakeBack, this, &GameUI::BtnEvnt_TakeBack);
    Bind(Btn_Tip, this, &GameUI::BtnEvnt_Tip);
    Bind(Btn_Share, this, &GameUI::BtnEvnt_Share);
    Bind(Btn_Analysis, this, &GameUI::BtnEvnt_Analysis);
    Bind(Btn_Next, this, &GameUI::BtnEvnt_Next);
    Bind(Btn_NextDifficulty, this, &GameUI::BtnEvnt_NextDifficulty);
    Bind(Btn_MoreOne, this, &GameUI::BtnEvnt_Again);
    Bind(Btn_Jump, this, &GameUI::BtnEvnt_Jump);
    SubscribeRewards();
    FollowBoard();
    OpeningPrompt* prompt =
        Gobj_CenterSize != nullptr ? OpeningPrompt::Attach(Gobj_CenterSize->FindChild("Bottom")) : nullptr;
    Txt_Goal = AttachPuzzleGoal(Gobj_CenterSize);
    // While an opening is active the person's colour comes from the opening, which can change it;
    // otherwise the game logic's colour is shown. The side to move is refreshed in both cases.
    if (prompt != nullptr)
        prompt->onChanged = [this] {
            const GameOpening& opening = GameOpening::Instance();
            GameLogic* logic = GameLogic::Instance();
            if (logic != nullptr)
                UpdatePlayerChessType(opening.Active() ? opening.PersonColour() : logic->GetPlayerChess());
            UpdateCurChoose();
        };
}

void GameUI::FollowBoard() {
    // The central area lies exactly over the board image, which moves when the window changes.
    GameDrawManager* board = GameDrawManager::Instance();
    rt::GameObject* bg = board != nullptr ? board->ChessesBG.Get() : nullptr;
    if (bg == nullptr || RTCenterSize == nullptr) return;
    const rt::Rect area = bg->transform()->GetWorldRect();
    // This runs every frame, so an unchanged rectangle ends it before the layout work. boardRect_
    // starts empty, which lets the first real rectangle through; while there is no board image,
    // the next frame simply tries again.
    if (area == boardRect_) return;
    boardRect_ = area;
    LayOverBoard(RTCenterSize);
}

void GameUI::OnShow(const UIArgs& /*paras*/) {
    OnGameStart();
    if (GameDrawManager* board = GameDrawManager::Instance()) board->SetGameBGState(true);
    InitBottomBtnState();
    // A puzzle states its goal instead of the start ribbon, which would cover its stones.
    Show(Gobj_Start, !IsPuzzle());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound("GameEnter");
    // One ribbon timer runs at a time. OnClose leaves it running, so a screen reopened after 1.5
    // seconds adds no second one, and the ribbon goes at the 2 seconds counted from the first
    // showing.
    if (!delyShow) {
        delyShow = true;
        Scheduler::Instance().AddTimer(kStartBannerSeconds, false, {this, &GameUI::OnStartBannerEnd});
    }
    UpdateCurChoose();
    Scheduler::Instance().AddUpdator({this, &GameUI::FollowBoard});
}

void GameUI::OnStartBannerEnd() {
    Show(Gobj_Start, false);
    delyShow = false;
}

void GameUI::OnClose() {
    if (GameDrawManager* board = GameDrawManager::Instance()) board->ClearShadow();
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->ClearLevelTips();
    if (GameDrawManager* board = GameDrawManager::Instance()) {
        board->SetGameBGState(false);
        Show(board->ObjLastChoosePoint.Get(), false);
    }
    StopClock();
    Scheduler::Instance().RemoveUpdator({this, &GameUI::FollowBoard});
}

// This list and the cases in NotificationHandle go together: a new message needs an entry in both,
// or its case is not reached.
std::optional<std::vector<std::uint32_t>> GameUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::GAME_START, MessageID::GAME_GAMEOVER,
                                      MessageID::GAME_BACKGAMEUI, MessageID::GAME_UPDATE_CHESS};
}

// The payload type is checked as well as the id, so a message with another payload is ignored. A
// start needs no payload, and for a change of the stones its presence is enough.
void GameUI::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    switch (msgID) {
        case MessageID::GAME_START:
            OnGameStart();
            break;
        case MessageID::GAME_GAMEOVER:
            if (const auto* over = content.As<GameOverMessage>()) OnGameOver(*over);
            break;
        case MessageID::GAME_BACKGAMEUI:
            if (const auto* back = content.As<BackToGameMessage>()) UpdateBottomBtnState(*back);
            break;
        case MessageID::GAME_UPDATE_CHESS:
            if (content.As<StonesChangedMessage>() != nullptr) OnUpdateChess();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// The game's course

void GameUI::OnGameStart() {
    dotTips = false;
    UpdateTakeBackState();
    // The counters are zeroed before UpdateTime and StartClock, so the first text drawn belongs to
    // the new game and not to the last one.
    mCurTime = leftCurTime = rightCurTime = 0;
    UpdateTime();
    StartClock();
    if (GameLogic* logic = GameLogic::Instance()) UpdatePlayerChessType(logic->GetPlayerChess());
    UpdateCurChoose();
    UpdateCurModel();
    // The buttons of this mode: the screen may have opened before the game was entered.
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetGameModel() : GameModel::AI;
    // Restart is hidden in Pvp and Challenge, the tip counter in Double and Pvp, and the take-back
    // counter in Double alone. With no game logic the mode counts as AI and all three show.
    Show(Btn_Restart, model != GameModel::Pvp && model != GameModel::Challenge);
    Show(Gobj_TipsTimes, model != GameModel::Double && model != GameModel::Pvp);
    Show(Gobj_TakeBackTimes, model != GameModel::Double);
    UadateTakeBackTimes();
    UpdateTipsTimes();
    UpdateAnalysisBtn();
}

void GameUI::OnUpdateChess() {
    UpdateTakeBackState();
    UpdateCurChoose();
    StartClock();
}

// Fills in what both callers share; time and moves are left to OnGameOver. On a draw Winner keeps
// its default, so read it only after checking Result.
SettlementInfo GameUI::MakeRecord(GameModel model, GameResult result, ChessType colour) {
    SettlementInfo record;
    // Against the computer the record is the difficulty's (its records, statistics and the next
    // difficulty); the engine level it maps to is shared by neighbouring difficulties.
    if (GameLogic* logic = GameLogic::Instance()) {
        record.ModelLevelIndex = logic->GetModelLevelIndex();
        // The title index is raised to at least 1: an index of 0 is recorded as difficulty 1, and
        // the next difficulty is then 2.
        if (logic->GetGameModel() == GameModel::AI)
            record.ModelLevelIndex = std::max<std::uint32_t>(logic->GetTitleIndex(), 1);
    }
    record.model = model;
    record.Result = result;
    if (result != GameResult::Draw) record.Winner = colour;
    return record;
}

void GameUI::OnGameOver(const GameOverMessage& message) {
    // 1. The clock stops with the game, and the side-to-move glow goes out.
    StopClock();
    UpdateCurChoose();
    // 2, 3. The record; with two players the colour sent is Black's, so a loss is White's win.
    info = MakeRecord(message.model, message.result, message.person);
    // r is a reference to the member, so the lines below complete info itself. The order matters:
    // with two players the winner is corrected first, because the moves are counted by that
    // colour, and the panel is opened last, because it is handed a copy.
    SettlementInfo& r = info;
    if (r.model == GameModel::Double && r.Result == GameResult::Lose) r.Winner = Other(r.Winner);
    // 4, 5. Time and moves: the person's, or the winner's with two players.
    r.UseTime = mCurTime;
    if (GameLogic* logic = GameLogic::Instance())
        r.Step = logic->GetStepByChessType(r.model == GameModel::Double ? r.Winner : logic->GetPlayerChess());
    // 6. The panel gets a copy of the record.
    UIManager::Instance().ShowGameUI("GameOverUI", {info});
}

void GameUI::UpdateBottomBtnState(const BackToGameMessage& message) {
    const SettlementInfo r = MakeRecord(message.model, message.result, message.winner);
    const std::uint32_t level = r.ModelLevelIndex;
    const ConfigManager& tables = ConfigManager::Instance();
    // 1, 2. What comes next: a level (of this chapter or the next), or a difficulty.
    bool nextLevel = false;
    if (r.model == GameModel::Level) {
        // A next level needs both a following row in the table and a stored value above 0 for this
        // level.
        if (tables.SmallLevelData->GetData(level + 1) != nullptr && PlayerData::Instance() != nullptr &&
            PlayerData::Instance()->GetLevelData(level) > 0) {
            needGoNextBigLv = false;
            nextLevel = true;
        }
        // Checked after the plain next level so that it wins when both hold: the flag then sends
        // BtnEvnt_Next to the new chapter and not to level + 1.
        if (OpensNextChapter(level)) {
            needGoNextBigLv = true;
            nextLevel = true;
        }
    }
    const bool nextDifficulty = r.model == GameModel::AI && tables.AILevelData->GetData(level + 1) != nullptr;
    const bool nextChapter = tables.BigLevelData->GetData(level / SMALLLEVEL_MAXCOUNT + 1) != nullptr;
    // 3. The after-game row.
    Show(Btn_Tip, false);
    Show(Btn_TakeBack, false);
    Show(Btn_MoreOne, r.model != GameModel::Challenge && r.model != GameModel::Pvp);
    // At most one of the next three shows: a won difficulty offers the next one, a won level goes
    // on, and a lost level can be skipped. A draw shows none of them.
    Show(Btn_NextDifficulty, r.model == GameModel::AI && r.Result == GameResult::Win && nextDifficulty);
    Show(Btn_Next, r.model == GameModel::Level && r.Result == GameResult::Win && nextLevel);
    Show(Btn_Jump, r.model == GameModel::Level && r.Result == GameResult::Lose && nextChapter);
    // 4. The next button names where it leads.
    Put(Txt_Next, Tr(needGoNextBigLv ? 46 : 47));
    ArrangeBottom();
    UpdateAnalysisBtn();
}

// ---------------------------------------------------------------------------------------------
// Top bar and the after-game row

bool GameUI::BusyGuard() const {
    // A missing game logic counts as Ready, so the Wait branch, which calls into logic, is reached
    // only with a real object.
    GameLogic* logic = GameLogic::Instance();
    const GameStage stage = logic != nullptr ? logic->GetGameState() : GameStage::Ready;
    if (stage == GameStage::GotoEnd) return true;
    if (stage == GameStage::Wait) {
        logic->ShowBusyHint();
        return true;
    }
    return false;
}

void GameUI::BtnEvnt_Close() {
    if (BusyGuard()) return;
    // A game in progress is lost by leaving, so the person confirms first; the box's leave runs
    // the guard again, since the game may have moved on while it was open.
    GameLogic* logic = GameLogic::Instance();
    if (logic != nullptr && logic->GetGameState() == GameStage::During) {
        HintManager::Instance().ShowMessageBox(
            MessageBoxType::YesAndNo, 0, kLeaveGameText,
            [this] {
                if (!BusyGuard()) LeaveGame();
            },
            {}, kLeaveText, kStayText);
        return;
    }
    LeaveGame();
}

void GameUI::LeaveGame() {
    // The mode is read before anything is closed or cleared, since it picks the screen to return
    // to. Modes other than AI and Level go to the menu.
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetGameModel() : GameModel::AI;
    const char* target = model == GameModel::AI      ? "ModelAIUI"
                         : model == GameModel::Level ? "SmallLevelUI"
                                                     : "MenuUI";
    UIManager::Instance().ShowGameUI(target);
    UIManager::Instance().CloseGameUI(NAME);
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->ClearData();
}

void GameUI::BtnEvnt_Restart() {
    if (BusyGuard()) return;
    UpdateTakeBackState();
    mCurTime = leftCurTime = rightCurTime = 0;
    UpdateTime();
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    const GameStage stage = logic->GetGameState();
    // The stage is checked ahead of the advertisement, so a press with no running or finished game
    // shows none.
    if (stage != GameStage::End && stage != GameStage::During) return;
    ShowInterstitial(InterstitialVideoAdType::reStartBtnVideo);
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->ClearData();
    logic->RestartGame();
    InitBottomBtnState();
}

void GameUI::BtnEvnt_Share() {
    if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->Share(rt::Device::ProductName());
}

void GameUI::BtnEvnt_Again() {
    ShowInterstitial(InterstitialVideoAdType::reStartBtnVideo);
    if (GameLogic* logic = GameLogic::Instance()) logic->RestartGame();
    InitBottomBtnState();
}

void GameUI::BtnEvnt_NextDifficulty() {
    // info comes from the last OnGameOver and holds the difficulty, not the engine level, so
    // adding 1 gives the next difficulty: 3 leads to 4.
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(info.model, info.ModelLevelIndex + 1);
    InitBottomBtnState();
}

void GameUI::BtnEvnt_Next() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    // The chapter pass is offered first when the level just won opened the next chapter.
    if (needGoNextBigLv && VideoOffered(AwardAdType::chapterpass)) {
        ChapterPass();
        return;
    }
    // A new chapter starts at its first level; otherwise the level after the recorded one is
    // entered.
    if (needGoNextBigLv)
        logic->EnterGame(GameModel::Level, FirstLevelOfNextChapter(logic->GetModelLevelIndex()));
    else
        logic->EnterGame(info.model, info.ModelLevelIndex + 1);
    InitBottomBtnState();
    UpdateCurChoose();
}

// Integer division drops the place within the chapter. If SMALLLEVEL_MAXCOUNT were 20, level 15
// would give 0 * 20 + 20 + 1 = 21.
std::uint32_t GameUI::FirstLevelOfNextChapter(std::uint32_t levelId) {
    return levelId / SMALLLEVEL_MAXCOUNT * SMALLLEVEL_MAXCOUNT + SMALLLEVEL_MAXCOUNT + 1;
}

bool GameUI::OpensNextChapter(std::uint32_t levelId) {
    const BigLevelData* next =
        ConfigManager::Instance().BigLevelData->GetData(levelId / SMALLLEVEL_MAXCOUNT + 1);
    // The table decides which level opens a chapter, so it need not be the last of its chapter. A
    // missing row means there is no chapter to open.
    return next != nullptr && next->UnlockLevel == levelId;
}
