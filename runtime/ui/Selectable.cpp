/*
 * Turns pointer events and interactable flags into one visual state and fades the target graphic
 * to that state's colour. Pointer handlers set hovered_ or pressed_ and call Apply, while Update
 * catches changes that arrive without an event. Button and Toggle add a click action that checks
 * interactability again. A Toggle joins its ToggleGroup while enabled, and the two call each
 * other: the toggle announces that it went on, and the group switches the others off.
 */
#include "runtime/ui/Selectable.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Graphic.h"

namespace rt {

// Walks from this object up to the root. Disabled groups are skipped, and one enabled group that
// is not interactable is enough to refuse.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* o = gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Sets a flag instead of leaving at once, so the other groups on the same object still
            // count before the walk ends.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::Serialize(Fields& f) {
    f("interactable", interactable);
    f("transition", transition);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("colorMultiplier", colorMultiplier);
    f("fadeDuration", fadeDuration);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Apply(true);
}

void Selectable::OnDisable() {
    // Forgets hover and press, so the control doesn't come back highlighted or pressed when it is
    // enabled again.
    hovered_ = pressed_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor({1, 1, 1, 1}, 0);
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority. A press is recorded even on a control that is not interactable,
    // but it shows as Disabled until that changes.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Apply(bool instant) {
    // Recorded even when there is nothing to tint; otherwise Update would see a difference and
    // call Apply every frame.
    shown_ = CurrentState();
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = normalColor;
    switch (shown_) {
        case State::Normal:
            c = normalColor;
            break;
        case State::Highlighted:
            c = highlightedColor;
            break;
        case State::Pressed:
            c = pressedColor;
            break;
        case State::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha too: 2 turns the default disabled alpha of 0.5 into 1.
    c = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
    g->CrossFadeColor(c, instant ? 0 : fadeDuration);
}

void Selectable::Update() {
    // Interactable may change from code or a canvas group; follow it.
    if (CurrentState() != shown_) Apply(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    Apply(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Apply(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    Apply(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Apply(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::Serialize(Fields& f) {
    Selectable::Serialize(f);
    f("isOn", isOn);
    f("graphic", graphic);
    f("group", group);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(group.Get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    // Leaves the group's list but keeps `group`, which is how OnEnable finds it and joins again.
    if (registered_) registered_->Unregister(this);
    registered_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start() {
    // A group set after OnEnable (from code) is joined here.
    if (group.Get() != registered_) SetGroup(group.Get());
    ShowGraphic();
}

// `group` holds the wanted group and registered_ the one actually joined, which needs an active,
// enabled toggle. Joining while on switches the other members off without raising their events.
void Toggle::SetGroup(ToggleGroup* g) {
    if (registered_ && registered_ != g) registered_->Unregister(this);
    registered_ = nullptr;
    group = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        registered_ = g;
        if (isOn) g->NotifyToggleOn(this, false);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = registered_;
    // In a group that may not be empty, the last toggle on stays on.
    if (!on && isOn && g && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->toggles_) otherOn = otherOn || (t != this && t->isOn);
        if (!otherOn) return;
    }
    if (on == isOn) return;
    // Set before the group is told, so listeners of the toggles going off already find this one
    // on. Their events come before this toggle's own.
    isOn = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Set(!isOn, true);
}

void ToggleGroup::Serialize(Fields& f) {
    f("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::OnDestroy() {
    // Clears the toggles' back pointers so that they don't call Unregister on a destroyed group
    // later.
    for (Toggle* t : toggles_) t->registered_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Works on a copy because a listener may enable or disable a toggle, which changes toggles_
    // during the loop.
    const auto copy = toggles_;
    for (Toggle* t : copy) {
        if (t == on || !t->isOn) continue;
        t->isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->isOn) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Set would refuse to switch off the last toggle, so switching off is allowed for the loop and
    // the old setting is then restored.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    // Members are in the order they registered, so the first to join is switched on, with its
    // event. Surplus toggles below go off without one.
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->Set(true, true);
    // Several on (set in a template): keep the first.
    Toggle* first = nullptr;
    for (Toggle* t : toggles_) {
        if (!t->isOn) continue;
        if (!first) {
            first = t;
        } else {
            t->isOn = false;
            t->ShowGraphic();
        }
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace rt
