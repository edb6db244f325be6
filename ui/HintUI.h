#pragma once
// The toast screen: shows the text of each UI_GAME_SHOW_HINT as a short-lived toast.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Object.h"
#include "ui/HintItem.h"
#include "ui/HintUIBase.h"

// A toast text split at "#": "text", or "text#icon#second text".
struct HintData {
    std::string info;
    std::string info2;
    std::string iconName;

    // No "#" or a single one: the whole string is the text. Otherwise the text is before the
    // first "#", the icon between the first and the last, the second text after the last.
    static HintData Parse(std::string_view text);
};

// The toast screen on the top canvas. At most one toast is on show: a new one sends the one on
// show away at once. Items that have left are kept for reuse.
class HintUI final : public HintUIBase {
public:
    static constexpr const char* NAME = "HintUI";
    // Height of the lowest toast and the step between stacked ones.
    static constexpr float kBaseHeight = 280.0f;
    static constexpr float kStep = 70.0f;

    EUICanvas GetUICanvas() override { return EUICanvas::Top; }
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    void ShowHint(const std::string& text);

    // Toasts in the list (on show or leaving by time), newest first; finished ones for reuse.
    std::vector<HintItem*> HintItems() const;
    std::size_t RecoveryCount() const { return _recoveryItems.size(); }

private:
    HintItem* TakeItem();
    void RecoveryItem(HintItem* item);
    void LayoutItems();

    std::vector<rt::Ref<HintItem>> _hintItems;
    std::deque<rt::Ref<HintItem>> _recoveryItems;
};
