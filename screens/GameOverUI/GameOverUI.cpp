#include "screens/GameOverUI/GameOverUI.h"

#include <cmath>

#include "board/GameDrawManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "framework/Messages.h"
#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "resources/SoundManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "screens/ScreenText.h"
#include "ui/UIManager.h"

namespace {

using screen::ClockText;
using screen::Put;
using screen::Show;
using screen::Tr;

constexpr const char* kTag = "GameOverUI";

GameModel CurrentModel() {
    return GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetGameModel() : GameModel::AI;
}

// The rule the game was played under: its records are kept apart.
RuleSet Rule() {
    return GameLogic::Instance() != nullptr ? GameLogic::Instance()->RuleInPlay() : RuleSet::Freestyle;
}

// Analytics of puzzle levels and challenges.
void CustomEventMap(const std::string& eventId, const std::string& key, const std::string& value) {
    if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->CustomEventMap(eventId, key, value);
}

}  // namespace

GameOverUI::~GameOverUI() {
    StopTimers();
}

void GameOverUI::OnDestory() {
    StopTimers();
}

void GameOverUI::StopTimers() {
    Scheduler::Instance().RemoveTimer({this, &GameOverUI::ShowNative});
    Scheduler::Instance().RemoveTimer({this, &GameOverUI::Reveal});
}

void GameOverUI::OnInitialize(rt::RectTransform* uiRoot) {
    GameOverUIBase::OnInitialize(uiRoot);
    if (Btn_Sure != nullptr) Btn_Sure->onClick.AddListener([this] { BtnEvnt_Return(); });
    if (Gobj_Root != nullptr) rootHome_ = Gobj_Root->transform()->anchoredPosition;
    if (Gobj_Btn != nullptr) buttonsHome_ = Gobj_Btn->transform()->anchoredPosition;
}

void GameOverUI::PlaceClearOfLine() {
    placement_ = {};
    GameDrawManager* board = GameDrawManager::Instance();
    const std::optional<rt::Rect> line = board != nullptr ? board->FiveArea() : std::nullopt;
    if (line && Gobj_Root != nullptr && Gobj_Root->parent() != nullptr) {
        // Measured from where the root's centre stands at home; the bottom keeps the banner's strip.
        const rt::Vec2 centre = Gobj_Root->parent()->transform()->GetWorldRect().Center() + rootHome_;
        const rt::Rect canvas = rt::Screen::CanvasRect();
        const rt::Rect relative{line->x - centre.x, line->y - centre.y, line->width, line->height};
        placement_ =
            PlaceClearOf(relative, canvas.y + kBannerRoom - centre.y, canvas.y + canvas.height - centre.y);
    }
    if (Gobj_Root != nullptr)
        Gobj_Root->transform()->anchoredPosition = rootHome_ + rt::Vec2{0, placement_.root};
    if (Gobj_Btn != nullptr)
        Gobj_Btn->transform()->anchoredPosition = buttonsHome_ + rt::Vec2{0, placement_.panel};
}

WinStats GameOverUI::ComputeWinStats(std::int32_t wins, std::int32_t losses, std::int32_t draws,
                                     GameResult result) {
    // The game just played counts in the display only after a win; the stored record is written
    // after the panel has read it.
    WinStats stats;
    if (result == GameResult::Win) ++wins;
    stats.label = result == GameResult::Win ? 23 : 40;
    stats.wins = wins;
    const float rate = CommonFunction::GetWinRate(wins, losses, draws);
    stats.ratePercent = static_cast<std::int32_t>(std::floor(rate * 100.0f));
    return stats;
}

