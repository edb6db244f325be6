#pragma once
// Base of behaviour attached to objects, with the lifecycle hooks the frame loop calls.
#include <exception>
#include <string_view>
#include <vector>

#include "runtime/core/Object.h"

namespace rt {

class GameObject;
class RectTransform;
class Scene;
class Fields;

// Declares a component type's registered name; put it at the top of the class body.
#define RT_COMPONENT(Type)                          \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

// Behaviour on an object. Order, as in the usual scene engines: Awake (when the object is first
// active), OnEnable (each time it becomes active and enabled), Start (before its first Update),
// then each frame FixedUpdate (as many fixed steps as are due), Update, LateUpdate; OnDisable
// when it stops being active and enabled; OnDestroy once when destroyed (if it was awoken).
class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    // Writes or reads the component's fields (templates, Instantiate, dump, automation).
    virtual void Serialize(Fields& fields);

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, not being destroyed.
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Host messages by method name ("SendMessage"); true when handled.
    virtual bool OnMessage(std::string_view method, std::string_view text);

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    // Runs one hook of `c`. An exception it throws is logged with the object, type and hook, and
    // the frame goes on with the next component, as scene engines do.
    template <class F>
    static void Guard(Component* c, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            HookFailed(c, hook, e.what());
        } catch (...) {
            HookFailed(c, hook, "an exception of unknown type");
        }
    }
    static void HookFailed(Component* c, const char* hook, const char* what);
    // Enabling in the scene: marks OnEnable as run, queues Start for the next frame unless it ran,
    // and calls OnEnable (every path that enables a component comes here).
    void RunEnable(Scene* scene);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
};

}  // namespace rt
