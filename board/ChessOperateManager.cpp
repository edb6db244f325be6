/*
 * Turns touches on the board into a confirmed move and places the tip markers. A press takes a
 * candidate piece from the pool, a drag moves it from cell to cell, a release shows either the
 * confirm or the error mark, and the confirm button plays the point through GameLogic. The
 * candidate's cell data is the shared state of these steps: each one reads the chosen point from
 * there, and ClearData ends the choice. Tip markers remember their cells so that they can be
 * placed again when the layout changes.
 */
#include "board/ChessOperateManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "board/GameData.h"
#include "board/GameDrawManager.h"
#include "data/Localization.h"
#include "framework/MessageID.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "game/HistoryTexts.h"
#include "resources/GamePools.h"
#include "resources/SoundManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Physics2D.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

namespace {

constexpr const char* kTag = "ChessOperateManager";
constexpr float kProbeLength = 1000;

rt::Vec3 Lift(rt::Vec3 a, rt::Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Finds the number text by position in the hierarchy: second child of the marker, then its first
// child. The order of children in the template therefore matters, and a missing level gives null.
rt::Text* StepText(rt::GameObject* marker) {
    rt::GameObject* numbered = marker != nullptr ? marker->GetChild(1) : nullptr;
    rt::GameObject* step = numbered != nullptr ? numbered->GetChild(0) : nullptr;
    return step != nullptr ? step->GetComponent<rt::Text>() : nullptr;
}

}  // namespace

void ChessOperateManager::Start() {
    rt::GameObject* sure = ObjSure.Get();
    auto* button = sure != nullptr ? sure->GetComponent<rt::Button>() : nullptr;
    // A zero handle means the listener is not attached yet. Without this check a second Start
    // would make one click confirm twice.
    if (button != nullptr && sureListener_ == 0) {
        sureListener_ = button->onClick.AddListener([this] { OnClickedSure(); });
    }
}

void ChessOperateManager::OnDestroy() {
    MessageCenter::Instance().RemoveObserver(this);
    // The input is unset only while it is still this object, so a manager that has already taken
    // its place stays registered.
    if (GameLogic* logic = GameLogic::Instance(); logic != nullptr && logic->BoardInput() == this) {
        logic->SetBoardInput(nullptr);
    }
}

std::optional<std::vector<std::uint32_t>> ChessOperateManager::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::GAME_START};
}

void ChessOperateManager::NotificationHandle(std::uint32_t msgID, const MessageContent&) {
    if (msgID == MessageID::GAME_START) ClearData();
}

// ---------------------------------------------------------------------------------------------
// Guards and services

bool ChessOperateManager::CanInput() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return false;
    switch (logic->GetGameState()) {
        case GameStage::Start:
        case GameStage::During:
            // A watching player has no side, so the turn is not even compared.
            if (PlayerChess == ChessType::Watch) return false;
            // With two players on one device either side may move, so the turn check below applies
            // only to the other modes.
            if (logic->GetGameModel() == GameModel::Double) return true;
            return logic->GetCurChessTurn() == PlayerChess;
        case GameStage::Wait:
            ShowBusyHint();
            return false;
        default:
            return false;
    }
}

void ChessOperateManager::ShowBusyHint() {
    if (GameLogic* logic = GameLogic::Instance()) logic->ShowBusyHint();
}

