// The in-game screen's refreshes: the bottom row, players, title, side to move, counters and the
// clocks.

#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "framework/Scheduler.h"
#include "game/AnalysisPosition.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Random.h"
#include "screens/GameUI/GameUI.h"
#include "screens/GameUI/PuzzleGoal.h"
#include "screens/ScreenText.h"
#include "ui/UIManager.h"

namespace {

using screen::ClockText;
using screen::Put;
using screen::Show;
using screen::Tr;

// A match opponent's name: an id drawn among 0 .. count - 2, or any record when that id has none.
std::string OpponentName() {
    // The table pointer is dereferenced unchecked, so the tables have to be loaded before a match
    // starts.
    const auto& names = *ConfigManager::Instance().mPvpNameData;
    if (names.Count() == 0) return {};
    rt::Random& random = rt::Random::Main();
    // Range includes its upper end. With 10 records top is 8 and the id is one of 0 to 8; with one
    // or two records top is 0.
    const auto top = static_cast<std::int64_t>(names.Count() >= 2 ? names.Count() - 2 : 0);
    const auto id = static_cast<std::uint32_t>(random.Range(0, top));
    if (const PvpNameData* record = names.GetData(id)) return record->mName;
    const auto& list = names.GetDataList();
    // Here the draw is a position in the list, not an id, so it finds a record even when the ids
    // have gaps. The list's last index is size - 1, the inclusive upper end.
    return list[static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(list.size()) - 1))]->mName;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Refreshes

void GameUI::InitBottomBtnState() {
    // Puts the row into its state for a running game: the buttons offered after a game go, tip and
    // take-back come back.
    Show(Btn_MoreOne, false);
    Show(Btn_Next, false);
    Show(Btn_NextDifficulty, false);
    Show(Btn_Jump, false);
    Show(Btn_Tip, true);
    Show(Btn_TakeBack, true);
    // Has to come last, because the layout counts the buttons that are active at this moment.
    ArrangeBottom();
}

// Needs another call whenever a button of the row is shown or hidden; nothing here watches for
// such changes.
void GameUI::ArrangeBottom() {
    // The buttons shown stand side by side, centred under the board, in template order.
    rt::GameObject* row = Gobj_CenterSize != nullptr ? Gobj_CenterSize->FindChild("Bottom") : nullptr;
    if (row == nullptr) return;
    std::vector<rt::RectTransform*> shown;
    for (const auto& child : row->children())
        if (child->activeSelf()) shown.push_back(child->transform());
    // There is one gap fewer than there are buttons. The empty case is handled apart because
    // size() - 1 would wrap round to a huge unsigned number.
    float width = kBottomSpacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (rt::RectTransform* t : shown) width += t->size().x;
    float x = -width * 0.5f;
    for (rt::RectTransform* t : shown) {
        // x is the button's left edge, while anchoredPosition places its pivot. For a left edge at
        // -150, a width of 200 and a pivot of 0.5 the position is -150 + 100 = -50.
        t->anchoredPosition.x = x + t->size().x * t->pivot.x;
        x += t->size().x + kBottomSpacing;
    }
}

void GameUI::UpdateCurChoose() {
    // A finished game has no side to move: a glow there would read as the loser's turn.
    GameLogic* logic = GameLogic::Instance();
    const GameStage stage = logic != nullptr ? logic->GetGameState() : GameStage::Ready;
    const bool over = stage == GameStage::GotoEnd || stage == GameStage::End;
    const bool black = logic != nullptr && logic->GetCurChessTurn() == ChessType::Black;
    Show(Gobj_LeftChoose, !over && black);
    Show(Gobj_RightChoose, !over && !black);
}

// curtype is the person's colour. It decides which panel gets which name; the stones stay put,
// since left is Black in every case.
void GameUI::UpdatePlayerChessType(ChessType curtype) {
    Show(Gobj_LeftBlack, true);
    Show(Gobj_RightWhite, true);
    const GameModel model =
        GameLogic::Instance() != nullptr ? GameLogic::Instance()->GetGameModel() : GameModel::AI;
    const bool personBlack = curtype == ChessType::Black;
    std::string left, right;
    // Both sides are people here, so curtype plays no part in the names.
    if (model == GameModel::Double) {
        left = Tr(34);
        right = Tr(35);
    } else if (model == GameModel::Pvp) {
        // Drawn afresh on every call, so calling this again during a match can change the name on
        // screen.
        const std::string opponent = OpponentName();
        left = personBlack ? Tr(32) : opponent;
        right = personBlack ? opponent : Tr(32);
    } else {
        // Text 32 labels the person and 33 the other side; a person playing White therefore gets
        // 33 on the left and 32 on the right.
        left = Tr(personBlack ? 32 : 33);
        right = Tr(personBlack ? 33 : 32);
    }
    Put(Txt_leftText, left);
    Put(Txt_RightText, right);
}

bool GameUI::IsPuzzle() const {
    const GameLogic* logic = GameLogic::Instance();
    return logic != nullptr &&
           (logic->GetGameModel() == GameModel::Level || logic->GetGameModel() == GameModel::Challenge);
}

