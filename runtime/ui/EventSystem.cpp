/*
 * Turns pointer input into enter, exit, down, up, click, drag and selection calls on UI objects.
 * Update feeds each pointer event of the frame to Process, which raycasts the draw list for the
 * topmost object and compares the button state with the previous call to detect a press or
 * release. Press, raw press, drag and hover targets persist between calls, and one shared event
 * record is updated before handlers receive it. Only the most recently enabled system does any
 * work.
 */
#include "runtime/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Input.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/SceneRenderer.h"

namespace rt {

namespace {

std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// Calls `call` with every object from `from` up to (not including) `stop`.
void ForChain(GameObject* from, GameObject* stop, const std::function<void(GameObject*)>& call) {
    for (GameObject* o = from; o && o != stop; o = o->parent()) call(o);
}

// Walks up from `a`, so the first match is the nearest shared ancestor. An object counts as its
// own ancestor, and separate hierarchies give null.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

// Any enabled system is reused, even one from another scene. A new one is created in `scene` but
// marked to outlive scene loads.
EventSystem* EventSystem::Ensure(Scene& scene) {
    if (EventSystem* e = current()) return e;
    ScopedScene scoped(scene);
    GameObject* o = GameObject::Create("EventSystem");
    o->DontDestroyOnLoad();
    return o->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    // If this was the current system, the one enabled before it takes over again.
    std::erase(Enabled(), this);
}

void EventSystem::Serialize(Fields& f) {
    f("dragThreshold", dragThreshold);
}

void EventSystem::Update() {
    if (current() != this) return;
    // The button state carries over from the last frame, so a move during a hold still counts as
    // down. Processing events one by one also keeps a press and release within the same frame as
    // two separate steps.
    bool down = wasDown_;
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.type == PointerEvent::Type::Down) down = true;
        if (e.type == PointerEvent::Type::Up) down = false;
        pointerSeen_ = true;
        Process({e.position, down, true});
    }
    // A still pointer keeps hovering (objects may move under it); before the first
    // pointer event there is no pointer, so nothing in the middle of the screen lights up.
    if (Input::PointerEvents().empty()) Process({Input::mousePosition(), wasDown_, pointerSeen_});
}

Scene* EventSystem::SceneOf() const {
    Scene* s = gameObject()->scene();
    return s ? s : Scene::Current();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 point) const {
    std::vector<GameObject*> hits;
    Scene* scene = SceneOf();
    if (!scene) return hits;
    std::vector<DrawItem> items;
    SceneRenderer::CollectDrawList(*scene, items);
    // The list is in drawing order, so reading it backwards puts the topmost graphic first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (!g->ContainsPoint(point)) continue;
        // Drops repeats only when they are adjacent, as when one object contributes several draw
        // items in a row.
        if (hits.empty() || hits.back() != g->gameObject()) hits.push_back(g->gameObject());
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 point) const {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Updated before the handlers run, so a handler that asks for the selection already sees the
    // new object.
    selected_ = object;
    if (old) ExecuteEvent<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteEvent<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* old = enter_.Get();
    if (old == hit) return;
    // Exit the old chain and enter the new one, up to the object both share.
    GameObject* common = (old && hit) ? CommonAncestor(old, hit) : nullptr;
    data_.pointerEnter = hit;
    // Calls run from the innermost object outwards. Moving from C in A/B/C to D in A/D exits C
    // then B and enters D; A is shared and hears nothing.
    ForChain(old, common, [&](GameObject* o) {
        ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    });
    enter_ = hit;
    ForChain(hit, common, [&](GameObject* o) {
        ExecuteEvent<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    });
}

