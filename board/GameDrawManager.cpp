/*
 * Builds the board's cells, keeps them laid out for the current screen size and moves the
 * last-stone marker. GAME_CHANGEGAME leads to SetUpBoard, which fills MapDataList through
 * UpdateMapData and then has DrawBG take cells from the pool into mapList. Both containers run in
 * the same order, so the k-th cell belongs to the k-th layout entry, and the loops here rely on
 * that. Update watches the screen size and, on a change, Relayout moves cells, pieces and markers
 * without emptying the board. Initialize has to run first, because it subscribes to the messages
 * and hands this view to GameLogic.
 */
#include "board/GameDrawManager.h"

#include "board/BoardNotation.h"

#include <algorithm>
#include <string>

#include "board/ChessOperateManager.h"
#include "board/GameData.h"
#include "framework/MessageID.h"
#include "game/GameLogic.h"
#include "resources/GamePools.h"
#include "resources/GlobalConst.h"
#include "resources/ResourceManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"

namespace {

constexpr const char* kTag = "GameDrawManager";

rt::Vec3 Sub(rt::Vec3 a, rt::Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Boot and notifications

void GameDrawManager::Initialize() {
    // Cells take the pointer through the event system; a scene without one gets it here.
    if (rt::Scene* scene = rt::Scene::Current()) rt::EventSystem::Ensure(*scene);
    ChessOperateManager* input = ChessOperateManager::Instance();
    // The flag makes a repeated call harmless to the message centre: the observers are added once,
    // while the hand-over to GameLogic below is done again each time.
    if (!registered_) {
        MessageCenter::Instance().RegisterObserver(this);
        if (input != nullptr) MessageCenter::Instance().RegisterObserver(input);
        registered_ = true;
    }
    if (GameLogic* logic = GameLogic::Instance()) {
        logic->SetBoardView(this);
        logic->SetBoardInput(input);
        // A game entered before the boot (a script's first line) asked for a board that was not
        // listening yet: set it up now. No stone can have been played without cells.
        if (logic->GetAI() != nullptr && mapList.empty()) {
            SetUpBoard();
            // The input's PlayerChess starts as White, so a game already past Ready has its
            // player's colour copied over here.
            if (input != nullptr && logic->GetGameState() != GameStage::Ready) {
                input->SetPlayerChessType(logic->GetPlayerChess());
            }
        }
    } else {
        rt::Log::Error(kTag, "no game flow to hand the board to (the scene has no \"Main\")");
    }
}

void GameDrawManager::OnDestroy() {
    if (registered_) MessageCenter::Instance().RemoveObserver(this);
    registered_ = false;
    // The flow's pointer is cleared only while it still points here, so a view that has taken over
    // in the meantime is not unhooked.
    if (GameLogic* logic = GameLogic::Instance(); logic != nullptr && logic->BoardView() == this) {
        logic->SetBoardView(nullptr);
    }
}

std::optional<std::vector<std::uint32_t>> GameDrawManager::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::GAME_ENDCHESSPOS, MessageID::GAME_CHANGEGAME};
}

void GameDrawManager::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    if (msgID == MessageID::GAME_CHANGEGAME) {
        SetUpBoard();
        return;
    }
    if (msgID == MessageID::GAME_ENDCHESSPOS) {
        const LastStoneMessage* last = content.As<LastStoneMessage>();
        // A missing payload, a null cell or a cell of another class all end as null here, and null
        // hides the marker.
        auto* cell = last != nullptr ? dynamic_cast<GomokuLevelTile*>(last->cell) : nullptr;
        if (cell != nullptr) {
            ShowLastPoint(cell);
        } else {
            HideLastPoint();
        }
    }
}

