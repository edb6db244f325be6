/*
 * Fills the message box from a request and runs the caller's action when a button is clicked. A
 * fill chooses the form, sets the texts and stores the actions, replacing whatever the previous
 * request left. All three buttons go through RunAndClose, which uses the fill counter to decide
 * whether the box closes afterwards.
 */
#include "ui/HintMessageBoxUI.h"

#include "data/Localization.h"
#include "framework/MessageID.h"
#include "ui/UIManager.h"

namespace {

void Show(rt::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
// For a plain GameObject pointer the non-template overload above is chosen; this one reaches the
// object through its control.
template <class C>
void Show(C* control, bool on) {
    if (control != nullptr) control->gameObject()->SetActive(on);
}
void Put(rt::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

}  // namespace

void HintMessageBoxUI::OnInitialize(rt::RectTransform* uiRoot) {
    HintMessageBoxUIBase::OnInitialize(uiRoot);
    if (Btn_Sure != nullptr) Btn_Sure->onClick.AddListener([this] { BtnEvnt_Sure(); });
    if (Btn_Cancel != nullptr) Btn_Cancel->onClick.AddListener([this] { BtnEvnt_Cancel(); });
    if (Btn_Yes != nullptr) Btn_Yes->onClick.AddListener([this] { BtnEvnt_Yes(); });
}

std::optional<std::vector<std::uint32_t>> HintMessageBoxUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_GAME_SHOW_MESSAGEBOX};
}

void HintMessageBoxUI::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    if (msgID != MessageID::UI_GAME_SHOW_MESSAGEBOX) return;
    if (const auto* box = content.As<ShowMessageBoxMessage>()) SetMessageBoxInfo(box->info);
}

void HintMessageBoxUI::SetMessageBoxInfo(const MessageInfo& info) {
    ++fillCount_;
    // 1. The form: two buttons with the picture and the message, or one button with the
    // message in the middle.
    const bool twoButtons = info.Type != MessageBoxType::Yes;
    // Both forms' controls are set on every fill, since a refill may switch an open box from one
    // form to the other.
    Show(Btn_Sure, twoButtons);
    Show(Btn_Cancel, twoButtons);
    Show(Gobj_hit, twoButtons);
    Show(Btn_Yes, !twoButtons);
    Show(Txt_midInfo, !twoButtons);
    Show(Txt_Info, twoButtons);
    // 2. The texts, in the device's language.
    const EAppLanguage language = Localization::CurrentLanguage();
    const std::string sure = Localization::GetConstString(info.SureTxt, language);
    const std::string message = Localization::GetConstString(info.Info, language);
    Put(Txt_YesTxt, sure);
    Put(Txt_SureTxt, sure);
    Put(Txt_CancelTxt, Localization::GetConstString(info.CancelTxt, language));
    Put(Txt_Info, message);
    Put(Txt_Title, Localization::GetConstString(info.Title, language));
    Put(Txt_midInfo, message);
    // 3. The actions.
    SureAction = info.SureAction;
    // The single button confirms, so it shares the confirm action and label; the cancel action has
    // no visible button in that form.
    YesAction = info.SureAction;
    CancelAction = info.CancelAction;
}

void HintMessageBoxUI::BtnEvnt_Sure() {
    RunAndClose(SureAction);
}
void HintMessageBoxUI::BtnEvnt_Cancel() {
    RunAndClose(CancelAction);
}
void HintMessageBoxUI::BtnEvnt_Yes() {
    RunAndClose(YesAction);
}

void HintMessageBoxUI::RunAndClose(const std::function<void()>& action) {
    // If the count is 1 here and the action refills the box, it becomes 2 and the box stays open;
    // if it is still 1, the box closes.
    const std::uint64_t filled = fillCount_;
    // A copy: the action may refill this box, which replaces the stored actions.
    if (std::function<void()> run = action) run();
    // An action that asked for a new box keeps it on screen.
    if (fillCount_ != filled) return;
    // Also reached when the action is empty, so a button without one simply closes the box.
    UIManager::Instance().CloseGameUI(NAME);
}
