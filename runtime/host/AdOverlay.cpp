/*
 * Shows simulated advertisements made of ordinary UI objects: modal overlays driven by a
 * SimulatedAd component, and passive banner and native panels without one. BuildModalOverlay fills
 * in the component and wires its buttons; from then on Update adds up the time shown and Refresh
 * derives the countdown, hint and close button from it. End destroys the overlay and reports the
 * outcome at most once through onEnded. Each overlay gets its own canvas under the object that
 * OverlayParent finds or creates.
 */
#include "runtime/host/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

namespace rt {
namespace {

// Drawn above every screen of the top canvas (and its toasts).
constexpr int kOverlaySortingOrder = 40;
constexpr Color kDim{0.05f, 0.05f, 0.08f, 0.96f};  // the screen beneath barely shows: texts stay legible
constexpr Color kVideo{0.18f, 0.22f, 0.32f, 1};
constexpr Color kLabel{1.0f, 0.84f, 0.25f, 1};  // the "simulated" labels: impossible to miss
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kButton{0.85f, 0.25f, 0.22f, 1};
constexpr Color kButtonOff{0.45f, 0.45f, 0.48f, 1};
constexpr Color kCancel{0.3f, 0.5f, 0.75f, 1};
constexpr Color kStrip{0.12f, 0.12f, 0.16f, 0.95f};

// A child filling the anchors' rectangle of `parent`, inset by `inset` units (left, bottom,
// right, top); with a plain coloured image when `color` has any alpha.
GameObject* Box(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Color color,
                float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform* t = o->transform();
    t->anchorMin = anchorMin;
    t->anchorMax = anchorMax;
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    // sizeDelta is added to the anchors' rectangle, so an inset of 10 gives -20 on each axis,
    // which takes 10 units off each side around the centred pivot.
    t->sizeDelta = {-2 * inset, -2 * inset};
    // A fully transparent colour adds no Image at all, so text holders and overlay roots have
    // nothing that could catch the pointer.
    if (color.a > 0) o->AddComponent<Image>()->color = color;
    return o;
}

// A fixed-size child at `position` from the anchor point.
GameObject* Sized(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    // Using one anchor for both corners shrinks the anchors' rectangle to a point, so the
    // sizeDelta set below is the size itself.
    GameObject* o = Box(parent, name, anchor, anchor, color);
    o->transform()->anchoredPosition = position;
    o->transform()->sizeDelta = size;
    return o;
}

Text* Label(GameObject* o, const std::string& text, int size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    // Texts ignore the pointer, so a press on a button's caption reaches the button's image behind
    // it.
    t->raycastTarget = false;
    return t;
}

Text* TextBox(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& text, int fontSize, Color color) {
    return Label(Sized(parent, name, anchor, position, size, Color{0, 0, 0, 0}), text, fontSize, color);
}

Button* MakeButton(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& text, Color color, Text** label) {
    GameObject* o = Sized(parent, name, anchor, position, size, color);
    Button* b = o->AddComponent<Button>();
    // Box adds this Image only for a colour with some alpha, so a button needs a visible colour to
    // have a target graphic.
    b->targetGraphic = o->GetComponent<Image>();
    GameObject* l = Box(o, "Label", {0, 0}, {1, 1}, Color{0, 0, 0, 0});
    Text* t = Label(l, text, 44, kWhite);
    // Callers that change the caption later ask for the text; others pass null.
    if (label) *label = t;
    return b;
}

// The overlay's own root: a canvas sorted above the top canvas, covering the screen.
GameObject* OverlayRoot(const char* name) {
    GameObject* o = Box(OverlayParent(), name, {0, 0}, {1, 1}, Color{0, 0, 0, 0});
    Canvas* canvas = o->AddComponent<Canvas>();
    // Lets this nested canvas use its own sorting order instead of the one of the canvas around
    // it.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kOverlaySortingOrder;
    return o;
}

// Rounds up, so the display stays at 1 until the last second is over: 4.2 gives "5". The small
// subtraction keeps rounding noise from adding a second: 3.0000000001 gives "3", not "4". Negative
// values become "0".
std::string Seconds(double s) {
    // Bounded before the conversion: a double past the 64-bit range has no integer value.
    return std::to_string(static_cast<long long>(std::ceil(std::clamp(s, 0.0, 1e9) - 1e-9)));
}

// Returns the name for the root object and points `*out` at the matching title inside `t`, so `t`
// must outlive the use of that pointer.
const char* TitleOf(SimulatedAdKind kind, const AdOverlayTexts& t, const std::string** out) {
    switch (kind) {
        case SimulatedAdKind::Reward:
            *out = &t.rewardTitle;
            return "SimulatedRewardVideo";
        case SimulatedAdKind::InterstitialVideo:
            *out = &t.interstitialVideoTitle;
            return "SimulatedInterstitialVideo";
        case SimulatedAdKind::Interstitial:
            *out = &t.interstitialTitle;
            return "SimulatedInterstitial";
        case SimulatedAdKind::Splash:
            *out = &t.splashTitle;
            return "SimulatedSplash";
        case SimulatedAdKind::Exit:
            *out = &t.exitTitle;
            return "SimulatedExitDialog";
        case SimulatedAdKind::Banner:
            *out = &t.bannerTitle;
            return "SimulatedBanner";
        case SimulatedAdKind::Native:
            *out = &t.nativeTitle;
            return "SimulatedNative";
    }
    *out = &t.rewardTitle;
    // Reached only for a value that matches none of the cases above.
    return "SimulatedAd";
}

std::function<AdOverlayTexts()>& TextSource() {
    // Created at the first call, so a source can be set at any time during startup, whatever order
    // global objects are constructed in.
    static std::function<AdOverlayTexts()> source;
    return source;
}

}  // namespace

void SetAdOverlayTextSource(std::function<AdOverlayTexts()> source) {
    TextSource() = std::move(source);
}

AdOverlayTexts CurrentAdOverlayTexts() {
    // The source is asked on each call, so its current texts are used; without a source the
    // struct's defaults apply.
    return TextSource() ? TextSource()() : AdOverlayTexts{};
}

std::string FormatOverlayText(const std::string& format, const std::string& value) {
    std::string out = format;
    // Replaces only the first "{0}", three characters long. A format without one is returned
    // unchanged.
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

GameObject* OverlayParent() {
    if (GameObject* top = GameObject::Find("/UIRoot/TopCanvas")) return top;
    // An object made by an earlier call is looked for before a new one is created, so repeated
    // calls do not pile up roots. DontDestroyOnLoad keeps it across scene changes, and the anchors
    // stretch it over the full area.
    if (GameObject* own = GameObject::Find("/SimulatedSdk")) return own;
    GameObject* own = GameObject::Create("SimulatedSdk");
    own->DontDestroyOnLoad();
    RectTransform* t = own->transform();
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 1};
    t->sizeDelta = {0, 0};
    return own;
}

// --- SimulatedAd ----------------------------------------------------------------------------------

void SimulatedAd::Update() {
    if (ended) return;
    elapsed += Time::deltaTime();
    Refresh();
}

void SimulatedAd::Refresh() {
    // The widgets are tested one by one below because they can be absent: Serialize does not store
    // them, and the exit dialog sets none.
    const bool out = RanOut();
    switch (kind) {
        // A reward video can be closed at any time, so the close button is left alone here; only
        // the hint changes, from the early-close warning to the earned message.
        case SimulatedAdKind::Reward:
            if (Text* c = countdown.Get())
                c->text = out ? "" : FormatOverlayText(texts.secondsLeft, Seconds(seconds - elapsed));
            if (Text* h = hint.Get()) h->text = out ? texts.rewardEarned : texts.earlyClose;
            break;
        case SimulatedAdKind::InterstitialVideo:
        case SimulatedAdKind::Interstitial:
        case SimulatedAdKind::Splash:
            if (Text* c = countdown.Get())
                c->text = out ? "" : FormatOverlayText(texts.secondsLeft, Seconds(seconds - elapsed));
            // These kinds hold the user until the time has run out: the button stays disabled and
            // grey, and its caption counts down. With 5 seconds in total and 1.5 elapsed, 3.5
            // remain and "4" is shown.
            if (Button* b = closeButton.Get()) {
                b->SetInteractable(out);
                if (Image* i = b->GetComponent<Image>()) i->color = out ? kButton : kButtonOff;
            }
            if (Text* l = closeLabel.Get())
                l->text = out ? texts.close : FormatOverlayText(texts.closeIn, Seconds(seconds - elapsed));
            break;
        case SimulatedAdKind::Exit:
        case SimulatedAdKind::Banner:
        case SimulatedAdKind::Native:
            break;
    }
}

void SimulatedAd::End(bool completed) {
    if (ended) return;
    // Set before anything else happens, so a second click, or a callback that ends the ad again,
    // returns at the check above.
    ended = true;
    // The callback is moved to a local and the overlay marked for destruction before it runs, so
    // the call no longer depends on this component's member and may itself open another overlay.
    std::function<void(bool)> done = std::move(onEnded);
    onEnded = nullptr;
    Destroy(gameObject());
    if (done) done(completed);
}

void SimulatedAd::Serialize(Fields& fields) {
    // The enum goes through an int in both directions. On writing, the assignment below puts back
    // the same value; on reading, it takes the one from the JSON. Texts, widgets and onEnded are
    // not stored, so an ad restored from JSON has no callback.
    int k = static_cast<int>(kind);
    fields("kind", k);
    kind = static_cast<SimulatedAdKind>(k);
    fields("placement", placement);
    fields("seconds", seconds);
    fields("elapsed", elapsed);
    fields("ended", ended);
}

// --- Builders -------------------------------------------------------------------------------------

GameObject* BuildModalOverlay(SimulatedAdKind kind, const std::string& placement, double seconds,
                              const AdOverlayTexts& texts, std::function<void(bool)> onEnded) {
    const std::string* title = nullptr;
    const char* name = TitleOf(kind, texts, &title);
    GameObject* root = OverlayRoot(name);
    // The dimmed backdrop catches every touch, so nothing underneath reacts while it shows.
    GameObject* backdrop = Box(root, "Backdrop", {0, 0}, {1, 1}, kDim);
    SimulatedAd* ad = root->AddComponent<SimulatedAd>();
    ad->kind = kind;
    ad->placement = placement;
    // The exit dialog waits for an answer and not for time, so it ignores the given duration.
    ad->seconds = kind == SimulatedAdKind::Exit ? 0 : seconds;
    ad->texts = texts;
    ad->onEnded = std::move(onEnded);
    TextBox(backdrop, "Title", {0.5f, 1}, {0, -260}, {1000, 110}, *title, 64, kLabel);
    if (kind == SimulatedAdKind::Exit) {
        Button* yes = MakeButton(backdrop, "Confirm", {0.5f, 0.5f}, {-220, -40}, {360, 140},
                                 texts.exitConfirm, kButton, nullptr);
        Button* no = MakeButton(backdrop, "Cancel", {0.5f, 0.5f}, {220, -40}, {360, 140}, texts.exitCancel,
                                kCancel, nullptr);
        // The handlers hold a Ref and test it on each click, so a click arriving after the ad is
        // gone does nothing.
        Ref<SimulatedAd> self(ad);
        yes->onClick.AddListener([self] {
            if (SimulatedAd* a = self.Get()) a->Finish();
        });
        no->onClick.AddListener([self] {
            if (SimulatedAd* a = self.Get()) a->Close();
        });
        // The dialog has no countdown, hint or close button, so it can return before they are
        // built and needs no first Refresh.
        return root;
    }
    TextBox(backdrop, "Placement", {0.5f, 1}, {0, -370}, {1000, 70},
            FormatOverlayText(texts.placement, placement), 44, kWhite);
    GameObject* video = Sized(backdrop, "Video", {0.5f, 0.5f}, {0, 60}, {920, 560}, kVideo);
    TextBox(video, "Badge", {0.5f, 0.5f}, {0, 40}, {880, 140}, "AD", 120, Color{1, 1, 1, 0.35f});
    ad->countdown = TextBox(video, "Countdown", {0.5f, 0}, {0, 70}, {880, 90}, "", 52, kWhite);
    Text* closeText = nullptr;
    // Placed from the top right corner by its centre: with a width of 320 and an offset of -190,
    // its right edge is 30 units inside the screen's.
    Button* close =
        MakeButton(backdrop, "Close", {1, 1}, {-190, -110}, {320, 120}, texts.close, kButton, &closeText);
    ad->closeButton = close;
    ad->closeLabel = closeText;
    ad->hint = TextBox(backdrop, "Hint", {0.5f, 0.5f}, {0, -320}, {1000, 80}, "", 42, kWhite);
    Ref<SimulatedAd> self(ad);
    close->onClick.AddListener([self] {
        if (SimulatedAd* a = self.Get()) a->Close();
    });
    // The hint was added after the button, so the button is moved to the last place again: with
    // title, placement, video, close and hint there are five children, and it goes to index 4.
    if (GameObject* b = close->gameObject()) b->SetSiblingIndex(backdrop->childCount() - 1);
    // The first frame's texts now, so a screenshot taken at once reads right.
    ad->Refresh();
    return root;
}

// The banner and the native panel show where a phone's would, but let the pointer through: the
// desktop has no advertiser to open, and the screens underneath stay usable.
void PassPointerThrough(GameObject* o) {
    // Label already keeps texts from taking the pointer, so the image is all that is left to
    // switch off.
    if (Image* image = o->GetComponent<Image>()) image->raycastTarget = false;
}

GameObject* BuildBanner(const std::string& placement, bool bottom, const AdOverlayTexts& texts) {
    GameObject* root = OverlayRoot("SimulatedBanner");
    const float y = bottom ? 0.0f : 1.0f;
    // The strip is 170 high and placed by its centre, so an offset of 85 towards the middle puts
    // its outer edge exactly on the screen's edge.
    GameObject* strip = Sized(root, "Strip", {0.5f, y}, {0, bottom ? 85.0f : -85.0f}, {1080, 170}, kStrip);
    PassPointerThrough(strip);
    TextBox(strip, "Title", {0.5f, 0.5f}, {0, 28}, {1040, 70}, texts.bannerTitle, 46, kLabel);
    TextBox(strip, "Placement", {0.5f, 0.5f}, {0, -36}, {1040, 56},
            FormatOverlayText(texts.placement, placement), 34, kWhite);
    return root;
}

GameObject* BuildNative(const std::string& placement, Rect pixels, const AdOverlayTexts& texts) {
    GameObject* root = OverlayRoot("SimulatedNative");
    // Pixels (top-left origin, y down) to canvas units (centre origin, y up).
    const Vec2 a = Screen::PixelToCanvas({pixels.x, pixels.y});
    // Opposite corners are converted, and because y changes direction `b.y` ends up below `a.y`;
    // hence the absolute values. Corners (-100, 50) and (100, -30) give the centre (0, 10) and the
    // size (200, 80).
    const Vec2 b = Screen::PixelToCanvas({pixels.x + pixels.width, pixels.y + pixels.height});
    const Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    GameObject* panel = Sized(root, "Panel", {0.5f, 0.5f}, centre, size, kStrip);
    PassPointerThrough(panel);
    Text* title = TextBox(panel, "Title", {0.5f, 0.5f}, {0, 30}, {size.x, 70}, texts.nativeTitle, 44, kLabel);
    // The panel's size comes from the caller, so the text may shrink to fit a small one, but never
    // grows past its normal size of 44.
    title->resizeTextForBestFit = true;
    title->resizeTextMaxSize = 44;
    Text* where = TextBox(panel, "Placement", {0.5f, 0.5f}, {0, -36}, {size.x, 56},
                          FormatOverlayText(texts.placement, placement), 34, kWhite);
    where->resizeTextForBestFit = true;
    where->resizeTextMaxSize = 34;
    return root;
}

void RegisterHostComponents() {
    // BuildTree creates components through this registry, so this must run before any JSON naming
    // a SimulatedAd is read; otherwise that component is logged as unknown and skipped.
    ComponentRegistry::Register<SimulatedAd>();
}

}  // namespace rt
