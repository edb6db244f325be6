/*
 * Turns a Picture of the analysis into image objects laid on the board art, and turns taps on the
 * art back into grid points. The same three measurements of the art drive both directions, so
 * PointOnBoard and PointAt agree only while both use them. Draw works from the whole picture each
 * time: it reuses the pieces made earlier, makes more when a picture needs them and hides the
 * surplus. The pieces are not raycast targets, so a tap on a stone still reaches the board, where
 * OnPointerClick passes it to onTap.
 */
#include "screens/AnalysisUI/AnalysisBoard.h"

#include <cmath>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

// The board art's grid: 15 lines 37.5 units apart, 29 units in from the edge of a 583-unit side.
constexpr float kArtSide = 583.0f, kArtMargin = 29.0f, kArtStep = 37.5f;
constexpr int kLines = 15;
constexpr float kLineAlpha = 0.55f;

rt::Color NumberColour(ChessType stone) {
    return stone == ChessType::Black ? rt::Color{0.96f, 0.96f, 0.96f, 1} : rt::Color{0.1f, 0.1f, 0.1f, 1};
}

}  // namespace

// One grid step in the board's own units: 37.5 on a board 583 wide, 75 on one 1166 wide.
float AnalysisBoard::Step() const {
    return transform()->size().x * kArtStep / kArtSide;
}

// Measures from the board's centre. At side 583 the origin is 29 - 291.5 = -262.5, so point (7, 7)
// lands on -262.5 + 7 * 37.5 = 0, the centre, and (0, 0) on (-262.5, 262.5). The y is negated
// because rows count downwards while the board's y goes up.
rt::Vec2 AnalysisBoard::PointOnBoard(BoardPoint p) const {
    const float side = transform()->size().x;
    const float origin = side * kArtMargin / kArtSide - side / 2;
    return {origin + static_cast<float>(p.x) * Step(), -(origin + static_cast<float>(p.y) * Step())};
}

std::optional<BoardPoint> AnalysisBoard::PointAt(rt::Vec2 world) const {
    const rt::Rect r = transform()->GetWorldRect();
    // An empty rect would make the fractions below divide by zero.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    // Fractions of the art from its left and top edges, then grid lines.
    const float fx = (world.x - r.x) / r.width * kArtSide,
                fy = (r.y + r.height - world.y) / r.height * kArtSide;
    const int x = static_cast<int>(std::lround((fx - kArtMargin) / kArtStep));
    const int y = static_cast<int>(std::lround((fy - kArtMargin) / kArtStep));
    if (x < 0 || y < 0 || x >= kLines || y >= kLines) return std::nullopt;
    return BoardPoint{x, y};
}

void AnalysisBoard::OnPointerClick(rt::PointerEventData& e) {
    if (auto p = PointAt(e.position); p && onTap) onTap(*p);
}

rt::GameObject* AnalysisBoard::MakePiece(const char* name, const char* sprite, bool numbered) {
    // Without a "Stones" child the pieces hang on the board object itself.
    rt::RectTransform* stones = transform()->Find("Stones");
    const float size = Step() * 0.96f;
    rt::GameObject* o = rt::GameObject::Create(name, stones != nullptr ? stones->gameObject() : gameObject());
    o->transform()->sizeDelta = {size, size};
    auto* image = o->AddComponent<rt::Image>();
    image->SetSprite(std::string(sprite));
    image->raycastTarget = false;
    if (numbered) {
        rt::GameObject* number = rt::GameObject::Create("Number", o);
        // Anchors at opposite corners with no extra size stretch the number's box over the whole
        // stone.
        number->transform()->anchorMin = {0, 0};
        number->transform()->anchorMax = {1, 1};
        number->transform()->sizeDelta = {0, 0};
        auto* text = number->AddComponent<rt::Text>();
        text->font = "showcardgothic";
        text->fontSize = static_cast<int>(Step() * 0.45f);
        text->alignment = rt::TextAnchor::MiddleCenter;
        text->horizontalOverflow = rt::Text::WrapMode::Overflow;
        text->raycastTarget = false;
    }
    return o;
}

// Grows the pool until it holds index k, then hands out that piece. The name, sprite and numbering
// count only when a piece is made, so the caller sets whatever differs between pictures on every
// Draw.
rt::GameObject* AnalysisBoard::Piece(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k,
                                     const char* name, const char* sprite, bool numbered) {
    while (pool.size() <= k) pool.emplace_back(MakePiece(name, sprite, numbered));
    return pool[k].Get();
}

// Hides the pieces from index k on and keeps them in the pool for a later, fuller picture.
void AnalysisBoard::HideFrom(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k) {
    for (; k < pool.size(); ++k)
        if (rt::GameObject* o = pool[k].Get()) o->SetActive(false);
}

