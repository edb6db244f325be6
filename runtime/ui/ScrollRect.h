#pragma once
// A scrolling view: drag its content inside a viewport, with inertia and elastic edges.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/UiEvent.h"

namespace rt {

// Moves `content` (a child of the viewport) by dragging. normalizedPosition is (0,0) at
// the bottom-left end and (1,1) at the top-right end of the scrollable range.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
    RT_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // none: this object
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // Content and viewport bounds in the viewport's local units.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // Moves the content by `delta` (viewport units), as a drag would, without limits.
    void MoveContent(Vec2 delta);
    // Clamped movement: puts content that is out of range (it shrank, say) back at once.
    void EnsureInBounds();

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Serialize(Fields& fields) override;

protected:
    void LateUpdate() override;

private:
    GameObject* View() const;
    // How far the content must move to be back inside the limits.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 LocalPointer(Vec2 canvasPoint) const;
    void SetContentPosition(Vec2 anchored);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    Vec2 velocity_;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace rt