void ChessOperateManager::PlaySound(const char* name) {
    if (GameLogic* logic = GameLogic::Instance()) {
        // The game flow plays the sound when there is one. The sound manager is only the fallback
        // for a board without it.
        logic->PlaySound(name);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayerSound(name, 1.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Press, drag, release, confirm

void ChessOperateManager::OnPointerDown(GomokuLevelTile& cell, rt::Vec2 pointer) {
    // Having passed this check also means GameLogic exists, which the code below relies on when it
    // asks for the turn.
    if (!CanInput()) return;
    globalMousePos = {pointer.x, pointer.y, 0};
    // Step 1. The press sound.
    PlaySound("GameTurn");
    // Step 2. The error and confirm marks go, the cross and the choice marker show.
    SetTipPos(nullptr);
    ShowObject(ObjError.Get(), false);
    ShowObject(ObjSure.Get(), false);
    ShowObject(ObjCross.Get(), true);
    if (rt::GameObject* choose = ChooseState.Get()) {
        ShowObject(choose, true);
        choose->transform()->SetAsFirstSibling();
    }
    // Step 3. The finger marker moves onto the pressed cell.
    rt::GameObject* finger = FingerItem.Get();
    if (finger != nullptr) finger->transform()->SetLocalPosition(cell.mMapData.pos);
    // Step 4. The candidate takes the colour of the side to move.
    if (tempChess.Get() == nullptr) {
        auto record = std::make_shared<ChessInfo>();
        record->type = GameLogic::Instance()->GetCurChessTurn();
        GameData* data = GameData::Instance();
        rt::GameObject* temp = data != nullptr ? data->PieceTemplate(record->type) : nullptr;
        GamePools* pools = GamePools::Instance();
        rt::GameObject* object =
            temp != nullptr && pools != nullptr ? pools->Spawn(temp, gameObject()) : nullptr;
        if (object != nullptr) {
            BlockTile* piece = object->GetComponent<BlockTile>();
            // A template without the component still works, because one is added to the spawned
            // object.
            if (piece == nullptr) piece = object->AddComponent<BlockTile>();
            piece->SetData(std::move(record), cell.mMapData);
            tempChess = piece;
        }
    } else {
        // Release and confirm read the point from this data, not from the piece's position, so the
        // two have to be changed together.
        tempChess->mMapData = cell.mMapData;
        tempChess->mMapIndex = cell.mMapData.Index;
        tempChess->transform()->SetPosition(cell.transform()->position());
    }
    // Step 5. The candidate goes under the choice marker.
    BlockTile* candidate = tempChess.Get();
    if (candidate == nullptr) {
        rt::Log::Error(kTag, "no candidate piece could be made; the press is ignored");
        return;
    }
    PlaceOnCandidate(ChooseState.Get());
    // Step 6. Canvas units are world units: the pointer maps onto the marker's plane as it is.
    if (finger != nullptr)
        pos_excursion = {pointer.x - finger->transform()->position().x,
                         pointer.y - finger->transform()->position().y, 0};
    // Step 7. The candidate stays hidden until the finger lifts.
    ShowObject(candidate->gameObject(), false);
}

void ChessOperateManager::OnDrag(rt::Vec2 pointer) {
    if (!CanInput() || tempChess.Get() == nullptr) return;
    globalMousePos = {pointer.x, pointer.y, 0};
    if (rt::GameObject* finger = FingerItem.Get()) {
        rt::RectTransform* t = finger->transform();
        // Keeps the grip where the press caught the marker. If the pointer was at x = 210 and the
        // marker at 200, the excursion is 10, so a drag to 250 puts the marker at 240 before the
        // lift is added.
        t->SetPosition({pointer.x - pos_excursion.x, pointer.y - pos_excursion.y});
        // The lift is added in local space to a position just set afresh, so it does not build up
        // over successive drags.
        t->SetLocalPosition(Lift(t->localPosition(), offsetPos));
    }
    GetHintItem();
}

bool ChessOperateManager::GetHintItem() {
    rt::GameObject* finger = FingerItem.Get();
    BlockTile* candidate = tempChess.Get();
    if (finger == nullptr || candidate == nullptr) return false;
    // The direction is zero, so this tests the single point under the finger marker and not a
    // line. The marker includes the lift, so the cell found can differ from the one right under
    // the pointer.
    rt::RaycastHit2D hit = rt::Physics2D::Raycast(finger->transform()->position(), {0, 0}, kProbeLength,
                                                  rt::Physics2D::GetMask("UI"));
    if (!hit || hit.gameObject() == _currentHintObj.Get()) return false;
    _currentHintObj = hit.gameObject();
    // What was hit may be a child of the cell, so the search goes up through its parents.
    GomokuLevelTile* cell = hit.gameObject()->GetComponentInParent<GomokuLevelTile>();
    if (cell == nullptr) return false;
    // From here on a release or confirm refers to this cell. The data is copied before
    // PlaceOnCandidate, which takes the marks' scale from it.
    candidate->mMapData = cell->mMapData;
    candidate->mMapIndex = cell->mMapData.Index;
    candidate->transform()->SetPosition(cell->transform()->position());
    PlaceOnCandidate(ChooseState.Get());
    return true;
}

namespace {

// Says in a toast why a forbidden marker's point is forbidden, as the engine classifies it.
void ExplainForbidden(BoardPoint point) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || !logic->GetAI()) return;
    AIInterface& engine = *logic->GetAI();
    const std::int32_t packed = PackEnginePoint(point);
    // The engine lists forbidden points by index, each with a packed position and a kind. The list
    // is searched for this point, and a point that is not on it gives no hint.
    const std::int32_t count = engine.PluginGetForbidenCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (engine.PluginGetForbidenPos(i) != packed) continue;
        const std::string text =
            HistoryTexts::ForbiddenReason(engine.PluginGetForbidenKind(i), Localization::CurrentLanguage());
        // A kind without a text stays silent instead of showing an empty toast.
        if (text.empty()) return;
        logic->ShowHint(text);
        return;
    }
}

}  // namespace