void AnalysisBoard::Draw(const Picture& pic) {
    // Step 1. The stones of the position.
    for (std::size_t k = 0; k < pic.stones.size(); ++k) {
        rt::GameObject* stone = Piece(stones_, k, "Stone", "Atlas/Gomoku:qizi_hei", false);
        const bool black = pic.stones[k].colour == ChessType::Black;
        stone->GetComponent<rt::Image>()->SetSprite(
            std::string(black ? "Atlas/Gomoku:qizi_hei" : "Atlas/Gomoku:qizi_bai"));
        stone->transform()->anchoredPosition = PointOnBoard(pic.stones[k].point);
        stone->SetActive(true);
    }
    HideFrom(stones_, pic.stones.size());
    // Step 2. Forbidden points while Black is to move.
    const std::size_t forbidden = pic.toMove == ChessType::Black ? pic.forbidden.size() : 0;
    for (std::size_t k = 0; k < forbidden; ++k) {
        rt::GameObject* mark = Piece(forbidden_, k, "Forbidden", "Atlas/Gomoku:tu_jinshou", false);
        mark->transform()->anchoredPosition = PointOnBoard(pic.forbidden[k]);
        mark->SetActive(true);
    }
    HideFrom(forbidden_, forbidden);
    // Step 3. The line after the best move: translucent stones numbered from 2 (the best move is 1).
    const std::size_t line = pic.showLine && pic.line.size() > 1 ? pic.line.size() - 1 : 0;
    // The count above is 0 for a list shorter than two moves, which keeps the unsigned size() - 1
    // from wrapping. With Black to move, k = 0 is White's reply, taken from line[1] and numbered
    // 2, and k = 1 is Black again, numbered 3; with White to move the colours swap.
    for (std::size_t k = 0; k < line; ++k) {
        const ChessType colour =
            (k % 2 == 0) == (pic.toMove == ChessType::Black) ? ChessType::White : ChessType::Black;
        rt::GameObject* stone = Piece(line_, k, "LineStone", "Atlas/Gomoku:qizi_hei", true);
        auto* image = stone->GetComponent<rt::Image>();
        image->SetSprite(
            std::string(colour == ChessType::Black ? "Atlas/Gomoku:qizi_hei" : "Atlas/Gomoku:qizi_bai"));
        image->color = {1, 1, 1, kLineAlpha};
        stone->transform()->anchoredPosition = PointOnBoard(pic.line[k + 1]);
        if (rt::RectTransform* n = stone->transform()->Find("Number")) {
            auto* text = n->gameObject()->GetComponent<rt::Text>();
            text->SetText(std::to_string(k + 2));
            text->color = NumberColour(colour);
        }
        stone->SetActive(true);
    }
    HideFrom(line_, line);
    shownLine_ = static_cast<int>(line);
    // Step 4. The best move (numbered 1 when the line shows) and the last stone.
    if (!best_) {
        // Made once, on the first Draw. The ring is a child of the best move's stone, so it moves
        // and hides with it.
        rt::GameObject* best = MakePiece("Best", "Atlas/Gomoku:qizi_hei", true);
        rt::GameObject* ring = rt::GameObject::Create("Ring", best);
        ring->transform()->sizeDelta = best->transform()->sizeDelta * 1.15f;
        auto* image = ring->AddComponent<rt::Image>();
        image->SetSprite(std::string("Atlas/Gomoku:tu_tishi"));
        image->raycastTarget = false;
        best_ = best;
        last_ = MakePiece("Last", "Atlas/Gomoku:tu_zuihou", false);
    }
    if (rt::GameObject* best = best_.Get()) {
        // The move to play now: a translucent stone of the side to move, numbered 1 with the line.
        best->SetActive(pic.best.has_value());
        if (pic.best) {
            best->transform()->anchoredPosition = PointOnBoard(*pic.best);
            auto* image = best->GetComponent<rt::Image>();
            image->SetSprite(std::string(pic.toMove == ChessType::Black ? "Atlas/Gomoku:qizi_hei"
                                                                        : "Atlas/Gomoku:qizi_bai"));
            image->color = {1, 1, 1, kLineAlpha};
            if (rt::RectTransform* n = best->transform()->Find("Number")) {
                auto* text = n->gameObject()->GetComponent<rt::Text>();
                text->SetText(line > 0 ? "1" : "");
                text->color = NumberColour(pic.toMove);
                // The ring was added after the number, so the number is moved back above it.
                n->SetAsLastSibling();
            }
        }
        // Pieces newly added to the pools come after their older siblings, so the best move, and
        // after it the last-stone mark, are brought to the top again on each Draw.
        best->transform()->SetAsLastSibling();
    }
    if (rt::GameObject* last = last_.Get()) {
        last->SetActive(!pic.stones.empty());
        // The mark sits on the final entry, so the stones must be listed in order of play.
        if (!pic.stones.empty()) last->transform()->anchoredPosition = PointOnBoard(pic.stones.back().point);
        last->transform()->SetAsLastSibling();
    }
}
