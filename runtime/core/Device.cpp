/*
 * Keeps the device facts in one shared record: setters move new values in, getters hand out
 * references into it, and DataWritten forwards to a stored hook. Nothing here locks, so a setter
 * must not run while another thread reads.
 */
#include "runtime/core/Device.h"

namespace rt {
namespace {

// Values set at start-up on the main thread, before any worker runs.
struct DeviceState {
    std::string language = "zh";
    std::string product = "FiveInARow";
    std::string version = "0.1.0";
    bool network = true;
    std::string dataFolder;
    std::function<void()> dataWritten;
};

// Built on the first call, so even code that runs during static initialisation gets a finished
// record.
DeviceState& S() {
    static DeviceState state;
    return state;
}

}  // namespace

const std::string& Device::Language() {
    return S().language;
}
void Device::SetLanguage(std::string language) {
    S().language = std::move(language);
}
const std::string& Device::ProductName() {
    return S().product;
}
const std::string& Device::Version() {
    return S().version;
}
void Device::SetProduct(std::string name, std::string version) {
    S().product = std::move(name);
    S().version = std::move(version);
}
bool Device::NetworkReachable() {
    return S().network;
}
void Device::SetNetworkReachable(bool reachable) {
    S().network = reachable;
}
const std::string& Device::DataFolder() {
    return S().dataFolder;
}
void Device::SetDataFolder(std::string folder) {
    S().dataFolder = std::move(folder);
}

void Device::SetDataWrittenHook(std::function<void()> hook) {
    S().dataWritten = std::move(hook);
}
void Device::DataWritten() {
    // Calling an empty std::function throws, so without a hook this does nothing.
    if (S().dataWritten) S().dataWritten();
}

}  // namespace rt