// The cell argument is ignored because a drag may have carried the candidate elsewhere. The point
// stored in the candidate decides.
void ChessOperateManager::OnPointerUp(GomokuLevelTile& /*cell*/, rt::Vec2 pointer) {
    if (!CanInput() || tempChess.Get() == nullptr) return;
    globalMousePos = {pointer.x, pointer.y, 0};
    BlockTile* candidate = tempChess.Get();
    GameDrawManager* view = GameDrawManager::Instance();
    GomokuLevelTile* chosen =
        view != nullptr ? view->GetLevelTileByIndex(candidate->mMapData.IndexPos) : nullptr;
    // A point without a cell counts as not free, so it gets the error mark like an occupied one.
    const bool free = chosen != nullptr && chosen->isNull();
    // Exactly one of the two marks is wanted, so both are set from the same flag. That also
    // removes the mark left by an earlier release.
    ShowObject(ObjSure.Get(), free);
    ShowObject(ObjError.Get(), !free);
    PlaceOnCandidate(free ? ObjSure.Get() : ObjError.Get());
    ShowObject(ObjCross.Get(), false);
    ShowObject(candidate->gameObject(), false);
    const ChessInfo* info = chosen != nullptr ? chosen->Info() : nullptr;
    // Only a forbidden marker needs explaining. On a cell with a stone the error mark says enough.
    if (info != nullptr && info->type == ChessType::Forbiden) ExplainForbidden(chosen->Point());
}

void ChessOperateManager::OnClickedSure() {
    // Checked again because the turn or stage may have changed between the release and this click.
    if (!CanInput() || tempChess.Get() == nullptr) return;
    BlockTile* candidate = tempChess.Get();
    ShowObject(candidate->gameObject(), true);
    GameLogic* logic = GameLogic::Instance();
    // The stage is set before the stone is played, so the first move of a game already finds it at
    // During.
    logic->SetGameState(GameStage::During);
    logic->PutChess(candidate->mMapData.IndexPos);
    // Must come last: it gives the candidate back to the pool, and the point played above is read
    // from that candidate.
    ClearData();
}

// Shared by the choice, confirm and error marks. It does nothing without a candidate, so callers
// may pass a null mark or call it at any time.
void ChessOperateManager::PlaceOnCandidate(rt::GameObject* object) {
    BlockTile* candidate = tempChess.Get();
    if (object == nullptr || candidate == nullptr) return;
    // Marks follow the cell size of the layout, which changes with the screen.
    object->transform()->SetPosition(candidate->transform()->position());
    object->transform()->localScale = candidate->mMapData.size;
}

