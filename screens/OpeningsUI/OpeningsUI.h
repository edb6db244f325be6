#pragma once
// The 26 named renju openings, each on a small board; a tap asks how to play it (as Black or
// White against the computer at the difficulty chosen on the difficulty screen, or for two
// players) and starts that game with the opening's three stones on the board.
#include <cstdint>

#include "game/GameLogic.h"
#include "screens/OpeningsUI/OpeningsUIBase.h"

class OpeningData;

class OpeningsUI final : public OpeningsUIBase {
public:
    static constexpr const char* NAME = "OpeningsUI";

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    void BtnEvnt_Back();
    void BtnEvnt_Open(std::uint32_t id);
    // Starts the chosen opening: against the computer with the person as Black or White, or for
    // two players.
    void BtnEvnt_Start(GameModel model, bool personBlack);

private:
    void BuildBoards();
    std::uint32_t chosen_ = 0;
};

void InstallOpeningsScreen();
