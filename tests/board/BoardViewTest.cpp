// The board view in the first scene: set-up, cells made once, pooled pieces, the board image,
// the last-stone marker, lookups, the five-highlight, hiding and following the window.
#include <algorithm>

#include "runtime/ui/Image.h"
#include "tests/board/BoardTestSupport.h"

namespace boardtest {
namespace {

// Plays on the real first scene and checks what the board view shows after each step. The fixture
// boots the scene, but cells exist only after the GAME_CHANGEGAME notice, which Enter sends before
// it starts a game. Play then goes through pointer input and the confirm control, so the game
// logic places the stone and the view answers with a piece and the marker. Cells stay in mapList
// for the whole scene, while pieces are active children of a separate parent and return to pools
// when a game is cleared.
int PiecesUnder(rt::GameObject* parent) {
    int n = 0;
    for (const auto& child : parent->children())
        n += child->activeSelf() && child->GetComponent<BlockTile>() ? 1 : 0;
    return n;
}

TEST_F(BoardFixture, SetUpLaysOutTheReferenceScreen) {
    EXPECT_EQ(view_->mapList.size(), 0u);  // nothing before five-in-a-row is chosen
    ChangeGame();
    ASSERT_EQ(view_->mapList.size(), 225u);
    EXPECT_EQ(view_->MapDataList.size(), 225u);
    // The height decides: 1920 * 0.5 / 15 = 64, below the width's 1080 / 15 = 72.
    EXPECT_EQ(view_->CellSize(), 64);
    EXPECT_EQ(GameData::Instance()->RemainWidthScale, 0.0f);
    // The middle cell is 38 units above the screen centre; neighbours are 64 apart.
    EXPECT_EQ(At(7, 7), (rt::Vec2{0, 38}));
    EXPECT_EQ(At(8, 7), (rt::Vec2{64, 38}));
    EXPECT_EQ(At(0, 0), (rt::Vec2{-448, 486}));
    // The number in the name is the cell's index, 3 + 15 * 2 = 33, not its column and row.
    EXPECT_EQ(Cell(3, 2)->gameObject()->name(), "map33");
    EXPECT_EQ(Cell(3, 2)->transform()->localScale, (rt::Vec3{0.64f, 0.64f, 1}));
    // The board image: 995 units square, on the middle cell, showing the board sprite.
    rt::GameObject* board = view_->ChessesBG.Get();
    rt::GameObject* wood = view_->ChessesBGChild.Get();
    EXPECT_EQ(view_->BoardSide(), 995);
    EXPECT_EQ(board->transform()->size(), (rt::Vec2{995, 995}));
    EXPECT_EQ(wood->transform()->size(), (rt::Vec2{995, 995}));
    EXPECT_EQ(wood->transform()->position(), (rt::Vec2{0, 38}));
    rt::SpriteRef sprite = wood->GetComponent<rt::Image>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "tu_qipan");
    // Piece templates copied from the five-in-a-row set.
    EXPECT_EQ(GameData::Instance()->BlockTileItem.size(), 4u);
}

TEST_F(BoardFixture, NoCanvasAboveTheMapRootIsASceneError) {
    rt::GameObject* loose = rt::GameObject::Create("LooseRoot");
    GameData::Instance()->MapRoot = loose;
    // The layout needs the size of a canvas above the map root. A root outside any canvas gives an
    // empty list and a log line, not a crash.
    EXPECT_TRUE(view_->UpdateMapData(15, 15).empty());
    EXPECT_TRUE(log_->Contains("地图设置错误？"));
}

TEST_F(BoardFixture, LookupsByPointAndIndex) {
    ChangeGame();
    EXPECT_EQ(view_->GetLevelTileByIndex(BoardPoint{15, 0}), Cell(0, 1));  // 15 + 15 * 0 = cell (0, 1)
    // A point is turned into x + 15 * y before the range check, so (0, 15) becomes 225, one past
    // the last index, 224. A column that is too large is not rejected by itself, as the line above
    // shows.
    EXPECT_EQ(view_->GetLevelTileByIndex(BoardPoint{0, 15}), nullptr);
    EXPECT_EQ(view_->GetLevelTileByIndex(-1), nullptr);
    EXPECT_EQ(view_->GetLevelTileByIndex(225), nullptr);
    EXPECT_EQ(view_->GetLevelTileByIndex(224)->Point(), (BoardPoint{14, 14}));
    EXPECT_EQ(view_->GetCellByIndex(112), Cell(7, 7));
    Enter(GameModel::Double);
    Play(7, 7);
    // Free cells come back in index order without the occupied one: 225 - 1 = 224.
    std::vector<GomokuLevelTile*> free = view_->GetNullTile();
    EXPECT_EQ(free.size(), 224u);
    EXPECT_EQ(std::find(free.begin(), free.end(), Cell(7, 7)), free.end());
    EXPECT_TRUE(
        std::is_sorted(free.begin(), free.end(), [](auto* a, auto* b) { return a->_index < b->_index; }));
}

TEST_F(BoardFixture, CellsAreMadeOnceAndPiecesComeBackFromThePool) {
    Enter(GameModel::Double);
    // Counted after the set-up and before any stone, so that the later comparison can show that
    // the first game did create objects.
    const int objectsAfterSetUp = scene_.ObjectCount();
    std::vector<GomokuLevelTile*> cells;
    for (auto& ref : view_->mapList) cells.push_back(ref.Get());

    // Black gets columns 0, 2 and 4 of row 3, White columns 1, 3 and 5 of row 4. No line of five
    // arises, so the game is still running after the six moves.
    for (int x = 0; x < 6; ++x) Play(x, x % 2 == 0 ? 3 : 4);
    EXPECT_EQ(TypeAt(0, 3), ChessType::Black);
    EXPECT_EQ(TypeAt(1, 4), ChessType::White);
    rt::GameObject* pieces = GameData::Instance()->BlockTileParent.Get();
    EXPECT_EQ(PiecesUnder(pieces), 6);
    const int objectsInPlay = scene_.ObjectCount();

    // A new game empties every cell; the pieces wait in their pools.
    logic_->RestartGame();
    EXPECT_EQ(PiecesUnder(pieces), 0);
    EXPECT_EQ(view_->GetNullTile().size(), 225u);
    rt::GameObject* black = GameData::Instance()->BlockTileItem[1].Get();
    ASSERT_NE(GamePools::Instance()->PoolOf(black), nullptr);
    EXPECT_EQ(GamePools::Instance()->PoolOf(black)->IdleCount(), 3 + 1);  // with the candidate's piece

    // The second game makes no object: same cells, pooled pieces.
    for (int x = 0; x < 6; ++x) Play(x, x % 2 == 0 ? 3 : 4);
    // The count must equal the one taken after the first six stones: a single piece created
    // instead of reused would raise it.
    EXPECT_EQ(scene_.ObjectCount(), objectsInPlay);
    EXPECT_GT(objectsInPlay, objectsAfterSetUp);
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(view_->mapList[i].Get(), cells[i]);
    // A piece that comes back never shows an old five-highlight.
    Cell(0, 3)->SetFive(true);
    logic_->RestartGame();
    Play(9, 9);
    // The highlight is a child object of the piece, so it travels through the pool with it and has
    // to be switched off before the piece is shown again.
    rt::GameObject* hit = Cell(9, 9)->Piece()->gameObject()->FindChild("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->activeSelf());
}

TEST_F(BoardFixture, LastStoneMarkerFollowsTheNotice) {
    Enter(GameModel::Double);
    rt::Ref<rt::GameObject> marker = view_->gomokeLastPoint;
    EXPECT_FALSE(Active(marker));  // game start: empty notice
    Play(7, 7);
    ASSERT_TRUE(Active(marker));
    EXPECT_EQ(marker->transform()->position(), At(7, 7));
    EXPECT_EQ(marker->transform()->localScale, Cell(7, 7)->transform()->localScale);
    Play(8, 6);
    EXPECT_EQ(marker->transform()->position(), At(8, 6));
    EXPECT_EQ(view_->LastPointCell(), Cell(8, 6));
    // Empty: hidden. A cell while hidden: shown there.
    MessageCenter::Instance().Send(LastStoneMessage{nullptr});
    EXPECT_FALSE(Active(marker));
    MessageCenter::Instance().Send(LastStoneMessage{Cell(2, 2)});
    EXPECT_TRUE(Active(marker));
    EXPECT_EQ(marker->transform()->position(), At(2, 2));
    // Take-back moves it back to the stone before.
    logic_->RestartGame();
    Play(7, 7);
    Play(8, 8);
    logic_->TakeBackChess();
    EXPECT_EQ(marker->transform()->position(), At(7, 7));
    EXPECT_EQ(TypeAt(8, 8), ChessType::Watch);
}

TEST_F(BoardFixture, FiveHighlightOnTheLineAndForbiddenMarkerPieces) {
    Enter(GameModel::Double);
    for (int x = 0; x < 4; ++x) {
        Play(x + 3, 7);
        Play(x + 3, 9);
    }
    Play(7, 7);  // Black's five
    EXPECT_EQ(logic_->GetGameState(), GameStage::GotoEnd);
    int lit = 0;
    for (int x = 3; x <= 7; ++x) {
        rt::GameObject* hit = Cell(x, 7)->Piece()->gameObject()->FindChild("hit");
        lit += hit != nullptr && hit->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(lit, 5);  // the whole line, the last stone too
    // A forbidden-marker record takes the marker template.
    auto marker = std::make_shared<ChessInfo>();
    marker->type = ChessType::Forbiden;
    Cell(0, 0)->SetInfo(marker);
    ASSERT_NE(Cell(0, 0)->Piece(), nullptr);
    EXPECT_EQ(Cell(0, 0)->Piece()->gameObject()->name(), "ForbiddenMark(Clone)");
    EXPECT_FALSE(Cell(0, 0)->isNull());
}

TEST_F(BoardFixture, HidingTheBoardClearsItAndShowingBringsTheCellsBack) {
    Enter(GameModel::Double);
    Play(7, 7);
    view_->SetGameBGState(false);
    EXPECT_FALSE(GameData::Instance()->MapBgParent->activeSelf());
    EXPECT_FALSE(Active(view_->gomokeLastPoint));
    // Hiding removes the stones but keeps the cells, so all 225 are listed as free while the board
    // is switched off.
    EXPECT_EQ(view_->GetNullTile().size(), 225u);
    view_->SetGameBGState(true);
    EXPECT_TRUE(GameData::Instance()->MapBgParent->activeSelf());
    EXPECT_EQ(view_->mapList.size(), 225u);
}

TEST_F(BoardFixture, DecorationsAreSwitchedOffAtGameStart) {
    Enter(GameModel::Double);
    MapBGItem* bg = Cell(4, 4)->mMapTileBg.Get();
    ASSERT_NE(bg, nullptr);
    // The marks are switched on by hand first; otherwise the check below would also pass for marks
    // that had simply never been shown.
    for (auto* mark : {bg->lastPoint.Get(), bg->legalPoint.Get(), bg->chessShadow.Get()})
        mark->SetActive(true);
    logic_->RestartGame();
    for (auto* mark : {bg->lastPoint.Get(), bg->legalPoint.Get(), bg->chessShadow.Get()}) {
        EXPECT_FALSE(mark->activeSelf()) << mark->name();
    }
}

TEST_F(BoardFixture, AnotherWindowSizeLaysTheBoardOutAgain) {
    Enter(GameModel::Double);
    Play(7, 7);
    Play(0, 0);
    // Canvas units are twice the pixels here. The height share becomes 2340 * 0.5 / 15 = 78, so
    // the width share of 72 is now the smaller one.
    rt::Screen::SetPixelSize(540, 1170);  // canvas 1080 x 2340: the width decides, 72 a cell
    // The view picks up the new size during an update, so one frame must run before anything is
    // checked.
    scene_.RunUpdate();
    EXPECT_EQ(view_->CellSize(), 72);
    EXPECT_EQ(view_->BoardSide(), 1119);
    EXPECT_EQ(At(7, 7), (rt::Vec2{0, 46}));  // 2340 / 50 = 46
    // Pieces hang under their own parent and not under the cells, so a new layout has to move and
    // scale them separately, and likewise the marker and the board image.
    EXPECT_EQ(Cell(0, 0)->Piece()->transform()->position(), At(0, 0));
    EXPECT_EQ(Cell(0, 0)->Piece()->transform()->localScale, (rt::Vec3{0.72f, 0.72f, 1}));
    EXPECT_EQ(view_->gomokeLastPoint->transform()->position(), At(0, 0));
    EXPECT_EQ(view_->ChessesBGChild->transform()->position(), At(7, 7));
    // The screen size is static and outlives the fixture, so the reference size is put back for
    // whatever runs next.
    rt::Screen::SetPixelSize(540, 960);
}

}  // namespace
}  // namespace boardtest
