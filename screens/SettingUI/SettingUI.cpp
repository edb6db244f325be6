/*
 * Runs the settings screen: binds the buttons, then shows the sound, coordinate and move-number
 * switches as their owners report them. The screen keeps no copy of those settings. A click
 * changes the value in SoundManager or BoardNotation, and the Update methods read it back to
 * redraw. Sharing, rating, the legal pages, the user centre and customer contact go through the
 * SDK bridge, and are skipped with a logged error when there is none.
 */
#include "screens/SettingUI/SettingUI.h"

#include "board/BoardNotation.h"
#include "game/CommonFunction.h"
#include "platform/InlandSdkTools.h"
#include "resources/SoundManager.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "SettingUI";
// Ids of interface texts, either looked up in the current language by GetConstString or passed as
// ids to ShowMessageBox.
constexpr std::uint32_t kVersionText = 48;
constexpr std::uint32_t kCopiedText = 21;
constexpr std::uint32_t kOkText = 15;
constexpr std::uint32_t kCloseText = 16;
constexpr std::uint32_t kNoContactText = 900;  // "customer service is not available"

// The listener keeps the raw screen pointer, so the screen must live as long as the button can be
// clicked. A button missing from the view is skipped.
void Bind(UIButton* button, SettingUI* screen, void (SettingUI::*handler)()) {
    if (button != nullptr) button->onClick.AddListener([screen, handler] { (screen->*handler)(); });
}

// Fetched anew at each use rather than stored, so callers must test the result for null.
InlandSdkTools* Sdk() {
    InlandSdkTools* sdk = InlandSdkTools::instance();
    if (sdk == nullptr) rt::Log::Error(kTag, "no SDK bridge");
    return sdk;
}

// A switch shows its lit track and its knob on the right while on.
void ShowSwitch(UIButton* button, bool on) {
    if (button == nullptr) return;
    rt::RectTransform* track = button->gameObject()->transform()->Find("Track");
    if (track == nullptr) return;
    if (rt::RectTransform* lit = track->Find("Lit")) lit->gameObject()->SetActive(on);
    // The knob's centre stays half its width inside the track's end: with a track of 100 and a
    // knob of 40, x is 80 when on and 20 when off.
    if (rt::RectTransform* knob = track->Find("Knob"))
        knob->anchoredPosition.x = on ? track->size().x - knob->size().x / 2 : knob->size().x / 2;
}

// Without a sound manager the music counts as off, so the closed icon is shown.
bool MusicOn() {
    SoundManager* sound = SoundManager::Instance();
    return sound != nullptr && sound->musicVolume() > 0.0f;
}

}  // namespace

void SettingUI::OnInitialize(rt::RectTransform* uiRoot) {
    SettingUIBase::OnInitialize(uiRoot);
    Bind(Btn_Share, this, &SettingUI::BtnEvnt_Share);
    Bind(Btn_Sound, this, &SettingUI::BtnEvnt_Sound);
    Bind(Btn_Rate, this, &SettingUI::BtnEvnt_Rate);
    Bind(Btn_AboutUs, this, &SettingUI::BtnEvnt_AboutUs);
    Bind(Btn_Close, this, &SettingUI::BtnEvnt_Close);
    Bind(Btn_user, this, &SettingUI::BtnEvnt_user);
    Bind(Btn_Coords, this, &SettingUI::BtnEvnt_Coords);
    Bind(Btn_MoveNumbers, this, &SettingUI::BtnEvnt_MoveNumbers);
    // Draws the stored state at once, since the view's own look need not match it.
    UpdateNotationSwitches();
    if (Btn_Privacy != nullptr)
        Btn_Privacy->onClick.AddListener([] {
            if (InlandSdkTools* sdk = Sdk()) sdk->showPrivacyPolicyDetail();
        });
    if (Btn_Agreement != nullptr)
        Btn_Agreement->onClick.AddListener([] {
            if (InlandSdkTools* sdk = Sdk()) sdk->showUserProtocolDetail();
        });
    UpdateSoundIcons();
    // The label and the version are joined with nothing between them, so any space has to be part
    // of the label text.
    if (Txt_Version != nullptr)
        Txt_Version->SetText(CommonFunction::GetConstString(kVersionText, CommonFunction::CurrentLanguage()) +
                             rt::Device::Version());
    if (Gobj_kefu != nullptr) Gobj_kefu->SetActive(false);
    if (BG != nullptr) BG->sizeDelta = kPanelSize;
    InlandSdkTools* sdk = Sdk();
    // The user button appears only when the bridge exists and its kUserCenterSwitch setting is
    // true.
    if (Btn_user != nullptr)
        Btn_user->gameObject()->SetActive(sdk != nullptr && sdk->GetConfigBoolean(kUserCenterSwitch));
}