// The order matters: the global size is read by SizeBoardImage, and DrawBG walks the layout that
// UpdateMapData makes. For a second game on the same screen the layout is reused and DrawBG merely
// takes the old stones off.
void GameDrawManager::SetUpBoard() {
    if (GameData* data = GameData::Instance()) data->BlockTileItem = data->gomokuTitleItem;
    if (rt::GameObject* child = ChessesBGChild.Get()) {
        if (auto* image = child->GetComponent<rt::Image>()) {
            ResourceManager* resources = ResourceManager::Instance();
            // The menu preloads the atlas; a game started by a script comes here before it.
            if (resources != nullptr) resources->PreloadAtlas("Gomoku");
            rt::SpriteRef sprite = resources != nullptr ? resources->LoadSpriteForAtlas("tu_qipan") : nullptr;
            if (sprite) {
                image->SetSprite(sprite);
            } else {
                // Without a resource manager, or when the atlas lookup finds nothing, the image is
                // given the sprite by its path instead.
                image->SetSprite(std::string("Atlas/Gomoku:tu_qipan"));
            }
        }
    }
    GlobalConst::GLOBAL_MAP_WIDTH = 15;
    GlobalConst::GLOBAL_MAP_HIGHT = 15;
    UpdateMapData(15, 15);
    DrawBG();
}

// ---------------------------------------------------------------------------------------------
// Layout

rt::Vec2 GameDrawManager::LayoutScreen() const {
    return {rt::Screen::width(), rt::Screen::height()};
}

const std::map<std::int32_t, MapData>& GameDrawManager::UpdateMapData(std::int32_t columns,
                                                                      std::int32_t rows) {
    // Only the grid size and a non-empty layout are compared, not the screen size, which is why
    // Relayout has to reset the counts first. An earlier call that failed left the map empty, so
    // the same size is tried again.
    if (columns == levelHorizontalNum && rows == levelVerticalNum && !MapDataList.empty()) return MapDataList;
    // Step 1. The new grid's size; the layout is computed anew.
    levelHorizontalNum = columns;
    levelVerticalNum = rows;
    MapDataList.clear();
    const rt::Vec2 screen = LayoutScreen();
    // Update compares this with the live screen size to decide whether to lay out again.
    laidOutFor_ = screen;
    // The cast drops fractions, so a width of 1080.5 counts as 1080.
    const auto w = static_cast<std::int32_t>(screen.x), h = static_cast<std::int32_t>(screen.y);
    CentorPositionInScene = CountGridCenter(w, h);
    // Stays 0 if the canvas is not found below, so CellSize() does not report the size of a
    // discarded layout.
    cellSize_ = 0;

    // Step 2. The canvas above MapRoot gives the size to fill.
    GameData* data = GameData::Instance();
    rt::GameObject* root = data != nullptr ? data->MapRoot.Get() : nullptr;
    rt::Canvas* canvas = root != nullptr ? root->GetComponentInParent<rt::Canvas>() : nullptr;
    // The canvas can only be found through data and its MapRoot, so this one test also covers both
    // of those being null; data is used without a check from here on.
    if (canvas == nullptr) {
        rt::Log::Error(kTag, "地图设置错误？");
        return MapDataList;
    }

    // Steps 3 to 8.
    data->RemainWidthScale = 0;
    const rt::Vec2 size = canvas->transform()->size();
    LayoutInput in;
    in.columns = columns;
    in.rows = rows;
    in.screenWidth = w;
    in.screenHeight = h;
    in.canvasWidth = size.x;
    in.canvasHeight = size.y;
    in.remainWidthScale = data->RemainWidthScale;
    in.remainHeightScale = data->RemainHeightScale;
    in.gridSize = data->GridSize;
    in.maxGridSize = data->MaxGridSize;
    in.offsetY = ChessBgOffSet.y;
    if (in.gridSize <= 0) rt::Log::Error(kTag, "GameData.GridSize must be above 0; no layout");
    LayoutResult layout = ComputeLayout(in);
    cellSize_ = layout.cellSize;
    // The map sorts by Index whatever order the layout lists its cells in, and that gives the row
    // order the other methods count on. Should an Index come twice, the first entry is kept.
    for (const MapData& d : layout.cells) MapDataList.emplace(d.Index, d);
    return MapDataList;
}

void GameDrawManager::Relayout() {
    // The counts are saved before they are zeroed, because the zeros are what get past the early
    // return in UpdateMapData. If no layout comes out, the map is empty, the loop does nothing and
    // the cells stay where they were.
    const std::int32_t columns = levelHorizontalNum, rows = levelVerticalNum;
    levelHorizontalNum = levelVerticalNum = 0;  // force a new layout of the same size
    UpdateMapData(columns, rows);
    std::size_t k = 0;
    for (const auto& [index, entry] : MapDataList) {
        if (k >= mapList.size()) break;
        if (GomokuLevelTile* cell = mapList[k].Get()) {
            cell->SetMapData(entry);
            // The piece gets its own stone record back, so only its place and size change, not the
            // stone it shows.
            if (BlockTile* piece = cell->Piece()) piece->SetData(piece->mChessInfo, entry);
        }
        ++k;
    }
    SizeBoardImage();
    // The marker and the input come after the loop, since ShowLastPoint copies position and scale
    // from the cell, which must already be in its new place.
    if (GomokuLevelTile* last = lastCell_.Get()) ShowLastPoint(last);
    if (ChessOperateManager* input = ChessOperateManager::Instance()) input->OnBoardLayoutChanged();
}

