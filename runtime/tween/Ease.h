#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the eased one.

namespace rt {

// The usual curves; OutBack overshoots past 1 before settling.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// The eased progress for a linear progress t in 0..1 (t is clamped).
float Evaluate(Ease ease, float t);

}  // namespace rt
