#include "screens/MenuUI/MenuUI.h"

#include "framework/MessageID.h"
#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Prefs.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kMarkerKey = "MarkerCallBack";
constexpr std::uint32_t kComingSoonText = 99;

void Bind(UIButton* button, std::function<void()> action) {
    if (button != nullptr) button->onClick.AddListener(std::move(action));
}

}  // namespace

void MenuUI::OnInitialize(rt::RectTransform* uiRoot) {
    // 1. Controls, buttons and the switch's toggles.
    MenuUIBase::OnInitialize(uiRoot);
    BindButtons();
    if (Tog_forbiden != nullptr)
        Tog_forbiden->onValueChanged.AddListener([this](bool v) { Toggle_Forbiden(v); });
    if (Tog_noForbiden != nullptr)
        Tog_noForbiden->onValueChanged.AddListener([this](bool v) { Toggle_NoForbiden(v); });
    // 2. The knob's toggle group, the top bar where the template puts it, the mask.
    if (Gobj_Fill != nullptr) ToggleGroup_Fill = Gobj_Fill->GetComponent<rt::ToggleGroup>();
    if (Gobj_Top != nullptr) {
        Tran_Top = Gobj_Top->transform();
        topAnchored = Tran_Top->anchoredPosition;
    }
    if (Gobj_Mask != nullptr) maskClass = Gobj_Mask->GetComponent<ImageMaskRect>();
    // 3. The stored rule, the store buttons, the challenge's video and countdown.
    RestoreSwitch();
    RefreshRate();
    InlandSdkTools* sdk = InlandSdkTools::instance();
    if (Btn_More != nullptr)
        Btn_More->gameObject()->SetActive(sdk != nullptr && sdk->GetChannelName() == "oppo");
    ads_ = GameADManager::instance();
    if (GameADManager* ads = ads_.Get())
        ads->eventAwardVideoCallBack.Add(
            this, [this](const std::string& scene) { ChallengeDailyVideoCallBack(scene); });
    // A video that failed or was closed early is no longer asked for: a stray reward message
    // after it must not enter the challenge.
    GameADManager::eventAwardVideoFailed.Add(this, [this](const std::string& scene) {
        if (scene == kChallengeScene) challengeVideoAsked_ = false;
    });
    UpdateChallengeTime();
    Scheduler::Instance().AddTimer(1.0f, true, {this, &MenuUI::UpdateChallengeTime});
}

MenuUI::~MenuUI() {
    Scheduler::Instance().RemoveTimer({this, &MenuUI::UpdateChallengeTime});
    if (GameADManager* ads = ads_.Get()) ads->eventAwardVideoCallBack.Remove(this);
    GameADManager::eventAwardVideoFailed.Remove(this);
}

void MenuUI::BindButtons() {
    Bind(Btn_AI, [this] { BtnEvnt_AI(); });
    Bind(Btn_Double, [this] { BtnEvnt_Double(); });
    Bind(Btn_Level, [this] { BtnEvnt_Level(); });
    Bind(Btn_Match, [this] { BtnEvnt_Match(); });
    Bind(Btn_Record, [this] { BtnEvnt_Record(); });
    Bind(Btn_Rule, [this] { BtnEvnt_Rule(); });
    Bind(Btn_Rank, [this] { BtnEvnt_Rank(); });
    Bind(Btn_Setting, [this] { BtnEvnt_Setting(); });
    Bind(Btn_challenge, [this] { BtnEvnt_Challenge(); });
    Bind(Btn_Rate, [this] { BtnEvnt_Rate(); });
    Bind(Btn_More, [this] { BtnEvnt_More(); });
    Bind(Btn_Close, [this] { BtnEvnt_Close(); });
    Bind(Btn_Go, [this] { BtnEvent_UnLock(); });
    // The match button lights its icon while pressed.
    if (Btn_Match != nullptr && Img_Match_nomal != nullptr && Img_Match_active != nullptr) {
        Btn_Match->onPress = [this](bool down) {
            Img_Match_active->gameObject()->SetActive(down);
            Img_Match_nomal->gameObject()->SetActive(!down);
        };
    }
}

void MenuUI::OnShow(const UIArgs& /*paras*/) {
    // The top bar slides in; the video badge and countdown show once today's free try is used.
    if (Tran_Top != nullptr) {
        topTween_.Kill();
        rt::RectTransform* top = Tran_Top;
        topTween_ = rt::TweenManager::Main().To<rt::Vec2>(
            Gobj_Top, [top] { return top->anchoredPosition; },
            [top](rt::Vec2 p) { top->anchoredPosition = p; }, rt::Vec2{kTopShownX, topAnchored.y}, 1.0f);
    }
    PlayerData* data = PlayerData::Instance();
    const bool needAd = data != nullptr && data->NeedAdInChallenge();
    if (Gobj_challenge_ad != nullptr) Gobj_challenge_ad->SetActive(needAd);
    if (Txt_challenge_time != nullptr) Txt_challenge_time->gameObject()->SetActive(needAd);
    UpdateChallengeTime();
    // The rule may have been chosen elsewhere (the difficulty screen, the automation): show it.
    const bool on = RenjuChosen();
    if (Tog_forbiden != nullptr && Tog_noForbiden != nullptr && Tog_forbiden->isOn != on) RestoreSwitch();
}