void GameDrawManager::Update() {
    if (MapDataList.empty() || mapList.empty()) return;
    // Relayout records the new screen size in laidOutFor_, so a change is handled once and not on
    // every later Update.
    if (LayoutScreen() != laidOutFor_) Relayout();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void GameDrawManager::DrawBG() {
    GamePools* pools = GamePools::Instance();
    // For the usual board this is 15 * 15 = 225.
    const auto want = static_cast<std::size_t>(levelHorizontalNum * levelVerticalNum);
    // Step 1. A board of another size starts over.
    if (mapList.size() != want) {
        for (auto& cell : mapList) {
            if (GomokuLevelTile* c = cell.Get(); c != nullptr && pools != nullptr) {
                // The piece comes off before the cell goes back to the pool, so that the cell does
                // not carry a stone into its next use.
                c->SetInfo(nullptr);
                pools->Despawn(c->gameObject());
            }
        }
        mapList.clear();
    }
    // Step 2. Cells are made once; every draw empties them.
    GameData* data = GameData::Instance();
    std::size_t k = 0;
    for (const auto& [index, entry] : MapDataList) {
        // True only for an entry that has no cell yet. Each pass adds one cell at most, so k never
        // runs past the end, and on a full board nothing is spawned.
        if (k == mapList.size()) {
            rt::GameObject* temp = data != nullptr ? data->MapBgItem.Get() : nullptr;
            rt::GameObject* object =
                pools != nullptr && temp != nullptr ? pools->Spawn(temp, data->MapBgParent.Get()) : nullptr;
            if (object == nullptr) {
                rt::Log::Error(kTag, "no cell template (GameData.MapBgItem); the board has " +
                                         std::to_string(mapList.size()) + " cells");
                // Stopping here keeps mapList without gaps, so the cells already made still match
                // their entries.
                break;
            }
            auto* cell = object->GetComponent<GomokuLevelTile>();
            // An object from the pool may already carry the component from earlier use, so it is
            // added only when missing.
            if (cell == nullptr) cell = object->AddComponent<GomokuLevelTile>();
            cell->Init();
            mapList.emplace_back(cell);
            cell->SetIndex(entry.Index);
            cell->SetMapData(entry);
            ShowObject(object, true);
        }
        if (GomokuLevelTile* cell = mapList[k].Get()) cell->SetInfo(nullptr);
        ++k;
    }
    // Steps 3 to 5.
    SizeBoardImage();
}

void GameDrawManager::SizeBoardImage() {
    if (MapDataList.empty()) return;
    const MapData& first = MapDataList.begin()->second;
    boardSide_ = BoardImageSide(first.size.x, GlobalConst::GLOBAL_MAP_WIDTH);
    const float n = static_cast<float>(boardSide_);
    // Index 225 / 2 = 112 is column 7, row 7 (7 + 15 * 7), the exact centre of a 15 x 15 board.
    GomokuLevelTile* middle = GetLevelTileByIndex(static_cast<std::int32_t>(MapDataList.size() / 2));
    auto middleEntry = MapDataList.find(static_cast<std::int32_t>(MapDataList.size() / 2));
    if (middleEntry == MapDataList.end()) return;
    if (rt::GameObject* bg = ChessesBG.Get()) {
        bg->transform()->SetSizeWithCurrentAnchors({n, n});
        if (middle != nullptr) bg->transform()->SetPosition(middle->transform()->position());
        // The local position has the last word: the middle entry's position less ChessBgOffSet.
        // With a middle at (0, 0, 0) and an offset of (0, 20, 0) the image ends at (0, -20, 0).
        bg->transform()->SetLocalPosition(Sub(middleEntry->second.pos, ChessBgOffSet));
    }
    if (rt::GameObject* child = ChessesBGChild.Get()) {
        child->transform()->SetSizeWithCurrentAnchors({n, n});
        // Done after the parent, whose move carries the child along. Setting the world position
        // puts the child back over the middle cell, without the offset.
        if (middle != nullptr) child->transform()->SetPosition(middle->transform()->position());
    }
}

// ---------------------------------------------------------------------------------------------
// Cells

GomokuLevelTile* GameDrawManager::GetLevelTileByIndex(BoardPoint point) const {
    const std::int32_t rows = levelVerticalNum % 2 == 1 ? levelVerticalNum : levelVerticalNum - 1;
    // With 15 rows, point (3, 2) becomes 3 + 15 * 2 = 33. Only the resulting index is range
    // checked, so x must already be 0 to 14: (15, 0) would give 15, the same index as (0, 1).
    return GetLevelTileByIndex(point.x + rows * point.y);
}

GomokuLevelTile* GameDrawManager::GetLevelTileByIndex(std::int32_t index) const {
    // An index outside the cells made so far gives null, so before the first draw every lookup
    // does; callers have to check.
    if (index < 0 || static_cast<std::size_t>(index) >= mapList.size()) return nullptr;
    return mapList[static_cast<std::size_t>(index)].Get();
}

std::optional<rt::Rect> GameDrawManager::FiveArea() const {
    std::optional<rt::Rect> area;
    for (const auto& ref : mapList) {
        GomokuLevelTile* cell = ref.Get();
        BlockTile* piece = cell != nullptr ? cell->Piece() : nullptr;
        rt::GameObject* hit = piece != nullptr ? piece->gameObject()->FindChild("hit") : nullptr;
        // The test covers the parents too, so a highlight inside a hidden board layer does not
        // count.
        if (hit == nullptr || !hit->activeInHierarchy()) continue;
        const rt::Rect r = cell->transform()->GetWorldRect();
        // The first rectangle is taken as it is; starting from a zero rectangle would stretch the
        // area to the world origin.
        if (!area) {
            area = r;
            continue;
        }
        // Grows the area by its outer edges, not by adding widths: x 0 with width 10 joined with x
        // 20 with width 10 gives left 0, right 30, width 30.
        const float left = std::min(area->x, r.x), bottom = std::min(area->y, r.y);
        const float right = std::max(area->x + area->width, r.x + r.width);
        const float top = std::max(area->y + area->height, r.y + r.height);
        area = rt::Rect{left, bottom, right - left, top - bottom};
    }
    return area;
}

std::vector<GomokuLevelTile*> GameDrawManager::GetNullTile() const {
    std::vector<GomokuLevelTile*> out;
    for (const auto& ref : mapList) {
        if (GomokuLevelTile* cell = ref.Get(); cell != nullptr && cell->Piece() == nullptr)
            out.push_back(cell);
    }
    return out;
}

void GameDrawManager::SetGameBGState(bool show) {
    GameData* data = GameData::Instance();
    if (data != nullptr) ShowObject(data->MapBgParent.Get(), show);
    HideLastPoint();
    // Emptying the cells while hiding means the next show starts without the old stones. Before
    // any layout exists, this draws nothing.
    if (!show) DrawBG();
}

void GameDrawManager::ClearShadow() {
    for (const auto& ref : mapList) {
        GomokuLevelTile* cell = ref.Get();
        if (MapBGItem* bg = cell != nullptr ? cell->mMapTileBg.Get() : nullptr)
            ShowObject(bg->chessShadow.Get(), false);
    }
}

// Visits every cell and sets its shadow on or off, so each call replaces the earlier offers and an
// empty list removes them all.
void GameDrawManager::MarkOffers(const std::vector<BoardPoint>& points) {
    for (const auto& ref : mapList) {
        GomokuLevelTile* cell = ref.Get();
        MapBGItem* bg = cell != nullptr ? cell->mMapTileBg.Get() : nullptr;
        if (bg == nullptr) continue;
        const BoardPoint at = cell->Point();
        const bool offer = std::find(points.begin(), points.end(), at) != points.end();
        // An offer is a see-through black stone, unlike any stone or mark of the game.
        if (rt::GameObject* shadow = bg->chessShadow.Get(); shadow != nullptr && offer) {
            if (rt::Image* image = shadow->GetComponent<rt::Image>()) {
                image->SetSprite("Atlas/Gomoku:qizi_hei");
                image->color = rt::Color{1, 1, 1, 0.45f};
            }
        }
        ShowObject(bg->chessShadow.Get(), offer);
    }
}

// The flag does not touch the chessShadow objects that ClearShadow hides; it decides whether
// CnChessUp is called on each piece.
void GameDrawManager::ClearLegalPoint(bool clearShadow) {
    for (const auto& ref : mapList) {
        GomokuLevelTile* cell = ref.Get();
        if (cell == nullptr) continue;
        if (MapBGItem* bg = cell->mMapTileBg.Get()) ShowObject(bg->legalPoint.Get(), false);
        if (BlockTile* piece = cell->Piece(); piece != nullptr && clearShadow) piece->CnChessUp();
    }
}

// Hides the lastPoint object inside each cell. The shared marker and lastCell_ are separate and
// are left to HideLastPoint.
void GameDrawManager::ClearLastPoint() {
    for (const auto& ref : mapList) {
        GomokuLevelTile* cell = ref.Get();
        if (MapBGItem* bg = cell != nullptr ? cell->mMapTileBg.Get() : nullptr)
            ShowObject(bg->lastPoint.Get(), false);
    }
}

// ---------------------------------------------------------------------------------------------
// Last-stone marker

void GameDrawManager::ShowLastPoint(GomokuLevelTile* cell) {
    ObjLastChoosePoint = gomokeLastPoint;
    rt::GameObject* marker = ObjLastChoosePoint.Get();
    // Stored even when the scene has no marker object, so LastPointCell still answers. The cell
    // must not be null; the callers check it first.
    lastCell_ = cell;
    if (marker == nullptr) return;
    ShowObject(marker, true);
    // With move numbers on, the marker moves to the stone's rim so the number stays readable.
    const rt::Vec3 scale = cell->transform()->localScale;
    const float shrink = BoardNotation::LastMarkerScale();
    marker->transform()->SetPosition(cell->transform()->position() +
                                     BoardNotation::LastMarkerOffset(scale.x));
    // Follows the cell's scale: a cell at 0.8 with a shrink of 0.5 gives 0.4 in x and y, while z
    // is taken over unshrunk.
    marker->transform()->localScale = {scale.x * shrink, scale.y * shrink, scale.z};
}

void GameDrawManager::RefreshLastPoint() {
    if (GomokuLevelTile* last = lastCell_.Get()) ShowLastPoint(last);
}

void GameDrawManager::HideLastPoint() {
    ObjLastChoosePoint = gomokeLastPoint;
    // Forgetting the cell keeps Relayout and RefreshLastPoint from bringing the hidden marker
    // back.
    lastCell_ = nullptr;
    ShowObject(ObjLastChoosePoint.Get(), false);
}

float GameDrawManager::AIPutTime() const {
    const GameData* data = GameData::Instance();
    // The fallback equals the default of GameData::AIPutTime, so a scene without that object waits
    // just as long.
    return data != nullptr ? data->AIPutTime : 0.5f;
}

// ---------------------------------------------------------------------------------------------

void GameDrawManager::Serialize(rt::Fields& fields) {
    fields("ChessesBG", ChessesBG);
    fields("ChessesBGChild", ChessesBGChild);
    fields("ChessBgOffSet", ChessBgOffSet);
    fields("gomokeLastPoint", gomokeLastPoint);
    if (fields.reading()) return;  // the layout and the board are made at run time, shown only
    int cells = static_cast<int>(mapList.size());
    int pieces = 0;
    for (const auto& ref : mapList) pieces += ref.Get() != nullptr && ref.Get()->Piece() != nullptr ? 1 : 0;
    // Writes -1 when the marker sits on no cell, since 0 is a real cell index.
    int last = lastCell_.Get() != nullptr ? lastCell_.Get()->_index : -1;
    float scale = MapDataList.empty() ? 0.0f : MapDataList.begin()->second.size.x;
    fields("levelHorizontalNum", levelHorizontalNum);
    fields("levelVerticalNum", levelVerticalNum);
    fields("CentorPositionInScene", CentorPositionInScene);
    fields("cellSize", cellSize_);
    fields("cellScale", scale);
    fields("boardSide", boardSide_);
    fields("cells", cells);
    fields("pieces", pieces);
    fields("lastPoint", last);
}
