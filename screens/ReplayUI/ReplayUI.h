#pragma once
// The replay of a finished game: step through its moves, copy it as text, and let the engine
// review it on a worker (progress, cancel) to mark where the result turned, with the better move
// on the board and the win-chance curve of the whole game.
#include <memory>
#include <optional>
#include <vector>

#include "game/GameAnalysis.h"
#include "game/GameHistory.h"
#include "screens/ReplayUI/ReplayUIBase.h"

// The replay on the middle canvas, opened with one GameRecord.
class ReplayUI final : public ReplayUIBase {
public:
    static constexpr const char* NAME = "ReplayUI";
    // Think time of the review for one position, in milliseconds.
    static constexpr int kReviewMs = 250;

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void BtnEvnt_Back();
    void BtnEvnt_Copy();
    void BtnEvnt_Analyse();
    void BtnEvnt_Cancel();
    // Opens the free analysis on the position shown.
    void BtnEvnt_Study();
    // Shows the position after `moves` moves (clamped to the game).
    void ShowMove(int moves);
    int ShownMoves() const { return shown_; }

private:
    void PollReview();
    void ShowReview();
    void DrawBoard();
    void DrawCurve();
    void SetReviewRunning(bool running);
    rt::Vec2 PointOnBoard(BoardPoint p) const;
    rt::GameObject* Piece(std::size_t k);

    GameRecord record_;
    int shown_ = 0;
    std::unique_ptr<GameReview> review_;
    std::optional<ReviewResult> result_;
    std::vector<rt::Ref<rt::GameObject>> pieces_;  // stone images, then their move numbers
    rt::Ref<rt::GameObject> last_, better_;
    std::vector<rt::Ref<rt::GameObject>> segments_;
    bool polling_ = false;
};