void GameOverUI::OnShow(const UIArgs& paras) {
    // 1. The record of the game, a copy of the in-game screen's.
    if (const auto* value = paras.empty() ? nullptr : std::any_cast<SettlementInfo>(&paras[0])) {
        info = *value;
    } else {
        rt::Log::Error(kTag, "shown without the record of a game; an empty one is shown");
        info = SettlementInfo{};
    }
    SettlementInfo& r = info;
    const bool twoPlayers = r.model == GameModel::Double;
    const bool draw = r.Result == GameResult::Draw;
    // 2. The heading.
    Show(Gobj_Draw, draw);
    Show(Gobj_Win, !twoPlayers && r.Result == GameResult::Win);
    Show(Gobj_Lose, !twoPlayers && r.Result == GameResult::Lose);
    Show(Gobj_WinBlack, !draw && twoPlayers && r.Winner == ChessType::Black);
    Show(Gobj_WinWhite, !draw && twoPlayers && r.Winner == ChessType::White);
    // 3. Stars of a won game; stored for puzzle levels.
    r.Star = 0;
    if (!twoPlayers && r.Result == GameResult::Win && GameLogic::Instance() != nullptr) {
        r.Star = GameLogic::Instance()->GetStarNum(r.UseTime, r.Step);
        if (r.model == GameModel::Level && PlayerData::Instance() != nullptr)
            PlayerData::Instance()->SetLevelData(r.ModelLevelIndex, r.Star);
    }
    ShowStars();
    // 4. Statistics and the button row.
    UpdateTip();
    PlayerData* data = PlayerData::Instance();
    // 5. The daily challenge moves on after its first win of the day.
    if (data != nullptr && r.model == GameModel::Challenge && r.Result == GameResult::Win &&
        !data->GetTodayChallenged()) {
        data->SetChallengedTime();
        data->SetTodayChallenged(data->GetTrueChallengeLV());
        data->SetPlayerChallengeLv();
    }
    // 6. The in-game buttons dim.
    MessageCenter::Instance().Send(ButtonsLitMessage{false});
    // 7. Sound.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayerSound(r.Result == GameResult::Win ? "GameWin" : "GameFail");
    // 8. The record against the computer.
    if (data != nullptr && CurrentModel() == GameModel::AI)
        data->SetAIData(r.ModelLevelIndex, r.Result, Rule());
    // 9. The panel at its small size, moved off the line that ended the game.
    PlaceClearOfLine();
    SetPanel(kPanelSize, kPanelPos);
    // 10. Analytics of puzzle levels and challenges.
    const char* key = r.Result == GameResult::Win ? "Success" : "Fail";
    if (r.model == GameModel::Level) CustomEventMap("LevelNormal", key, std::to_string(r.ModelLevelIndex));
    if (r.model == GameModel::Challenge)
        CustomEventMap("LevelChallenge", key, std::to_string(r.ModelLevelIndex));
    // 11, 12. The heading alone first; the panel, its statistics and button and the advertisement
    // two seconds later.
    StopTimers();
    Scheduler::Instance().AddTimer(kRevealSeconds, false, {this, &GameOverUI::ShowNative});
    Show(Gobj_BG, false);
    Show(Gobj_bg, false);
    Show(Gobj_Tip, false);
    Show(Gobj_Btn, false);
    Scheduler::Instance().AddTimer(kRevealSeconds, false, {this, &GameOverUI::Reveal});
    // The match strength follows the result.
    if (data != nullptr && r.model == GameModel::Pvp) data->UpdatePvpDeep(r.Result);
}

void GameOverUI::Reveal() {
    Show(Gobj_BG, true);
    Show(Gobj_bg, true);
    Show(Gobj_Tip, true);
    Show(Gobj_Btn, true);
}

void GameOverUI::ShowStars() {
    const bool shown = info.Star > 0;
    Show(Gobj_Stars, shown);
    for (int k = 0; k < 3; ++k) {
        if (Img_Stars[k] == nullptr) continue;
        Img_Stars[k]->SetSprite(k < info.Star ? "Atlas/Common:icon_star_full"
                                              : "Atlas/Common:icon_star_empty");
    }
}

void GameOverUI::UpdateTip() {
    const SettlementInfo& r = info;
    // 1, 2. Which statistics, and only the return button.
    Show(Gobj_TipModelAIWin, r.model == GameModel::AI);
    Show(Gobj_TipLevelWin, r.model != GameModel::AI);
    UpdateBtn();
    // 3. A draw leaves the texts as they were.
    if (r.Result == GameResult::Draw) return;
    // 4. Time and moves; a puzzle level keeps its last time, and its best time when it was won.
    if (r.model != GameModel::AI) {
        Put(Txt_TipWinTimeValue, ClockText(r.UseTime));
        Put(Txt_TipWinStepValue, std::to_string(r.Step));
        if (r.model == GameModel::Level && PlayerData::Instance() != nullptr) {
            const auto level = static_cast<std::int32_t>(r.ModelLevelIndex);
            PlayerData::Instance()->SetLevelUseTime(level, r.UseTime);
            if (r.Result == GameResult::Win) PlayerData::Instance()->SetLevelMinUseTime(level, r.UseTime);
        }
        return;
    }
    // 6. Against the computer: the difficulty's wins and win rate, this game included after a win.
    if (ConfigManager::Instance().AILevelData->GetData(r.ModelLevelIndex) == nullptr ||
        PlayerData::Instance() == nullptr)
        return;
    const AILevelDataInfo stored = PlayerData::Instance()->GetAIDataInfo(r.ModelLevelIndex, Rule());
    const WinStats stats = ComputeWinStats(stored.win, stored.lose, stored.draw, r.Result);
    Put(Txt_TipWin, Tr(stats.label));
    Put(Txt_TipWinValue, std::to_string(stats.wins));
    Put(Txt_TipWinRateValue, std::to_string(stats.ratePercent) + "%");
}

