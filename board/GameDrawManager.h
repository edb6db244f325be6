#pragma once
// The board view: lays out the 15 x 15 cells from the screen size, keeps one cell per point,
// sizes the board image behind them and moves the last-stone marker.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "board/BoardLayout.h"
#include "board/BoardTiles.h"
#include "framework/MessageCenter.h"
#include "framework/MonoSingleton.h"
#include "game/BoardSeams.h"

// The board view's single instance, on the scene's board object. Main thread only.
class GameDrawManager : public MonoSingleton<GameDrawManager>, public IObserver, public IBoardView {
    RT_COMPONENT(GameDrawManager)

public:
    // ---- Fields (the layout and the scene's board objects) ----
    std::map<std::int32_t, MapData> MapDataList;  // keys 0..224, enumerated in row order
    std::int32_t levelHorizontalNum = 0;
    std::int32_t levelVerticalNum = 0;
    rt::Vec2 CentorPositionInScene;
    rt::Ref<rt::GameObject> ChessesBG;       // the board image, resized to the board
    rt::Ref<rt::GameObject> ChessesBGChild;  // its child image (the wood and lines)
    std::vector<rt::Ref<GomokuLevelTile>> mapList;
    rt::Vec3 ChessBgOffSet;  // board image against the cells; set with the scene
    rt::Ref<rt::GameObject> ObjLastChoosePoint;
    rt::Ref<rt::GameObject> gomokeLastPoint;  // set with the scene

    // Boot: registers for GAME_ENDCHESSPOS and GAME_CHANGEGAME and hands the board view and the
    // board input to the game flow.
    void Initialize();

    // Lays out columns x rows; nothing when the size is unchanged. Returns the layout.
    const std::map<std::int32_t, MapData>& UpdateMapData(std::int32_t columns, std::int32_t rows);
    // One cell per layout entry (made once, from the pool), every piece taken off, board image sized.
    void DrawBG() override;
    GomokuLevelTile* GetLevelTileByIndex(BoardPoint point) const;
    GomokuLevelTile* GetLevelTileByIndex(std::int32_t index) const;
    // Every cell without a piece, in index order.
    std::vector<GomokuLevelTile*> GetNullTile() const;
    // The world rectangle around the pieces whose five-highlight is on (a finished game's line);
    // none when no highlight is on.
    std::optional<rt::Rect> FiveArea() const;
    // Shows or hides the cell layer; hides the last-stone marker; hiding also clears the board.
    void SetGameBGState(bool show);
    void ClearShadow() override;
    void MarkOffers(const std::vector<BoardPoint>& points) override;
    void ClearLegalPoint(bool clearShadow = true) override;
    void ClearLastPoint() override;

    // IBoardView.
    IChessCell* GetCellByIndex(std::int32_t index) override { return GetLevelTileByIndex(index); }
    void HideLastPoint() override;
    float AIPutTime() const override;

    // IObserver.
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    // The cell size c and board image side of the current layout (0 before one).
    std::int32_t CellSize() const { return cellSize_; }
    std::int32_t BoardSide() const { return boardSide_; }
    // The cell the last-stone marker sits on, or null when it is hidden.
    GomokuLevelTile* LastPointCell() const { return lastCell_.Get(); }
    // Places the last-stone marker again (the move-number switch moves it).
    void RefreshLastPoint();

    void Serialize(rt::Fields& fields) override;

protected:
    // Follows the window: a new screen size lays the board out again, pieces and markers included.
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpBoard();
    void ShowLastPoint(GomokuLevelTile* cell);
    void SizeBoardImage();
    // Lays out again for the current screen, keeping cells and pieces.
    void Relayout();
    rt::Vec2 LayoutScreen() const;

    std::int32_t cellSize_ = 0;
    std::int32_t boardSide_ = 0;
    rt::Vec2 laidOutFor_;  // screen size of the current layout
    rt::Ref<GomokuLevelTile> lastCell_;
    bool registered_ = false;
};
