#pragma once
// The UI camera and the conversions between pointer positions and rectangles.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class RectTransform;

// The camera the screens are drawn through. Canvas units are world units here and the
// pointer already arrives in them, so it maps points one to one; it exists so code that
// converts through "the UI camera" reads as it would with a perspective of its own.
class Camera : public Component {
    RT_COMPONENT(Camera)
public:
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return screen; }
    Vec3 WorldToScreenPoint(Vec3 world) const { return world; }
    void Serialize(Fields& fields) override;
};

// Pointer positions against rectangles (pointer positions are canvas units).
struct RectTransformUtility {
    // The point on the rectangle's plane under the pointer, in world units; always found
    // in 2D (false only without a rectangle).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec3& world);
    // The pointer in the rectangle's local units (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace rt
