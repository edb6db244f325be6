/*
 * Runs the analysis screen around one engine. The position is the first gameAt_ stones of the game
 * followed by the player's own_, and each change to it ends in Restart, which sets the engine
 * thinking and redraws. Meanwhile the view component's Update calls Poll, which copies the
 * engine's report into report_; the drawing works from that copy. Refresh redraws the whole
 * screen, RefreshFigures just the running figures. OnShow has to come before the button handlers,
 * since it makes the engine and sets the position.
 */
#include "screens/AnalysisUI/AnalysisUI.h"

#include <algorithm>

#include "data/Localization.h"
#include "game/AnalysisTexts.h"
#include "game/GameOpening.h"
#include "game/HistoryTexts.h"
#include "game/NamedOpening.h"
#include "game/PositionText.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "AnalysisUI";

// Puts exactly one space between points; the analysis-wait command counts those spaces to tell how
// many moves nbest holds.
std::string Notation(const std::vector<BoardPoint>& points) {
    std::string out;
    for (BoardPoint p : points) out += (out.empty() ? "" : " ") + FormatPosition({p});
    return out;
}

}  // namespace

void AnalysisView::Serialize(rt::Fields& fields) {
    fields("best", best);
    fields("score", score);
    fields("proven", proven);
    fields("depth", depth);
    fields("nodes", nodes);
    fields("pv", pv);
    fields("nbest", nbest);
    fields("thinking", thinking);
}

void AnalysisUI::OnInitialize(rt::RectTransform* uiRoot) {
    // The base finds the controls, so it must run before the binding. A control that is null is
    // passed over.
    AnalysisUIBase::OnInitialize(uiRoot);
    auto bind = [](UIButton* b, std::function<void()> f) {
        if (b != nullptr) b->onClick.AddListener(std::move(f));
    };
    bind(Btn_Back, [this] { BtnEvnt_Back(); });
    bind(Btn_Undo, [this] { BtnEvnt_Undo(); });
    bind(Btn_Limit, [this] { BtnEvnt_Limit(); });
    bind(Btn_Stop, [this] { BtnEvnt_Stop(); });
    for (int k = 0; k < kTopMoves; ++k) bind(Btn_Move[k], [this, k] { BtnEvnt_Move(k); });
    bind(Btn_First, [this] { JumpTo(game_.preset); });
    // gameAt_ is unsigned, so stepping back from 0 would wrap to a huge count. Stepping past the
    // end is left to the clamp in JumpTo.
    bind(Btn_Prev, [this] { JumpTo(gameAt_ > 0 ? gameAt_ - 1 : 0); });
    bind(Btn_Next, [this] { JumpTo(gameAt_ + 1); });
    bind(Btn_Last, [this] { JumpTo(game_.stones.size()); });
    if (Tog_Line != nullptr) Tog_Line->onValueChanged.AddListener([this](bool) { Refresh(); });
    if (Board != nullptr) Board->onTap = [this](BoardPoint p) { Place(p); };
    view_ = uiRoot->gameObject()->AddComponent<AnalysisView>();
    view_->onUpdate = [this] { Poll(); };
}

void AnalysisUI::OnShow(const UIArgs& paras) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument is handled like a missing one.
    const AnalysisPosition* position = paras.empty() ? nullptr : std::any_cast<AnalysisPosition>(&paras[0]);
    if (position == nullptr) {
        rt::Log::Error(kTag, "opened without a position; closing");
        UIManager::Instance().CloseGameUI(NAME);
        return;
    }
    game_ = *position;
    // Needs preset <= stones.size(), as std::clamp does not allow crossed bounds.
    gameAt_ = std::clamp(game_.shown, game_.preset, game_.stones.size());
    own_.clear();
    if (!engine_) engine_ = std::make_shared<GomokuInterface>();
    if (!engine_->HasAnalysis())
        HintManager::Instance().ShowHint(
            Localization::GetConstString(AnalysisTexts::kNoAnalysis, Localization::CurrentLanguage()));
    Restart();
}

void AnalysisUI::OnClose() {
    // There is no engine yet if OnShow closed the screen for want of a position.
    if (engine_) engine_->StopAnalysis();
}

void AnalysisUI::BtnEvnt_Back() {
    UIManager::Instance().CloseGameUI(NAME);
}

