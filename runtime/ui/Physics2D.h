#pragma once
// 2D box colliders on named layers and the point probe against one layer.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class GameObject;

// A rectangle that the probe hits: the object's rectangle by default, or `size`
// around the pivot moved by `offset` (local units). Its layer is its object's layer.
class BoxCollider2D : public Component {
    RT_COMPONENT(BoxCollider2D)
public:
    Vec2 size{0, 0};  // 0: the object's rectangle
    Vec2 offset{0, 0};
    bool isTrigger = false;

    bool OverlapPoint(Vec2 canvasPoint) const;
    void Serialize(Fields& fields) override;
};

// What a probe found.
struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point;
    GameObject* gameObject() const;
    explicit operator bool() const { return collider != nullptr; }
};

// Probes against colliders of the current scene.
struct Physics2D {
    // Bit mask of a named layer (LayerMask.GetMask); 0 when the name is unknown.
    static int GetMask(const char* layerName);
    // The topmost collider (drawn last) at a point among the layers of `layerMask`.
    static RaycastHit2D Raycast(Vec2 point, int layerMask);
    // A ray from `origin`; the probe only needs the zero-length case (a point test), and a
    // longer ray is sampled along its length in steps of one unit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
    // By layer name; an unknown name is logged and hits nothing.
    static RaycastHit2D Raycast(Vec2 point, const char* layerName);
};

}  // namespace rt
