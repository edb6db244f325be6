/*
 * Steps through a recorded game on a board and can have the whole game reviewed by an engine.
 * OnShow copies the record, and from then on the buttons, the slider and the review change the
 * position through ShowMove, which sets shown_ and redraws the board, the curve, the move text and
 * the slider. A review lives in review_ while PollReview, registered with the Scheduler, follows
 * its progress; when it is done its outcome goes to result_, from which the curve, its mark and
 * the better move are drawn. OnClose has to cancel the review and take the poll off the Scheduler.
 */
#include "screens/ReplayUI/ReplayUI.h"

#include <algorithm>
#include <cmath>

#include "board/BoardNotation.h"
#include "data/Localization.h"
#include "framework/Scheduler.h"
#include "game/AnalysisPosition.h"
#include "game/GameLogic.h"
#include "game/GameSelect.h"
#include "game/HistoryTexts.h"
#include "game/PositionText.h"
#include "runtime/core/Clipboard.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "screens/ReplayUI/ReplaySlider.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "ReplayUI";
// In units of the art's width: the margin and 14 steps reach 29 + 14 * 37.5 = 554, which leaves
// the same 29 on the far side.
constexpr float kBoardUnits = 583.0f, kBoardMargin = 29.0f, kBoardStep = 37.5f;  // the board art's grid
constexpr rt::Color kCurveColour{0.95f, 0.72f, 0.29f, 1};
constexpr float kCurveWidth = 5.0f;  // the line's thickness

rt::GameObject* MakeImage(const std::string& name, rt::GameObject* parent, const char* sprite,
                          rt::Vec2 size) {
    rt::GameObject* o = rt::GameObject::Create(name, parent);
    o->transform()->sizeDelta = size;
    auto* image = o->AddComponent<rt::Image>();
    image->SetSprite(std::string(sprite));
    image->raycastTarget = false;
    return o;
}

// Changes the width alone and keeps the height; a null object is skipped.
void SetWidth(rt::GameObject* o, float width) {
    if (o != nullptr) o->transform()->sizeDelta.x = width;
}

}  // namespace

void ReplayUI::OnInitialize(rt::RectTransform* uiRoot) {
    ReplayUIBase::OnInitialize(uiRoot);
    auto bind = [](UIButton* b, std::function<void()> f) {
        if (b != nullptr) b->onClick.AddListener(std::move(f));
    };
    bind(Btn_Back, [this] { BtnEvnt_Back(); });
    bind(Btn_Copy, [this] { BtnEvnt_Copy(); });
    bind(Btn_Analyse, [this] { BtnEvnt_Analyse(); });
    bind(Btn_Cancel, [this] { BtnEvnt_Cancel(); });
    bind(Btn_Study, [this] { BtnEvnt_Study(); });
    // These four pass their target without a range check, because ShowMove clamps it: Prev at the
    // start asks for -1 and gets 0.
    bind(Btn_First, [this] { ShowMove(0); });
    bind(Btn_Prev, [this] { ShowMove(shown_ - 1); });
    bind(Btn_Next, [this] { ShowMove(shown_ + 1); });
    bind(Btn_Last, [this] { ShowMove(static_cast<int>(record_.moves.size())); });
    if (Gobj_Slider != nullptr) {
        auto* slider = Gobj_Slider->AddComponent<ReplaySlider>();
        // Rounds to the nearest move: in a game of 60 moves 0.51 gives 30.6 and so move 31. The
        // move count is read when the slider reports, so the listener fits whichever record is
        // loaded.
        slider->onValue = [this](float v) {
            ShowMove(static_cast<int>(std::lround(v * static_cast<float>(record_.moves.size()))));
        };
    }
    if (Gobj_Board != nullptr) {
        // Scales the art's grid to the board's real width: a board 583 wide has a step of 37.5,
        // one 1166 wide a step of 75.
        const float step = Gobj_Board->transform()->size().x * kBoardStep / kBoardUnits;
        better_ = MakeImage("Better", Gobj_Board, "Atlas/Gomoku:tu_tishi", {step, step});
        last_ = MakeImage("Last", Gobj_Board, "Atlas/Gomoku:tu_zuihou", {step, step});
    }
}