void GameUI::UpdatePuzzleGoal() {
    GameLogic* logic = GameLogic::Instance();
    // Takes the address of the shared pointer that GameLogic holds, without sharing ownership, so
    // it is used within this call and not kept.
    const std::shared_ptr<const ChessMapData>* position =
        logic != nullptr ? &logic->LevelPosition() : nullptr;
    // The goal needs a puzzle mode and a loaded position; otherwise the text is hidden and the
    // rest is skipped.
    const bool shown = IsPuzzle() && position != nullptr && *position != nullptr;
    Show(Txt_Goal, shown);
    if (!shown || Txt_Goal == nullptr) return;
    if (IsPuzzle()) Show(Gobj_Start, false);
    const EAppLanguage language = CommonFunction::CurrentLanguage();
    std::string name;
    if (logic->GetGameModel() == GameModel::Level) {
        // A level takes its name from its table record, a challenge from the position itself.
        // Without a record the name stays empty and the goal is still written.
        const auto& levels = ConfigManager::Instance().SmallLevelData;
        if (const SmallLevelData* record = levels ? levels->GetData(logic->GetModelLevelIndex()) : nullptr)
            name = record->Name(language);
    } else {
        name = language == EAppLanguage::Chinese ? (*position)->NameCN : (*position)->NameEN;
    }
    const bool forbidden = logic->IsForbiddenRule();
    Txt_Goal->font = language == EAppLanguage::Chinese ? "mljxx" : "showcardgothic";
    Put(Txt_Goal, PuzzleGoalText(**position, forbidden, name, language));
}

void GameUI::UpdateCurModel() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    UpdatePuzzleGoal();
    // The difficulty names follow the language already; the fixed titles do so here too.
    switch (logic->GetGameModel()) {
        case GameModel::Double:
            Put(Txt_Title, CommonFunction::WithRuleName(Tr(29), logic->RuleInPlay()));
            break;
        case GameModel::Level:
            // Level indices run on across chapters. The remainder makes the number in the title
            // start over with each block of SMALLLEVEL_MAXCOUNT.
            Put(Txt_Title, CommonFunction::FormatText(
                               Tr(30), std::to_string(logic->GetModelLevelIndex() % SMALLLEVEL_MAXCOUNT)));
            break;
        case GameModel::Challenge:
            Put(Txt_Title, Tr(31));
            break;
        default:
            // The remaining modes take their title from mode and title index, with the rule in
            // play added as for two players.
            Put(Txt_Title, CommonFunction::WithRuleName(
                               CommonFunction::GetModelTile(logic->GetGameModel(), logic->GetTitleIndex()),
                               logic->RuleInPlay()));
            break;
    }
}

void GameUI::UpdateTakeBackState() {
    const bool can = GameLogic::Instance() != nullptr && GameLogic::Instance()->CanTakeBack();
    if (Btn_TakeBack == nullptr) return;
    Btn_TakeBack->SetInteractable(can);
    // The badge gets the colour the button uses for the same state, so that both grey out
    // together.
    if (Img_TakeBackTimes != nullptr) {
        const rt::Color tint = can ? Btn_TakeBack->normalColor : Btn_TakeBack->disabledColor;
        Img_TakeBackTimes->color = tint;
    }
}

// Shows the counter that BtnEvnt_TakeBack would spend: the challenge has its own, the other modes
// share one. It has to run after each change of a counter or of the mode.
void GameUI::UadateTakeBackTimes() {
    PlayerData* data = PlayerData::Instance();
    if (data == nullptr) return;
    const bool challenge =
        GameLogic::Instance() != nullptr && GameLogic::Instance()->GetGameModel() == GameModel::Challenge;
    Put(Txt_TakeBackTimes,
        std::to_string(challenge ? data->GetChallengeFreeBackTimes() : data->GetFreeBackTimes()));
}

void GameUI::UpdateTipsTimes() {
    PlayerData* data = PlayerData::Instance();
    if (data == nullptr) return;
    const bool challenge =
        GameLogic::Instance() != nullptr && GameLogic::Instance()->GetGameModel() == GameModel::Challenge;
    // Same choice of counter as for take-backs, matching what BtnEvnt_Tip spends.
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
    // curTimer is true while the timer is registered. Without this test a second start could add a
    // second timer, and the clocks would run at double speed.
    if (curTimer) return;
    curTimer = true;
    Scheduler::Instance().AddTimer(1.0f, true, {this, &GameUI::OnClockTick});
}

void GameUI::StopClock() {
    // The timer is identified by the same object and method pair that StartClock passed, so the
    // two must stay alike. Clearing the flag afterwards lets the clock start again.
    Scheduler::Instance().RemoveTimer({this, &GameUI::OnClockTick});
    curTimer = false;
}

// Runs once a second. mCurTime counts the whole game and one side's clock moves with it: after 5
// ticks on Black's turn and 3 on White's, the total has grown by 8, the left clock by 5 and the
// right by 3.
void GameUI::OnClockTick() {
    ++mCurTime;
    if (GameLogic::Instance() != nullptr && GameLogic::Instance()->GetCurChessTurn() == ChessType::Black)
        ++leftCurTime;
    else
        ++rightCurTime;
    UpdateTime();
}

void GameUI::UpdateAnalysisBtn() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return Show(Btn_Analysis, false);
    const GameStage stage = logic->GetGameState();
    // With two players the button is there at any stage; in other modes it appears once the game
    // is ending or over.
    Show(Btn_Analysis, logic->GetGameModel() == GameModel::Double || stage == GameStage::GotoEnd ||
                           stage == GameStage::End);
}

void GameUI::BtnEvnt_Analysis() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || BusyGuard()) return;
    // The button shows only where the analysis may help; a game against the computer, a puzzle or
    // a challenge still running is not analysed, whatever called this.
    const GameStage stage = logic->GetGameState();
    // Stricter than the button's visibility: at GotoEnd the button already shows, but a press does
    // nothing until the stage is End.
    if (logic->GetGameModel() != GameModel::Double && stage != GameStage::End) return;
    UIManager::Instance().ShowGameUI("AnalysisUI", {AnalysisPositionOfGame(*logic)});
}
