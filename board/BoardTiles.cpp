/*
 * Puts the board's cells and pieces on screen and passes touches on to the board input. A cell
 * first binds its background, then receives its layout data, and after that takes records: each
 * new record sends the old piece back to the pool and spawns one from the template for its type.
 * The piece keeps the shared record, and the cell answers questions about its content by asking
 * the piece, so the two cannot disagree. Pointer events go to ChessOperateManager, which decides
 * what they mean.
 */
#include "board/BoardTiles.h"

#include "board/ChessOperateManager.h"
#include "board/GameData.h"
#include "resources/GamePools.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/tween/Tween.h"

namespace {

constexpr const char* kTag = "Board";

// The position is local, so it is relative to whichever parent the object hangs under, and the
// data's size is used directly as the scale.
void PlaceFromData(rt::GameObject* o, const MapData& data) {
    o->transform()->localScale = data.size;
    o->transform()->SetLocalPosition(data.pos);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MapBGItem

void MapBGItem::SetValue(const MapData& data) {
    rt::GameObject* o = gameObject();
    PlaceFromData(o, data);
    ShowObject(o, true);
    o->SetName("map" + std::to_string(data.Index));
    ShowObject(obj_Choose.Get(), false);
    ShowObject(lastPoint.Get(), false);
    ShowObject(legalPoint.Get(), false);
}

// The same list serves reading and writing, and the strings are the keys, so renaming one cuts it
// off from data stored under the old name.
void MapBGItem::Serialize(rt::Fields& fields) {
    fields("Img_bg", Img_bg);
    fields("obj_Choose", obj_Choose);
    fields("lastPoint", lastPoint);
    fields("legalPoint", legalPoint);
    fields("chessShadow", chessShadow);
}

// ---------------------------------------------------------------------------------------------
// BlockTile

void BlockTile::SetData(std::shared_ptr<const ChessInfo> info, const MapData& data) {
    // The record is shared with whoever made it and is const here, while the cell data is a copy
    // that does not follow later changes of the cell.
    mChessInfo = std::move(info);
    mMapData = data;
    mMapIndex = data.Index;
    PlaceFromData(gameObject(), data);
    ShowObject(gameObject(), true);
}

void BlockTile::IsFive(bool on) {
    if (rt::GameObject* hit = gameObject()->FindChild("hit")) ShowObject(hit, on);
}

void BlockTile::CnChessUp() {
    rt::GameObject* up = gameObject()->FindChild("shadowUp");
    if (up == nullptr) return;
    // The scale is captured once. A second call during the tween therefore still aims at the full
    // scale and not at a half-way value.
    if (!defScareSet) {
        defScare = transform()->localScale;
        defScareSet = true;
    }
    rt::DOScale(transform(), defScare, 0.1f);
    ShowObject(up, false);
}

void BlockTile::Serialize(rt::Fields& fields) {
    fields("mMapIndex", mMapIndex);
    if (fields.reading()) return;  // the rest is what the piece carries now, shown but never loaded
    // Watch stands for a piece without a record.
    ChessType type = mChessInfo ? mChessInfo->type : ChessType::Watch;
    fields("chessType", type);
    fields("x", mMapData.IndexPos.x);
    fields("y", mMapData.IndexPos.y);
}

// ---------------------------------------------------------------------------------------------
// GomokuLevelTile

void GomokuLevelTile::Init() {
    // Must run before SetMapData, which otherwise finds no background and only places the object.
    mMapTileBg = GetComponent<MapBGItem>();
}

// Only the cell and its background are updated. A piece already on it keeps the place given by its
// own SetData.
void GomokuLevelTile::SetMapData(const MapData& data) {
    mMapData = data;
    if (MapBGItem* bg = mMapTileBg.Get()) {
        bg->SetValue(data);
    } else {
        PlaceFromData(gameObject(), data);
    }
}

void GomokuLevelTile::SetInfo(std::shared_ptr<const ChessInfo> info) {
    // The old piece goes back before a new one is requested, so the pool can hand the same object
    // out again. Its record is released first, so that a pooled piece does not keep it alive.
    if (BlockTile* piece = mBlockTile.Get()) {
        piece->IsFive(false);  // a reused piece never shows an old highlight
        piece->mChessInfo.reset();
        if (GamePools* pools = GamePools::Instance()) pools->Despawn(piece->gameObject());
    }
    // Cleared before the early returns below, so a null record, a missing template or a failed
    // spawn all leave the cell empty.
    mBlockTile = nullptr;
    if (!info) return;
    GameData* data = GameData::Instance();
    rt::GameObject* temp = data != nullptr ? data->PieceTemplate(info->type) : nullptr;
    GamePools* pools = GamePools::Instance();
    if (temp == nullptr || pools == nullptr) return;
    // A template was found, so data cannot be null here.
    rt::GameObject* object = pools->Spawn(temp, data->BlockTileParent.Get());
    if (object == nullptr) return;
    BlockTile* piece = object->GetComponent<BlockTile>();
    if (piece == nullptr) {
        rt::Log::Warning(kTag, "piece template " + temp->name() + " has no BlockTile; one is added");
        piece = object->AddComponent<BlockTile>();
    }
    piece->SetData(std::move(info), mMapData);
    mBlockTile = piece;
}

// A forbidden marker is a piece with a record too, so its cell counts as occupied, and the board
// input relies on this to refuse the point.
bool GomokuLevelTile::isNull() const {
    const BlockTile* piece = mBlockTile.Get();
    return piece == nullptr || piece->Info() == nullptr;
}

const ChessInfo* GomokuLevelTile::Info() const {
    const BlockTile* piece = mBlockTile.Get();
    return piece != nullptr ? piece->Info() : nullptr;
}

void GomokuLevelTile::SetFive(bool on) {
    if (BlockTile* piece = mBlockTile.Get()) piece->IsFive(on);
}

// The cell passes itself along because the press decides where the candidate starts. A drag sends
// only the position, since the finger may have left this cell by then.
void GomokuLevelTile::OnPointerDown(rt::PointerEventData& e) {
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->OnPointerDown(*this, e.position);
}

void GomokuLevelTile::OnPointerUp(rt::PointerEventData& e) {
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->OnPointerUp(*this, e.position);
}

void GomokuLevelTile::OnDrag(rt::PointerEventData& e) {
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->OnDrag(e.position);
}

void GomokuLevelTile::Serialize(rt::Fields& fields) {
    if (fields.reading()) return;  // made by the board at run time; nothing to load
    fields("_index", _index);
    fields("x", mMapData.IndexPos.x);
    fields("y", mMapData.IndexPos.y);
    ChessType type = Info() != nullptr ? Info()->type : ChessType::Watch;
    fields("chessType", type);
    // The stone on it ringed as part of a finished five.
    const BlockTile* piece = mBlockTile.Get();
    const rt::GameObject* hit = piece != nullptr ? piece->gameObject()->FindChild("hit") : nullptr;
    // The highlight counts only when its parents are active as well, so a ring under a hidden
    // piece is reported as false.
    bool ringed = hit != nullptr && hit->activeInHierarchy();
    fields("ringed", ringed);
}

void ShowObject(rt::GameObject* object, bool on) {
    // The object's own flag is compared, not its visibility: an object that is on under a hidden
    // parent is left alone.
    if (object != nullptr && object->activeSelf() != on) object->SetActive(on);
}

void RegisterBoardTileComponents() {
    rt::ComponentRegistry::Register<MapBGItem>();
    rt::ComponentRegistry::Register<BlockTile>();
    rt::ComponentRegistry::Register<GomokuLevelTile>();
}