void GameOverUI::UpdateBtn() {
    Show(Btn_Sure, true);
    Show(Btn_MoreOne, false);
    Show(Btn_Menu, false);
    Show(Btn_Next, false);
    Show(Btn_NextDifficulty, false);
    Show(Btn_TakeBack, false);
}

void GameOverUI::SetPanel(rt::Vec2 size, rt::Vec2 position) {
    if (Gobj_bg == nullptr) return;
    rt::RectTransform* t = Gobj_bg->transform();
    t->SetSizeWithCurrentAnchors(size);
    t->anchoredPosition = position + rt::Vec2{0, placement_.panel};
}

std::array<std::int32_t, 4> GameOverUI::GetRectSize() const {
    if (Gobj_topLeft == nullptr || Gobj_bottomRight == nullptr) return {0, 0, 0, 0};
    // Window pixels have their origin at the top left already.
    const rt::Vec2 topLeft = rt::Screen::CanvasToPixel(Gobj_topLeft->transform()->position());
    const rt::Vec2 bottomRight = rt::Screen::CanvasToPixel(Gobj_bottomRight->transform()->position());
    return {static_cast<std::int32_t>(topLeft.x), static_cast<std::int32_t>(topLeft.y),
            static_cast<std::int32_t>(std::fabs(bottomRight.x - topLeft.x)),
            static_cast<std::int32_t>(std::fabs(bottomRight.y - topLeft.y))};
}

void GameOverUI::ShowNative() {
    // 1, 2. The panel makes room; the placement follows the result.
    SetPanel(kPanelAdSize, kPanelAdPos);
    const std::string type = info.Result == GameResult::Win ? "successNative" : "failedNative";
    // 3. The area between the corner markers.
    const auto [x, y, width, height] = GetRectSize();
    // 4, 5. Shown when one is ready; otherwise the panel shrinks back.
    GameADManager* ads = GameADManager::instance();
    InlandSdkTools* sdk = InlandSdkTools::instance();
    if (ads != nullptr && sdk != nullptr && ads->IncludeAD() && sdk->isReadyNative()) {
        rt::Log::Info(kTag, "调用原生广告成功大小以及范围为：" + std::to_string(x) + "," + std::to_string(y) +
                                "," + std::to_string(width) + "," + std::to_string(height));
        sdk->ShowNativeAd(type, x, y, width, height);
        nativeState = true;
        return;
    }
    rt::Log::Info(kTag, "调用原生广告" + type + "失败");
    SetPanel(kPanelSize, kPanelPos);
}

void GameOverUI::CloseNative() {
    Scheduler::Instance().RemoveTimer({this, &GameOverUI::ShowNative});
    if (!nativeState) return;
    nativeState = false;
    if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->HideNativeAd();
}

void GameOverUI::BtnEvnt_Return() {
    // 1-3. The finished board is being reviewed; the in-game screen is already showing.
    if (GameLogic* logic = GameLogic::Instance()) logic->SetGameState(GameStage::End);
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("GameUI");
    // 4. Its bottom bar switches to the after-game row.
    MessageCenter::Instance().Send(BackToGameMessage{info.model, info.Result, info.Winner});
    // 5, 6. The advertisement goes; an interstitial may come.
    CloseNative();
    if (GameADManager* ads = GameADManager::instance())
        ads->ShowInterstitialVideoAd(info.Result == GameResult::Win ? InterstitialVideoAdType::successVideo
                                                                    : InterstitialVideoAdType::failedVideo);
}

void GameOverUI::OnClose() {
    StopTimers();
    CloseNative();
    MessageCenter::Instance().Send(ButtonsLitMessage{true});
}
