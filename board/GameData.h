#pragma once
// The board's settings and templates, made with the scene (object "/Board").

#include <cstdint>
#include <vector>

#include "framework/MonoSingleton.h"
#include "framework/Types.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
}

// Settings and templates of the board, set with the scene; defaults as a scene without them gets.
class GameData : public MonoSingleton<GameData> {
    RT_COMPONENT(GameData)

public:
    float RemainWidthScale = 0.1f;    // share of the width kept free; the layout sets it to 0
    float RemainHeightScale = 0.5f;   // share of the height kept free for the screens around the board
    std::int32_t GridSize = 100;      // native size of one cell template; cell scale = cell size / GridSize
    std::int32_t MaxGridSize = 100;   // largest cell size
    rt::Ref<rt::GameObject> MapRoot;  // inside the board's canvas, which gives the layout size
    rt::Ref<rt::GameObject> MapBgParent;  // parent of every cell; shown and hidden with the board
    rt::Ref<rt::GameObject> MapBgItem;    // cell template
    // Piece templates in use by ChessType (1 Black, 2 White, 3 forbidden marker; 0 unused).
    std::vector<rt::Ref<rt::GameObject>> BlockTileItem;
    std::vector<rt::Ref<rt::GameObject>> gomokuTitleItem;  // the five-in-a-row set, copied at set-up
    rt::Ref<rt::GameObject> BlockTileParent;               // parent of every piece
    float AIPutTime = 0.5f;                                // seconds before the computer's reply is started

    // The piece template for a stone record's type, or null (logged) when the scene lacks it.
    rt::GameObject* PieceTemplate(ChessType type) const;

    void Serialize(rt::Fields& fields) override;
};