void ReplayUI::OnShow(const UIArgs& paras) {
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // so a wrong argument ends in the same branch as a missing one.
    const GameRecord* record = paras.empty() ? nullptr : std::any_cast<GameRecord>(&paras[0]);
    if (record == nullptr) {
        rt::Log::Error(kTag, "opened without a game record; closing");
        UIManager::Instance().CloseGameUI(NAME);
        return;
    }
    // The screen keeps its own copy of the record. Clearing review_ and result_ before ShowMove
    // below keeps the last game's curve and better move off this one.
    record_ = *record;
    review_.reset();
    result_.reset();
    SetReviewRunning(false);
    const EAppLanguage language = Localization::CurrentLanguage();
    if (Txt_Title != nullptr) {
        const std::string opening = HistoryTexts::Opening(record_, language, false);
        Txt_Title->SetText(HistoryTexts::Mode(record_, language) + " · " +
                           HistoryTexts::Result(record_, language) + (opening.empty() ? "" : "\n" + opening));
    }
    if (Txt_Verdict != nullptr) Txt_Verdict->SetText("");
    // Opens on the final position.
    ShowMove(static_cast<int>(record_.moves.size()));
}

// The Scheduler's entry points at this object, so it is removed here. The cancelled review object
// stays in review_ until OnShow or the next analysis replaces it.
void ReplayUI::OnClose() {
    if (review_) review_->Cancel();
    if (polling_) Scheduler::Instance().RemoveUpdator({this, &ReplayUI::PollReview});
    polling_ = false;
}

void ReplayUI::BtnEvnt_Back() {
    UIManager::Instance().CloseGameUI(NAME);
}

void ReplayUI::BtnEvnt_Copy() {
    rt::Clipboard::SetText(FormatCopiedGame(record_.moves));
    HintManager::Instance().ShowHint(
        Localization::GetConstString(HistoryTexts::kCopied, Localization::CurrentLanguage()));
}

void ReplayUI::BtnEvnt_Analyse() {
    // A tap while a review is still at work is ignored, so a running review is not replaced here.
    // The same holds after a cancel, until the review reports Done.
    if (review_ && !review_->Done()) return;
    GameLogic* logic = EnsureGomokuSelected();
    if (logic == nullptr) return;
    result_.reset();
    review_ = std::make_unique<GameReview>(MakeLibraryReviewEngine(logic->GetAI(), kReviewMs), record_.rule,
                                           record_.moves, static_cast<std::size_t>(record_.presetStones));
    review_->Start();
    SetReviewRunning(true);
    // Polls once at once, so the progress text and bar are set without waiting for the Scheduler.
    PollReview();
}

// With the poll stopped, nothing copies an outcome into result_, even if the review still
// finishes.
void ReplayUI::BtnEvnt_Cancel() {
    if (review_) review_->Cancel();
    SetReviewRunning(false);
}

// Hands over the position on the board now, the first shown_ moves, with the record's rule and its
// number of preset stones.
void ReplayUI::BtnEvnt_Study() {
    UIManager::Instance().ShowGameUI(
        "AnalysisUI",
        {AnalysisPositionOfMoves(record_.moves, static_cast<std::size_t>(shown_),
                                 static_cast<std::size_t>(record_.presetStones), record_.rule)});
}

// Swaps the Analyse and Cancel buttons and adds or removes the poll. polling_ remembers whether
// the poll is registered, so repeated calls with the same value do not add or remove it twice.
void ReplayUI::SetReviewRunning(bool running) {
    if (Btn_Analyse != nullptr) Btn_Analyse->gameObject()->SetActive(!running);
    if (Btn_Cancel != nullptr) Btn_Cancel->gameObject()->SetActive(running);
    if (Gobj_Progress != nullptr) Gobj_Progress->SetActive(running);
    if (running && !polling_) Scheduler::Instance().AddUpdator({this, &ReplayUI::PollReview});
    if (!running && polling_) Scheduler::Instance().RemoveUpdator({this, &ReplayUI::PollReview});
    polling_ = running;
    if (running && Txt_Verdict != nullptr) Txt_Verdict->SetText("");
}

void ReplayUI::PollReview() {
    if (!review_) return;
    const EAppLanguage language = Localization::CurrentLanguage();
    // A total of at least 1 keeps the division for the bar below from dividing by 0. With 15 of 60
    // done the bar fills a quarter of its width.
    const int done = review_->Progress(), total = std::max(1, review_->Total());
    if (Txt_Progress != nullptr) Txt_Progress->SetText(HistoryTexts::Progress(done, total, language));
    if (Gobj_Progress != nullptr) {
        SetWidth(Tran_ProgressFill, Gobj_Progress->transform()->size().x * static_cast<float>(done) / total);
    }
    if (!review_->Done()) return;
    // The poll is taken off before the outcome is read, so it is shown once. An empty outcome
    // leaves the verdict blank and the curve undrawn.
    SetReviewRunning(false);
    result_ = review_->Result();
    if (result_) ShowReview();
}

void ReplayUI::ShowReview() {
    if (Txt_Verdict != nullptr)
        Txt_Verdict->SetText(HistoryTexts::Verdict(*result_, Localization::CurrentLanguage()));
    // Go to the position before the turning move, where the better move is drawn.
    if (result_->turningMove >= 0) {
        ShowMove(result_->turningMove);
    } else {
        DrawCurve();
    }
}

