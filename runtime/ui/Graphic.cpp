/*
 * Answers which canvas a graphic belongs to, and runs the shared part of drawing, hit testing and
 * tinting. A subclass supplies a raw mesh, PopulateMesh passes it through the modifiers on the
 * same object, and Update moves the tint that DrawColor multiplies in.
 */
#include "runtime/ui/Graphic.h"

#include <algorithm>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"

namespace rt {

// An override wins before any parent is looked at, so a nested canvas with overrideSorting counts
// as a root.
bool Canvas::IsDrawRoot() const {
    if (overrideSorting) return true;
    for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->IsDrawRoot()) {
        // The search starts at the parent, because starting at the canvas's own object could find
        // that canvas again.
        GameObject* p = c->gameObject()->parent();
        Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
        if (!up) break;
        c = up;
    }
    return c;
}

void Canvas::Serialize(Fields& f) {
    f("sortingOrder", sortingOrder);
    f("overrideSorting", overrideSorting);
}

void CanvasGroup::Serialize(Fields& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

void RectMask2D::Serialize(Fields&) {}

void Mask::Serialize(Fields& f) {
    f("showMaskGraphic", showMaskGraphic);
}

void Graphic::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    mesh.Clear();
    BuildMesh(mesh, context);
    for (IMeshModifier* modifier : gameObject()->GetComponents<IMeshModifier>()) {
        auto* asComponent = dynamic_cast<Component*>(modifier);
        if (asComponent && !asComponent->enabled()) continue;
        modifier->ModifyMesh(mesh);
    }
}

bool Graphic::ContainsPoint(Vec2 canvasPoint) const {
    const RectTransform* t = transform();
    const Vec2 local = t->InverseTransformPoint(canvasPoint);
    return t->rect().Contains(local);
}

void Graphic::CrossFadeColor(Color target, float duration) {
    if (duration <= 0) {
        tint_ = tintFrom_ = tintTo_ = target;
        tintDuration_ = 0;
        return;
    }
    // A new fade starts from the tint shown now, so interrupting a running fade causes no jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    tintTime_ = 0;
    tintDuration_ = duration;
}

void Graphic::Update() {
    if (tintDuration_ <= 0) return;
    tintTime_ += static_cast<float>(Time::unscaledDeltaTime());
    // The clamp lands a late frame exactly on the target: 0.25 s into a 0.2 s fade gives 1, not
    // 1.25.
    const float t = std::clamp(tintTime_ / tintDuration_, 0.0f, 1.0f);
    tint_ = LerpColor(tintFrom_, tintTo_, t);
    if (t >= 1) tintDuration_ = 0;
}

void Graphic::Serialize(Fields& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

}  // namespace rt
