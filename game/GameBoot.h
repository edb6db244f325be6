#pragma once
// What the program's start-up does for the game flow, in one call.

struct BootHooks;

// Registers GameLogic with the component registry and `start` with the automation driver, and
// fills boot step 9 (the game flow's game type = Gomoku). Call before Main::SetBootHooks(hooks).
void InstallGameFlow(BootHooks& hooks);
