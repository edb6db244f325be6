#pragma once
// The board's cell and piece components: the cell background with its marks, the piece on a
// cell, and the cell itself, which holds the piece and forwards the pointer to the board input.

#include <cstdint>
#include <memory>

#include "board/BoardLayout.h"
#include "framework/Types.h"
#include "game/BoardSeams.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/EventSystem.h"

namespace rt {
class GameObject;
}

// The visible background of a cell and its marks (selection, last point, legal point, shadow).
class MapBGItem : public rt::Component {
    RT_COMPONENT(MapBGItem)

public:
    rt::Ref<rt::GameObject> Img_bg;
    rt::Ref<rt::GameObject> obj_Choose;
    rt::Ref<rt::GameObject> lastPoint;
    rt::Ref<rt::GameObject> legalPoint;
    rt::Ref<rt::GameObject> chessShadow;

    // Scale and position from the cell's data, shown, named "map" + index, three marks hidden.
    void SetValue(const MapData& data);
    void Serialize(rt::Fields& fields) override;
};

// A piece (stone or forbidden marker) on a cell; its child "hit" is the five-highlight.
class BlockTile : public rt::Component {
    RT_COMPONENT(BlockTile)

public:
    std::int32_t mMapIndex = 0;
    MapData mMapData;
    std::shared_ptr<const ChessInfo> mChessInfo;
    rt::Vec3 defScare{0, 0, 0};  // scale remembered by the first CnChessUp
    bool defScareSet = false;

    const ChessInfo* Info() const { return mChessInfo.get(); }
    // Keeps the record and a copy of the cell's data; takes its scale and position; shown.
    void SetData(std::shared_ptr<const ChessInfo> info, const MapData& data);
    // Shows or hides the child "hit" when there is one.
    void IsFive(bool on);
    // Switches the raised look off (child "shadowUp"): back to the remembered scale over 0.1 s.
    void CnChessUp();
    void Serialize(rt::Fields& fields) override;
};

// A board cell's behaviour; every operation does nothing here (isNull answers false).
class LevelTile : public rt::Component,
                  public rt::IPointerDownHandler,
                  public rt::IPointerUpHandler,
                  public rt::IPointerEnterHandler,
                  public rt::IPointerExitHandler,
                  public rt::IPointerClickHandler,
                  public rt::IDragHandler {
public:
    std::int32_t _index = 0;
    rt::Ref<BlockTile> mBlockTile;
    rt::Ref<MapBGItem> mMapTileBg;
    MapData mMapData;

    virtual void SetIndex(std::int32_t /*index*/) {}
    virtual void SetMapData(const MapData& /*data*/) {}
    virtual void SetInfo(std::shared_ptr<const ChessInfo> /*info*/) {}
    virtual void OnDraw() {}
    virtual bool isNull() const { return false; }
    void OnPointerDown(rt::PointerEventData&) override {}
    void OnPointerUp(rt::PointerEventData&) override {}
    void OnPointerEnter(rt::PointerEventData&) override {}
    void OnPointerExit(rt::PointerEventData&) override {}
    void OnPointerClick(rt::PointerEventData&) override {}
    void OnDrag(rt::PointerEventData&) override {}
};

// A five-in-a-row cell: holds at most one piece from the pool and is the game flow's IChessCell.
class GomokuLevelTile : public LevelTile, public IChessCell {
    RT_COMPONENT(GomokuLevelTile)

public:
    // Binds the background on the same object.
    void Init();

    void SetIndex(std::int32_t index) override { _index = index; }
    void SetMapData(const MapData& data) override;
    // Returns any piece to its pool; with a record, takes a piece of its type and sets it up.
    void SetInfo(std::shared_ptr<const ChessInfo> info) override;
    void OnDraw() override {}
    bool isNull() const override;
    void OnPointerDown(rt::PointerEventData& e) override;
    void OnPointerUp(rt::PointerEventData& e) override;
    void OnDrag(rt::PointerEventData& e) override;

    // IChessCell.
    BoardPoint Point() const override { return mMapData.IndexPos; }
    const ChessInfo* Info() const override;
    void SetFive(bool on) override;
    rt::GameObject* Object() override { return gameObject(); }

    BlockTile* Piece() const { return mBlockTile.Get(); }
    void Serialize(rt::Fields& fields) override;
};

// Shows or hides an object (nothing for null, and no activation hooks when it already is so).
void ShowObject(rt::GameObject* object, bool on);

// Registers the cell and piece components with the component registry.
void RegisterBoardTileComponents();
