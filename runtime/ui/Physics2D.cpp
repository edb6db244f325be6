/*
 * Finds the topmost enabled box collider at a canvas point. InDrawOrder walks the current scene
 * and lists colliders from bottom to top, then Topmost scans that list backwards and stops at the
 * first match. Nothing is kept between probes, so each one sees the current hierarchy and sorting
 * but pays for a full walk. The ray and layer-name overloads end in the same point test.
 */
#include "runtime/ui/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Graphic.h"

namespace rt {

void BoxCollider2D::Serialize(Fields& f) {
    f("size", size);
    f("offset", offset);
    f("isTrigger", isTrigger);
}

bool BoxCollider2D::OverlapPoint(Vec2 canvasPoint) const {
    const RectTransform* t = transform();
    // The test runs in local space, where the rectangle is axis-aligned. `size` counts only when
    // both sides are positive, while `offset` moves either rectangle: size (40, 20) with offset
    // (10, 0) covers x from -10 to 30.
    const Vec2 p = t->InverseTransformPoint(canvasPoint);
    Rect r = t->rect();
    if (size.x > 0 && size.y > 0) r = {-size.x / 2, -size.y / 2, size.x, size.y};
    r.x += offset.x;
    r.y += offset.y;
    return r.Contains(p);
}

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

int Physics2D::GetMask(const char* layerName) {
    const int layer = Layers::NameToLayer(layerName);
    // Layers 0 to 30 get a bit, so layer 5 gives 32. Bit 31 is the sign bit of an int and is left
    // out.
    return layer >= 0 && layer < 31 ? (1 << layer) : 0;
}

namespace {

// Colliders in draw order: trees of draw-root canvases by sorting order, then objects
// under no canvas, which lie beneath (they come first).
void Collect(GameObject* o, std::vector<BoxCollider2D*>& out, bool underCanvas, bool wantCanvas) {
    if (!o->activeSelf()) return;
    const bool canvasHere = [&] {
        Canvas* c = o->GetComponent<Canvas>();
        return c && c->enabled();
    }();
    const bool inside = underCanvas || canvasHere;
    if (inside == wantCanvas) {
        for (BoxCollider2D* b : o->GetComponents<BoxCollider2D>()) {
            if (b->enabled()) out.push_back(b);
        }
    }
    if (!wantCanvas && canvasHere) return;  // the canvas pass takes that tree
    for (const auto& child : o->children()) Collect(child.get(), out, inside, wantCanvas);
}

std::vector<BoxCollider2D*> InDrawOrder(const Scene& scene) {
    std::vector<BoxCollider2D*> out;
    for (const auto& root : scene.roots()) Collect(root.get(), out, false, false);
    std::vector<std::pair<int, GameObject*>> canvases;
    scene.ForEachObject([&](GameObject& o) {
        if (Canvas* c = o.GetComponent<Canvas>();
            c && c->enabled() && c->IsDrawRoot() && o.activeInHierarchy()) {
            canvases.emplace_back(c->sortingOrder, &o);
        }
    });
    // Stable, so canvases with equal sortingOrder keep the order in which the scene visited them.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, o] : canvases) {
        std::vector<BoxCollider2D*> mine;
        std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool top) {
            if (!g->activeSelf()) return;
            // The starting canvas may itself override sorting, so `top` exempts it; otherwise its
            // walk would end at once. A nested canvas that overrides sorting is left out of this
            // tree.
            if (!top) {
                if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
            }
            for (BoxCollider2D* b : g->GetComponents<BoxCollider2D>()) {
                if (b->enabled()) mine.push_back(b);
            }
            for (const auto& child : g->children()) walk(child.get(), false);
        };
        walk(o, true);
        out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
}

RaycastHit2D Topmost(const std::vector<BoxCollider2D*>& all, Vec2 point, int layerMask) {
    RaycastHit2D hit;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        BoxCollider2D* b = *it;
        const int layer = b->gameObject()->layer();
        // The range check matches GetMask and keeps the shift within the int's value bits.
        if (layer < 0 || layer >= 31 || !(layerMask & (1 << layer))) continue;
        if (b->OverlapPoint(point)) {
            hit.collider = b;
            hit.point = point;
            return hit;
        }
    }
    return hit;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 point, int layerMask) {
    Scene* scene = Scene::Current();
    return scene ? Topmost(InDrawOrder(*scene), point, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Without a direction or a length this is a point test, which also avoids dividing by zero
    // below.
    if (len <= 0 || distance <= 0) return Raycast(origin, layerMask);
    Scene* scene = Scene::Current();
    if (!scene) return {};
    const auto all = InDrawOrder(*scene);
    const Vec2 step = direction * (1.0f / len);
    // Distance 2.5 probes at 0, 1 and 2 units. The cap bounds the loop and the cast. The nearest
    // sample with a hit wins, and draw order decides only within that sample.
    const int steps = static_cast<int>(std::min(distance, 100000.0f));
    for (int i = 0; i <= steps; ++i) {
        if (RaycastHit2D hit = Topmost(all, origin + step * static_cast<float>(i), layerMask)) return hit;
    }
    return {};
}

RaycastHit2D Physics2D::Raycast(Vec2 point, const char* layerName) {
    const int mask = GetMask(layerName);
    if (mask == 0) {
        Log::Error("UI", std::string("Physics2D.Raycast: no layer named \"") + layerName + "\"");
        return {};
    }
    return Raycast(point, mask);
}

}  // namespace rt
