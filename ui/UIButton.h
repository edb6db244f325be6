#pragma once
// The button control of the screens: a button that plays a click sound and can lock itself
// for a cool-down after each click.
#include <functional>
#include <string>

#include "runtime/ui/Selectable.h"

// A Button with a click sound (attached when it is created) and an optional cool-down: while
// it runs, the button's image stops receiving touches, so a second tap does nothing. Both come
// from the template ("_btnSound", "_cdTimer"); the cool-down is a scheduler timer.
class UIButton : public rt::Button {
    RT_COMPONENT(UIButton)

public:
    static constexpr const char* DEFAULT_BTN_SOUND = "click";

    UIButton();

    // Told true / false when the pointer enters / leaves, and goes down / up.
    std::function<void(bool)> onHover;
    std::function<void(bool)> onPress;

    float CDTimer() const { return _cdTimer; }
    // Above 0 where it was 0 or less attaches the cool-down; 0 or less detaches it.
    void CDTimer(float seconds);
    void SetBtnNeedSound(bool needSound);
    // Takes `sound` when it is not empty, then attaches or detaches the click sound.
    void SetBtnSound(const std::string& sound, bool needSound = true);
    const std::string& BtnSound() const { return _btnSound; }
    bool HasSound() const { return _hasAddListener; }
    // True while a cool-down holds the button.
    bool CoolingDown() const { return coolingDown_; }

    void OnPointerEnter(rt::PointerEventData& e) override;
    void OnPointerExit(rt::PointerEventData& e) override;
    void OnPointerDown(rt::PointerEventData& e) override;
    void OnPointerUp(rt::PointerEventData& e) override;
    void Serialize(rt::Fields& fields) override;

protected:
    // A hidden button (its screen closed) drops its cool-down: the screen shown again, perhaps for
    // the next game, answers its first tap.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayClickSound();
    void StartCoolDown();
    void EndCoolDown();
    rt::Graphic* TouchImage() const;

    std::string _btnSound = "ClickNormalBtn";
    bool _hasAddListener = false;
    float _cdTimer = 0;
    int soundListener_ = 0;
    int coolDownListener_ = 0;
    bool coolingDown_ = false;
};
