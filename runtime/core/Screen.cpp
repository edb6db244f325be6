/*
 * Keeps the window size in pixels and derives the canvas size and both coordinate conversions from
 * it on each call, so a new size takes effect at once. A separate table maps layer numbers to
 * names.
 */
#include "runtime/core/Screen.h"

#include <map>
#include <mutex>
#include <string>

namespace rt {
namespace {

// Window size in pixels; the canvas follows it. Set on the main thread by the backend.
struct ScreenState {
    int pixelWidth = 540;
    int pixelHeight = 960;
};
ScreenState gScreen;

std::map<int, std::string>& LayerNames() {
    static std::map<int, std::string> names{{0, "Default"}, {5, "UI"}};
    return names;
}

}  // namespace

float Screen::width() {
    return kReferenceWidth;
}

float Screen::height() {
    // The default 540 by 960 window gives 1080 * 960 / 540 = 1920.
    return kReferenceWidth * static_cast<float>(gScreen.pixelHeight) / static_cast<float>(gScreen.pixelWidth);
}

Rect Screen::CanvasRect() {
    float w = width(), h = height();
    return {-w / 2, -h / 2, w, h};
}

void Screen::SetPixelSize(int pixelWidth, int pixelHeight) {
    // Rejecting zero keeps the divisions by pixelWidth valid; the old size stays.
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    gScreen.pixelWidth = pixelWidth;
    gScreen.pixelHeight = pixelHeight;
}

int Screen::pixelWidth() {
    return gScreen.pixelWidth;
}
int Screen::pixelHeight() {
    return gScreen.pixelHeight;
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) {
    // At 540 by 960, k is 2, so pixel (0, 0) becomes (-540, 960).
    float k = kReferenceWidth / static_cast<float>(gScreen.pixelWidth);
    return {(pixel.x - static_cast<float>(gScreen.pixelWidth) / 2) * k,
            (static_cast<float>(gScreen.pixelHeight) / 2 - pixel.y) * k};
}

Vec2 Screen::CanvasToPixel(Vec2 canvas) {
    float k = static_cast<float>(gScreen.pixelWidth) / kReferenceWidth;
    return {canvas.x * k + static_cast<float>(gScreen.pixelWidth) / 2,
            static_cast<float>(gScreen.pixelHeight) / 2 - canvas.y * k};
}

int Layers::NameToLayer(const char* name) {
    // Walks layers in ascending order, so the lowest number wins when names repeat.
    for (auto& [layer, n] : LayerNames())
        if (n == name) return layer;
    return -1;
}

const char* Layers::LayerToName(int layer) {
    auto it = LayerNames().find(layer);
    // Points into the stored string; redefining that layer can invalidate it.
    return it == LayerNames().end() ? "" : it->second.c_str();
}

void Layers::Define(int layer, const char* name) {
    LayerNames()[layer] = name;
}

}  // namespace rt
