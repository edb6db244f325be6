#pragma once
// The pointer event system: finds the topmost raycast target under the one pointer and
// sends down, up, click, drag, enter and exit to handlers on it or its parents.
#include <functional>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/ui/UiEvent.h"

namespace rt {

class GameObject;
class Scene;

// What handlers learn about the pointer, in canvas units.
struct PointerEventData {
    Vec2 position;
    Vec2 delta;  // movement since the last frame
    Vec2 pressPosition;
    GameObject* pointerEnter = nullptr;     // object under the pointer (the raycast hit)
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit at the press
    GameObject* pointerDrag = nullptr;      // object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handler interfaces; a component implements those it wants. An event goes to the hit
// object or, when nothing there handles it, to the first parent that does.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Focus (input fields): the selected object changes on every press.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// The pointer as the frame loop hands it over: where it is and whether it is down.
struct PointerInput {
    Vec2 position;
    bool down = false;
    bool present = true;  // false: no pointer over the window (nothing is hovered)
};

// Drives the pointer events of a scene. One is current (the last enabled); its Update
// feeds it this frame's pointer events from the runtime's Input, in order (a tap that
// went down and up within one frame is still a click). Tests call Process directly.
class EventSystem : public Component {
    RT_COMPONENT(EventSystem)
public:
    float dragThreshold = 10;  // canvas units the pointer moves before a drag begins

    static EventSystem* current();

    // One frame of pointer handling.
    void Process(const PointerInput& input);
    // The object of the topmost raycast target at a canvas point, or null.
    GameObject* RaycastTop(Vec2 point) const;
    // Every raycast target at the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 point) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    const PointerEventData& pointer() const { return data_; }
    bool IsPointerOverGameObject() const { return data_.pointerEnter != nullptr; }

    // Makes sure the scene has an event system (a root "EventSystem" object that survives
    // scene loads); returns the current one.
    static EventSystem* Ensure(Scene& scene);

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateHover(GameObject* hit);
    void Release();
    Scene* SceneOf() const;

    PointerEventData data_;
    Ref<GameObject> enter_, press_, rawPress_, drag_;
    Ref<GameObject> selected_;
    bool wasDown_ = false;
    bool pointerSeen_ = false;
    Vec2 lastPosition_;
};

// The first object from `object` up its parents that has an active, enabled component
// implementing H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* object);
// Calls `call` on every active, enabled H on `object`; false when there is none.
template <class H>
bool ExecuteEvent(GameObject* object, const std::function<void(H&)>& call);

// Game code attaches callbacks to pointer events of an object without a class of its own.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    RT_COMPONENT(EventTrigger)
public:
    enum class Type {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        BeginDrag = 13,
        EndDrag = 14
    };
    int AddListener(Type type, std::function<void(PointerEventData&)> action);
    void RemoveListener(int id);

    void OnPointerDown(PointerEventData& e) override { Fire(Type::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(Type::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(Type::PointerClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Fire(Type::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(Type::PointerExit, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(Type::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(Type::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(Type::EndDrag, e); }

private:
    void Fire(Type type, PointerEventData& e);
    struct Entry {
        int id;
        Type type;
        std::function<void(PointerEventData&)> action;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace rt

#include "runtime/ui/EventSystemImpl.h"
