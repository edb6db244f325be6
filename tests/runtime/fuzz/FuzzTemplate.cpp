// Fuzzes the template path: any bytes are parsed, built into objects, dumped and rebuilt, with
// no crash, hang or leak (everything bad is logged and skipped).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"

namespace {

// A component with references and lists, so the fuzzer reaches the reference resolver.
class Holder : public rt::Component {
    RT_COMPONENT(Holder)
    rt::Ref<rt::GameObject> target;
    rt::Ref<Holder> other;
    std::vector<rt::Ref<rt::GameObject>> list;
    std::vector<std::string> words;
    rt::Color tint;
    int count = 0;
    void Serialize(rt::Fields& f) override {
        f("target", target);
        f("other", other);
        f("list", list);
        f("words", words);
        f("tint", tint);
        f("count", count);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool setup = [] {
        rt::Log::SetStderr(false);
        rt::ComponentRegistry::Register<Holder>();
        return true;
    }();
    (void)setup;
    rt::Scene scene;
    rt::ScopedScene scoped(scene);
    auto tpl = rt::Template::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!tpl.ok()) return 0;
    rt::GameObject* built = tpl.value()->Instantiate();
    if (built) {
        rt::GameObject* copy = rt::Instantiate(built);
        (void)rt::DumpObject(copy);
    }
    return 0;
}
