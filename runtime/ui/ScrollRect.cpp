/*
 * Measures view and content as boxes in the viewport's units and moves the content by changing its
 * anchored position. A drag records where it began, then OnDrag works out where the content should
 * be and hands the difference to MoveContent. CalculateOffset gives the way back into range, which
 * both the drag and LateUpdate use at the edges. Outside a drag LateUpdate springs the content
 * back or lets it glide on velocity_; during one it measures that velocity. It also reports a
 * changed normalized position.
 */
#include "runtime/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"

namespace rt {

namespace {

// Resistance of an elastic edge: the further past it, the less the content follows.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Keeps the sign of `over`, and its size approaches viewSize without reaching it, so content
    // can't be pulled a whole view past its edge.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Serialize(Fields& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
}

GameObject* ScrollRect::View() const {
    GameObject* v = viewport.Get();
    return v ? v : gameObject();
}

Rect ScrollRect::ViewBounds() const {
    return View()->transform()->rect();
}

// Takes the four content corners through world space into the viewport's units and boxes them, so
// scaled or rotated content still gives an upright rectangle. Without content the result is an
// empty rect.
Rect ScrollRect::ContentBounds() const {
    GameObject* c = content.Get();
    if (!c) return {};
    const RectTransform* vt = View()->transform();
    const RectTransform* ct = c->transform();
    const Rect r = ct->rect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = vt->InverseTransformPoint(ct->TransformPoint(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect v = ViewBounds(), c = ContentBounds();
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        const float range = cSize - vSize;
        // Content that fits has no range to divide by, so the axis reports just an end: 1 when the
        // content starts below the view's minimum, else 0.
        if (range <= 0.001f) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
        // A view from 0 to 100 over content from -50 to 250 has a range of 200 and gives (0 + 50)
        // / 200 = 0.25.
        return (vMin - cMin) / range;
    };
    return {axis(v.x, v.width, c.x, c.width), axis(v.y, v.height, c.y, c.height)};
}

// The inverse of normalizedPosition: finds where the content's minimum corner belongs and moves it
// by the difference. An axis on which the content fits is left alone, and p is not limited to
// 0..1. Velocity is cleared so that an earlier glide doesn't carry the content off the new
// position.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    const Rect v = ViewBounds(), c = ContentBounds();
    Vec2 delta{0, 0};
    if (c.width > v.width) delta.x = (v.x - p.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) delta.y = (v.y - p.y * (c.height - v.height)) - c.y;
    MoveContent(delta);
    velocity_ = {0, 0};
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    GameObject* c = content.Get();
    if (!c) return;
    c->transform()->anchoredPosition = anchored;
}

void ScrollRect::MoveContent(Vec2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    // Viewport units to the content parent's units (they are usually the same).
    const RectTransform* parent = c->transform()->parent();
    Vec2 d = delta;
    if (parent && parent != View()->transform()) {
        // Converting two points and subtracting them cancels the translation between the two
        // spaces and leaves just the scale and rotation that a distance needs.
        const Vec2 a = parent->InverseTransformPoint(View()->transform()->TransformPoint({0, 0}));
        const Vec2 b = parent->InverseTransformPoint(View()->transform()->TransformPoint(delta));
        d = b - a;
    }
    SetContentPosition(c->transform()->anchoredPosition + d);
}

// Tests the position the content would have after `delta` without moving it. The result is the
// extra move needed on top of `delta`; it is zero in range, on a locked axis and for unrestricted
// movement.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    if (movementType == MovementType::Unrestricted) return {0, 0};
    const Rect v = ViewBounds();
    Rect c = ContentBounds();
    c.x += delta.x;
    c.y += delta.y;
    Vec2 offset{0, 0};
    const Vec2 pivot = content.Get() ? content.Get()->transform()->pivot : Vec2{0.5f, 0.5f};
    // Content smaller than the view stays at its pivot's side.
    auto axis = [](float vMin, float vSize, float cMin, float cSize, float piv) {
        // Widens small content to the view size around its pivot, so the edge tests below also
        // align it. With a view of 0..100, content of size 40 at 10 and pivot 0.5, cMin becomes
        // -20 and cMax 80; the offset of 20 centres it at 30..70.
        if (cSize < vSize) {
            const float extra = vSize - cSize;
            cMin -= extra * piv;
            cSize = vSize;
        }
        const float cMax = cMin + cSize, vMax = vMin + vSize;
        // Content is at least as large as the view here, so at most one of these two edges can be
        // out of range.
        if (cMax < vMax) return vMax - cMax;
        if (cMin > vMin) return vMin - cMin;
        return 0.0f;
    };
    if (horizontal) offset.x = axis(v.x, v.width, c.x, c.width, pivot.x);
    if (vertical) offset.y = axis(v.y, v.height, c.y, c.height, pivot.y);
    return offset;
}

