// Feeds arbitrary bytes to the atlas index and font spec parsers: they must return an
// error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/Font.h"
#include "runtime/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::AtlasIndex index;
    std::string error;
    if (rt::ParseAtlasIndex(text, "fuzz.json", index, error)) {
        for (const auto& e : index.entries) {
            if (e.width < 0 || e.height < 0 || e.file.empty()) __builtin_trap();
        }
    }
    rt::FontSpec spec;
    if (rt::ParseFontSpec(text, "fuzz.json", spec, error) && spec.family.empty()) __builtin_trap();
    return 0;
}
