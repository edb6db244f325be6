/*
 * Runs a tree of game objects through its life: activation, frame passes, destruction and scene
 * loading. Each frame pass snapshots the components of active objects into pass_ and calls one
 * hook on those started and enabled. While passDepth_ is above zero, destroyed objects and
 * components are unlinked but parked in the graveyards, so raw pointers in the snapshot stay
 * usable. Scheduled destructions wait in queues that EndFrame drains before it performs a pending
 * load. Loading checks the whole file before it touches existing roots, then links all the new
 * roots before activating the first.
 */
#include "runtime/core/Scene.h"

#include <algorithm>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/SerializeJson.h"

namespace rt {
namespace {

constexpr const char* kTag = "Scene";
// Not an owning pointer: the destructor of the scene it points to resets it to null.
Scene* gCurrent = nullptr;

// Runs OnDisable (if enabled) and then OnDestroy (if awoken) over a subtree, pre-order.
template <class Visit>
void ForTree(GameObject* o, Visit visit) {
    // The visit comes before the children are read, and the size is checked again on each step, so
    // a hook that adds or removes children does not leave a stale iterator.
    visit(o);
    for (std::size_t i = 0; i < o->children().size(); ++i) ForTree(o->children()[i].get(), visit);
}

}  // namespace

Scene::Scene() = default;

// Roots go from last to first, and their hooks still see this scene as current if it was; gCurrent
// is dropped only at the end.
Scene::~Scene() {
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
    if (!gCurrent) {
        // Created once and never deleted, so the same fallback returns whenever the current scene
        // is unset or destroyed.
        static Scene* fallback = new Scene();  // so Create/Find always have a scene
        gCurrent = fallback;
    }
    return gCurrent;
}

void Scene::SetCurrent(Scene* scene) {
    gCurrent = scene;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    if (!object) return nullptr;
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    // With three roots, index 1 inserts before the second, while -1 and 3 both append.
    auto at = index < 0 || index >= static_cast<int>(roots_.size()) ? roots_.end() : roots_.begin() + index;
    roots_.insert(at, std::move(object));
    // The scene is set across the tree before activation, because activation can run hooks that
    // use it.
    raw->SetSceneRecursive(this);
    raw->RefreshActive();
    return raw;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& root : roots_)
        if (root->name() == name) return root.get();
    return nullptr;
}

// Searches the parent's children, else the roots of the object's own scene, else this scene's
// roots. Ownership passes to the caller; null means the object was in none of them, and nothing
// has changed.
std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
    auto& list =
        object->parent_ ? object->parent_->children_ : (object->scene_ ? object->scene_->roots_ : roots_);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != object) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        object->parent_ = nullptr;
        return owned;
    }
    return nullptr;
}

// ---- Passes ----

void Scene::CollectComponents() {
    // An inactive object cuts off its whole subtree. Disabled components are still collected, so
    // callers must filter them. Components added after this snapshot wait for the next one.
    pass_.clear();
    struct Walk {
        static void In(GameObject* o, std::vector<Component*>& out) {
            if (!o->activeInHierarchy_) return;
            for (auto& c : o->components_) out.push_back(c.get());
            for (auto& child : o->children_) In(child.get(), out);
        }
    };
    for (auto& root : roots_) Walk::In(root.get(), pass_);
}

template <class Hook>
void Scene::RunPass(Hook hook) {
    // A nested pass would rebuild pass_ under the loop that is walking it, so it is refused.
    if (passDepth_ > 0) {
        Log::Error(kTag, "a frame pass was started from inside another; ignored");
        return;
    }
    CollectComponents();
    ++passDepth_;
    // Nothing is freed while the pass runs (destructions park in the graveyard), so every pointer
    // in pass_ stays valid; activity is checked again right before each call.
    // A component sees no per-frame hook before its Start.
    for (std::size_t i = 0; i < pass_.size(); ++i)
        if (pass_[i]->started_ && pass_[i]->isActiveAndEnabled()) hook(pass_[i]);
    --passDepth_;
    // Parked items can be freed only here, after the last use of the pointers in pass_.
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Scene::RunStart() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> starting;
    // Swapping leaves pendingStart_ empty, so components queued by a Start call wait for the next
    // RunStart instead of growing the list being walked.
    starting.swap(pendingStart_);
    ++passDepth_;
    for (Ref<Component>& ref : starting) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled again
        // Set before the call, so a component queued twice still gets one Start.
        c->started_ = true;
        Component::Guard(c, "Start", [c] { c->Start(); });
    }
    --passDepth_;
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Scene::RunFixedUpdate() {
    RunPass([](Component* c) { Component::Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}
void Scene::RunUpdate() {
    RunPass([](Component* c) { Component::Guard(c, "Update", [c] { c->Update(); }); });
}
void Scene::RunLateUpdate() {
    RunPass([](Component* c) { Component::Guard(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

// Unlike the frame passes, this also reaches components that are disabled or not yet started, as
// long as their object is active. The raised passDepth_ keeps pass_ valid if a handler destroys
// something.
void Scene::ApplicationQuit() {
    CollectComponents();
    ++passDepth_;
    for (std::size_t i = 0; i < pass_.size(); ++i)
        if (Component* c = pass_[i]; !c->destroying_)
            Component::Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    --passDepth_;
}

// ---- Destruction ----

void Scene::ScheduleDestroy(GameObject* object) {
    // The same object may be queued twice before EndFrame; DestroyNow ignores null and anything
    // already being destroyed.
    if (object && !object->destroying_) destroyObjects_.emplace_back(object);
}

void Scene::ScheduleDestroy(Component* component) {
    if (component && !component->destroying_) destroyComponents_.emplace_back(component);
}

// Outside a pass the parameter still owns the object, so it is deleted when the call completes.
void Scene::Release(std::unique_ptr<GameObject> object) {
    if (passDepth_ > 0) graveyardObjects_.push_back(std::move(object));
    // otherwise freed here
}

void Scene::Release(std::unique_ptr<Component> component) {
    if (passDepth_ > 0) graveyardComponents_.push_back(std::move(component));
}

void Scene::DestroyNow(Component* component) {
    if (!component || component->destroying_) return;
    GameObject* owner = component->gameObject_;
    // Marked before any hook runs, so a hook that destroys this component again returns at once.
    component->destroying_ = true;
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        Component::Guard(component, "OnDisable", [component] { component->OnDisable(); });
    }
    if (component->awoken_) Component::Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
    // The list is searched only after the hooks, since they may have added or removed components
    // on the owner.
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            Release(std::move(owned));
            return;
        }
}

void Scene::DestroyNow(GameObject* object) {
    if (!object || object->destroying_) return;
    // 1. Leave the hierarchy: OnDisable where OnEnable ran.
    ForTree(object, [](GameObject* o) {
        // Marking precedes the hooks of this object, and parents come before children, so a hook
        // cannot restart the destruction of an object already reached.
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Component::Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        o->activeInHierarchy_ = false;
    });
    // 2. OnDestroy for every component that was awoken.
    ForTree(object, [](GameObject* o) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_) Component::Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    });
    // 3. Unlink and free (or park until the running pass ends).
    std::unique_ptr<GameObject> owned = Detach(object);
    if (owned) Release(std::move(owned));
}

void Scene::EndFrame() {
    // Destructions may schedule more (OnDestroy destroying others); run until none are left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        // Each round works on swapped-out lists, components first; whatever the hooks schedule
        // lands in the emptied members and causes another round.
        comps.swap(destroyComponents_);
        for (auto& ref : comps) DestroyNow(ref.Get());
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects) DestroyNow(ref.Get());
    }
    if (hasPendingLoad_) {
        // The flag and path are cleared before loading, so a LoadScene call made by a new object's
        // Awake is kept for the next EndFrame.
        hasPendingLoad_ = false;
        std::string path = std::move(pendingLoad_);
        LoadSceneNow(path);
    }
}

