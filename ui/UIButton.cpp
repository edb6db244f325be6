/*
 * Turns clicks of the base button into a sound and an optional lock. Both hang on onClick as
 * listeners whose ids are kept, so they can be detached again. With a cool-down set, a click stops
 * the touch image receiving raycasts and starts a scheduler timer that turns them back on.
 * Disabling ends a running lock early; destruction detaches both listeners and drops the timer.
 */
#include "ui/UIButton.h"

#include "framework/Scheduler.h"
#include "resources/SoundManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"

UIButton::UIButton() {
    SetBtnNeedSound(true);
}

// Only crossing zero touches the listener: 0 to 2 attaches it, 2 to 5 keeps it and the next click
// waits 5 seconds, 5 to 0 detaches it. A timer already running keeps its old length.
void UIButton::CDTimer(float seconds) {
    const bool had = _cdTimer > 0;
    _cdTimer = seconds;
    if (seconds > 0 && !had) {
        coolDownListener_ = onClick.AddListener([this] { StartCoolDown(); });
    } else if (seconds <= 0 && had) {
        onClick.RemoveListener(coolDownListener_);
        coolDownListener_ = 0;
    }
}

// The flag keeps it to one listener, so repeated calls never double the sound.
void UIButton::SetBtnNeedSound(bool needSound) {
    if (needSound && !_hasAddListener) {
        soundListener_ = onClick.AddListener([this] { PlayClickSound(); });
        _hasAddListener = true;
    } else if (!needSound && _hasAddListener) {
        onClick.RemoveListener(soundListener_);
        soundListener_ = 0;
        _hasAddListener = false;
    }
}

void UIButton::SetBtnSound(const std::string& sound, bool needSound) {
    if (!sound.empty()) _btnSound = sound;
    SetBtnNeedSound(needSound);
}

void UIButton::PlayClickSound() {
    if (_btnSound.empty()) _btnSound = DEFAULT_BTN_SOUND;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound(_btnSound, 1.0f, 1.0f);
}

rt::Graphic* UIButton::TouchImage() const {
    if (auto* image = GetComponent<rt::Image>()) return image;
    return targetGraphic.Get();
}

void UIButton::StartCoolDown() {
    if (rt::Graphic* image = TouchImage()) image->raycastTarget = false;
    coolingDown_ = true;
    Scheduler& scheduler = Scheduler::Instance();
    // A click invoked during a lock restarts the wait; the old timer would otherwise end it early.
    scheduler.RemoveTimer({this, &UIButton::EndCoolDown});
    scheduler.AddTimer(_cdTimer, false, {this, &UIButton::EndCoolDown});
}

void UIButton::EndCoolDown() {
    if (rt::Graphic* image = TouchImage()) image->raycastTarget = true;
    coolingDown_ = false;
}

void UIButton::OnPointerEnter(rt::PointerEventData& e) {
    rt::Button::OnPointerEnter(e);
    if (onHover) onHover(true);
}

void UIButton::OnPointerExit(rt::PointerEventData& e) {
    rt::Button::OnPointerExit(e);
    if (onHover) onHover(false);
}

void UIButton::OnPointerDown(rt::PointerEventData& e) {
    rt::Button::OnPointerDown(e);
    if (onPress) onPress(true);
}

void UIButton::OnPointerUp(rt::PointerEventData& e) {
    rt::Button::OnPointerUp(e);
    if (onPress) onPress(false);
}

void UIButton::Serialize(rt::Fields& fields) {
    rt::Button::Serialize(fields);
    fields("_btnSound", _btnSound);
    // Read through the property, so a template's cool-down is attached like a script's.
    float cd = _cdTimer;
    // Reading straight into _cdTimer would make CDTimer see an old value above 0 and attach
    // nothing.
    fields("_cdTimer", cd);
    if (fields.reading()) CDTimer(cd);
}

void UIButton::OnDisable() {
    rt::Button::OnDisable();
    if (!coolingDown_) return;
    Scheduler::Instance().RemoveTimer({this, &UIButton::EndCoolDown});
    EndCoolDown();
}

void UIButton::OnDestroy() {
    SetBtnNeedSound(false);
    CDTimer(0);
    // CDTimer(0) detaches the listener but leaves a pending timer, which still points at this
    // button.
    Scheduler::Instance().RemoveTimer({this, &UIButton::EndCoolDown});
}
