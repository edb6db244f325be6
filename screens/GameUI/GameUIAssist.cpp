// The in-game assists: take-back, tips, skip level and the chapter pass, with their free counters
// and the rewarded videos that refill them or grant the help.

#include "board/ChessOperateManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Random.h"
#include "screens/GameUI/GameUI.h"
#include "screens/ScreenText.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

using screen::ClockText;
using screen::Put;
using screen::Show;
using screen::Tr;

GameStage Stage() {
    return GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetGameState() : GameStage::Ready;
}
// Analytics of puzzle levels: "LevelNormal" with the outcome and the level id.
void LevelEvent(const char* key, std::uint32_t level) {
    if (InlandSdkTools* sdk = InlandSdkTools::instance())
        sdk->CustomEventMap("LevelNormal", key, std::to_string(level));
}
bool TipMarkerShown() {
    ChessOperateManager* input = ChessOperateManager::Instance();
    return input != nullptr && input->TipPos.Get() != nullptr && input->TipPos.Get()->activeSelf();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Terms of the assists

bool GameUI::VideoOffered(AwardAdType type) const {
    const std::string scene(AwardAdTypeName(type));
    GameADManager* ads = GameADManager::instance();
    return ads != nullptr && ads->IncludeAD() && ads->HasAwardVideoAD(scene) && ads->IncentiveAd();
}

void GameUI::OfferVideo(std::uint32_t text, void (GameUI::*action)()) {
    HintManager::Instance().ShowMessageBox(
        MessageBoxType::YesAndNo, 0, text, [this, action] { (this->*action)(); }, {}, 15, 16);
}

void GameUI::ShowEmptyToast() const {
    HintManager::Instance().ShowHint(Tr(44));
}

bool GameUI::IsPersonsTurn() const {
    GameLogic* logic = GameLogic::Instance();
    return logic != nullptr && (logic->GetCurChessTurn() == logic->GetPlayerChess() ||
                                logic->GetGameModel() == GameModel::Double);
}

void GameUI::EngineTip() {
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->ClearData();
    if (GameLogic* logic = GameLogic::Instance()) {
        logic->TipChessByAI([](IChessCell& cell) {
            if (ChessOperateManager* input = ChessOperateManager::Instance()) input->SetTipPos(&cell);
        });
    }
}

void GameUI::LevelTip() {
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->ClearData();
    if (GameLogic* logic = GameLogic::Instance()) {
        logic->TipChessInLevel([](IChessCell& cell) {
            if (ChessOperateManager* input = ChessOperateManager::Instance()) input->SetLevelTips(&cell);
        });
    }
}

bool GameUI::StagedTip() {
    // Before the first stone the stored solution; afterwards the engine, once the person has read
    // the notice that says so.
    if (Stage() == GameStage::Start) {
        LevelTip();
        return true;
    }
    if (dotTips) {
        EngineTip();
        return true;
    }
    HintManager::Instance().ShowMessageBox(
        MessageBoxType::Yes, 0, 26, [this] { SetTipsState(); }, {}, 16, 27);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameUI::BtnEvnt_TakeBack() {
    GameLogic* logic = GameLogic::Instance();
    PlayerData* data = PlayerData::Instance();
    if (logic == nullptr || data == nullptr) return;
    // 1. Only on the person's turn in a running game.
    if (Stage() != GameStage::During || !IsPersonsTurn()) return;
    const GameModel model = logic->GetGameModel();
    // 2. The daily challenge has its own counter.
    if (model == GameModel::Challenge) {
        if (data->GetChallengeFreeBackTimes() >= 1) {
            data->UseChallengeFreeBack();
            logic->TakeBackChess();
            UadateTakeBackTimes();
        } else if (VideoOffered(AwardAdType::challengeRegret)) {
            OfferVideo(17, &GameUI::ChallengeBack_Init);
        } else {
            ShowEmptyToast();
        }
        return;
    }
    // 3. Every other mode; two players never spend one.
    if (model != GameModel::Double && data->GetFreeBackTimes() <= 0) {
        if (VideoOffered(AwardAdType::regret))
            OfferVideo(17, &GameUI::TackBack_Init);
        else
            ShowEmptyToast();
        return;
    }
    // The counter is stored before the board changes, so a kill in between never gives one away.
    if (model != GameModel::Double) data->UseFreeBack();
    logic->TakeBackChess();
    UadateTakeBackTimes();
}

void GameUI::BtnEvnt_Tip() {
    GameLogic* logic = GameLogic::Instance();
    PlayerData* data = PlayerData::Instance();
    if (logic == nullptr || data == nullptr) return;
    // 1. Only on the person's turn, in a game that runs, and not while a tip is on the board.
    const GameStage stage = Stage();
    if ((stage != GameStage::Start && stage != GameStage::During) || !IsPersonsTurn() || TipMarkerShown())
        return;
    const GameModel model = logic->GetGameModel();
    // 2, 3. The daily challenge: with videos a tip spends the challenge counter, without them
    // the counter only has to be above zero.
    if (model == GameModel::Challenge) {
        const bool video = VideoOffered(AwardAdType::challengeTips);
        if (data->GetChallengeFreeTipsTimes() >= 1) {
            if (StagedTip() && video) {
                data->UseChallengeFreeTips();
                UpdateTipsTimes();
            }
        } else if (video) {
            OfferVideo(17, &GameUI::ChallengeTips_Init);
        } else {
            ShowEmptyToast();
        }
        return;
    }
    // 4, 5. Other modes; two players never spend one.
    const bool video = VideoOffered(AwardAdType::tips);
    if (model != GameModel::Double && data->GetFreeTipsTimes() <= 0) {
        if (video)
            OfferVideo(17, &GameUI::Tips_Init);
        else
            ShowEmptyToast();
        return;
    }
    // A puzzle without videos tips by stage; a tip is spent only when one is shown (the notice
    // that later tips come from the engine costs nothing).
    if (model == GameModel::Level && !video) {
        if (StagedTip()) {
            data->UseFreeTips();
            UpdateTipsTimes();
        }
        return;
    }
    if (model != GameModel::Double) data->UseFreeTips();
    EngineTip();
    UpdateTipsTimes();
}

void GameUI::BtnEvnt_Jump() {
    if (VideoOffered(AwardAdType::skip))
        OfferVideo(24, &GameUI::Jump_Init);
    else
        ShowEmptyToast();
    const std::uint32_t level =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetModelLevelIndex() : 0;
    LevelEvent("Fail", level);
}

void GameUI::ChapterPass() {
    OfferVideo(45, &GameUI::Chapterpass_Init);
    InitBottomBtnState();
    UpdateCurChoose();
}

// ---------------------------------------------------------------------------------------------
// Confirm actions: each plays the video of its scene

void GameUI::TackBack_Init() {
    PlayVideo(AwardAdType::regret);
}
void GameUI::Tips_Init() {
    PlayVideo(AwardAdType::tips);
}
void GameUI::Jump_Init() {
    PlayVideo(AwardAdType::skip);
}
void GameUI::ChallengeBack_Init() {
    PlayVideo(AwardAdType::challengeRegret);
}
void GameUI::ChallengeTips_Init() {
    PlayVideo(AwardAdType::challengeTips);
}
void GameUI::Chapterpass_Init() {
    PlayVideo(AwardAdType::chapterpass);
}
void GameUI::SetTipsState() {
    dotTips = true;
}

void GameUI::PlayVideo(AwardAdType type) {
    const std::string scene(AwardAdTypeName(type));
    // Only the video this screen asked for pays out, once: a repeated or foreign reward message
    // finds no request waiting.
    requestedScene_ = scene;
    if (GameADManager* ads = GameADManager::instance()) ads->PlayAwardVideo(scene);
}

// ---------------------------------------------------------------------------------------------
// Rewards

void GameUI::SubscribeRewards() {
    GameADManager* ads = GameADManager::instance();
    if (rewardsSubscribed_ || ads == nullptr) return;
    rewardsSubscribed_ = true;
    ads->eventAwardVideoCallBack.Add(this, [this](const std::string& scene) {
        // A reward is for the game on screen; once the screen is closed it has none.
        if (scene.empty() || scene != requestedScene_ || !UIManager::Instance().IsTheUIShowing(NAME)) return;
        requestedScene_.clear();
        PlayerRegetAwardVideoCallBack(scene);
        PlayerTipsAwardVideoCallBack(scene);
        PlayerChallengeRegetAwardVideoCallBack(scene);
        PlayerChallengeTipsAwardVideoCallBack(scene);
        PlayerJumpAwardVideoCallBack(scene);
        ChapterpassAwardVideoCallBack(scene);
    });
}

void GameUI::UnsubscribeRewards() {
    if (!rewardsSubscribed_) return;
    if (GameADManager* ads = GameADManager::instance()) ads->eventAwardVideoCallBack.Remove(this);
    rewardsSubscribed_ = false;
}

void GameUI::PlayerRegetAwardVideoCallBack(const std::string& scene) {
    if (scene != AwardAdTypeName(AwardAdType::regret) || PlayerData::Instance() == nullptr) return;
    PlayerData::Instance()->AddFreeBackTimes();
    UadateTakeBackTimes();
    HintManager::Instance().ShowHint(Tr(19));
}

void GameUI::PlayerTipsAwardVideoCallBack(const std::string& scene) {
    if (scene != AwardAdTypeName(AwardAdType::tips) || PlayerData::Instance() == nullptr) return;
    PlayerData::Instance()->AddFreeTipsTimes();
    UpdateTipsTimes();
    HintManager::Instance().ShowHint(Tr(20));
}

void GameUI::PlayerChallengeRegetAwardVideoCallBack(const std::string& scene) {
    if (scene != AwardAdTypeName(AwardAdType::challengeRegret) || PlayerData::Instance() == nullptr) return;
    PlayerData::Instance()->AddChallengeFreeBackTimes();
    UadateTakeBackTimes();
    HintManager::Instance().ShowHint(Tr(42));
}

void GameUI::PlayerChallengeTipsAwardVideoCallBack(const std::string& scene) {
    if (scene != AwardAdTypeName(AwardAdType::challengeTips) || PlayerData::Instance() == nullptr) return;
    PlayerData::Instance()->AddChallengeFreeTipsTimes();
    UpdateTipsTimes();
    HintManager::Instance().ShowHint(Tr(20));
}

void GameUI::PlayerJumpAwardVideoCallBack(const std::string& scene) {
    GameLogic* logic = GameLogic::Instance();
    if (scene != AwardAdTypeName(AwardAdType::skip) || logic == nullptr ||
        logic->GetGameModel() != GameModel::Level)
        return;
    const std::uint32_t level = logic->GetModelLevelIndex();
    const ConfigManager& tables = ConfigManager::Instance();
    // 1. Where the skip leads: the next chapter when this level opens it, else the next level; the
    // last level of a chapter that opens nothing leads into the next chapter as well.
    const bool hasNext = tables.SmallLevelData->GetData(level + 1) != nullptr;
    needGoNextBigLv = OpensNextChapter(level) || !hasNext;
    const std::uint32_t target = needGoNextBigLv ? FirstLevelOfNextChapter(level) : level + 1;
    // 2. The skipped level counts as passed with three stars.
    if (PlayerData::Instance() != nullptr) PlayerData::Instance()->SetLevelData(level, 3);
    // 3. The next level, when there is one; otherwise back to the level list.
    if (tables.SmallLevelData->GetData(target) == nullptr) {
        BtnEvnt_Close();
        return;
    }
    logic->EnterGame(GameModel::Level, target);
    InitBottomBtnState();
    UpdateCurChoose();
}

void GameUI::ChapterpassAwardVideoCallBack(const std::string& scene) {
    GameLogic* logic = GameLogic::Instance();
    if (scene != AwardAdTypeName(AwardAdType::chapterpass) || logic == nullptr) return;
    // 1, 2. The first one to four levels of the next chapter.
    const std::uint32_t first = FirstLevelOfNextChapter(logic->GetModelLevelIndex());
    const auto count = static_cast<int>(rt::Random::Main().Range(1, 4));
    // 3. Each passed with the stars of the level just won.
    const std::int32_t stars = logic->GetStarNum(info.UseTime, info.Step);
    for (int k = 0; k < count; ++k) {
        const std::uint32_t level = first + static_cast<std::uint32_t>(k);
        if (ConfigManager::Instance().SmallLevelData->GetData(level) == nullptr) break;
        if (PlayerData::Instance() != nullptr) PlayerData::Instance()->SetLevelData(level, stars);
        LevelEvent("Success", level);
    }
    // 4. Back to the level list, where the passed levels show.
    InitBottomBtnState();
    UpdateCurChoose();
    BtnEvnt_Close();
}
