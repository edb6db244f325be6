/*
 * Looks up piece templates by stone type and passes the board's settings through serialization; a
 * type without a template is logged and gives null.
 */
#include "board/GameData.h"

#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"

rt::GameObject* GameData::PieceTemplate(ChessType type) const {
    // A negative type would turn into a huge index here, so the single size check covers both ends
    // of the range. A slot that exists but is empty also ends in the error and null.
    const auto index = static_cast<std::size_t>(type);
    rt::GameObject* temp = index < BlockTileItem.size() ? BlockTileItem[index].Get() : nullptr;
    if (temp == nullptr) {
        rt::Log::Error("GameData", "no piece template for type " + std::to_string(static_cast<int>(type)) +
                                       " in BlockTileItem (" + std::to_string(BlockTileItem.size()) +
                                       " entries)");
    }
    return temp;
}

void GameData::Serialize(rt::Fields& fields) {
    fields("RemainWidthScale", RemainWidthScale);
    fields("RemainHeightScale", RemainHeightScale);
    fields("GridSize", GridSize);
    fields("MaxGridSize", MaxGridSize);
    fields("MapRoot", MapRoot);
    fields("MapBgParent", MapBgParent);
    fields("MapBgItem", MapBgItem);
    fields("BlockTileItem", BlockTileItem);
    fields("gomokuTitleItem", gomokuTitleItem);
    fields("BlockTileParent", BlockTileParent);
    fields("AIPutTime", AIPutTime);
}
