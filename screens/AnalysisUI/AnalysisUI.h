#pragma once
// Free analysis of a position: the engine thinks on it at once and keeps thinking (or for a chosen
// time), showing its best move and line on the board, the evaluation as a bar and a text, its
// figures and its top three moves; the player places stones of either colour in turn, takes them
// back or steps along the game it came from, and the thinking starts again on each new position.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/AnalysisPosition.h"
#include "game/GomokuInterface.h"
#include "screens/AnalysisUI/AnalysisUIBase.h"

// The report as the automation's dump shows it, on the screen's root object; its Update drives
// the screen's polling while the screen shows.
class AnalysisView : public rt::Component {
    RT_COMPONENT(AnalysisView)

public:
    std::string best;  // board notation, "h8"; "" before a result
    int score = 0;
    int proven = 0;  // plies to a forced result, signed from the side to move
    int depth = 0;
    std::int64_t nodes = 0;
    std::string pv;     // "h8 i9 j10"
    std::string nbest;  // the top moves, best first: "h8 i9 j7"
    bool thinking = false;
    std::function<void()> onUpdate;

    void Serialize(rt::Fields& fields) override;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The screen on the middle canvas, opened with one AnalysisPosition.
class AnalysisUI final : public AnalysisUIBase {
public:
    static constexpr const char* NAME = "AnalysisUI";
    static constexpr int kTopMoves = 3;
    // Time limits the limit button steps through, in milliseconds (0: until Stop).
    static constexpr std::int32_t kLimits[3] = {5000, 30000, 0};
    // Seconds between two looks at the report (a move of the player shows at once).
    static constexpr double kRefreshSeconds = 0.25;

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void BtnEvnt_Back();
    void BtnEvnt_Undo();
    void BtnEvnt_Limit();
    void BtnEvnt_Stop();
    // Plays the k-th top move.
    void BtnEvnt_Move(int k);
    // A stone of the side to move on a free point (refused on a forbidden point or a finished board).
    void Place(BoardPoint p);
    // The game's position after `stones` of its stones; the player's own stones go.
    void JumpTo(std::size_t stones);

    // What the screen shows now (tests).
    std::vector<AnalysisStone> Stones() const;
    ChessType ToMove() const;
    const EngineAnalysisReport& Report() const { return report_; }

private:
    void Restart();
    void Poll();
    void Refresh();
    void RefreshFigures();
    bool Occupied(BoardPoint p) const;

    std::shared_ptr<GomokuInterface> engine_;
    AnalysisView* view_ = nullptr;
    AnalysisPosition game_;
    std::size_t gameAt_ = 0;
    std::vector<AnalysisStone> own_;
    int limit_ = 2;
    bool over_ = false;
    EngineAnalysisReport report_;
    double nextRefresh_ = 0;
};
