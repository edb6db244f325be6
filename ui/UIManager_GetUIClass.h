#pragma once
// The controller factory of the screen manager: screen name -> a new controller.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UIBase.h"

// Makes controllers by screen name. Every screen name of the game is known here; a screen's
// folder registers its class with one line, `UIManager_GetUIClass::Register<GameUI>();`, from
// the start-up code that wires the screens in (the class's NAME is the key). A known name whose
// class is not registered yet gives no controller and says so in the log; so does an unknown
// name. Main thread only.
class UIManager_GetUIClass {
public:
    using Factory = std::function<std::unique_ptr<UIBase>()>;

    // Every screen name of the game, in the order of its screen table.
    static const std::vector<std::string_view>& ScreenNames();
    static bool IsScreenName(std::string_view name);

    // Makes `name` produce controllers from `factory` (a second registration replaces the first,
    // with a warning). A name outside the screen table is accepted with a warning, so a new
    // screen can be tried before the table lists it.
    static void Register(const std::string& name, Factory factory);
    template <class T>
    static void Register() {
        Register(T::NAME, [] { return std::unique_ptr<UIBase>(new T()); });
    }
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);

    // A new controller of the class registered for `name`, or null (logged) when there is none.
    std::unique_ptr<UIBase> GetUIClass(const std::string& name) const;
};