Vec2 ScrollRect::LocalPointer(Vec2 canvasPoint) const {
    return View()->transform()->InverseTransformPoint(canvasPoint);
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {0, 0};
    pointerStart_ = LocalPointer(e.pressPosition);  // the content follows the finger from the press
    const Rect c = ContentBounds();
    contentStart_ = {c.x, c.y};
    prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    const Vec2 p = LocalPointer(e.position);
    // The target is measured from the start of the drag, not from the last event, so edge
    // resistance doesn't add up and moving the pointer back retraces the same path.
    Vec2 target = contentStart_ + (p - pointerStart_);
    if (!horizontal) target.x = contentStart_.x;
    if (!vertical) target.y = contentStart_.y;
    const Rect c = ContentBounds();
    Vec2 delta = target - Vec2{c.x, c.y};
    // Past an edge: clamped stops there, elastic gives way less and less.
    const Vec2 offset = CalculateOffset(delta);
    if (movementType == MovementType::Clamped) {
        delta = delta + offset;
    } else if (movementType == MovementType::Elastic) {
        const Rect v = ViewBounds();
        // Adding the offset lands on the edge, and subtracting the resisted part goes a little
        // past it again. For a view of 100 and a pull 100 too far, offset is -100 and RubberDelta
        // about -35.5, so the content ends 35.5 past the edge.
        if (offset.x != 0) delta.x = delta.x + offset.x - RubberDelta(offset.x, v.width);
        if (offset.y != 0) delta.y = delta.y + offset.y - RubberDelta(offset.y, v.height);
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::EnsureInBounds() {
    if (movementType != MovementType::Clamped || dragging_) return;
    const Vec2 back = CalculateOffset({0, 0});
    if (back.x != 0 || back.y != 0) MoveContent(back);
}

void ScrollRect::LateUpdate() {
    if (!content.Get()) return;
    EnsureInBounds();
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    // Read after the bounds fix but before any glide or spring; prevPosition_ keeps this value for
    // the next frame's drag velocity.
    const Rect c = ContentBounds();
    const Vec2 pos{c.x, c.y};
    if (!dragging_ && dt > 0) {
        const Vec2 offset = CalculateOffset({0, 0});
        Vec2 move{0, 0};
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            const float off = axis == 0 ? offset.x : offset.y;
            float& m = axis == 0 ? move.x : move.y;
            if (movementType == MovementType::Elastic && off != 0) {
                // Spring back over about `elasticity` seconds.
                const float k = std::min(1.0f, dt / std::max(0.01f, elasticity));
                m = off * k;
                vel = 0;
            } else if (inertia && std::fabs(vel) > 1) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, two
                // half-second steps each keep about 0.367, together 0.135. Speeds of 1 unit per
                // second or less stop instead.
                vel *= std::pow(decelerationRate, dt);
                m = vel * dt;
            } else {
                vel = 0;
            }
        }
        if (move.x != 0 || move.y != 0) {
            MoveContent(move);
            if (movementType == MovementType::Clamped) {
                // The glide may have crossed an edge. An axis that has to be pulled back loses its
                // velocity, while the other keeps gliding.
                const Vec2 back = CalculateOffset({0, 0});
                if (back.x != 0) velocity_.x = 0;
                if (back.y != 0) velocity_.y = 0;
                MoveContent(back);
            }
        }
    }
    if (dragging_ && inertia && dt > 0) {
        // Smoothed velocity of the drag, handed to inertia on release.
        const Vec2 v = (pos - prevPosition_) * (1.0f / dt);
        // Moves halfway to the newest speed each frame, so one uneven frame can't decide the
        // release: a steady 400 from rest reads 200, 300, 350.
        velocity_ = {velocity_.x + (v.x - velocity_.x) * 0.5f, velocity_.y + (v.y - velocity_.y) * 0.5f};
    }
    prevPosition_ = pos;
    const Vec2 n = normalizedPosition();
    if (!(n == lastNormalized_)) {
        // Stored before the event is raised, so a listener that moves the content is reported on
        // the next pass rather than recursively.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace rt
