#pragma once
// Pressable controls: the Selectable base with colour tints, Button, Toggle and ToggleGroup.
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/UiEvent.h"

namespace rt {

class Graphic;
class ToggleGroup;

// Base of controls the pointer presses: tracks hover and press, and tints its target
// graphic normal / highlighted / pressed / disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on this object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }
    void SetInteractable(bool on) { interactable = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Serialize(Fields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    State CurrentState() const;
    void Apply(bool instant);
    bool hovered_ = false, pressed_ = false;
    State shown_ = State::Normal;
};

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable, public IPointerClickHandler {
    RT_COMPONENT(Button)
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (automation), if interactable.
    void Press();
};

// An on/off switch; in a group only one is on at a time.
class Toggle : public Selectable, public IPointerClickHandler {
    RT_COMPONENT(Toggle)
public:
    bool isOn = false;
    Ref<Graphic> graphic;  // shown while on (the check mark)
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(PointerEventData& e) override;
    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    ToggleGroup* registered_ = nullptr;
};

// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is.
class ToggleGroup : public Component {
    RT_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void SetAllTogglesOff(bool notify = true);
    void Serialize(Fields& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    void EnsureValidState();
    std::vector<Toggle*> toggles_;
};

}  // namespace rt
