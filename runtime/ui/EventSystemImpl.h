#pragma once
// Template bodies of the event dispatch helpers (included by EventSystem.h).
#include "runtime/core/GameObject.h"

namespace rt {

template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (H* h : o->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (c && c->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <class H>
bool ExecuteEvent(GameObject* object, const std::function<void(H&)>& call) {
    if (!object) return false;
    bool any = false;
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (H* h : object->GetComponents<H>()) {
        if (auto* c = dynamic_cast<Component*>(h)) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            call(*h);
            any = true;
        }
    }
    return any;
}

}  // namespace rt
