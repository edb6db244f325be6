#pragma once
// Lists of actions that UI components raise (onClick, onValueChanged, ...).
#include <functional>
#include <utility>
#include <vector>

namespace rt {

// An ordered list of actions. Add returns a handle for Remove, because std::function
// cannot be compared. Invoking works on a copy, so an action may add or remove actions
// (its own included) while the event runs.
template <class... Args>
class UiEvent {
public:
    using Action = std::function<void(Args...)>;

    int AddListener(Action action) {
        const int id = ++lastId_;
        actions_.emplace_back(id, std::move(action));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(actions_, [id](const auto& a) { return a.first == id; });
    }
    void RemoveAllListeners() { actions_.clear(); }
    int Count() const { return static_cast<int>(actions_.size()); }

    void Invoke(Args... args) const {
        const auto copy = actions_;
        for (const auto& [id, action] : copy) {
            if (action) action(args...);
        }
    }

private:
    std::vector<std::pair<int, Action>> actions_;
    int lastId_ = 0;
};

}  // namespace rt
