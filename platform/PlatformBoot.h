#pragma once
// What the program's start-up does for the platform services, in one call.

struct BootHooks;
struct GameServices;

// Registers the platform components and fills boot steps 2 (InlandSdkTools::Initialize) and 8
// (GameADManager::Initialize), the back key (the SDK's exit flow), the player data's remote
// integers ("matchDeep") and the overlay texts of a simulated SDK. Call before
// Main::SetBootHooks(hooks).
void InstallPlatform(BootHooks& hooks);

// Points the game flow's analytics seams (mode start, custom events) at the SDK bridge.
void ConnectGameFlowToSdk(GameServices& services);