void SettingUI::UpdateSoundIcons() {
    const bool on = MusicOn();
    if (Gobj_Sound_SoundOpen != nullptr) Gobj_Sound_SoundOpen->SetActive(on);
    if (Gobj_Sound_SoundClose != nullptr) Gobj_Sound_SoundClose->SetActive(!on);
}

void SettingUI::UpdateNotationSwitches() {
    ShowSwitch(Btn_Coords, BoardNotation::ShowCoordinates());
    ShowSwitch(Btn_MoveNumbers, BoardNotation::ShowMoveNumbers());
}

void SettingUI::BtnEvnt_Coords() {
    // Flips the stored value first, because the redraw reads it back from BoardNotation.
    BoardNotation::SetShowCoordinates(!BoardNotation::ShowCoordinates());
    UpdateNotationSwitches();
}

void SettingUI::BtnEvnt_MoveNumbers() {
    BoardNotation::SetShowMoveNumbers(!BoardNotation::ShowMoveNumbers());
    UpdateNotationSwitches();
}

// The current state is passed as the new mute flag: music that is on gives true and is muted,
// music that is off gives false and is unmuted. The icons are refreshed afterwards from the
// volume.
void SettingUI::BtnEvnt_Sound() {
    // The sound manager stores the switch and applies it to the music and the effects at once.
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicMute(MusicOn());
    UpdateSoundIcons();
}

void SettingUI::BtnEvnt_Share() {
    if (InlandSdkTools* sdk = Sdk()) sdk->Share(rt::Device::ProductName());
}

void SettingUI::BtnEvnt_Rate() {
    // An empty action replaces one a rating screen may have left waiting: no reward from here.
    if (InlandSdkTools* sdk = Sdk()) sdk->GotoMarket(std::function<void()>{});
}

// Stops at the first step that settles it: no bridge or a "kefu" state that is off does nothing,
// an empty contact gives a hint, and a chat that opens leaves the clipboard alone.
void SettingUI::BtnEvnt_AboutUs() {
    InlandSdkTools* sdk = Sdk();
    if (sdk == nullptr || !sdk->ShowState("kefu")) return;
    const std::string contact = sdk->GetConfigString(kContactKey);
    if (contact.empty()) {
        rt::Log::Warning(kTag,
                         std::string("no customer-service contact (remote setting ") + kContactKey + ")");
        HintManager::Instance().ShowHint(
            CommonFunction::GetConstString(kNoContactText, CommonFunction::CurrentLanguage()));
        return;
    }
    // 1. A chat with the contact; 2. else the contact copied, and a box that says so.
    if (sdk->skipQQChat(contact)) return;
    // The box says the contact was copied, so it is shown only when CopyContent reports success.
    // Its two callbacks are empty, so the buttons run no action of this screen.
    if (sdk->CopyContent(contact))
        HintManager::Instance().ShowMessageBox(MessageBoxType::YesAndNo, 0, kCopiedText, {}, {}, kOkText,
                                               kCloseText);
}

void SettingUI::BtnEvnt_user() {
    if (InlandSdkTools* sdk = Sdk()) sdk->showUserCenter();
}

void SettingUI::BtnEvnt_Close() {
    // isFormStart decides which screen to return to, and that screen is shown before this one is
    // closed.
    UIManager::Instance().ShowGameUI(UIManager::isFormStart ? "StartUI" : "MenuUI");
    UIManager::Instance().CloseGameUI(NAME);
}
