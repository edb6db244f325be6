#pragma once
// A horizontal slider strip: a press or drag reports where along it the pointer is (0..1).
#include <functional>

#include "runtime/core/Component.h"
#include "runtime/ui/EventSystem.h"

// Put on an object with a raycast target; the strip is the object's own rectangle.
class ReplaySlider : public rt::Component, public rt::IPointerDownHandler, public rt::IDragHandler {
    RT_COMPONENT(ReplaySlider)

public:
    std::function<void(float)> onValue;

    void OnPointerDown(rt::PointerEventData& e) override { Report(e.position); }
    void OnDrag(rt::PointerEventData& e) override { Report(e.position); }

private:
    void Report(rt::Vec2 world);
};
