#pragma once
// The start screen: picks five-in-a-row and hands over to the main menu at once.
#include "screens/StartUI/StartUIBase.h"

// Shown by the start-up state. Building it selects five-in-a-row (tables, engine, board) and
// changes to the menu state, so the player lands on the main menu; its buttons stay for a later
// showing (settings from the start screen).
class StartUI final : public StartUIBase {
public:
    static constexpr const char* NAME = "StartUI";

    void OnInitialize(rt::RectTransform* uiRoot) override;

    void BtnEvnt_Gmoke();
    void BtnEvnt_CnChess() {}
    void BtnEvnt_Setting();
};