void MenuUI::OnClose() {
    if (Tran_Top == nullptr) return;
    topTween_.Kill();
    rt::RectTransform* top = Tran_Top;
    topTween_ = rt::TweenManager::Main().To<rt::Vec2>(
        Gobj_Top, [top] { return top->anchoredPosition; }, [top](rt::Vec2 p) { top->anchoredPosition = p; },
        rt::Vec2{kTopHiddenX, -topAnchored.y}, 1.0f);
}

std::optional<std::vector<std::uint32_t>> MenuUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_MARKCALLBACKLATER};
}

void MenuUI::NotificationHandle(std::uint32_t msgID, const MessageContent& /*content*/) {
    if (msgID == MessageID::UI_MARKCALLBACKLATER && Btn_Rate != nullptr)
        Btn_Rate->gameObject()->SetActive(rt::Prefs::GetInt(kMarkerKey, 0) == 0);
}

void MenuUI::RefreshRate() {
    if (Btn_Rate == nullptr) return;
    InlandSdkTools* sdk = InlandSdkTools::instance();
    const bool market = sdk != nullptr && sdk->ShowState("showMarket");
    Btn_Rate->gameObject()->SetActive(market && rt::Prefs::GetInt(kMarkerKey, 0) == 0);
}

// ---- Navigation ----

void MenuUI::GoTo(const std::string& name) {
    UIManager::Instance().ShowGameUI(name);
    UIManager::Instance().CloseGameUI(NAME);
}

void MenuUI::BtnEvnt_AI() {
    GoTo("ModelAIUI");
}

void MenuUI::BtnEvnt_Double() {
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(GameModel::Double, 0);
    GoTo("GameUI");
}

void MenuUI::BtnEvnt_Level() {
    GoTo("SmallLevelUI");
}

void MenuUI::BtnEvnt_Match() {
    // The match screen, as the tab bars of the difficulty and level screens lead there too; its
    // cancel comes back here.
    UIManager::Instance().ShowGameUI("LoadingUI", {std::string(NAME)});
    UIManager::Instance().CloseGameUI(NAME);
}

void MenuUI::BtnEvnt_NetWork() {
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(GameModel::Network, 0);
    GoTo("GameUI");
}

void MenuUI::BtnEvnt_Record() {
    GoTo("RecordUI");
}

void MenuUI::BtnEvnt_Rule() {
    GoTo("RuleUI");
}

void MenuUI::BtnEvnt_Rank() {
    // No ranking service exists yet: say so rather than ignore the tap.
    HintManager::Instance().ShowHint(
        CommonFunction::GetConstString(kComingSoonText, CommonFunction::CurrentLanguage()));
}

void MenuUI::BtnEvnt_Setting() {
    UIManager::isFormStart = false;
    GoTo("SettingUI");
}

void MenuUI::BtnEvnt_Rate() {
    UIManager::Instance().ShowGameUI("RateUI");
}

void MenuUI::BtnEvnt_More() {
    if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->LeisureGameSubject();
}

void MenuUI::BtnEvnt_Close() {
    if (InlandSdkTools* sdk = InlandSdkTools::instance()) sdk->ExitSDK();
}

// ---- The forbidden-move switch ----

bool MenuUI::RenjuChosen() {
    GameLogic* logic = GameLogic::Instance();
    return logic != nullptr && logic->GetRuleSet() == RuleSet::Renju;
}

void MenuUI::RestoreSwitch() {
    const bool on = RenjuChosen();
    if (Tog_forbiden == nullptr || Tog_noForbiden == nullptr) return;
    // The one turned on first, so a group that keeps one toggle on never refuses the other's off.
    rt::Toggle* shown = on ? Tog_forbiden : Tog_noForbiden;
    rt::Toggle* other = on ? Tog_noForbiden : Tog_forbiden;
    shown->SetIsOnWithoutNotify(true);
    other->SetIsOnWithoutNotify(false);
    if (on)
        Toggle_Forbiden(true);
    else
        MoveKnob(kKnobOff);
}

void MenuUI::Toggle_Forbiden(bool value) {
    // The game flow stores the rule (and "gomokeForbiden" with it) and tells the engine.
    if (GameLogic* logic = GameLogic::Instance()) logic->SetForbiddenRule(value);
    // The knob follows the toggle turned on; the one turned off by the group leaves it alone, so
    // both reports of one switch end with the knob where the stored value says.
    if (value) MoveKnob(kKnobOn);
}

void MenuUI::Toggle_NoForbiden(bool value) {
    // The switch's other toggle reports the same change to Toggle_Forbiden, which stores it.
    if (value) MoveKnob(kKnobOff);
}

void MenuUI::MoveKnob(float x) {
    if (Gobj_Fill == nullptr) return;
    knobTween_.Kill();
    rt::RectTransform* knob = Gobj_Fill->transform();
    ImageMaskRect* mask = maskClass;
    knobTween_ = rt::DOLocalMoveX(knob, x, kKnobTime).OnUpdate([knob, mask] {
        if (mask != nullptr) mask->offX = knob->localPosition().x;
    });
}
