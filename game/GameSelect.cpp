#include "game/GameSelect.h"

#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "game/GameLogic.h"

GameLogic* EnsureGomokuSelected() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || logic->GetAI()) return logic;
    logic->SetGameType(GameType::Gomoku);
    logic->SetAI(CreatePlugin(GameType::Gomoku));
    // The board view lays out its cells on this notice.
    MessageCenter::Instance().Send(GameChangedMessage{GameType::Gomoku});
    return logic;
}
