#pragma once
// Small helpers the screens share for showing controls and writing their texts.
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/CommonFunction.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Text.h"

// Null-safe so a control missing from a template (logged when the screen was built) only
// leaves its part of the screen out.
namespace screen {

inline void Show(rt::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
inline void Show(rt::Component* control, bool on) {
    if (control != nullptr) control->gameObject()->SetActive(on);
}
// A new child object of `parent` centred on its anchor point, at `position` and `size` (controls
// that a screen builds in code rather than in its template).
inline rt::GameObject* CentredChild(rt::GameObject* parent, const std::string& name, rt::Vec2 position,
                                    rt::Vec2 size) {
    rt::GameObject* o = rt::GameObject::Create(name, parent);
    rt::RectTransform* t = o->transform();
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = position;
    t->sizeDelta = size;
    return o;
}
inline void Put(rt::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}
// Interface text `id` in the person's language.
inline std::string Tr(std::uint32_t id) {
    return CommonFunction::GetConstString(id, CommonFunction::CurrentLanguage());
}
// Seconds as a clock: hours, minutes and seconds, two digits at least each.
inline std::string ClockText(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return out;
}

}  // namespace screen
