#include "screens/GameUI/GameUI.h"

#include <cstdio>
#include <random>

#include "board/ChessOperateManager.h"
#include "board/GameDrawManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "framework/MessageID.h"
#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "resources/SoundManager.h"
#include "runtime/core/Device.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

void Show(rt::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
void Show(rt::Component* control, bool on) {
    if (control != nullptr) control->gameObject()->SetActive(on);
}
void Put(rt::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}
void Bind(UIButton* button, GameUI* screen, void (GameUI::*handler)()) {
    if (button != nullptr) button->onClick.AddListener([screen, handler] { (screen->*handler)(); });
}
// An interface text in the person's language.
std::string Tr(std::uint32_t id) {
    return CommonFunction::GetConstString(id, CommonFunction::CurrentLanguage());
}
ChessType Other(ChessType type) {
    return type == ChessType::Black ? ChessType::White : ChessType::Black;
}
// The clock's form: hours, minutes and seconds, two digits at least each.
std::string ClockText(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return out;
}
// A match opponent's name: an id drawn among 0 .. count - 2, or any record when that id has none.
std::string OpponentName() {
    const auto& names = *ConfigManager::Instance().mPvpNameData;
    if (names.Count() == 0) return {};
    static std::minstd_rand random{std::random_device{}()};
    const std::size_t top = names.Count() >= 2 ? names.Count() - 2 : 0;
    const auto id = static_cast<std::uint32_t>(std::uniform_int_distribution<std::size_t>(0, top)(random));
    if (const PvpNameData* record = names.GetData(id)) return record->mName;
    const auto& list = names.GetDataList();
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)]->mName;
}

void ShowInterstitial(InterstitialVideoAdType type) {
    if (GameADManager* ads = GameADManager::instance()) ads->ShowInterstitialVideoAd(type);
}

}  // namespace

GameUI::~GameUI() {
    // Timers and the reward subscription aim at this object.
    StopClock();
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnStartBannerEnd});
    Scheduler::Instance().RemoveUpdator({this, &GameUI::FollowBoard});
    UnsubscribeRewards();
}

void GameUI::OnDestory() {
    StopClock();
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnStartBannerEnd});
    delyShow = false;
}

void GameUI::OnInitialize(rt::RectTransform* uiRoot) {
    GameUIBase::OnInitialize(uiRoot);
    Bind(Btn_Close, this, &GameUI::BtnEvnt_Close);
    Bind(Btn_Restart, this, &GameUI::BtnEvnt_Restart);
    Bind(Btn_TakeBack, this, &GameUI::BtnEvnt_TakeBack);
    Bind(Btn_Tip, this, &GameUI::BtnEvnt_Tip);
    Bind(Btn_Share, this, &GameUI::BtnEvnt_Share);
    Bind(Btn_Next, this, &GameUI::BtnEvnt_Next);
    Bind(Btn_NextDifficulty, this, &GameUI::BtnEvnt_NextDifficulty);
    Bind(Btn_MoreOne, this, &GameUI::BtnEvnt_Again);
    Bind(Btn_Jump, this, &GameUI::BtnEvnt_Jump);
    SubscribeRewards();
    FollowBoard();
}

void GameUI::FollowBoard() {
    // The central area lies exactly over the board image, which moves when the window changes.
    GameDrawManager* board = GameDrawManager::Instance();
    rt::GameObject* bg = board != nullptr ? board->ChessesBG.Get() : nullptr;
    if (bg == nullptr || RTCenterSize == nullptr) return;
    const rt::Rect area = bg->transform()->GetWorldRect();
    if (area == boardRect_) return;
    boardRect_ = area;
    RTCenterSize->anchorMin = RTCenterSize->anchorMax = {0.5f, 0.5f};
    RTCenterSize->SetSizeWithCurrentAnchors({area.width, area.height});
    RTCenterSize->SetPosition(area.Center());
}

void GameUI::OnShow(const UIArgs& /*paras*/) {
    OnGameStart();
    if (GameDrawManager* board = GameDrawManager::Instance()) board->SetGameBGState(true);
    InitBottomBtnState();
    Show(Gobj_Start, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound("GameEnter");
    if (!delyShow) {
        delyShow = true;
        Scheduler::Instance().AddTimer(kStartBannerSeconds, false, {this, &GameUI::OnStartBannerEnd});
    }
    UpdateCurChoose();
    UadateTakeBackTimes();
    UpdateTipsTimes();
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->mGameModel : GameModel::AI;
    Show(Btn_Restart, model != GameModel::Pvp && model != GameModel::Challenge);
    Show(Gobj_TipsTimes, model != GameModel::Double && model != GameModel::Pvp);
    Show(Gobj_TakeBackTimes, model != GameModel::Double);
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

std::optional<std::vector<std::uint32_t>> GameUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::GAME_START, MessageID::GAME_GAMEOVER,
                                      MessageID::GAME_BACKGAMEUI, MessageID::GAME_UPDATE_CHESS};
}

