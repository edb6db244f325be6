/*
 * Implements the object tree and the activity changes that drive component hooks. A node is owned
 * by its parent's child list or by the scene's root list, and inserting or moving one updates its
 * links and scene first and calls RefreshActive last. That function compares the stored activity
 * with what scene, parent and own flag demand, then runs Awake, OnEnable or OnDisable down the
 * tree. Hooks may change the tree or the flags while this runs, so state is written before each
 * hook and checked again after it. Lookups walk the same tree by name.
 */
#include "runtime/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

namespace rt {
namespace {

// Atomic, so objects made on different threads still get distinct ids.
std::atomic<std::uint64_t> gNextId{1};

// Splits "A/B/C" at '/'; false when a segment is empty.
bool SplitPath(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    while (true) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // "A/B" gives two parts, while "", "/A", "A/" and "A//B" all fail here. After a failure
        // `parts` may hold the segments before the empty one.
        if (part.empty()) return false;
        parts.push_back(part);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

Object::Object() : id_(gNextId++), token_(std::make_shared<char>(0)) {}

// ---- Component ----

RectTransform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::Serialize(Fields&) {}

void Component::HookFailed(Component* c, const char* hook, const char* what) {
    std::string where = c->gameObject_ ? c->gameObject_->GetPath() : std::string("(detached)");
    Log::Error("Component", where + " " + c->TypeName() + "." + hook + " threw: " + what);
}

bool Component::OnMessage(std::string_view, std::string_view) {
    return false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !gameObject_->destroying();
}

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // On an inactive object only the flag changes; RefreshActive reads it once the object becomes
    // active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (on && !enableCalled_) {
        RunEnable(gameObject_->scene());
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::RunEnable(Scene* scene) {
    // Set before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable from SetEnabled.
    enableCalled_ = true;
    // Switching off and on again before Start has run adds a second entry for the same component.
    if (!started_ && scene != nullptr) scene->pendingStart_.emplace_back(this);
    Guard(this, "OnEnable", [this] { OnEnable(); });
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = CreateDetached(std::move(name));
    if (!parent) return Scene::Current()->AddRoot(std::move(object));
    return parent->AddChild(std::move(object));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    if (!child) return nullptr;
    GameObject* raw = child.get();
    raw->parent_ = this;
    // With three children, index 1 inserts before the second, while -1 or 3 appends.
    auto at = index < 0 || index >= childCount() ? children_.end() : children_.begin() + index;
    children_.insert(at, std::move(child));
    // Must come before RefreshActive, which treats an object without a scene as inactive and would
    // run no hooks.
    raw->SetSceneRecursive(scene_);
    raw->RefreshActive();
    return raw;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    // Under an inactive parent this runs no hooks; the new flag takes effect when the parent
    // becomes active.
    RefreshActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::RefreshActive() {
    // Uses the parent's stored result, so a parent has to be settled before its children; the walk
    // therefore goes from the top down.
    bool should = scene_ && activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk here, since nothing changes for the children either.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // Hooks may add components or children; walk by index and re-read the sizes.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (should) {
            if (!c->awoken_) {
                // Set before the call, so an Awake that toggles the object's activity does not run
                // a second time through the nested RefreshActive.
                c->awoken_ = true;
                Component::Guard(c, "Awake", [c] { c->Awake(); });
                if (!activeInHierarchy_) return;  // Awake deactivated the object
            }
            // enableCalled_ can already be true here if Awake switched the component off and on
            // itself.
            if (c->enabled_ && !c->enableCalled_) c->RunEnable(scene_);
        } else if (c->enableCalled_) {
            c->enableCalled_ = false;
            Component::Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (activeInHierarchy_ != should) return;  // a hook flipped activity; that call finished the job
    }
    // Children follow after all components of this object, so a parent's Awake and OnEnable run
    // before those of its children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Stored before Awake runs, so lookups made from inside that hook already find the component.
    // On an inactive object Awake waits for RefreshActive.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        c->awoken_ = true;
        Component::Guard(c, "Awake", [c] { c->Awake(); });
        // Awake may have deactivated the object, disabled or destroyed the component, or already
        // caused its OnEnable, so each case is checked again.
        if (activeInHierarchy_ && c->enabled_ && !c->destroying_ && !c->enableCalled_) c->RunEnable(scene_);
    }
    return c;
}

Component* GameObject::GetComponent(std::string_view typeName, int index) const {
    for (auto& c : components_) {
        if (c->destroying_ || typeName != c->TypeName()) continue;
        // Counts down over the matches: index 1 passes the first (1 to 0) and returns the second.
        // A negative index never meets 0 and ends in null.
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // Out-of-range indexes move to the nearest end. In A B C D, moving A to 2 rotates the first
    // three into B C A D, and moving D to 1 gives A D B C.
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto it = list->begin();
    if (from < to)
        std::rotate(it + from, it + from + 1, it + to + 1);
    else
        std::rotate(it + to, it + from, it + from + 1);
}

// An object counts as its own child, which lets SetParent refuse the object itself as well as its
// descendants.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("GameObject", "cannot parent \"" + GetPath() + "\" under its own descendant \"" +
                                     parent->GetPath() + "\"");
        return;
    }
    Scene* target = parent ? parent->scene_ : (scene_ ? scene_ : Scene::Current());
    // World position and scale are read before detaching, while the old parent still determines
    // them.
    Vec2 worldPos = transform_.position();
    Vec2 worldScale = transform_.lossyScale();
    std::unique_ptr<GameObject> self = Scene::Current()->Detach(this);
    if (!self) {
        Log::Error("GameObject", "\"" + name_ + "\" is not owned by a scene or a parent; use AddRoot");
        return;
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        SetSceneRecursive(parent->scene_);
    } else {
        target->roots_.push_back(std::move(self));
        SetSceneRecursive(target);
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        Vec2 parentScale = parent ? parent->transform_.lossyScale() : Vec2{1, 1};
        // Local scale is world scale over parent scale: world 2 under a parent of 4 becomes 0.5.
        // An axis where the parent's scale is 0 keeps its local value, avoiding a division by
        // zero.
        if (parentScale.x != 0) transform_.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) transform_.localScale.y = worldScale.y / parentScale.y;
    }
    // Comes last so that hooks triggered by the move see the final parent, scene and placement.
    RefreshActive();
}

