/*
 * Boots the game and then drives it frame by frame. The application stores its hooks in one table
 * shared by every Main before the scene calls Awake and Start. Start runs those hooks in a fixed
 * order, registers the states and enters the first one. After that, Update ticks the scheduler,
 * the states and the tweens, reading the same table when the back key goes down.
 */
#include "framework/Main.h"

#include <utility>

#include "framework/Loom.h"
#include "framework/MessageCenter.h"
#include "framework/Scheduler.h"
#include "framework/States.h"
#include "runtime/core/Application.h"
#include "runtime/core/Input.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/tween/Tween.h"

namespace {

BootHooks& HookTable() {
    // Allocated once and never deleted, so the hooks remain usable while other statics are being
    // destroyed at exit.
    static BootHooks* const hooks = new BootHooks();
    return *hooks;
}

void Run(const std::function<void()>& hook) {
    // Calling an empty std::function throws std::bad_function_call, so an unset boot step has to
    // be tested for here.
    if (hook) hook();
}

}  // namespace

void Main::SetBootHooks(BootHooks hooks) {
    HookTable() = std::move(hooks);
}
const BootHooks& Main::Hooks() {
    return HookTable();
}

void Main::Awake() {
    gameObject()->DontDestroyOnLoad();
    if (rt::GameObject* uiRoot = rt::GameObject::Find("/UIRoot")) {
        uiRoot->DontDestroyOnLoad();
    } else {
        rt::Log::Warning("Main", "no /UIRoot in the first scene");
    }
}

void Main::Start() {
    Initialize();
}

void Main::Initialize() {
    const BootHooks& hooks = Hooks();
    rt::Application::SetTargetFrameRate(60);
    Run(hooks.InitSdk);
    Run(hooks.LoadConfig);
    Run(hooks.InitSound);
    // This clears the observer lists, so anything registered by the three hooks above is lost;
    // hooks that register observers must run after it.
    MessageCenter::Instance().Initialize();
    Run(hooks.InitUI);
    Run(hooks.InitBoard);
    Run(hooks.InitAds);
    Run(hooks.SetGameType);
    // The states must be registered before the two calls below pick them by name.
    InitGameState();
    stateMachine_.ChangeState(std::string(InitState::StateName));
    stateMachine_.SetGlobalStateState(std::string(GlobalState::StateName));
}

void Main::ChangeState(const std::string& newStateName) {
    stateMachine_.ChangeState(newStateName);
}

void Main::InitGameState() {
    stateMachine_.AddState<InitState>();
    stateMachine_.AddState<GlobalState>();
    stateMachine_.AddState<MenuState>();
    stateMachine_.AddState<GameState>();
}

void Main::UnInitGmaeState() {
    stateMachine_.RemoveState<InitState>();
    stateMachine_.RemoveState<GlobalState>();
    stateMachine_.RemoveState<MenuState>();
    stateMachine_.RemoveState<GameState>();
}

void Main::Update() {
    Scheduler::Instance().Update();
    stateMachine_.Update();
    if (rt::Input::GetKeyDown(rt::Key::Escape)) Run(Hooks().ExitSdk);
    // The tweening library steps with the frame's component pass, as it would in
    // its own component; a second call in the same frame does nothing.
    rt::TweenManager::Main().Update();
}

void Main::Serialize(rt::Fields& fields) {
    fields("isEditorLevel", isEditorLevel);
}

void RegisterFrameworkComponents() {
    rt::ComponentRegistry::Register<Main>();
    rt::ComponentRegistry::Register<Loom>();
}
