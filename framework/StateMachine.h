#pragma once
// A small named-state machine: one current state updated every frame, a global
// state beside it, and the previous state of the last successful change.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Base of all states. A concrete state declares
// `static constexpr std::string_view StateName = "ClassName";`.
class State {
public:
    virtual ~State() = default;
    virtual void Create() {}
    virtual void Destory() {}
    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
};

// Concept of a state type the templated operations accept.
template <class T>
concept NamedState = std::is_base_of_v<State, T> && requires {
    { T::StateName } -> std::convertible_to<std::string_view>;
};

// The machine. Owns its registered states. Main-thread only.
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Clears the three state references and empties the registry.
    void Initialize();
    void Uninitialize() {}

    // Registers a T under its StateName (creating it and calling Create) unless
    // one is registered there already; returns the registered state.
    template <NamedState T>
    T* AddState() {
        const std::string key(T::StateName);
        auto it = _states.find(key);
        if (it != _states.end()) return static_cast<T*>(it->second.get());
        auto state = std::make_unique<T>();
        T* raw = state.get();
        raw->Create();
        _states.emplace(key, std::move(state));
        return raw;
    }
    // Registers `state` under `statename` and calls its Create, unless the name is
    // taken, in which case nothing is registered. Returns `state` in both cases
    // (the machine owns what it is given, registered or not).
    State* AddState(const std::string& statename, std::unique_ptr<State> state);

    // Calls Destory of the state registered under T's name and removes it.
    template <NamedState T>
    void RemoveState() {
        RemoveState(std::string(T::StateName));
    }
    void RemoveState(const std::string& statename);

    State* FindState(const std::string& stateName) const;
    template <NamedState T>
    T* FindState() const {
        return static_cast<T*>(FindState(std::string(T::StateName)));
    }

    // Exits the current state (which becomes the previous one), makes `newState`
    // current and enters it. No test against the current state: changing to it
    // exits and re-enters it. A state may change state from inside its Enter.
    // Null logs "状态不存在" and changes nothing; returns whether it changed.
    bool ChangeState(State* newState);
    bool ChangeState(const std::string& newStateName);
    bool SetCurrentState(const std::string& stateName) { return ChangeState(stateName); }
    bool RevertToPreviousState() { return ChangeState(_previousState); }

    // Makes the named state global and enters it; an unknown name does nothing.
    void SetGlobalStateState(const std::string& stateName);
    void GlobalStateEnter();

    // The frame: global state first, then the current one.
    void Update();

    State* CurrentState() const { return _currentState; }
    State* PreviousState() const { return _previousState; }
    State* GlobalState() const { return _globalState; }

private:
    // Removing a state that is referenced as current, previous or global would
    // leave a dangling reference, so removed states are kept alive until the
    // machine is destroyed or re-initialised.
    State* _currentState = nullptr;
    State* _previousState = nullptr;
    State* _globalState = nullptr;
    std::map<std::string, std::unique_ptr<State>, std::less<>> _states;
    std::vector<std::unique_ptr<State>> _retired;
};