void GameUI::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    switch (msgID) {
        case MessageID::GAME_START:
            OnGameStart();
            break;
        case MessageID::GAME_GAMEOVER:
            OnGameOver(content);
            break;
        case MessageID::GAME_BACKGAMEUI:
            UpdateBottomBtnState(content);
            break;
        case MessageID::GAME_UPDATE_CHESS:
            OnUpdateChess(content);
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
    mCurTime = leftCurTime = rightCurTime = 0;
    UpdateTime();
    StartClock();
    if (GameLogic* logic = GameLogic::Instance()) UpdatePlayerChessType(logic->mPlayerChess);
    UpdateCurChoose();
    UpdateCurModel();
}

void GameUI::OnUpdateChess(const MessageContent& content) {
    if (content.empty()) return;
    UpdateTakeBackState();
    UpdateCurChoose();
    StartClock();
}

SettlementInfo GameUI::MakeRecord(const MessageContent& content) {
    SettlementInfo record;
    if (GameLogic* logic = GameLogic::Instance()) record.ModelLevelIndex = logic->mModelLevelIndex;
    if (const auto* model = ContentAt<GameModel>(content, 0)) record.model = *model;
    if (const auto* result = ContentAt<GameResult>(content, 1)) record.Result = *result;
    if (const auto* colour = ContentAt<ChessType>(content, 2);
        colour != nullptr && record.Result != GameResult::Draw)
        record.Winner = *colour;
    return record;
}

void GameUI::OnGameOver(const MessageContent& content) {
    // 1. The clock stops with the game.
    StopClock();
    // 2, 3. The record; with two players the colour sent is Black's, so a loss is White's win.
    info = std::make_shared<SettlementInfo>(MakeRecord(content));
    SettlementInfo& r = *info;
    if (r.model == GameModel::Double && r.Result == GameResult::Lose) r.Winner = Other(r.Winner);
    // 4, 5. Time and moves: the person's, or the winner's with two players.
    r.UseTime = mCurTime;
    if (GameLogic* logic = GameLogic::Instance())
        r.Step = logic->GetStepByChessType(r.model == GameModel::Double ? r.Winner : logic->mPlayerChess);
    // 6. The panel gets this very record; it writes the stars into it.
    UIManager::Instance().ShowGameUI("GameOverUI", {info});
}

void GameUI::UpdateBottomBtnState(const MessageContent& content) {
    const SettlementInfo r = MakeRecord(content);
    const std::uint32_t level = r.ModelLevelIndex;
    const ConfigManager& tables = ConfigManager::Instance();
    // 1, 2. What comes next: a level (of this chapter or the next), or a difficulty.
    bool nextLevel = false;
    if (r.model == GameModel::Level) {
        if (tables.SmallLevelData->GetData(level + 1) != nullptr && PlayerData::Instance() != nullptr &&
            PlayerData::Instance()->GetLevelData(level) > 0) {
            needGoNextBigLv = false;
            nextLevel = true;
        }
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
    Show(Btn_NextDifficulty, r.model == GameModel::AI && r.Result == GameResult::Win && nextDifficulty);
    Show(Btn_Next, r.model == GameModel::Level && r.Result == GameResult::Win && nextLevel);
    Show(Btn_Jump, r.model == GameModel::Level && r.Result == GameResult::Lose && nextChapter);
    // 4. The next button names where it leads.
    Put(Txt_Next, Tr(needGoNextBigLv ? 46 : 47));
    ArrangeBottom();
}

// ---------------------------------------------------------------------------------------------
// Refreshes

void GameUI::InitBottomBtnState() {
    Show(Btn_MoreOne, false);
    Show(Btn_Next, false);
    Show(Btn_NextDifficulty, false);
    Show(Btn_Jump, false);
    Show(Btn_Tip, true);
    Show(Btn_TakeBack, true);
    ArrangeBottom();
}

void GameUI::ArrangeBottom() {
    // The buttons shown stand side by side, centred under the board, in template order.
    rt::GameObject* row = Gobj_CenterSize != nullptr ? Gobj_CenterSize->FindChild("Bottom") : nullptr;
    if (row == nullptr) return;
    std::vector<rt::RectTransform*> shown;
    for (const auto& child : row->children())
        if (child->activeSelf()) shown.push_back(child->transform());
    float width = kBottomSpacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (rt::RectTransform* t : shown) width += t->size().x;
    float x = -width * 0.5f;
    for (rt::RectTransform* t : shown) {
        t->anchoredPosition.x = x + t->size().x * t->pivot.x;
        x += t->size().x + kBottomSpacing;
    }
}

void GameUI::UpdateCurChoose() {
    const bool black =
        GameLogic::Instance() != nullptr && GameLogic::Instance()->mChessTurn == ChessType::Black;
    Show(Gobj_LeftChoose, black);
    Show(Gobj_RightChoose, !black);
}

void GameUI::UpdatePlayerChessType(ChessType curtype) {
    Show(Gobj_LeftBlack, true);
    Show(Gobj_RightWhite, true);
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->mGameModel : GameModel::AI;
    const bool personBlack = curtype == ChessType::Black;
    std::string left, right;
    if (model == GameModel::Double) {
        left = Tr(34);
        right = Tr(35);
    } else if (model == GameModel::Pvp) {
        const std::string opponent = OpponentName();
        left = personBlack ? Tr(32) : opponent;
        right = personBlack ? opponent : Tr(32);
    } else {
        left = Tr(personBlack ? 32 : 33);
        right = Tr(personBlack ? 33 : 32);
    }
    Put(Txt_leftText, left);
    Put(Txt_RightText, right);
}

void GameUI::UpdateCurModel() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    // The difficulty names follow the language already; the fixed titles do so here too.
    switch (logic->mGameModel) {
        case GameModel::Double:
            Put(Txt_Title, Tr(29));
            break;
        case GameModel::Level:
            Put(Txt_Title, CommonFunction::FormatText(
                               Tr(30), std::to_string(logic->mModelLevelIndex % SMALLLEVEL_MAXCOUNT)));
            break;
        case GameModel::Challenge:
            Put(Txt_Title, Tr(31));
            break;
        default:
            Put(Txt_Title, CommonFunction::GetModelTile(logic->mGameModel, logic->mTitleIndex));
            break;
    }
}

