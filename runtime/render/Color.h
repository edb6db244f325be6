#pragma once
// 8-bit vertex colours and the helpers that turn the scene's float colours into them.
#include <algorithm>
#include <cstdint>

#include "runtime/core/Math.h"

namespace rt {

// An 8-bit RGBA colour, the per-vertex colour a mesh carries.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

inline Color32 ToColor32(const Color& c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Component-wise product: a graphic's colour tinted by a button state, say.
inline Color MultiplyColor(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Linear blend from a to b by t in 0..1 (tint transitions).
inline Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace rt
