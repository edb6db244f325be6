#pragma once
// The board input: press a cell, drag to adjust the choice (a pointer marker floats 60 units above
// the finger), release to show the confirm or error control, confirm to play; and the tip markers.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardTiles.h"
#include "framework/MessageCenter.h"
#include "framework/MonoSingleton.h"
#include "game/BoardSeams.h"

// The board input's single instance, on the scene's board object "ChessOperate". Main thread only.
class ChessOperateManager : public MonoSingleton<ChessOperateManager>, public IBoardInput, public IObserver {
    RT_COMPONENT(ChessOperateManager)

public:
    // ---- Fields (objects made with the scene, then the choice in progress) ----
    ChessType PlayerChess = ChessType::White;
    rt::Ref<rt::GameObject> ChooseState;  // selection mark on the chosen cell
    rt::Ref<rt::GameObject> ObjError;     // after a release over an occupied cell
    rt::Ref<rt::GameObject> ObjSure;      // the confirm control, after a release over a free cell
    rt::Ref<rt::GameObject> ObjCross;     // while the finger is down
    rt::Ref<rt::GameObject> FingerItem;   // the floating pointer marker
    rt::Vec3 globalMousePos;
    rt::Vec3 pos_excursion;                   // pointer minus pointer marker, taken at the press
    rt::Ref<BlockTile> tempChess;             // the candidate piece: hidden, carries the chosen cell's data
    rt::Vec3 offsetPos{0, 60, 0};             // lift of the pointer marker above the finger
    rt::Ref<rt::GameObject> _currentHintObj;  // what the drag probe hit last; kept across presses
    rt::Ref<rt::GameObject> TipPos;           // the single tip marker, template of the numbered ones
    std::vector<rt::Ref<rt::GameObject>> TipLevelPosPool;
    std::int32_t tipsCount = 0;

    // Whether the person may place a stone now; in Wait it shows the busy toast.
    bool CanInput();
    // The three events the cells forward, with the pointer in canvas (world) units.
    void OnPointerDown(GomokuLevelTile& cell, rt::Vec2 pointer);
    void OnDrag(rt::Vec2 pointer);
    void OnPointerUp(GomokuLevelTile& cell, rt::Vec2 pointer);
    // The confirm control's action.
    void OnClickedSure();
    // Moves the choice to the cell under the pointer marker; true when it moved.
    bool GetHintItem();

    void SetTipPos(IChessCell* target);
    void SetLevelTips(IChessCell* target);

    // IBoardInput.
    void ClearData() override;
    void ClearLevelTips() override;
    void SetPlayerChessType(ChessType type) override { PlayerChess = type; }
    std::int32_t TakeShownLevelTip(IChessCell& cell) override;

    // A new game drops the choice of the last one (GAME_START).
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    // The board was laid out again (the window changed): the choice and markers follow their cells.
    void OnBoardLayoutChanged();

    void Serialize(rt::Fields& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBusyHint();
    void PlaySound(const char* name);
    void PlaceOnCandidate(rt::GameObject* object);
    void PlaceTipMarker(rt::GameObject* marker, IChessCell& target, float scale);

    int sureListener_ = 0;
    // The cell each numbered marker stands on (same order as TipLevelPosPool), and the single one's.
    std::vector<rt::Ref<GomokuLevelTile>> tipCells_;
    rt::Ref<GomokuLevelTile> tipCell_;
};