void GameUI::UpdateTakeBackState() {
    const bool can = GameLogic::Instance() != nullptr && GameLogic::Instance()->CanTakeBack();
    if (Btn_TakeBack == nullptr) return;
    Btn_TakeBack->SetInteractable(can);
    if (Img_TakeBackTimes != nullptr) {
        const rt::Color tint = can ? Btn_TakeBack->normalColor : Btn_TakeBack->disabledColor;
        Img_TakeBackTimes->color = tint;
    }
}

void GameUI::UadateTakeBackTimes() {
    PlayerData* data = PlayerData::Instance();
    if (data == nullptr) return;
    const bool challenge =
        GameLogic::Instance() != nullptr && GameLogic::Instance()->mGameModel == GameModel::Challenge;
    Put(Txt_TakeBackTimes,
        std::to_string(challenge ? data->GetChallengeFreeBackTimes() : data->GetFreeBackTimes()));
}

void GameUI::UpdateTipsTimes() {
    PlayerData* data = PlayerData::Instance();
    if (data == nullptr) return;
    const bool challenge =
        GameLogic::Instance() != nullptr && GameLogic::Instance()->mGameModel == GameModel::Challenge;
    Put(Txt_TipsTimes,
        std::to_string(challenge ? data->GetChallengeFreeTipsTimes() : data->GetFreeTipsTimes()));
}

void GameUI::UpdateTime() {
    Put(Txt_leftTime, ClockText(leftCurTime));
    Put(Txt_RightTime, ClockText(rightCurTime));
}

// ---------------------------------------------------------------------------------------------
// The clock

void GameUI::StartClock() {
    if (curTimer) return;
    curTimer = true;
    Scheduler::Instance().AddTimer(1.0f, true, {this, &GameUI::OnClockTick});
}

void GameUI::StopClock() {
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnClockTick});
    curTimer = false;
}

void GameUI::OnClockTick() {
    ++mCurTime;
    if (GameLogic::Instance() != nullptr && GameLogic::Instance()->mChessTurn == ChessType::Black)
        ++leftCurTime;
    else
        ++rightCurTime;
    UpdateTime();
}

// ---------------------------------------------------------------------------------------------
// Top bar and the after-game row

bool GameUI::BusyGuard() const {
    GameLogic* logic = GameLogic::Instance();
    const GameStage stage = logic != nullptr ? logic->GetGameState() : GameStage::Ready;
    if (stage == GameStage::GotoEnd) return true;
    if (stage == GameStage::Wait) {
        HintManager::Instance().ShowHint(Tr(28));
        return true;
    }
    return false;
}

void GameUI::BtnEvnt_Close() {
    if (BusyGuard()) return;
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->mGameModel : GameModel::AI;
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
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(info->model, info->ModelLevelIndex + 1);
    InitBottomBtnState();
}

void GameUI::BtnEvnt_Next() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    // The chapter pass is offered first when the level just won opened the next chapter.
    if (needGoNextBigLv && VideoOffered("chapterpass")) {
        ChapterPass();
        return;
    }
    if (needGoNextBigLv)
        logic->EnterGame(GameModel::Level, FirstLevelOfNextChapter(logic->mModelLevelIndex));
    else
        logic->EnterGame(info->model, info->ModelLevelIndex + 1);
    InitBottomBtnState();
    UpdateCurChoose();
}

std::uint32_t GameUI::FirstLevelOfNextChapter(std::uint32_t levelId) {
    return levelId / SMALLLEVEL_MAXCOUNT * SMALLLEVEL_MAXCOUNT + SMALLLEVEL_MAXCOUNT + 1;
}

bool GameUI::OpensNextChapter(std::uint32_t levelId) {
    const BigLevelData* next =
        ConfigManager::Instance().BigLevelData->GetData(levelId / SMALLLEVEL_MAXCOUNT + 1);
    return next != nullptr && next->UnlockLevel == levelId;
}