std::string GameObject::GetPath() const {
    std::string path;
    for (const GameObject* o = this; o; o = o->parent_) path.insert(0, "/" + o->name_);
    return path;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    std::vector<std::string_view> parts;
    if (!SplitPath(path, parts)) return nullptr;
    const GameObject* at = this;
    for (std::string_view part : parts) {
        // Takes the first child of that name and never goes back: with two siblings "A" of which
        // only the second holds "B", "A/B" yields null.
        const GameObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::Find(std::string_view path) {
    Scene* scene = Scene::Current();
    if (path.starts_with("/")) {
        path.remove_prefix(1);
        std::size_t slash = path.find('/');
        GameObject* root = scene->FindRoot(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    if (path.starts_with("**/")) path.remove_prefix(3);
    std::size_t slash = path.find('/');
    GameObject* first = FindFirstActive(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    // Only the first active match is tried; if the rest of the path is missing below it, the
    // result is null even when a later namesake has it.
    return first->FindChild(path.substr(slash + 1));
}

GameObject* GameObject::FindFirstActive(std::string_view name) {
    if (name.empty()) return nullptr;
    struct Search {
        static GameObject* In(GameObject* o, std::string_view n) {
            // Nothing below an inactive object can be active, so the whole subtree is skipped.
            if (!o->activeInHierarchy_) return nullptr;
            if (o->name_ == n) return o;
            for (auto& child : o->children_)
                if (GameObject* hit = In(child.get(), n)) return hit;
            return nullptr;
        }
    };
    for (auto& root : Scene::Current()->roots())
        if (GameObject* hit = Search::In(root.get(), name)) return hit;
    return nullptr;
}

void GameObject::DontDestroyOnLoad() {
    // The flag sits on the root of this moment. survivesSceneLoad asks the current root, so moving
    // the object under another root can change its answer.
    root()->dontDestroyOnLoad_ = true;
}

bool GameObject::survivesSceneLoad() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->dontDestroyOnLoad_;
}

void Destroy(GameObject* object) {
    // An object outside any scene is left alone here, while DestroyImmediate falls back to the
    // current scene.
    if (object && object->scene()) object->scene()->ScheduleDestroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->scene())
        component->gameObject()->scene()->ScheduleDestroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (object) (object->scene() ? object->scene() : Scene::Current())->DestroyNow(object);
}

}  // namespace rt
