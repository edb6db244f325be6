#pragma once
// The root component of the first scene: runs the boot sequence once, then every
// frame ticks the scheduler and the state machine and forwards the back key.

#include <functional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "framework/StateMachine.h"

// The boot steps that belong to managers outside the framework, in the order
// Main runs them. The application fills them before the first scene loads; an
// empty hook is skipped (its manager does not exist yet).
struct BootHooks {
    // Initialize, in order, between "target frame rate 60" and the states:
    std::function<void()> InitSdk;     // 2. InlandSdkTools::Initialize
    std::function<void()> LoadConfig;  // 3. ConfigManager::LoadConfig(GameType::Gomoku)
    std::function<void()> InitSound;   // 4. SoundManager::Initialize
    //                                     5. MessageCenter::Initialize (framework's own)
    std::function<void()> InitUI;       // 6. UIManager::Initialize
    std::function<void()> InitBoard;    // 7. GameDrawManager::Initialize
    std::function<void()> InitAds;      // 8. GameADManager::Initialize
    std::function<void()> SetGameType;  // 9. the game flow's game type = GameType::Gomoku

    // InitState / MenuState:
    std::function<void(const std::vector<std::string>&)> PreloadAtlas;  // ResourceManager::PreloadAtlas
    std::function<void()> LoadPlayerData;                               // PlayerData::LoadData
    std::function<void(const std::string&)> PlayBgm;                    // SoundManager::PlayerBG
    std::function<void(const std::string&)> ShowScreen;                 // UIManager::ShowGameUI(name)

    // Per frame, when the back key (Escape) went down:
    std::function<void()> ExitSdk;  // InlandSdkTools::ExitSDK
};

class Main : public MonoSingleton<Main> {
    RT_COMPONENT(Main)

public:
    // Set from the scene, never by code: the level editor replaces the start and menu screens.
    bool isEditorLevel = false;

    // The hooks every Main runs; set before the first scene is loaded.
    static void SetBootHooks(BootHooks hooks);
    static const BootHooks& Hooks();

    // Slot the share buttons fill before a share starts (nothing runs it yet).
    static inline std::function<void()> ShareCallBack;
    static void SetShareCallBack(std::function<void()> callback) { ShareCallBack = std::move(callback); }

    // The boot sequence (run once, when the scene starts the component).
    void Initialize();
    void Uninitialize() {}
    void QuitGame() {}

    // Forwards to the state machine; the result is dropped.
    void ChangeState(const std::string& newStateName);
    // Registers InitState, GlobalState, MenuState, GameState, in this order.
    void InitGameState();
    // Removes them in the same order.
    void UnInitGmaeState();

    ::StateMachine& StateMachine() { return stateMachine_; }

    void Serialize(rt::Fields& fields) override;

protected:
    // Marks this object and "/UIRoot" to survive scene loads. Replaces the
    // singleton's start-up handler: Main is taken only through Instance.
    void Awake() override;
    void Start() override;
    // Scheduler, then state machine, then the back key (then the tweens).
    void Update() override;
    // Keeps the instance (unlike other component singletons).
    void OnApplicationQuit() override {}

private:
    ::StateMachine stateMachine_;
};

// Registers the framework's scene components (Main, Loom) with the component
// registry; call once before the first scene is loaded.
void RegisterFrameworkComponents();