// ---- Loading ----

void Scene::LoadScene(std::string path) {
    // A second request in the same frame replaces the first.
    pendingLoad_ = std::move(path);
    hasPendingLoad_ = true;
}

bool Scene::LoadSceneNow(const std::string& path) {
    // Reading, parsing and the shape check all come before any destruction, so a failure here
    // leaves the present scene intact.
    auto text = Assets::ReadText(path, {".json"});
    if (!text) {
        Log::Error(kTag, "cannot load scene: " + text.error().ToString());
        return false;
    }
    auto parsed = ParseJson(text.value(), path);
    if (!parsed) {
        Log::Error(kTag, "cannot load scene: " + parsed.error().ToString());
        return false;
    }
    const Json& j = parsed.value();
    auto roots = j.is_object() ? j.find("roots") : j.end();
    if (roots == j.end() || !roots->is_array()) {
        Log::Error(kTag, "cannot load scene: " + path + ": expected {\"roots\": [...]}");
        return false;
    }
    // 1. Drop every root that does not survive scene loads.
    for (std::size_t i = roots_.size(); i-- > 0;)
        if (!roots_[i]->dontDestroyOnLoad_) DestroyNow(roots_[i].get());
    // 2. Build the new objects (fields read once all exist), then attach: Awake/OnEnable run.
    std::vector<const Json*> list;
    // These pointers refer into parsed, which must outlive BuildObjects.
    for (const Json& r : *roots) list.push_back(&r);
    Scene* previous = gCurrent;
    gCurrent = this;  // absolute paths in the file resolve against this scene
    auto built = BuildObjects(list, path);
    // Every new root is in the scene before any Awake runs, so one may find another by path.
    std::vector<GameObject*> added;
    for (auto& root : built) {
        // Raw pointers are kept because the move below empties the entries of built; its size
        // stays the same, so the count logged later is right.
        added.push_back(root.get());
        root->SetSceneRecursive(this);
        roots_.push_back(std::move(root));
    }
    for (GameObject* root : added) root->RefreshActive();
    // Restores the scene that was current before the load; if there was none, this one stays
    // current.
    gCurrent = previous ? previous : this;
    Log::Info(kTag, "loaded " + path + " (" + std::to_string(built.size()) + " roots)");
    return true;
}

bool Scene::SendMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    GameObject* target = GameObject::FindFirstActive(objectName);
    if (!target) {
        Log::Warning(kTag, "message " + std::string(method) + " for missing object \"" +
                               std::string(objectName) + "\"");
        return false;
    }
    // Components are tried in order until one returns true; disabled ones are passed over. An
    // unhandled message gives false, just like a missing object.
    for (std::size_t i = 0; i < target->components_.size(); ++i) {
        Component* c = target->components_[i].get();
        bool handled = false;
        if (c->isActiveAndEnabled())
            Component::Guard(c, "OnMessage", [&] { handled = c->OnMessage(method, text); });
        if (handled) return true;
    }
    Log::Warning(kTag, "no component of \"" + std::string(objectName) + "\" handles " + std::string(method));
    return false;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    for (auto& root : roots_) ForTree(root.get(), [&](GameObject* o) { visit(*o); });
}

// Walks the whole tree on each call and counts inactive objects too.
int Scene::ObjectCount() const {
    int n = 0;
    ForEachObject([&](GameObject&) { ++n; });
    return n;
}

}  // namespace rt
