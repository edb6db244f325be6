#pragma once
// Dims a group of buttons while the game-over panel is open, on the notification UI_GAME_BTN_HINT.
#include <vector>

#include "framework/MessageCenter.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// Sits on the root of a button group in a screen template. Every image and text under it keeps its
// colour and takes alpha 1 (true) or `closeRate` (false) from UI_GAME_BTN_HINT. It listens from its
// first Start until it is destroyed, also while its screen is closed, so a group that is hidden when
// the panel closes still comes back at full opacity.
class ButtonAlphaState : public rt::Component, public IObserver {
    RT_COMPONENT(ButtonAlphaState)

public:
    static constexpr float kDefaultCloseRate = 0.25f;

    float closeRate = kDefaultCloseRate;

    // Alpha 1 for true, closeRate for false, on every image and text still present.
    void SetState(bool state);

    // The graphics collected when the component woke (destroyed ones read null).
    const std::vector<rt::Ref<rt::Image>>& Images() const { return allImg; }
    const std::vector<rt::Ref<rt::Text>>& Texts() const { return allText; }

    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;
    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<rt::Ref<rt::Image>> allImg;
    std::vector<rt::Ref<rt::Text>> allText;
    bool registered_ = false;
};
