#pragma once
// Scene objects: name, activity, layer, the rectangle transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/RectTransform.h"

namespace rt {

class Scene;

// A node of the scene tree. The scene (or the parent) owns it; hold a GameObject* only within a
// frame, or a Ref<GameObject> across frames (null once destroyed).
class GameObject final : public Object {
public:
    // Creates a new active object as the last child of `parent`, or as a root of the current scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // An object outside any scene (Instantiate builds trees this way, then attaches them).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    RectTransform* transform() { return &transform_; }
    const RectTransform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }
    bool destroying() const { return destroying_; }

    // Tree.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Takes ownership of a detached tree as the child at `index` (or last); activates it.
    GameObject* AddChild(std::unique_ptr<GameObject> child, int index = -1);
    // Moves under `parent` (null: becomes a root of this object's scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* root();
    // Path of names from the root: "/UIRoot/TopCanvas/HintUI".
    std::string GetPath() const;

    // "A/B/C" below this object (inactive objects included); null when a step is missing.
    GameObject* FindChild(std::string_view path) const;
    // In the current scene: "/Root/Child/..." from a root (inactive objects included);
    // "**/Name/Rest" or "Name/Rest": below the first object named Name that is active in the
    // hierarchy, in hierarchy order.
    static GameObject* Find(std::string_view path);
    static GameObject* FindFirstActive(std::string_view name);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(
            AttachComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // By registered type name; `index` counts components of that name.
    Component* GetComponent(std::string_view typeName, int index = 0) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Survives LoadScene (applies to this object's root).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const;

private:
    friend class Scene;
    friend class RectTransform;
    explicit GameObject(std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    // Recomputes activeInHierarchy below here, running Awake/OnEnable/OnDisable as it changes.
    void RefreshActive();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    RectTransform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Schedules destruction at the end of the frame (children and components included).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys now; avoid inside the frame's own passes (it is deferred to their end then).
void DestroyImmediate(GameObject* object);
inline void DontDestroyOnLoad(GameObject* object) {
    if (object) object->DontDestroyOnLoad();
}

}  // namespace rt
