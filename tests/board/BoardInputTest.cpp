// The board input through the event system: press, drag with the lifted pointer marker, release
// with the confirm or error control, confirm, the guards, and the tip markers.
#include "runtime/ui/Text.h"
#include "tests/board/BoardTestSupport.h"

namespace boardtest {
namespace {

constexpr float kLift = 60;

rt::Vec2 Up(rt::Vec2 p, float dy) {
    return {p.x, p.y + dy};
}

TEST_F(BoardFixture, TapOnAFreeCellShowsConfirmAndConfirmPlaysThere) {
    Enter(GameModel::Double);
    Press(At(7, 7));
    EXPECT_TRUE(Active(input_->ObjCross));
    EXPECT_TRUE(Active(input_->ChooseState));
    EXPECT_EQ(input_->ChooseState->transform()->position(), At(7, 7));
    EXPECT_EQ(input_->ChooseState->GetSiblingIndex(), 0);  // drawn beneath the other controls
    ASSERT_NE(input_->tempChess.Get(), nullptr);
    EXPECT_FALSE(input_->tempChess->gameObject()->activeSelf());  // never visible while choosing
    Release(At(7, 7));
    EXPECT_TRUE(Active(input_->ObjSure));
    EXPECT_FALSE(Active(input_->ObjError));
    EXPECT_FALSE(Active(input_->ObjCross));
    EXPECT_EQ(input_->ObjSure->transform()->position(), At(7, 7));
    EXPECT_EQ(TypeAt(7, 7), ChessType::Watch);  // nothing is played before the confirm
    // The confirm control is a button: a click on it confirms.
    Press(input_->ObjSure->transform()->position());
    Release(input_->ObjSure->transform()->position());
    EXPECT_EQ(TypeAt(7, 7), ChessType::Black);
    EXPECT_EQ(logic_->GetGameState(), GameStage::During);
    EXPECT_EQ(input_->tempChess.Get(), nullptr);
    EXPECT_FALSE(Active(input_->ObjSure));
}

TEST_F(BoardFixture, DragChoosesTheCellUnderTheLiftedMarkerNotUnderTheFinger) {
    Enter(GameModel::Double);
    Press(At(7, 7));
    // The finger goes down two rows; the marker, 60 units higher, is over the row between.
    const rt::Vec2 finger = At(7, 9);
    Press(finger);
    EXPECT_EQ(input_->FingerItem->transform()->position(), Up(finger, kLift));
    ASSERT_NE(input_->tempChess.Get(), nullptr);
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{7, 8}));
    EXPECT_EQ(input_->ChooseState->transform()->position(), At(7, 8));
    // Sideways: the marker over (10, 8) while the finger is over (10, 9).
    Press(At(10, 9));
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{10, 8}));
    Release(At(10, 9));
    input_->OnClickedSure();
    EXPECT_EQ(TypeAt(10, 8), ChessType::Black);
    EXPECT_EQ(TypeAt(10, 9), ChessType::Watch);
    EXPECT_EQ(TypeAt(7, 7), ChessType::Watch);
}

TEST_F(BoardFixture, PressOffsetIsKeptWhileDragging) {
    Enter(GameModel::Double);
    // Pressed 20 units right of the cell centre: the marker keeps that offset from the finger.
    const rt::Vec2 press{At(4, 4).x + 20, At(4, 4).y};
    Press(press);
    const rt::Vec2 moved{press.x + 64, press.y - 100};
    Press(moved);
    EXPECT_EQ(input_->FingerItem->transform()->position(), (rt::Vec2{moved.x - 20, moved.y + kLift}));
}

