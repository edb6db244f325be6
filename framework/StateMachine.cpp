/*
 * Keeps states by name in an owning map, while the current, previous and global references are
 * plain pointers. Changes by name go through FindState, so an unknown name reaches the pointer
 * overload as null. The global state is set and entered separately and never alters the previous
 * one.
 */
#include "framework/StateMachine.h"

#include "runtime/core/Log.h"

// Destroys registered and retired states without calling Exit or Destory; pointers obtained from
// AddState dangle afterwards.
void StateMachine::Initialize() {
    _currentState = nullptr;
    _previousState = nullptr;
    _globalState = nullptr;
    _states.clear();
    _retired.clear();
}

State* StateMachine::AddState(const std::string& statename, std::unique_ptr<State> state) {
    State* raw = state.get();
    if (raw == nullptr) return nullptr;
    if (_states.contains(statename)) {
        // Not registered, but the caller holds the returned pointer: keep it alive.
        _retired.push_back(std::move(state));
        return raw;
    }
    _states.emplace(statename, std::move(state));
    raw->Create();
    return raw;
}

void StateMachine::RemoveState(const std::string& statename) {
    auto it = _states.find(statename);
    if (it == _states.end()) return;
    it->second->Destory();
    _retired.push_back(std::move(it->second));
    _states.erase(it);
}

State* StateMachine::FindState(const std::string& stateName) const {
    auto it = _states.find(stateName);
    return it == _states.end() ? nullptr : it->second.get();
}

bool StateMachine::ChangeState(State* newState) {
    if (newState == nullptr) {
        rt::Log::Error("StateMachine", "状态不存在");
        return false;
    }
    if (_currentState != nullptr) {
        _currentState->Exit();
        _previousState = _currentState;
    }
    // Assigned before Enter so that a nested change exits this state: InitState switching to
    // GameState inside Enter leaves InitState as previous.
    _currentState = newState;
    _currentState->Enter();
    return true;
}

bool StateMachine::ChangeState(const std::string& newStateName) {
    return ChangeState(FindState(newStateName));
}

void StateMachine::SetGlobalStateState(const std::string& stateName) {
    State* state = FindState(stateName);
    if (state == nullptr) return;
    _globalState = state;
    _globalState->Enter();
}

void StateMachine::GlobalStateEnter() {
    if (_globalState != nullptr) _globalState->Enter();
}

void StateMachine::Update() {
    if (_globalState != nullptr) _globalState->Update();
    // Read after the global update, so a state switched to there is updated in this same frame.
    if (_currentState != nullptr) _currentState->Update();
}
