#pragma once
// The loaded scene: root objects, the per-frame component passes, deferred destruction, loading.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"

namespace rt {

// Owns the root objects and runs their components. One scene is current at a time (the one
// GameObject::Create and Find use); tests make their own.
class Scene {
public:
    Scene();
    ~Scene();  // destroys every object, running OnDisable/OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Attaches a detached tree as a root (at `index`, or last); Awake/OnEnable run if it is active.
    GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    GameObject* FindRoot(std::string_view name) const;

    // The frame's passes, in hierarchy order over active objects and enabled components.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Ends the frame: pending destructions, then a pending scene load.
    void EndFrame();
    void ApplicationQuit();

    // Replaces every root not marked DontDestroyOnLoad with the scene file's objects (resource
    // path, e.g. "Scenes/Main"). LoadScene waits for the end of the frame; LoadSceneNow does not.
    void LoadScene(std::string path);
    bool LoadSceneNow(const std::string& path);

    // Delivers a host message to the first active object of that name; false when nobody took it.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string_view text);

    // Visits every object in hierarchy order (pre-order), active or not.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    int ObjectCount() const;

    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);

private:
    friend class GameObject;
    friend class Component;
    void CollectComponents();
    template <class Hook>
    void RunPass(Hook hook);
    void Release(std::unique_ptr<GameObject> object);
    void Release(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pass_;  // reused each pass; nothing is deleted while a pass runs
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    // Objects and components destroyed while a pass runs are kept alive until it ends.
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    int passDepth_ = 0;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
};

// Makes `scene` current for a scope (tests).
class ScopedScene {
public:
    explicit ScopedScene(Scene& scene) : previous_(Scene::Current()) { Scene::SetCurrent(&scene); }
    ~ScopedScene() { Scene::SetCurrent(previous_); }
    ScopedScene(const ScopedScene&) = delete;
    ScopedScene& operator=(const ScopedScene&) = delete;

private:
    Scene* previous_;
};

}  // namespace rt
