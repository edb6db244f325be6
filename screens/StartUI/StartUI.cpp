#include "screens/StartUI/StartUI.h"

#include "board/GameDrawManager.h"
#include "data/ConfigManager.h"
#include "framework/Main.h"
#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "ui/UIManager.h"

void StartUI::OnInitialize(rt::RectTransform* uiRoot) {
    StartUIBase::OnInitialize(uiRoot);
    if (Btn_Gmoke != nullptr) Btn_Gmoke->onClick.AddListener([this] { BtnEvnt_Gmoke(); });
    if (Btn_CnChess != nullptr) Btn_CnChess->onClick.AddListener([this] { BtnEvnt_CnChess(); });
    if (Btn_Setting != nullptr) Btn_Setting->onClick.AddListener([this] { BtnEvnt_Setting(); });
    // Only one game ships: it is chosen while the screen is built.
    BtnEvnt_Gmoke();
    if (GameADManager* ads = GameADManager::instance()) ads->ShowBannerAd("main", true);
}

void StartUI::BtnEvnt_Gmoke() {
    // 1. Five-in-a-row: its tables, the engine binding and the board's cells.
    GameLogic* logic = GameLogic::Instance();
    if (logic != nullptr) logic->SetGameType(GameType::Gomoku);
    ConfigManager::Instance().LoadConfig(GameType::Gomoku);
    if (logic != nullptr) logic->SetAI(CreatePlugin(GameType::Gomoku));
    MessageCenter::Instance().Send(GameChangedMessage{GameType::Gomoku});
    // The board shows only under the game screen (which shows it); the menus stand on the
    // backdrop alone, as they do after a game.
    if (GameDrawManager* board = GameDrawManager::Instance()) board->SetGameBGState(false);
    // 2. The menu state opens the main menu; this screen has done its part.
    if (Main* main = Main::Instance()) main->ChangeState("MenuState");
    UIManager::Instance().CloseGameUI(NAME);
}

void StartUI::BtnEvnt_Setting() {
    UIManager::isFormStart = true;
    UIManager::Instance().ShowGameUI("SettingUI");
    UIManager::Instance().CloseGameUI(NAME);
}