// Gives the offset from the board's centre with y up, while board rows count downwards, hence the
// minus. On a board 583 wide the origin is 29 - 291.5 = -262.5, so (0, 0) maps to (-262.5, 262.5)
// and (7, 7) to the centre. Gobj_Board must not be null; DrawBoard checks it first.
rt::Vec2 ReplayUI::PointOnBoard(BoardPoint p) const {
    const float side = Gobj_Board->transform()->size().x;
    const float step = side * kBoardStep / kBoardUnits, origin = side * kBoardMargin / kBoardUnits - side / 2;
    return {origin + static_cast<float>(p.x) * step, -(origin + static_cast<float>(p.y) * step)};
}

// Returns stone k from a pool that grows on demand. Stones are hidden when not needed and used
// again, so their sprite, place and number are set anew in DrawBoard.
rt::GameObject* ReplayUI::Piece(std::size_t k) {
    while (pieces_.size() <= k) {
        const float step = Gobj_Board->transform()->size().x * kBoardStep / kBoardUnits;
        rt::GameObject* stone =
            MakeImage("Stone", Gobj_Stones, "Atlas/Gomoku:qizi_hei", {step * 0.96f, step * 0.96f});
        rt::GameObject* number = rt::GameObject::Create("Number", stone);
        // Anchors at opposite corners with no extra size stretch the number over the whole stone.
        number->transform()->anchorMin = {0, 0};
        number->transform()->anchorMax = {1, 1};
        number->transform()->sizeDelta = {0, 0};
        auto* text = number->AddComponent<rt::Text>();
        text->font = "showcardgothic";
        // Follows the board's scale: a step of 37.5 gives size 15.
        text->fontSize = static_cast<int>(step * 0.4f);
        text->alignment = rt::TextAnchor::MiddleCenter;
        text->horizontalOverflow = rt::Text::WrapMode::Overflow;
        text->raycastTarget = false;
        pieces_.emplace_back(stone);
    }
    return pieces_[k].Get();
}

void ReplayUI::ShowMove(int moves) {
    // Any number is accepted and brought into 0 to the number of moves; the drawing below relies
    // on shown_ being in that range.
    shown_ = std::clamp(moves, 0, static_cast<int>(record_.moves.size()));
    DrawBoard();
    DrawCurve();
    const int total = static_cast<int>(record_.moves.size());
    if (Txt_Move != nullptr) {
        // The opening rule's swaps beside the move count (the title names the rule).
        const std::string swaps = HistoryTexts::Swaps(record_, Localization::CurrentLanguage());
        Txt_Move->SetText(HistoryTexts::MovePosition(shown_, total, Localization::CurrentLanguage()) +
                          (swaps.empty() ? "" : " · " + swaps));
    }
    if (Gobj_Slider != nullptr) {
        const float width = Gobj_Slider->transform()->size().x;
        // A record without moves puts the knob at 0 instead of dividing by 0. On a strip 600 wide,
        // move 15 of 60 lies at 150.
        const float at = total > 0 ? width * static_cast<float>(shown_) / static_cast<float>(total) : 0;
        SetWidth(Tran_SliderFill, at);
        if (Tran_SliderKnob != nullptr) Tran_SliderKnob->transform()->anchoredPosition.x = at;
    }
}

void ReplayUI::DrawBoard() {
    if (Gobj_Board == nullptr || Gobj_Stones == nullptr) return;
    const bool numbers = BoardNotation::ShowMoveNumbers();
    const auto shown = static_cast<std::size_t>(shown_);
    // Runs over the larger of the two counts, so leftovers are hidden too: with 10 moves shown and
    // 30 stones in the pool, 0 to 9 are placed and 10 to 29 switched off.
    for (std::size_t k = 0; k < std::max(shown, pieces_.size()); ++k) {
        if (k >= shown) {
            if (rt::GameObject* stone = pieces_[k].Get()) stone->SetActive(false);
            continue;
        }
        rt::GameObject* stone = Piece(k);
        const bool black = k % 2 == 0;
        stone->GetComponent<rt::Image>()->SetSprite(
            std::string(black ? "Atlas/Gomoku:qizi_hei" : "Atlas/Gomoku:qizi_bai"));
        stone->transform()->anchoredPosition = PointOnBoard(record_.moves[k]);
        if (rt::RectTransform* n = stone->transform()->Find("Number")) {
            auto* text = n->gameObject()->GetComponent<rt::Text>();
            text->SetText(std::to_string(k + 1));
            // The newest stone's number is red; the others contrast with their stone, light on
            // Black and dark on White.
            text->color = k + 1 == shown ? rt::Color{1.0f, 0.33f, 0.22f, 1}
                          : black        ? rt::Color{0.96f, 0.96f, 0.96f, 1}
                                         : rt::Color{0.1f, 0.1f, 0.1f, 1};
            n->gameObject()->SetActive(numbers);
        }
        stone->SetActive(true);
    }
    if (rt::GameObject* last = last_.Get()) {
        // The marker shows only while numbers are off, as the red number already points out the
        // last move.
        last->SetActive(shown > 0 && !numbers);
        if (shown > 0) last->transform()->anchoredPosition = PointOnBoard(record_.moves[shown - 1]);
        last->transform()->SetAsLastSibling();
    }
    // The better move shows in the position before the turning move.
    if (rt::GameObject* better = better_.Get()) {
        // Needs a finished review that names a better move, and the position just before the
        // turning move; stepping away hides the marker again.
        const bool on = result_ && result_->better && result_->turningMove == shown_;
        better->SetActive(on);
        if (on) better->transform()->anchoredPosition = PointOnBoard(*result_->better);
    }
}

