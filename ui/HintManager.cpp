/*
 * Turns requests for toasts and message boxes into messages for the screens that display them.
 * Each request opens its screen if it is not already showing, then sends the content through the
 * message center, so no screen is called directly with the data. The message-box variants all end
 * in the overload taking a MessageInfo.
 */
#include "ui/HintManager.h"

#include "framework/MessageCenter.h"
#include "framework/Messages.h"
#include "ui/HintMessageBoxUI.h"
#include "ui/HintUI.h"
#include "ui/UIManager.h"

void HintManager::ShowHint(const std::string& info) {
    UIManager& ui = UIManager::Instance();
    // Opening comes before the send, because the message is handled by the open screen.
    if (!ui.IsTheUIShowing(HintUI::NAME)) ui.ShowGameUI(HintUI::NAME);
    MessageCenter::Instance().Send(ShowHintMessage{info});
}

void HintManager::ShowMessageBox(MessageBoxType type, std::uint32_t title, std::uint32_t info,
                                 std::function<void()> sureAction, std::function<void()> cancelAction,
                                 std::uint32_t sureTxt, std::uint32_t cancelTxt) {
    MessageInfo message;
    message.Type = type;
    message.Title = title;
    message.Info = info;
    message.SureAction = std::move(sureAction);
    message.CancelAction = std::move(cancelAction);
    message.SureTxt = sureTxt;
    message.CancelTxt = cancelTxt;
    ShowMessageBox(message);
}

void HintManager::ShowMessageBox(const MessageInfo& info) {
    UIManager& ui = UIManager::Instance();
    if (!ui.IsTheUIShowing(HintMessageBoxUI::NAME)) ui.ShowGameUI(HintMessageBoxUI::NAME);
    MessageCenter::Instance().Send(ShowMessageBoxMessage{info});
}

void HintManager::ResetTheGame(std::function<void()> callBack) {
    // Works on a copy, so the preset's own actions stay empty and one caller's callback is not
    // carried into the next request.
    MessageInfo info = ResetGameInfo;
    info.SureAction = std::move(callBack);
    ShowMessageBox(info);
}
