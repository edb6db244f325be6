#pragma once
// The rectangle transform every object carries: layout against the parent's rectangle.
#include "runtime/core/Math.h"

namespace rt {

class GameObject;

// Anchors, pivot and offsets of an object's rectangle inside its parent's, plus local
// scale and z rotation. A root object lays out against the screen (Screen::Rect()).
class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    RectTransform* parent() const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float localZ = 0;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    // Size of the rectangle in local units, and the rectangle itself relative to the pivot.
    Vec2 size() const;
    Rect rect() const;
    // Pivot position in the parent's space (anchoredPosition plus the anchor reference point).
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    // Pivot position in canvas units.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    Vec2 lossyScale() const;
    // Sets sizeDelta so the rectangle has this size in local units.
    void SetSizeWithCurrentAnchors(Vec2 size);

    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // Axis-aligned bounds of the rectangle in canvas units.
    Rect GetWorldRect() const;

    // Sibling order (drawing and event order follow it).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int childCount() const;
    RectTransform* GetChild(int index) const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    RectTransform* Find(const char* path) const;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    GameObject* owner_;
};

}  // namespace rt
