/*
 * Converts pointer positions to world or rectangle-local points and tests them against a
 * rectangle. The camera argument is ignored, since pointer and canvas share the same units. A null
 * rectangle gives false and leaves the output untouched.
 */
#include "runtime/ui/Camera.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"

namespace rt {

void Camera::Serialize(Fields&) {}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              const Camera*, Vec3& world) {
    if (!rect) return false;
    // The rectangle's plane is the canvas; keep its z so markers stay in their layer.
    world = {screenPoint.x, screenPoint.y, rect->localZ};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              const Camera*, Vec2& local) {
    if (!rect) return false;
    local = rect->InverseTransformPoint(screenPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                                        const Camera*) {
    // The point is brought into the rectangle's local units first, because rect() is expressed in
    // those.
    return rect && rect->rect().Contains(rect->InverseTransformPoint(screenPoint));
}

}  // namespace rt