void AnalysisUI::BtnEvnt_Undo() {
    // The player's stones go first, then the game's, but never the preset ones. With nothing to
    // take back it returns early, so the running analysis is not started over.
    if (!own_.empty()) {
        own_.pop_back();
    } else if (gameAt_ > game_.preset) {
        --gameAt_;
    } else {
        return;
    }
    Restart();
}

void AnalysisUI::BtnEvnt_Limit() {
    // Steps from 2 to 0, 1 and 2 again: no limit, 5 s, 30 s, no limit. The limit is handed over in
    // StartAnalysis, so a new one takes effect only by starting again.
    limit_ = (limit_ + 1) % 3;
    Restart();
}

void AnalysisUI::BtnEvnt_Stop() {
    if (report_.thinking) {
        engine_->StopAnalysis();
        // Read straight after the stop, so the button's label and the figures need not wait for
        // the next poll.
        report_ = engine_->ReadAnalysis();
        Refresh();
    } else {
        Restart();
    }
}

// The report may hold fewer lines than there are buttons. Place takes the point by value, which
// matters because its Restart overwrites the report_ that the point came from.
void AnalysisUI::BtnEvnt_Move(int k) {
    if (k >= 0 && k < static_cast<int>(report_.lines.size()))
        Place(report_.lines[static_cast<std::size_t>(k)].move);
}

std::vector<AnalysisStone> AnalysisUI::Stones() const {
    // gameAt_ must not exceed the game's length: OnShow and JumpTo clamp it, and Undo only lowers
    // it.
    std::vector<AnalysisStone> stones(game_.stones.begin(),
                                      game_.stones.begin() + static_cast<long>(gameAt_));
    stones.insert(stones.end(), own_.begin(), own_.end());
    return stones;
}

ChessType AnalysisUI::ToMove() const {
    // The side to move given with the position holds only where it was opened, with nothing added.
    // Elsewhere the last stone decides: Black moves after White or on an empty board, White after
    // Black.
    if (own_.empty() && gameAt_ == game_.shown && game_.toMove) return *game_.toMove;
    const std::vector<AnalysisStone> stones = Stones();
    return stones.empty() || stones.back().colour == ChessType::White ? ChessType::Black : ChessType::White;
}

bool AnalysisUI::Occupied(BoardPoint p) const {
    const std::vector<AnalysisStone> stones = Stones();
    return std::any_of(stones.begin(), stones.end(), [&](const AnalysisStone& s) { return s.point == p; });
}

void AnalysisUI::Place(BoardPoint p) {
    if (over_ || Occupied(p)) return;
    // The forbidden points are those of the last report read, and they bind Black alone; White may
    // play there.
    const bool forbidden =
        std::find(report_.forbidden.begin(), report_.forbidden.end(), p) != report_.forbidden.end();
    if (forbidden && ToMove() == ChessType::Black) return;
    own_.push_back({p, ToMove()});
    Restart();
}

void AnalysisUI::JumpTo(std::size_t stones) {
    own_.clear();
    // At the end of a 20-stone game Next asks for 21 and gets 20; the player's own stones are
    // dropped all the same.
    gameAt_ = std::clamp(stones, game_.preset, game_.stones.size());
    Restart();
}

void AnalysisUI::Restart() {
    const bool started = engine_->StartAnalysis(Stones(), ToMove(), game_.rule, kTopMoves, kLimits[limit_]);
    // A refused start counts as a finished board only when the engine can analyse at all.
    // Otherwise over_ stays false, so stones can still be placed.
    over_ = !started && engine_->HasAnalysis();
    report_ = engine_->ReadAnalysis();
    Refresh();
}

void AnalysisUI::Poll() {
    // The report is followed four times a second: often enough to watch it think, and a new
    // line, a new text or new stones cost a frame more than the reading does.
    if (!engine_ || rt::Time::realtimeSinceStartup() < nextRefresh_) return;
    EngineAnalysisReport latest = engine_->ReadAnalysis();
    // Has to be compared before report_ is overwritten. An equal serial means that only the
    // figures are redrawn.
    const bool changed = latest.serial != report_.serial;
    report_ = std::move(latest);
    if (changed) {
        Refresh();
    } else {
        RefreshFigures();
    }
}

void AnalysisUI::RefreshFigures() {
    // Refresh ends in this method too, so a player's move also puts the next look off by a quarter
    // of a second.
    nextRefresh_ = rt::Time::realtimeSinceStartup() + kRefreshSeconds;
    const EAppLanguage language = Localization::CurrentLanguage();
    if (Txt_Figures != nullptr) Txt_Figures->SetText(AnalysisTexts::Figures(report_, language));
    if (view_ != nullptr) {
        view_->nodes = report_.nodes;
        view_->depth = report_.depth;
        view_->thinking = report_.thinking;
    }
}

