#pragma once
// The simulated advertisements of the desktop host, drawn on the top canvas: a full-screen
// rewarded or interstitial video with its countdown and close button, the exit dialog, the banner
// strip and the native panel. Each is plainly labelled as a simulation.
#include <functional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

namespace rt {

// The texts of the simulated overlays, in the interface language (the game fills them from its
// text table; these defaults are for a program without one). "{0}" marks the number or name.
struct AdOverlayTexts {
    std::string rewardTitle = "Simulated rewarded video";
    std::string interstitialVideoTitle = "Simulated interstitial video";
    std::string interstitialTitle = "Simulated interstitial ad";
    std::string bannerTitle = "Simulated banner ad";
    std::string nativeTitle = "Simulated native ad";
    std::string splashTitle = "Simulated splash ad";
    std::string placement = "Placement: {0}";
    std::string secondsLeft = "{0} s left";
    std::string closeIn = "Close in {0} s";
    std::string close = "Close";
    std::string earlyClose = "Closing now gives no reward";
    std::string rewardEarned = "Reward earned: close to collect it";
    std::string exitTitle = "Exit the game?";
    std::string exitConfirm = "Exit";
    std::string exitCancel = "Cancel";
};

// Which overlay is on show.
enum class SimulatedAdKind { Reward, InterstitialVideo, Interstitial, Splash, Exit, Banner, Native };

// The overlay texts for the language in use, asked each time an overlay opens; the game sets
// the source (its text table), the defaults above serve a program without one.
void SetAdOverlayTextSource(std::function<AdOverlayTexts()> source);
AdOverlayTexts CurrentAdOverlayTexts();

class GameObject;
class Text;
class Button;

// One modal overlay on show: counts its seconds on game time and ends once, by its buttons or
// the automation, telling its host whether it ran to the end.
class SimulatedAd : public Component {
    RT_COMPONENT(SimulatedAd)

public:
    SimulatedAdKind kind = SimulatedAdKind::Reward;
    std::string placement;
    double seconds = 0;  // length (rewarded) or wait before it can be closed (interstitials)
    double elapsed = 0;
    bool ended = false;
    AdOverlayTexts texts;
    Ref<Text> countdown, hint, closeLabel;
    Ref<Button> closeButton;
    // Called once when it ends; `completed`: watched to the end (exit: confirmed).
    std::function<void(bool completed)> onEnded;

    bool RanOut() const { return elapsed + 1e-9 >= seconds; }
    // Ends it as watched to the end (the exit dialog: confirmed).
    void Finish() { End(true); }
    // Ends it now: a rewarded video that has not run out earns nothing; the exit dialog cancels.
    void Close() { End(kind == SimulatedAdKind::Reward && RanOut()); }

    void Serialize(Fields& fields) override;

    // Brings the countdown, hint and close button up to date with `elapsed`.
    void Refresh();

protected:
    void Update() override;

private:
    void End(bool completed);
};

// The parent of the overlays: "/UIRoot/TopCanvas" when the scene has it, else a root of its own.
GameObject* OverlayParent();
// A full-screen modal overlay of `kind` (not Banner or Native).
GameObject* BuildModalOverlay(SimulatedAdKind kind, const std::string& placement, double seconds,
                              const AdOverlayTexts& texts, std::function<void(bool)> onEnded);
// The banner strip across the bottom (or top) of the screen.
GameObject* BuildBanner(const std::string& placement, bool bottom, const AdOverlayTexts& texts);
// The native panel over `pixels` (screen pixels, origin top-left).
GameObject* BuildNative(const std::string& placement, Rect pixels, const AdOverlayTexts& texts);

// Replaces "{0}" in `format` with `value`.
std::string FormatOverlayText(const std::string& format, const std::string& value);

// Registers SimulatedAd with the component registry.
void RegisterHostComponents();

}  // namespace rt
