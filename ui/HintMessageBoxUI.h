#pragma once
// The modal message box: title, message and one or two buttons, each with an optional action.
#include <cstdint>
#include <functional>

#include "ui/HintManager.h"
#include "ui/HintMessageBoxUIBase.h"

// The message box on the top canvas. Filled by each UI_GAME_SHOW_MESSAGEBOX (an open box is
// refilled in place); a button runs its action and closes the box.
class HintMessageBoxUI final : public HintMessageBoxUIBase {
public:
    static constexpr const char* NAME = "HintMessageBoxUI";

    EUICanvas GetUICanvas() override { return EUICanvas::Top; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    void SetMessageBoxInfo(const MessageInfo& info);

    void BtnEvnt_Sure();
    void BtnEvnt_Cancel();
    void BtnEvnt_Yes();

private:
    void RunAndClose(const std::function<void()>& action);

    std::function<void()> SureAction;
    std::function<void()> CancelAction;
    std::function<void()> YesAction;
    // Counts fillings, so a button whose action asked for another box leaves that box open.
    std::uint64_t fillCount_ = 0;
};
