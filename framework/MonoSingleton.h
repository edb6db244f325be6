#pragma once
// Base of the managers that live on a scene object (SoundManager, GameLogic, Loom,
// ...): found in the scene or created on first use as a child of "Main".

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Object.h"
#include "runtime/core/Scene.h"

// Usage:
//   class SoundManager : public MonoSingleton<SoundManager> {
//     RT_COMPONENT(SoundManager)   // kTypeName: the object name Instance() creates
//     ...
//   };
//   SoundManager::Instance()->PlayerBG("GameBgm");
// Register the type with rt::ComponentRegistry when scenes or templates carry it.
template <class T>
class MonoSingleton : public rt::Component {
public:
    // The instance, finding or creating it first:
    //  1. an active T anywhere in the loaded scene;
    //  2. else, when an object named "Main" exists, a new object named T::kTypeName
    //     under "Main" with a T on it;
    //  3. Init on the instance taken.
    // Null only when neither a T nor "Main" exists. Main thread only.
    static T* Instance() {
        if (T* current = m_Instance.Get()) return current;
        rt::Scene* scene = rt::Scene::Current();
        if (scene == nullptr) return nullptr;
        T* found = nullptr;
        bool initDone = false;
        scene->ForEachObject([&found](rt::GameObject& object) {
            if (found == nullptr && object.activeInHierarchy()) found = object.GetComponent<T>();
        });
        if (found == nullptr) {
            if (rt::GameObject* main = rt::GameObject::Find("Main")) {
                rt::GameObject* holder = rt::GameObject::Create(T::kTypeName, main);
                found = holder->AddComponent<T>();
                // The start-up handler of the new component may have taken the slot and run Init.
                initDone = m_Instance.Get() == found;
            }
        }
        m_Instance = found;
        if (found != nullptr && !initDone) found->Init();
        return found;
    }

    // Called once when the instance is taken. Empty here.
    virtual void Init() {}

protected:
    MonoSingleton() = default;

    // When the scene creates the component: the first one becomes the instance.
    // Main and Loom replace this handler, so they are taken only through Instance.
    void Awake() override {
        if (m_Instance.Get() == nullptr) {
            m_Instance = static_cast<T*>(this);
            static_cast<T*>(this)->Init();
        }
    }
    // The application quits: forget the instance.
    void OnApplicationQuit() override { m_Instance = nullptr; }

    // A weak handle, so a destroyed instance reads as empty instead of dangling.
    static inline rt::Ref<T> m_Instance;
};
