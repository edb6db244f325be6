#pragma once
// The logical screen in canvas units, set by the platform backend.
#include "runtime/core/Math.h"

namespace rt {

// Canvas units: 1080 wide (width matched), height from the window's aspect, origin at the
// centre, y up. The backend updates it when the window changes.
struct Screen {
    static constexpr float kReferenceWidth = 1080;
    static float width();
    static float height();
    static Rect CanvasRect();  // {-w/2, -h/2, w, h}
    // Window size in pixels; canvas size follows (height = 1080 * pixelHeight / pixelWidth).
    static void SetPixelSize(int pixelWidth, int pixelHeight);
    static int pixelWidth();
    static int pixelHeight();
    // Converts window pixels (origin top-left, y down) to canvas units and back.
    static Vec2 PixelToCanvas(Vec2 pixel);
    static Vec2 CanvasToPixel(Vec2 canvas);
};

// Named collision/raycast layers (0 "Default", 5 "UI"); more can be defined.
struct Layers {
    static int NameToLayer(const char* name);   // -1 when unknown
    static const char* LayerToName(int layer);  // "" when unnamed
    static void Define(int layer, const char* name);
};

}  // namespace rt
