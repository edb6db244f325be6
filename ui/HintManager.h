#pragma once
// Toasts and message boxes on request from anywhere in the game.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/MessageID.h"
#include "framework/Singleton.h"
#include "framework/Types.h"

// A message-box request; every text is an id of the interface-text table.
struct MessageInfo {
    std::uint32_t Title = 0;
    std::uint32_t Info = 0;
    std::uint32_t SureTxt = 0;    // confirm label, in both forms
    std::uint32_t CancelTxt = 0;  // cancel label (two-button form)
    MessageBoxType Type = MessageBoxType::YesAndNo;
    std::function<void()> SureAction;
    std::function<void()> CancelAction;
};

// A message box to open (or to refill the open one with).
struct ShowMessageBoxMessage {
    static constexpr std::uint32_t kId = MessageID::UI_GAME_SHOW_MESSAGEBOX;
    MessageInfo info;
};

// Opens the toast screen "HintUI" or the message box "HintMessageBoxUI" when needed and hands
// the request over as a notification, which the open screen handles. Main thread only.
class HintManager : public Singleton<HintManager> {
public:
    // The preset "restart the game?" box (title 28, message 29, confirm 19, cancel 20).
    MessageInfo ResetGameInfo{28, 29, 19, 20, MessageBoxType::YesAndNo, {}, {}};

    // A toast: "text", or "text#icon#second text" with an icon from "Image/".
    void ShowHint(const std::string& info);
    void ShowMessageBox(MessageBoxType type, std::uint32_t title, std::uint32_t info,
                        std::function<void()> sureAction = {}, std::function<void()> cancelAction = {},
                        std::uint32_t sureTxt = 0, std::uint32_t cancelTxt = 0);
    void ShowMessageBox(const MessageInfo& info);
    // The preset box with `callBack` as its confirm action.
    void ResetTheGame(std::function<void()> callBack);

private:
    friend class Singleton<HintManager>;
    HintManager() = default;
};