TEST_F(BoardFixture, TheLastProbedObjectDoesNotMoveTheChoiceAgain) {
    Enter(GameModel::Double);
    Press(At(2, 2));
    Press(Up(At(5, 2), -kLift));  // marker over (5, 2)
    ASSERT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{5, 2}));
    Release(Up(At(5, 2), -kLift));
    // A new press elsewhere, then the marker back over (5, 2): the probe hit it last, no move.
    Press(At(9, 9));
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{9, 9}));
    Press(Up(At(5, 2), -kLift));
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{9, 9}));
    // Any other cell moves it as usual.
    Press(Up(At(6, 2), -kLift));
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{6, 2}));
}

TEST_F(BoardFixture, ReleaseOverAnOccupiedCellShowsTheErrorAndConfirmPlaysNothing) {
    Enter(GameModel::Double);
    Play(7, 7);
    Press(At(7, 7));
    Release(At(7, 7));
    EXPECT_TRUE(Active(input_->ObjError));
    EXPECT_FALSE(Active(input_->ObjSure));
    input_->OnClickedSure();
    EXPECT_EQ(logic_->Stones().size(), 1u);
    EXPECT_EQ(input_->tempChess.Get(), nullptr);  // the choice is cleared
    EXPECT_EQ(logic_->GetCurChessTurn(), ChessType::White);
}

TEST_F(BoardFixture, ReleaseOverAForbiddenMarkerShowsTheError) {
    Enter(GameModel::Double);
    auto marker = std::make_shared<ChessInfo>();
    marker->type = ChessType::Forbiden;
    Cell(6, 6)->SetInfo(marker);
    Press(At(6, 6));
    Release(At(6, 6));
    EXPECT_TRUE(Active(input_->ObjError));
    EXPECT_FALSE(Active(input_->ObjSure));
}

TEST_F(BoardFixture, TwoPlayersCandidateTakesTheColourToMove) {
    Enter(GameModel::Double);
    Press(At(1, 1));
    EXPECT_EQ(input_->tempChess->Info()->type, ChessType::Black);
    Release(At(1, 1));
    input_->OnClickedSure();
    Press(At(2, 1));
    EXPECT_EQ(input_->tempChess->Info()->type, ChessType::White);
    Release(At(2, 1));
    input_->OnClickedSure();
    EXPECT_EQ(TypeAt(2, 1), ChessType::White);
}

TEST_F(BoardFixture, PressWhileTheComputerIsToMoveDoesNothing) {
    Enter(GameModel::AI, /*playerBlack=*/false);  // the computer opens; Black to move, stage Start
    ASSERT_EQ(logic_->GetGameState(), GameStage::Start);
    Press(At(7, 7));
    Release(At(7, 7));
    EXPECT_EQ(input_->tempChess.Get(), nullptr);
    EXPECT_FALSE(Active(input_->ObjCross));
    EXPECT_FALSE(Active(input_->ObjSure));
    EXPECT_FALSE(Active(input_->ChooseState));
    EXPECT_EQ(toasts_, 0);
}

TEST_F(BoardFixture, InputInWaitShowsTheBusyToastOnEveryEvent) {
    Enter(GameModel::Double);
    Press(At(3, 3));  // a choice in progress when the stage turns to Wait
    const int before = toasts_;
    logic_->SetGameState(GameStage::Wait);
    Press(At(3, 4));  // a drag event
    Press(At(3, 6));  // and another
    Release(At(3, 6));
    input_->OnClickedSure();
    EXPECT_EQ(toasts_ - before, 4);
    EXPECT_EQ(input_->tempChess->mMapData.IndexPos, (BoardPoint{3, 3}));  // the drags moved nothing
    EXPECT_EQ(TypeAt(3, 3), ChessType::Watch);
    // A fresh press in Wait: the toast, and no choice made.
    input_->ClearData();
    Press(At(9, 9));
    EXPECT_EQ(toasts_ - before, 5);
    EXPECT_EQ(input_->tempChess.Get(), nullptr);
    EXPECT_FALSE(Active(input_->ObjCross));
}

