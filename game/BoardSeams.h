#pragma once
// What the game flow needs from the board view and the board input. The board folder implements
// these interfaces and hands them to GameLogic at boot; the game flow never includes board code.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/MessageID.h"
#include "framework/Types.h"

namespace rt {
class GameObject;
}

// One cell of the 15 x 15 board (the board view's GomokuLevelTile).
class IChessCell {
public:
    virtual ~IChessCell() = default;
    // The cell's board point (its MapData.IndexPos).
    virtual BoardPoint Point() const = 0;
    // The record of the piece on the cell, or null when the cell carries no piece: a cell is
    // occupied exactly while this is not null (a stone or a forbidden marker).
    virtual const ChessInfo* Info() const = 0;
    // Puts a piece for `record` on the cell (from the pool, template by record->type), replacing
    // any piece there; null takes the piece off. Shared, so a derived record is destroyed whole.
    virtual void SetInfo(std::shared_ptr<const ChessInfo> record) = 0;
    // Shows or hides the five-highlight (child "hit") of the piece on the cell; nothing without one.
    virtual void SetFive(bool on) = 0;
    // The cell's display object (world position for tip markers and the last-stone marker).
    virtual rt::GameObject* Object() = 0;
};

// The last stone placed, for the last-stone marker; null when the board is empty.
struct LastStoneMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_ENDCHESSPOS;
    IChessCell* cell = nullptr;
};

// The board view (GameDrawManager and GameData), as the game flow uses it.
class IBoardView {
public:
    virtual ~IBoardView() = default;
    // The cell at list index x + 15 * y, or null for an index outside 0..224 (or before layout).
    virtual IChessCell* GetCellByIndex(std::int32_t index) = 0;
    // Takes the piece off every cell (DrawBG).
    virtual void DrawBG() = 0;
    // Hides the last-stone marker.
    virtual void HideLastPoint() = 0;
    // The per-cell decorations switched off at every game start: shadows, legal-point marks with
    // the raised look of pieces (ClearLegalPoint(true)), and the cells' own last-point marks.
    virtual void ClearShadow() = 0;
    virtual void ClearLegalPoint(bool clearShadow) = 0;
    virtual void ClearLastPoint() = 0;
    // Seconds before the computer's reply starts (GameData.AIPutTime, 0.5 by default).
    virtual float AIPutTime() const = 0;
    // Marks the fifth-move offers of an opening rule (the cells' stone shadows) on exactly these
    // points; an empty list clears them.
    virtual void MarkOffers(const std::vector<BoardPoint>& /*points*/) {}
};

// The board input (ChessOperateManager), as the game flow uses it.
class IBoardInput {
public:
    virtual ~IBoardInput() = default;
    // Drops the candidate stone and hides the confirm, error and cross controls and the tip marker.
    virtual void ClearData() = 0;
    // Hides every numbered tip marker; their count returns to 0.
    virtual void ClearLevelTips() = 0;
    // The colour the person may place.
    virtual void SetPlayerChessType(ChessType type) = 0;
    // The number (from 1) of the first shown numbered marker on `cell`, which is then hidden;
    // 0 when no shown marker sits there.
    virtual std::int32_t TakeShownLevelTip(IChessCell& cell) = 0;
};