void AnalysisUI::Refresh() {
    const EAppLanguage language = Localization::CurrentLanguage();
    const ChessType toMove = ToMove();
    // Points into report_, so it is valid only until the report is next replaced.
    const EngineAnalysisLine* best = report_.lines.empty() ? nullptr : &report_.lines.front();
    // Step 1. The board: stones, best move, line, forbidden points.
    if (Board != nullptr) {
        AnalysisBoard::Picture picture;
        picture.stones = Stones();
        picture.toMove = toMove;
        if (best != nullptr) picture.best = best->move;
        picture.line = report_.pv;
        picture.showLine = Tog_Line == nullptr || Tog_Line->isOn;
        picture.forbidden = report_.forbidden;
        Board->Draw(picture);
    }
    // Step 2. The evaluation: Black's share of the bar, the text from the side to move.
    if (Txt_Eval != nullptr) Txt_Eval->SetText(AnalysisTexts::Verdict(report_, toMove, over_, language));
    if (Tran_EvalFill != nullptr && Gobj_EvalBar != nullptr) {
        // The percentage is for the side to move, while the bar shows Black. A 70 with Black to
        // move stays 70; with White to move it becomes 100 - 70 = 30, which fills 60 of a bar 200
        // wide. With no line yet the bar stands at half.
        const int own = best != nullptr ? AnalysisTexts::ChancePercent(best->score, best->proven) : 50;
        const int black = toMove == ChessType::Black ? own : 100 - own;
        Tran_EvalFill->transform()->sizeDelta.x =
            Gobj_EvalBar->transform()->size().x * static_cast<float>(black) / 100.0f;
    }
    // Step 3. The top moves, each a button.
    for (int k = 0; k < kTopMoves; ++k) {
        if (Btn_Move[k] == nullptr) continue;
        // A button without a line is hidden, so it cannot be pressed for a move the report lacks.
        const bool on = k < static_cast<int>(report_.lines.size());
        Btn_Move[k]->gameObject()->SetActive(on);
        if (on && Txt_Move[k] != nullptr)
            Txt_Move[k]->SetText(
                AnalysisTexts::TopMove(report_.lines[static_cast<std::size_t>(k)], language));
    }
    // Step 4. Where along the game, and the controls' labels.
    if (Txt_MoveText != nullptr) {
        std::string at = HistoryTexts::MovePosition(static_cast<int>(gameAt_),
                                                    static_cast<int>(game_.stones.size()), language);
        if (!own_.empty()) at += " +" + std::to_string(own_.size());
        // The named opening the game started with, after a puzzle's preset stones.
        std::vector<BoardPoint> moves;
        // Runs over the whole game, not just its first gameAt_ stones, so the opening's name stays
        // while the player steps along.
        for (std::size_t i = game_.preset; i < game_.stones.size(); ++i)
            moves.push_back(game_.stones[i].point);
        if (const OpeningData* named = GameOpening::NamedOpeningOf(moves))
            at += " · " + OpeningLabel(*named, language);
        Txt_MoveText->SetText(at);
    }
    // Must keep the order of kLimits, since limit_ indexes both.
    const std::uint32_t limits[3] = {AnalysisTexts::kLimit5, AnalysisTexts::kLimit30,
                                     AnalysisTexts::kNoLimit};
    if (Txt_Limit != nullptr) Txt_Limit->SetText(Localization::GetConstString(limits[limit_], language));
    if (Txt_Stop != nullptr)
        Txt_Stop->SetText(Localization::GetConstString(
            report_.thinking ? AnalysisTexts::kStop : AnalysisTexts::kThink, language));
    // Step 5. The dump's fields.
    if (view_ != nullptr) {
        // Written even when there is no line, so the dump does not keep the previous position's
        // move and score.
        view_->best = best != nullptr ? FormatPosition({best->move}) : "";
        view_->score = best != nullptr ? best->score : 0;
        view_->proven = best != nullptr ? best->proven : 0;
        view_->pv = Notation(report_.pv);
        std::vector<BoardPoint> moves;
        for (const EngineAnalysisLine& l : report_.lines) moves.push_back(l.move);
        view_->nbest = Notation(moves);
    }
    // Also fills the view's nodes, depth and thinking, which the step above leaves out.
    RefreshFigures();
}
