#include "runtime/core/RectTransform.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/Screen.h"

namespace rt {

RectTransform* RectTransform::parent() const {
  GameObject* p = owner_->parent();
  return p ? p->transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* p = parent()) return p->rect();
  return Screen::CanvasRect();
}

Vec2 RectTransform::size() const {
  Rect pr = ParentRect();
  return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec3 RectTransform::localPosition() const {
  Vec2 p = AnchorReference() + anchoredPosition;
  return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
  localZ = p.z;
}

Affine2 RectTransform::LocalToWorld() const {
  Vec3 lp = localPosition();
  Affine2 local = Affine2::TRS({lp.x, lp.y}, localRotation, {localScale.x, localScale.y});
  if (RectTransform* p = parent()) return p->LocalToWorld() * local;
  return local;
}

Vec2 RectTransform::position() const {
  if (RectTransform* p = parent()) {
    Vec3 lp = localPosition();
    return p->TransformPoint({lp.x, lp.y});
  }
  Vec3 lp = localPosition();
  return {lp.x, lp.y};
}

void RectTransform::SetPosition(Vec2 world) {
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
  sizeDelta = {wanted.x - pr.width * (anchorMax.x - anchorMin.x), wanted.y - pr.height * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::GetWorldRect() const {
  Affine2 m = LocalToWorld();
  Rect r = rect();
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

int RectTransform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void RectTransform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
void RectTransform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
int RectTransform::childCount() const { return owner_->childCount(); }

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