// The order is up, click, end of drag. Targets and flags are cleared last because the handlers
// read them from data_. The up call goes to the press target even when the pointer has left it;
// only the click depends on where it was released.
void EventSystem::Release() {
    GameObject* hit = data_.pointerEnter;
    if (GameObject* press = press_.Get()) {
        ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // A click needs the press and the release on the same handler.
        if (data_.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press) {
            ExecuteEvent<IPointerClickHandler>(press,
                                               [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        }
    }
    if (GameObject* drag = drag_.Get(); drag && data_.dragging) {
        ExecuteEvent<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    press_ = nullptr;
    rawPress_ = nullptr;
    drag_ = nullptr;
    data_.pointerPress = data_.rawPointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::Process(const PointerInput& input) {
    data_.position = input.position;
    data_.delta = input.position - lastPosition_;
    // A held pointer is raycast even if not marked present; with neither, nothing is hit and hover
    // ends.
    GameObject* hit = input.present || input.down ? RaycastTop(input.position) : nullptr;
    data_.pointerEnter = enter_.Get();

    // Step 1. Press: the down handler (or, failing that, the click handler) takes it.
    if (input.down && !wasDown_) {
        data_.pressPosition = input.position;
        data_.eligibleForClick = true;
        data_.dragging = false;
        UpdateHover(hit);  // a touch enters before it presses
        GameObject* pressTarget = GetEventHandler<IPointerDownHandler>(hit);
        if (pressTarget) {
            ExecuteEvent<IPointerDownHandler>(pressTarget,
                                              [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
        } else {
            // With no down handler under the pointer, the click handler is remembered instead, so
            // that Release can still match it for a click.
            pressTarget = GetEventHandler<IPointerClickHandler>(hit);
        }
        press_ = pressTarget;
        rawPress_ = hit;
        // Looked up apart from the press target, so a button can take the press while another
        // object that handles drags takes the drag.
        drag_ = GetEventHandler<IDragHandler>(hit);
        data_.pointerPress = pressTarget;
        data_.rawPointerPress = hit;
        data_.pointerDrag = drag_.Get();
        // A press where no select handler is found passes null and so clears the selection.
        SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
    }

    // Step 2. Release: up to the press target, click when still over it, end of drag.
    if (!input.down && wasDown_) {
        // Release compares the click target through this field, which until now held the
        // previously hovered object.
        data_.pointerEnter = hit;
        Release();
    }

    // Step 3. Hover.
    UpdateHover(input.present || input.down ? hit : nullptr);

    // Step 4. Drag: begins past the threshold; a press on another object is cancelled.
    if (input.down) {
        GameObject* drag = drag_.Get();
        const Vec2 d = input.position - data_.pressPosition;
        // Distance is measured from the press point, not the last position, so slow movement adds
        // up. With a threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
        if (drag && !data_.dragging && std::sqrt(d.x * d.x + d.y * d.y) >= dragThreshold) {
            data_.dragging = true;
            ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            // The cancelled press gets its up call now and no click later. When the same object
            // handles both press and drag, the press stands and a release over it still clicks.
            if (GameObject* press = press_.Get(); press && press != drag) {
                ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                press_ = nullptr;
                data_.pointerPress = nullptr;
                data_.eligibleForClick = false;
            }
        }
        // The drag target is read again because the begin handler may have destroyed it. The first
        // move past the threshold sends both begin and drag; a still pointer sends no drag.
        if (data_.dragging && drag_.Get() && (data_.delta.x != 0 || data_.delta.y != 0)) {
            ExecuteEvent<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
        }
    }
    // Stored last, since the steps above compare the input with the previous call's values.
    wasDown_ = input.down;
    lastPosition_ = input.position;
}

int EventTrigger::AddListener(Type type, std::function<void(PointerEventData&)> action) {
    // Ids keep counting up and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    entries_.push_back({++lastId_, type, std::move(action)});
    return lastId_;
}

void EventTrigger::RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void EventTrigger::Fire(Type type, PointerEventData& e) {
    // Iterating over a copy lets an action add or remove listeners. Such changes take effect from
    // the next Fire, so a listener removed midway still runs in this round.
    const auto copy = entries_;
    for (const auto& entry : copy) {
        if (entry.type == type && entry.action) entry.action(e);
    }
}

}  // namespace rt
