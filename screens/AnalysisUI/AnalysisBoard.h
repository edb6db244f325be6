#pragma once
// The analysis screen's board: the stones of the position, the engine's best move, its line as
// numbered translucent stones and the forbidden points, drawn on the board art; a tap on a point
// reports that point.
#include <functional>
#include <optional>
#include <vector>

#include "game/GomokuInterface.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/EventSystem.h"

namespace rt {
class GameObject;
}

// On the board image (a raycast target); the pieces go under its child "Stones".
class AnalysisBoard : public rt::Component, public rt::IPointerClickHandler {
    RT_COMPONENT(AnalysisBoard)

public:
    // What to draw; the line's first stone is the colour to move.
    struct Picture {
        std::vector<AnalysisStone> stones;
        ChessType toMove = ChessType::Black;
        std::optional<BoardPoint> best;
        std::vector<BoardPoint> line;  // drawn from its second move on (the first is `best`)
        bool showLine = true;
        std::vector<BoardPoint> forbidden;  // shown while Black is to move
    };

    std::function<void(BoardPoint)> onTap;

    void Draw(const Picture& picture);
    // The point's centre in the board's own coordinates (origin at its centre, y up).
    rt::Vec2 PointOnBoard(BoardPoint p) const;
    // The board point under a world position, if any.
    std::optional<BoardPoint> PointAt(rt::Vec2 world) const;
    // Line stones drawn now (for tests).
    int ShownLineStones() const { return shownLine_; }

    void OnPointerClick(rt::PointerEventData& e) override;

private:
    rt::GameObject* MakePiece(const char* name, const char* sprite, bool numbered);
    rt::GameObject* Piece(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k, const char* name,
                          const char* sprite, bool numbered);
    float Step() const;
    static void HideFrom(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k);

    std::vector<rt::Ref<rt::GameObject>> stones_, line_, forbidden_;
    rt::Ref<rt::GameObject> last_, best_;
    int shownLine_ = 0;
};
