#pragma once
// Canvases, canvas groups, clipping rectangles and the base of everything drawn on a canvas.
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Color.h"
#include "runtime/render/Mesh.h"

namespace rt {

class RenderDevice;

// Marks a tree that is drawn: a canvas with no canvas above it (or one that overrides
// sorting) is a draw list of its own, drawn in `sortingOrder` (ties: hierarchy order).
// The three screen canvases use orders above the board's canvas, e.g. board -10,
// BottomCanvas 0, MiddleCanvas 10, TopCanvas 20.
class Canvas : public Component {
    RT_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // This canvas draws as its own list (it is a root or overrides sorting).
    bool IsDrawRoot() const;
    // The draw-root canvas this one belongs to.
    Canvas* rootCanvas();
    void Serialize(Fields& fields) override;
};

// Fades, locks and hides from the pointer a whole subtree.
class CanvasGroup : public Component {
    RT_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Serialize(Fields& fields) override;
};

// Clips the drawing of its children (and the pointer hits on them) to its rectangle.
class RectMask2D : public Component {
    RT_COMPONENT(RectMask2D)
public:
    void Serialize(Fields& fields) override;
};

// Clips like RectMask2D; kept as its own type so templates that name a mask with an
// image read naturally. `showMaskGraphic` false hides the image on this object.
class Mask : public Component {
    RT_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    void Serialize(Fields& fields) override;
};

// What a graphic needs to know about where it is drawn.
struct MeshContext {
    RenderDevice* device = nullptr;
    float pixelsPerUnit = 1.0f;  // output pixels per local unit (canvas scale times lossy scale)
};

// Base of Image and Text: a colour, a raycast flag and a mesh in local units around the
// pivot. Mesh-modifier components on the same object rewrite the mesh before it is drawn.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Builds this graphic's mesh in local units, then lets the modifiers rewrite it.
    void PopulateMesh(Mesh& mesh, const MeshContext& context);
    // True when the canvas point is inside the rectangle (rotation and scale included).
    bool ContainsPoint(Vec2 canvasPoint) const;

    // Colour multiplied on top of `color` (button tints); eases over `duration` seconds of
    // real time, at once when 0.
    void CrossFadeColor(Color target, float duration);
    Color tint() const { return tint_; }
    // The colour drawn: `color` times the current tint.
    Color DrawColor() const { return MultiplyColor(color, tint_); }

    void Serialize(Fields& fields) override;

protected:
    virtual void BuildMesh(Mesh& mesh, const MeshContext& context) = 0;
    void Update() override;

private:
    Color tint_{1, 1, 1, 1};
    Color tintFrom_{1, 1, 1, 1};
    Color tintTo_{1, 1, 1, 1};
    float tintTime_ = 0, tintDuration_ = 0;
};

}  // namespace rt
