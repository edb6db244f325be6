// Fuzzes the automation path: any bytes as a script are parsed and, when they parse, run to the
// end against a small scene, with no crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"

namespace {

// Headless frames for the fuzzed script.
class Backend : public rt::IBackend {
public:
    bool headless() const override { return true; }
    bool PollEvents() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool setup = [] {
        rt::Log::SetStderr(false);
        rt::PrefsStore::Main().Open(":memory:");
        return true;
    }();
    (void)setup;
    auto lines = rt::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!lines.ok()) return 0;
    for (auto& line : lines.value())  // keep runs short and files where they belong
        if (line.command == "wait" || line.command == "screenshot") return 0;
    rt::Clock clock;
    clock.SetMode(rt::Clock::Mode::Virtual);
    Backend backend;
    rt::Scene scene;
    rt::Application app(backend, scene, clock);
    rt::GameObject* root = rt::GameObject::Create("UIRoot");
    rt::GameObject::Create("Panel", root)->SetActive(false);
    rt::ScriptDriver driver(app, std::move(lines.value()), "fuzz");
    driver.SetOutput([](const std::string&) {});
    driver.SetErrorOutput([](const std::string&) {});
    driver.Attach();
    app.SetFrameLimit(10000);
    app.Run();
    return 0;
}
