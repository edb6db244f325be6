/*
 * Plays a search for an opponent as a chain of scheduler timers. OnShow draws the length, then
 * sets one timer for the find and one for the game, while a repeating timer and a tween animate
 * the text. randomShow ends the animation and shows the find; RandomPvp starts the game and swaps
 * the screens. Both OnClose and the destructor remove the timers, so a search that was left cannot
 * start a game later.
 */
#include "screens/LoadingUI/LoadingUI.h"

#include <mutex>

#include "framework/Scheduler.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "LoadingUI";
constexpr std::uint32_t kSearchingText = 37;
constexpr std::uint32_t kFoundText = 38;
constexpr std::uint32_t kNoNetworkText = 39;
constexpr std::uint32_t kOkText = 15;

// One source shared by all instances, created on first use. While it is empty, Uniform01 draws
// from the main generator.
std::function<double()>& RandomSource() {
    static std::function<double()> source;
    return source;
}

double Uniform01() {
    if (const auto& source = RandomSource()) return source();
    return rt::Random::Main().Uniform01();
}

std::string Text(std::uint32_t id) {
    return CommonFunction::GetConstString(id, CommonFunction::CurrentLanguage());
}

}  // namespace

void LoadingUI::SetRandomSource(std::function<double()> source) {
    RandomSource() = std::move(source);
}

LoadingUI::~LoadingUI() {
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::randomShow});
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::RandomPvp});
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::Txt_Scheduler});
}

void LoadingUI::OnInitialize(rt::RectTransform* uiRoot) {
    LoadingUIBase::OnInitialize(uiRoot);
    if (Btn_Cancel != nullptr) Btn_Cancel->onClick.AddListener([this] { BtnEvnt_Cancel(); });
}

void LoadingUI::OnShow(const UIArgs& paras) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the
    // argument must be a std::string; a plain character pointer would fall back to the main menu.
    const auto* from = paras.empty() ? nullptr : std::any_cast<std::string>(&paras[0]);
    returnTo_ = from != nullptr && !from->empty() ? *from : std::string("MenuUI");
    // 1. No network: only the message box, whose button goes back to the main menu.
    if (!rt::Device::NetworkReachable()) {
        if (Gobj_Loading != nullptr) Gobj_Loading->SetActive(false);
        HintManager::Instance().ShowMessageBox(
            MessageBoxType::Yes, 0, kNoNetworkText,
            [] {
                UIManager::Instance().CloseGameUI(NAME);
                UIManager::Instance().ShowGameUI("MenuUI");
            },
            {}, kOkText);
        // Leaves before any timer is set, so no search runs behind the message box.
        return;
    }
    // 2. The searching animation and the search time.
    if (Gobj_Loading != nullptr) Gobj_Loading->SetActive(true);
    if (chess_animator != nullptr) chess_animator->Play("search");
    // Maps the draw onto 3..15 seconds: 0.25 gives 3 + 0.25 * 12 = 6.
    searchTime_ = kMinSearch + static_cast<float>(Uniform01()) * (kMaxSearch - kMinSearch);
    rt::Log::Info(kTag, "searching for " + std::to_string(searchTime_) + " s");
    // 3, 4. The game one second after the find.
    Scheduler::Instance().AddTimer(searchTime_ + 1.0f, false, {this, &LoadingUI::RandomPvp});
    // With a search time of 6 seconds the find shows at 6 and the game starts at 7.
    Scheduler::Instance().AddTimer(searchTime_, false, {this, &LoadingUI::randomShow});
    // 5. The searching text.
    Txt_DoTween();
}

void LoadingUI::OnClose() {
    StopText();
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::randomShow});
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::RandomPvp});
}

void LoadingUI::BtnEvnt_Cancel() {
    // Closing cancels the pending find and game start.
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI(returnTo_);
}

void LoadingUI::Txt_DoTween() {
    // Clears a text timer and tween left from an earlier showing, so they never run twice at once.
    StopText();
    // The searching text at once: a second search must not open on the last one's find.
    if (Txt_Text != nullptr) Txt_Text->SetText(Text(kSearchingText));
    Scheduler::Instance().AddTimer(kDotsPeriod, true, {this, &LoadingUI::Txt_Scheduler});
    if (Txt_Text != nullptr)
        pvpText = rt::DOScale(Txt_Text->transform(), 1.1f, kDotsPeriod).SetLoops(-1, rt::LoopType::Yoyo);
}

void LoadingUI::Txt_Scheduler() {
    if (Txt_Text != nullptr)
        Txt_Text->SetText(Text(kSearchingText) + std::string(static_cast<std::size_t>(index), '.'));
    // Runs through 0, 1, 2, 3 dots and back to 0. The text is written before the step, so the
    // first tick still shows no dots.
    index = index >= 3 ? 0 : index + 1;
}

void LoadingUI::StopText() {
    // The pulse stops at its normal size; the dots start from none next time.
    if (pvpText.IsValid()) pvpText.Kill();
    pvpText = {};
    if (Txt_Text != nullptr) Txt_Text->transform()->localScale = {1, 1, 1};
    Scheduler::Instance().RemoveTimer({this, &LoadingUI::Txt_Scheduler});
    index = 0;
}

void LoadingUI::randomShow() {
    // The dots timer has to stop first, or its next tick would write the searching text over the
    // find.
    StopText();
    if (Txt_Text != nullptr) Txt_Text->SetText(Text(kFoundText));
}

void LoadingUI::RandomPvp() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) {
        rt::Log::Error(kTag, "no game flow; the match cannot start");
        return;
    }
    // Even odds of playing Black: a whole number 0..99 below 50.
    logic->EnterGame(GameModel::Pvp, 1, static_cast<int>(Uniform01() * 100.0) < 50);
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("GameUI");
}
