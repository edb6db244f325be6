// Feeds arbitrary bytes to the frame-animation file parser: it must return an error or a
// usable controller, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/ui/Animator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::AnimatorController c;
    std::string error;
    if (rt::ParseAnimatorController(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                    c, error)) {
        for (const auto& [name, clip] : c.clips) {
            if (clip.frames.empty() || !(clip.fps > 0)) __builtin_trap();
        }
        if (!c.clips.empty() && !c.clips.contains(c.defaultClip)) __builtin_trap();
    }
    return 0;
}
