/*
 * Turns anchors, pivot, offsets, scale and rotation into rectangles and matrices. No result is
 * stored: each layout query climbs the parent chain and works down again from the canvas
 * rectangle, so a changed field counts at the next query. Rectangles are unscaled and relative to
 * their own pivot; scale and rotation enter through the matrices. The setters invert the same
 * formulas, while sibling and parent calls pass through to the owning object.
 */
#include "runtime/core/RectTransform.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/Screen.h"

namespace rt {

RectTransform* RectTransform::parent() const {
    GameObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

namespace {

constexpr int kMaxChain = 128;  // deeper trees are not built (templates stop at 64 levels)

// The transforms from the root down to `t`; returns how many (the last one is `t`).
int Chain(const RectTransform* t, const RectTransform** out) {
    int n = 0;
    for (const RectTransform* at = t; at && n < kMaxChain; at = at->parent()) out[n++] = at;
    for (int i = 0; i < n / 2; ++i) std::swap(out[i], out[n - 1 - i]);
    return n;
}

// One level of layout: the rectangle of `t` (relative to its pivot) inside `parentRect`.
Rect LocalRect(const RectTransform& t, const Rect& parentRect) {
    // With a parent width of 800, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 800 *
    // 0.5 + 20 = 420, and a pivot of 0.5 puts the left edge at -210. Equal anchors leave sizeDelta
    // as the whole size.
    float w = parentRect.width * (t.anchorMax.x - t.anchorMin.x) + t.sizeDelta.x;
    float h = parentRect.height * (t.anchorMax.y - t.anchorMin.y) + t.sizeDelta.y;
    return {-t.pivot.x * w, -t.pivot.y * h, w, h};
}

Vec2 AnchorPoint(const RectTransform& t, const Rect& parentRect) {
    // The pivot picks a point between the two anchors: 0.25 and 0.75 with pivot 0 give 0.25, which
    // in a parent running from -400 to 400 is -200.
    float ax = t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x;
    float ay = t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y;
    return {parentRect.x + parentRect.width * ax, parentRect.y + parentRect.height * ay};
}

Affine2 LocalMatrix(const RectTransform& t, const Rect& parentRect) {
    Vec2 p = AnchorPoint(t, parentRect) + t.anchoredPosition;
    if (t.localRotation == 0) return {t.localScale.x, 0, 0, t.localScale.y, p.x, p.y};
    return Affine2::TRS(p, t.localRotation, {t.localScale.x, t.localScale.y});
}

// The world matrix of `t`, and its own rectangle in `rect`, resolved from the root down.
Affine2 Resolve(const RectTransform* t, Rect& rect) {
    const RectTransform* chain[kMaxChain];
    int n = Chain(t, chain);
    rect = Screen::CanvasRect();
    Affine2 m;
    for (int i = 0; i < n; ++i) {
        // `rect` still holds the parent's rectangle here, so the matrix must be built before the
        // next line replaces it.
        m = m * LocalMatrix(*chain[i], rect);
        rect = LocalRect(*chain[i], rect);
    }
    return m;
}

}  // namespace

// Layout and world matrices are resolved from the root down in one walk, so each query costs
// the depth of the object, not its square.
Rect RectTransform::ParentRect() const {
    const RectTransform* chain[kMaxChain];
    int n = Chain(this, chain);
    Rect r = Screen::CanvasRect();
    // Stops before the last entry, this object itself; a root therefore gets the canvas.
    for (int i = 0; i + 1 < n; ++i) r = LocalRect(*chain[i], r);
    return r;
}

Vec2 RectTransform::size() const {
    Rect r = LocalRect(*this, ParentRect());
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    return LocalRect(*this, ParentRect());
}

Vec2 RectTransform::AnchorReference() const {
    return AnchorPoint(*this, ParentRect());
}

Vec3 RectTransform::localPosition() const {
    Vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    // Uses the current anchors and pivot, so set those first; a reference at 100 and a target of
    // 130 store 30.
    anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
    localZ = p.z;
}

Affine2 RectTransform::LocalToWorld() const {
    Rect own;
    return Resolve(this, own);
}

Vec2 RectTransform::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty};
}

void RectTransform::SetPosition(Vec2 world) {
    // If a zero scale in the chain makes the parent's matrix singular, Inverse yields all zeros
    // and the local target becomes (0, 0).
    Vec2 local = parent() ? parent()->InverseTransformPoint(world) : world;
    SetLocalPosition({local.x, local.y, localZ});
}

Vec2 RectTransform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (RectTransform* p = parent(); p; p = p->parent()) s = s * Vec2{p->localScale.x, p->localScale.y};
    return s;
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 wanted) {
    Rect pr = ParentRect();
    // Solves LocalRect for sizeDelta: parent width 800, anchors 0 to 1 and a wanted width of 600
    // give -200.
    sizeDelta = {wanted.x - pr.width * (anchorMax.x - anchorMin.x),
                 wanted.y - pr.height * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::GetWorldRect() const {
    Rect r;
    Affine2 m = Resolve(this, r);
    // All four corners are needed, because rotation or negative scale can make any of them the
    // extreme; a 100 by 100 square turned 45 degrees spans about 141.4.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

int RectTransform::GetSiblingIndex() const {
    return owner_->GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    // 1 << 30 stands for a place past the end, so no sibling count is looked up here.
    owner_->SetSiblingIndex(1 << 30);
}
void RectTransform::SetAsFirstSibling() {
    owner_->SetSiblingIndex(0);
}
int RectTransform::childCount() const {
    return owner_->childCount();
}

RectTransform* RectTransform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? c->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

RectTransform* RectTransform::Find(const char* path) const {
    GameObject* o = owner_->FindChild(path);
    return o ? o->transform() : nullptr;
}

}  // namespace rt
