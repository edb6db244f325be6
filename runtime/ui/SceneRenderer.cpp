/*
 * Flattens the active canvas trees into a draw list and sends it to the render device. Render runs
 * layout first because Walk reads world rectangles for clipping while it collects, so later
 * movement would leave the clips stale. CollectCanvases finds the draw roots, and Walk carries
 * alpha, pointer flags and clip down each tree. Hidden items stay in the list and are skipped only
 * when drawing.
 */
#include "runtime/ui/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutGroup.h"

namespace rt {

namespace {

// Borrowed, not owned. Render sets it again before layout, so code that asks for the device during
// layout gets the one being drawn to.
RenderDevice* gCurrentDevice = nullptr;

// Passed by value through Walk, so a change reaches an object's descendants but not its siblings.
// `clip` has meaning only while `clipped` is true.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give a zero size, not a negative one: x ranges 0..10 and 20..30
    // give width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(GameObject* o, WalkState st, bool isRoot, std::vector<DrawItem>& out) {
    if (!o->activeSelf()) return;
    if (!isRoot) {
        // A nested canvas with its own sorting is left out of this tree. `isRoot` exempts the
        // canvas the walk began at, which would otherwise be skipped too.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    }
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Groups on the object affect its own graphics as well as its children. Alpha 0.5 under a
        // parent's 0.5 gives 0.25, but 0.5 when the group ignores its parents.
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
            st.interactable = g->interactable;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
            st.interactable = st.interactable && g->interactable;
        }
    }
    Mask* mask = o->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (Graphic* gr : o->GetComponents<Graphic>()) {
        if (!gr->enabled()) continue;
        DrawItem item;
        item.graphic = gr;
        item.alpha = st.alpha;
        item.blocksRaycasts = st.blocks;
        item.interactable = st.interactable;
        item.clipped = st.clipped;
        item.clip = st.clip;
        item.visible = !(mask && !mask->showMaskGraphic);
        out.push_back(item);
    }
    RectMask2D* rm = o->GetComponent<RectMask2D>();
    // Done after the object's own graphics were recorded, so a mask clips its children and not
    // itself. Nested masks can only shrink the area.
    if (mask || (rm && rm->enabled())) {
        const Rect r = o->transform()->GetWorldRect();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    for (const auto& child : o->children()) Walk(child.get(), st, false, out);
}

void CollectCanvases(GameObject* o, std::vector<Canvas*>& out) {
    if (!o->activeSelf()) return;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->IsDrawRoot()) out.push_back(c);
    for (const auto& child : o->children()) CollectCanvases(child.get(), out);
}

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice* device) : device_(device) {
    gCurrentDevice = device;
}

SceneRenderer::~SceneRenderer() {
    if (gCurrentDevice == device_) gCurrentDevice = nullptr;
}

RenderDevice* SceneRenderer::CurrentDevice() {
    return gCurrentDevice;
}

void SceneRenderer::CollectDrawList(const Scene& scene, std::vector<DrawItem>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (const auto& root : scene.roots()) CollectCanvases(root.get(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        // Groups and masks above a nested draw root still apply to it.
        WalkState st;
        std::vector<GameObject*> chain;
        // Starts at the parent because Walk applies the groups on the canvas object itself;
        // including it here would multiply its alpha twice.
        for (GameObject* p = c->gameObject()->parent(); p; p = p->parent()) chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (CanvasGroup* g : (*it)->GetComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                st.alpha *= g->alpha;
                st.blocks = st.blocks && g->blocksRaycasts;
                st.interactable = st.interactable && g->interactable;
            }
        }
        Walk(c->gameObject(), st, true, out);
    }
}

void SceneRenderer::RunLayout(const Scene& scene) {
    std::vector<ILayoutController*> groups;
    for (const auto& root : scene.roots()) {
        for (ILayoutController* g : root->GetComponentsInChildren<ILayoutController>()) {
            // ILayoutController does not derive from Component, so this casts across to reach
            // enabled(). The result is used unchecked: every controller must also be a Component.
            if (dynamic_cast<Component*>(g)->enabled()) groups.push_back(g);
        }
    }
    // Pre-order lists parents first: lay out deepest first so a parent sees sized children,
    // then once more top-down so children follow a parent that moved them.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->SetLayout();
    // SetLayout runs twice per pass on each controller, so implementations must tolerate being
    // repeated.
    for (ILayoutController* g : groups) g->SetLayout();
}

void SceneRenderer::Render(const Scene& scene, Color clear) {
    if (!device_) return;
    gCurrentDevice = device_;
    device_->BeginFrame(clear);
    RunLayout(scene);
    CollectDrawList(scene, items_);
    const float ppu = device_->PixelsPerUnit();
    bool clipOn = false;
    Rect clipNow;
    for (const DrawItem& item : items_) {
        if (!item.visible || item.alpha <= 0.001f) continue;
        Graphic* g = item.graphic;
        // Invisible hit areas cost nothing to draw (they still take the pointer).
        if (g->DrawColor().a * item.alpha <= 0.002f) continue;
        // Neighbors with the same clip share one push. Each item's clip already includes the masks
        // above it, so one pushed clip at a time is enough.
        if (item.clipped != clipOn || (item.clipped && !(item.clip == clipNow))) {
            if (clipOn) device_->PopClip();
            if (item.clipped) device_->PushClip(item.clip);
            clipOn = item.clipped;
            clipNow = item.clip;
        }
        const Vec2 scale = g->transform()->lossyScale();
        // The geometric mean gives one factor for uneven scales, so (2, 8) gives 4. fabs lets
        // mirrored objects through, and a zero scale is skipped.
        const float s = std::sqrt(std::fabs(scale.x * scale.y));
        if (s <= 0) continue;
        MeshContext ctx{device_, ppu * s};
        g->PopulateMesh(mesh_, ctx);
        device_->Draw(mesh_, g->transform()->LocalToWorld(), item.alpha);
    }
    // The last clip is still pushed if the final drawn item was clipped; it must be popped before
    // the frame ends.
    if (clipOn) device_->PopClip();
    device_->EndFrame();
}

}  // namespace rt