TEST_F(BoardFixture, OtherStagesRefuseSilently) {
    Enter(GameModel::Double);
    for (GameStage stage : {GameStage::Ready, GameStage::GotoEnd, GameStage::End}) {
        logic_->SetGameState(stage);
        EXPECT_FALSE(input_->CanInput());
    }
    logic_->SetGameState(GameStage::Start);
    input_->SetPlayerChessType(ChessType::Watch);
    EXPECT_FALSE(input_->CanInput());
    EXPECT_EQ(toasts_, 0);
}

TEST_F(BoardFixture, ANewGameDropsTheChoice) {
    Enter(GameModel::Double);
    Press(At(5, 5));
    Release(At(5, 5));
    logic_->RestartGame();
    EXPECT_EQ(input_->tempChess.Get(), nullptr);
    EXPECT_FALSE(Active(input_->ObjSure));
    EXPECT_FALSE(Active(input_->ChooseState));
}

TEST_F(BoardFixture, SingleTipMarkerShowsOnTheCellAndThePressHidesIt) {
    Enter(GameModel::Double);
    input_->SetTipPos(Cell(4, 10));
    ASSERT_TRUE(Active(input_->TipPos));
    EXPECT_EQ(input_->TipPos->transform()->position(), At(4, 10));
    EXPECT_EQ(input_->TipPos->transform()->GetWorldRect().width, 64.0f);  // one cell
    Press(At(0, 0));
    EXPECT_FALSE(Active(input_->TipPos));
    input_->SetTipPos(Cell(1, 1));
    input_->SetTipPos(nullptr);
    EXPECT_FALSE(Active(input_->TipPos));
}

TEST_F(BoardFixture, NumberedTipMarkersAreMadeOnceAndReadBack) {
    Enter(GameModel::Double);
    auto number = [](const rt::Ref<rt::GameObject>& marker) {
        return marker->GetChild(1)->GetChild(0)->GetComponent<rt::Text>()->text;
    };
    input_->SetLevelTips(Cell(2, 2));
    input_->SetLevelTips(Cell(3, 3));
    ASSERT_EQ(input_->TipLevelPosPool.size(), 2u);
    EXPECT_EQ(input_->tipsCount, 2);
    EXPECT_EQ(number(input_->TipLevelPosPool[1]), "2");
    EXPECT_FALSE(input_->TipLevelPosPool[0]->GetChild(0)->activeSelf());  // the single look is off
    EXPECT_TRUE(input_->TipLevelPosPool[0]->GetChild(1)->activeSelf());
    EXPECT_EQ(input_->TipLevelPosPool[1]->transform()->position(), At(3, 3));
    EXPECT_EQ(input_->TipLevelPosPool[1]->transform()->localScale, (rt::Vec3{1, 1, 1}));
    // The game flow reads the number when a stone lands on a shown marker, which then hides.
    EXPECT_EQ(input_->TakeShownLevelTip(*Cell(3, 3)), 2);
    EXPECT_FALSE(input_->TipLevelPosPool[1]->activeSelf());
    EXPECT_EQ(input_->TakeShownLevelTip(*Cell(3, 3)), 0);
    EXPECT_EQ(input_->TakeShownLevelTip(*Cell(9, 9)), 0);
    // Cleared, then shown again: the same objects are reused.
    input_->ClearLevelTips();
    EXPECT_EQ(input_->tipsCount, 0);
    EXPECT_FALSE(input_->TipLevelPosPool[0]->activeSelf());
    rt::GameObject* first = input_->TipLevelPosPool[0].Get();
    input_->SetLevelTips(Cell(8, 8));
    EXPECT_EQ(input_->TipLevelPosPool.size(), 2u);
    EXPECT_EQ(input_->TipLevelPosPool[0].Get(), first);
    EXPECT_EQ(number(input_->TipLevelPosPool[0]), "1");
    EXPECT_EQ(first->transform()->position(), At(8, 8));
    EXPECT_EQ(input_->TakeShownLevelTip(*Cell(8, 8)), 1);
}

}  // namespace
}  // namespace boardtest
