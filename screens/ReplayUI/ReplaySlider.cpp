/*
 * Turns a pointer position into a fraction of the strip's width, clamped to 0..1, for onValue.
 */
#include "screens/ReplayUI/ReplaySlider.h"

#include <algorithm>

#include "runtime/core/GameObject.h"

void ReplaySlider::Report(rt::Vec2 world) {
    const rt::Rect r = gameObject()->transform()->GetWorldRect();
    if (r.width <= 0 || !onValue) return;
    onValue(std::clamp((world.x - r.x) / r.width, 0.0f, 1.0f));
}
