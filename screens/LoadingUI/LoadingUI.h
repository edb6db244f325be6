#pragma once
// The match screen: a pretended search for an opponent, then a match against the computer.
#include <functional>
#include <string>

#include "runtime/tween/Tween.h"
#include "screens/LoadingUI/LoadingUIBase.h"

// Searches for a random 3 to 15 seconds of game time (pulsing text with dots), shows the find
// for one second, then starts a `Pvp` game and closes. Without a network connection it shows
// only a message box that leads back to the main menu. Its cancel button ends the search and
// goes back to the screen the search was opened from (the name its opener passes as the one
// argument; the main menu without one); closing the screen cancels whatever step is pending.
class LoadingUI final : public LoadingUIBase {
public:
    static constexpr const char* NAME = "LoadingUI";
    static constexpr float kMinSearch = 3.0f;
    static constexpr float kMaxSearch = 15.0f;
    static constexpr float kDotsPeriod = 0.6f;

    // Where the search time and the person's colour come from: a number uniform in [0, 1)
    // per call (tests fix it; the default is seeded once per run).
    static void SetRandomSource(std::function<double()> source);

    LoadingUI() = default;
    // The scheduler holds this object's methods: none may outlive it, however it is forgotten.
    ~LoadingUI() override;

    EUICanvas GetUICanvas() override { return EUICanvas::Top; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    // Ends the search and goes back where it was opened from.
    void BtnEvnt_Cancel();

    // The search time drawn by the last showing, in seconds.
    float SearchTime() const { return searchTime_; }
    const std::string& ReturnTo() const { return returnTo_; }

private:
    void Txt_DoTween();
    void Txt_Scheduler();
    void StopText();
    void randomShow();
    void RandomPvp();

    rt::TweenHandle pvpText;
    int index = 0;
    float searchTime_ = 0;
    std::string returnTo_ = "MenuUI";
};