void ReplayUI::DrawCurve() {
    if (Gobj_Curve == nullptr || Gobj_CurveLine == nullptr) return;
    const rt::Vec2 size = Gobj_Curve->transform()->size();
    const int n = static_cast<int>(record_.moves.size());
    // Move k's share of the width; a record without moves maps to 0, which avoids dividing by 0.
    auto x = [&](int k) { return n > 0 ? size.x * static_cast<float>(k) / static_cast<float>(n) : 0.0f; };
    if (Tran_CurveCursor != nullptr) Tran_CurveCursor->transform()->anchoredPosition.x = x(shown_);
    // Without a result there are 0 points, so the loop below hides the segments that exist.
    const std::vector<double>* chance = result_ ? &result_->blackWinChance : nullptr;
    const std::size_t points = chance != nullptr ? chance->size() : 0;
    // The person's colour up (Black in a two-player game).
    const bool whiteUp = record_.mode != GameModel::Double && record_.player == ChessType::White;
    // A sure result lies whole on the floor or the ceiling: the line's half width inside.
    const float inset = kCurveWidth / 2;
    // With a height of 100 the inset is 2.5: chance 0 lies at 2.5, 0.5 at 50 and 1 at 97.5. For a
    // person playing White the chance is turned round, so 0.8 for Black is drawn as 0.2.
    auto y = [&](std::size_t k) {
        const double c = whiteUp ? 1.0 - (*chance)[k] : (*chance)[k];
        return inset + static_cast<float>(c) * (size.y - 2 * inset);
    };
    // A list of 61 chances needs 60 segments. The bound also covers segments left from a longer
    // curve, and comparing k + 1 avoids points - 1, which would wrap round at 0 points.
    for (std::size_t k = 0; k + 1 < std::max<std::size_t>(points, segments_.size() + 1); ++k) {
        if (k + 1 >= points) {
            if (k < segments_.size())
                if (rt::GameObject* s = segments_[k].Get()) s->SetActive(false);
            continue;
        }
        if (k >= segments_.size())
            segments_.emplace_back(MakeImage("Segment_" + std::to_string(k), Gobj_CurveLine,
                                             "Atlas/Common:white", {1, kCurveWidth}));
        rt::GameObject* s = segments_[k].Get();
        // Joins the chance at index k with the one at k + 1, both on the same move scale as the
        // cursor.
        const rt::Vec2 a{x(static_cast<int>(k)), y(k)}, b{x(static_cast<int>(k) + 1), y(k + 1)};
        const float dx = b.x - a.x, dy = b.y - a.y;
        s->transform()->anchorMin = s->transform()->anchorMax = {0, 0};
        // The bar is centred on the midpoint, as long as the distance between the points and
        // turned to their slope in degrees. For dx = 3 and dy = 4 it is 5 + 2 = 7 long; the extra
        // 2 lets neighbours overlap at the joints.
        s->transform()->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        s->transform()->sizeDelta = {std::sqrt(dx * dx + dy * dy) + 2, kCurveWidth};
        s->transform()->localRotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        s->GetComponent<rt::Image>()->color = kCurveColour;
        s->SetActive(true);
    }
    if (Gobj_CurveMark != nullptr) {
        const bool on = result_ && result_->turningMove >= 0 && points > 0;
        Gobj_CurveMark->SetActive(on);
        if (on) {
            // The mark sits just after the turning move: turningMove 12 marks index 13. The height
            // is read at the last index at most, so a shorter list of chances is not overrun.
            const auto k = static_cast<std::size_t>(result_->turningMove + 1);
            Gobj_CurveMark->transform()->anchoredPosition = {x(static_cast<int>(k)),
                                                             y(std::min(k, points - 1))};
        }
    }
}
