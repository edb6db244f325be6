#include "effects/ButtonAlphaState.h"

#include "framework/Messages.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"

void ButtonAlphaState::Awake() {
    // Hidden buttons of the group (the after-game row) are collected too: they must come back at
    // the right alpha when they are shown later.
    for (rt::Image* image : GetComponentsInChildren<rt::Image>(true)) allImg.emplace_back(image);
    for (rt::Text* text : GetComponentsInChildren<rt::Text>(true)) allText.emplace_back(text);
}

void ButtonAlphaState::Start() {
    if (registered_) return;
    MessageCenter::Instance().RegisterObserver(this);
    registered_ = true;
}

void ButtonAlphaState::OnDestroy() {
    // The hub holds a plain pointer: it must not outlive the component.
    if (registered_) MessageCenter::Instance().RemoveObserver(this);
    registered_ = false;
}

std::optional<std::vector<std::uint32_t>> ButtonAlphaState::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_GAME_BTN_HINT};
}

void ButtonAlphaState::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    if (msgID != MessageID::UI_GAME_BTN_HINT) return;
    if (const auto* buttons = content.As<ButtonsLitMessage>()) SetState(buttons->lit);
}

void ButtonAlphaState::SetState(bool state) {
    const float alpha = state ? 1.0f : closeRate;
    for (const auto& image : allImg)
        if (rt::Image* i = image.Get()) i->color.a = alpha;
    for (const auto& text : allText)
        if (rt::Text* t = text.Get()) t->color.a = alpha;
}

void ButtonAlphaState::Serialize(rt::Fields& fields) {
    rt::Component::Serialize(fields);
    fields("closeRate", closeRate);
}