// Ends the current choice and may be called when there is none. The numbered level tips are left
// alone; ClearLevelTips hides those.
void ChessOperateManager::ClearData() {
    if (BlockTile* candidate = tempChess.Get()) {
        if (GamePools* pools = GamePools::Instance()) pools->Despawn(candidate->gameObject());
    }
    // An empty candidate is what makes the next press spawn a new one in the colour then to move.
    tempChess = nullptr;
    ShowObject(ObjError.Get(), false);
    ShowObject(ObjSure.Get(), false);
    ShowObject(ObjCross.Get(), false);
    // Without a choice the selection mark has nothing to show (a new game starts clean).
    ShowObject(ChooseState.Get(), false);
    SetTipPos(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Tip markers

void ChessOperateManager::PlaceTipMarker(rt::GameObject* marker, IChessCell& target, float scale) {
    rt::GameObject* object = target.Object();
    if (marker == nullptr || object == nullptr) return;
    rt::RectTransform* t = marker->transform();
    t->SetPosition(object->transform()->position());
    t->localScale = {scale, scale, 1};
    // The marker covers one cell whatever the layout; its looks stretch over its rectangle.
    const rt::Rect cell = object->transform()->GetWorldRect();
    // Dividing by the scale cancels it out: for a cell 40 wide and a scale of 2 the rectangle
    // becomes 20, which is drawn 40 wide again. The scale must not be zero.
    t->SetSizeWithCurrentAnchors({cell.width / scale, cell.height / scale});
}

// Null hides the marker and forgets its cell, so a later layout change does not place it again.
void ChessOperateManager::SetTipPos(IChessCell* target) {
    rt::GameObject* tip = TipPos.Get();
    if (target == nullptr) {
        tipCell_ = nullptr;
        ShowObject(tip, false);
        return;
    }
    if (tip == nullptr) return;
    // The cell is remembered for OnBoardLayoutChanged. A target of another class gives null here:
    // it is still marked now, but the marker will not follow a new layout.
    tipCell_ = dynamic_cast<GomokuLevelTile*>(target);
    ShowObject(tip, true);
    PlaceTipMarker(tip, *target, 1.0f);
}

void ChessOperateManager::SetLevelTips(IChessCell* target) {
    if (target == nullptr) {
        rt::Log::Warning(kTag, "a numbered tip without a cell is not shown");
        return;
    }
    // Each call takes the next number, and marker n lives at index n - 1. With three pooled
    // markers and a count of 2, the call reuses index 2 for number 3, and the following one spawns
    // number 4.
    const std::int32_t n = ++tipsCount;
    rt::GameObject* marker = nullptr;
    if (TipLevelPosPool.size() < static_cast<std::size_t>(n)) {
        GamePools* pools = GamePools::Instance();
        marker =
            TipPos.Get() != nullptr && pools != nullptr ? pools->Spawn(TipPos.Get(), gameObject()) : nullptr;
        if (marker == nullptr) {
            rt::Log::Error(kTag, "no tip marker template (TipPos)");
            // Takes the number back, so a failed spawn leaves no gap and the next call tries the
            // same one.
            --tipsCount;
            return;
        }
        // Switches the spawned copy from the plain look of a single tip to the numbered one that
        // StepText reads.
        ShowObject(marker->GetChild(0), false);
        ShowObject(marker->GetChild(1), true);
        TipLevelPosPool.emplace_back(marker);
        // Grows together with the marker list, so that one index serves both. The cell itself is
        // filled in below.
        tipCells_.emplace_back(nullptr);
    } else {
        marker = TipLevelPosPool[static_cast<std::size_t>(n - 1)].Get();
        if (marker == nullptr) return;
    }
    if (rt::Text* step = StepText(marker)) step->SetText(std::to_string(n));
    PlaceTipMarker(marker, *target, 1.0f);
    tipCells_[static_cast<std::size_t>(n - 1)] = dynamic_cast<GomokuLevelTile*>(target);
    ShowObject(marker, true);
}

void ChessOperateManager::ClearLevelTips() {
    // The markers are hidden but kept in the list, and with the count back at 0 the next tips
    // reuse them from number 1.
    for (auto& ref : TipLevelPosPool) ShowObject(ref.Get(), false);
    tipsCount = 0;
}

// Hides the first visible numbered tip on the cell and returns its number, or 0 when there is
// none. Numbers start at 1, so 0 cannot be mistaken for a tip.
std::int32_t ChessOperateManager::TakeShownLevelTip(IChessCell& cell) {
    rt::GameObject* object = cell.Object();
    if (object == nullptr) return 0;
    const rt::Vec2 at = object->transform()->position();
    for (std::size_t i = 0; i < TipLevelPosPool.size(); ++i) {
        rt::GameObject* marker = TipLevelPosPool[i].Get();
        if (marker == nullptr || !marker->activeSelf()) continue;
        const rt::Vec2 p = marker->transform()->position();
        // Markers are matched by place, with up to 0.5 units of slack on each axis for rounding:
        // 100.3 against 100 matches, 100.6 does not.
        if (std::fabs(p.x - at.x) > 0.5f || std::fabs(p.y - at.y) > 0.5f) continue;
        ShowObject(marker, false);
        std::int32_t number = static_cast<std::int32_t>(i) + 1;
        if (rt::Text* step = StepText(marker)) {
            const std::string& s = step->text;
            std::int32_t parsed = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
            // The shown text wins only if all of it is a number. "12" gives 12, while "12a" or an
            // empty text falls back to the index plus one.
            if (ec == std::errc() && end == s.data() + s.size()) number = parsed;
        }
        return number;
    }
    return 0;
}

// Puts the candidate and the tips back on their cells. The cells must already hold the new layout,
// because positions and sizes are read from them.
void ChessOperateManager::OnBoardLayoutChanged() {
    GameDrawManager* view = GameDrawManager::Instance();
    if (view == nullptr) return;
    if (BlockTile* candidate = tempChess.Get()) {
        // The board point does not depend on the layout, so it finds the same cell again, and the
        // old copy of its data is then replaced.
        if (GomokuLevelTile* cell = view->GetLevelTileByIndex(candidate->mMapData.IndexPos)) {
            candidate->mMapData = cell->mMapData;
            candidate->transform()->SetPosition(cell->transform()->position());
            candidate->transform()->localScale = cell->mMapData.size;
            // Runs after the candidate has its new position and size, as the marks copy both from
            // it.
            for (rt::GameObject* o : {ChooseState.Get(), ObjSure.Get(), ObjError.Get()}) PlaceOnCandidate(o);
        }
    }
    if (GomokuLevelTile* cell = tipCell_.Get()) PlaceTipMarker(TipPos.Get(), *cell, 1.0f);
    for (std::size_t i = 0; i < TipLevelPosPool.size() && i < tipCells_.size(); ++i) {
        // Hidden markers that still have a cell are moved too, which does not show them.
        if (GomokuLevelTile* cell = tipCells_[i].Get()) PlaceTipMarker(TipLevelPosPool[i].Get(), *cell, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------

void ChessOperateManager::Serialize(rt::Fields& fields) {
    fields("ChooseState", ChooseState);
    fields("ObjError", ObjError);
    fields("ObjSure", ObjSure);
    fields("ObjCross", ObjCross);
    fields("FingerItem", FingerItem);
    fields("TipPos", TipPos);
    fields("offsetPos", offsetPos);
    if (fields.reading()) return;  // the choice in progress is shown, never loaded
    BlockTile* candidate = tempChess.Get();
    // An index of -1 means no cell is being chosen.
    int index = candidate != nullptr ? candidate->mMapData.Index : -1;
    ChessType colour =
        candidate != nullptr && candidate->Info() != nullptr ? candidate->Info()->type : ChessType::Watch;
    fields("PlayerChess", PlayerChess);
    fields("tipsCount", tipsCount);
    fields("candidate", index);
    fields("candidateType", colour);
}
