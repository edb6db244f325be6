#pragma once
// The desktop program's host: a simulation of the publisher SDK. It answers from its settings,
// appends analytics to analytics.jsonl in the data folder, shows advertisements as labelled
// overlays on the top canvas, and reports back through the host's incoming messages.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Host.h"
#include "runtime/core/Object.h"
#include "runtime/host/AdOverlay.h"
#include "runtime/host/DesktopHostSettings.h"

namespace rt {

class GameObject;

// The simulated SDK. Main thread only (the game calls the SDK from its main loop).
class DesktopHost : public IHost {
public:
    // The object name the SDK's messages are addressed to.
    static constexpr const char* kSdkObject = "InlandSdk";

    explicit DesktopHost(DesktopHostSettings settings = {});
    ~DesktopHost() override;

    std::string Call(const std::string& method, const HostArgs& args) override;

    const DesktopHostSettings& settings() const { return settings_; }
    // The calls so far, in order (the automation's expect-sdk-call reads it); only the latest
    // kCallsKept, so a long session polling the SDK every frame does not grow without end.
    std::vector<RecordingHost::Record> Calls() const { return {calls_.begin(), calls_.end()}; }
    static constexpr std::size_t kCallsKept = 20000;
    // The simulated clipboard (copyContent).
    const std::string& clipboard() const { return clipboard_; }
    // Where analytics lines go; default: analytics.jsonl in the device's data folder.
    std::string AnalyticsFile() const;

    // The modal overlay on show (rewarded video, interstitial, splash, exit), or null.
    SimulatedAd* ModalOnShow() const;
    bool BannerShown() const;
    bool NativeShown() const;
    // Ends the modal overlay as if watched to the end (with its reward) or closed now (without).
    // False when none is on show.
    bool FinishModal();
    bool CloseModal();

private:
    using Handler = std::function<std::string(const HostArgs&)>;
    void InstallHandlers();
    void AppendAnalytics(const std::string& method, const HostArgs& args);
    // Something a phone would open in another app: logged, as the desktop has no such app.
    void WouldOpen(const std::string& what);
    void Send(const std::string& method, const std::string& text);
    // Opens a modal overlay (one at a time: a new one replaces the old, which reports as closed).
    void OpenModal(SimulatedAdKind kind, const std::string& placement);
    void OnModalEnded(SimulatedAdKind kind, const std::string& placement, bool completed);

    DesktopHostSettings settings_;
    std::deque<RecordingHost::Record> calls_;
    std::map<std::string, Handler> handlers_;
    std::string clipboard_;
    Ref<GameObject> modal_, banner_, native_;
};

}  // namespace rt
