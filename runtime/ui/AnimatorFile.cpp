/*
 * Turns the JSON text of an animator file into clips and a default clip name, stopping at the
 * first error with a message that gives the file and the place. The clips are read before the
 * default, because the default must name one of them.
 */
#include <string>

#include "runtime/core/Json.h"
#include "runtime/ui/Animator.h"

// The parser of Animator/NAME files, apart from the component so the fuzz target can
// build it alone.
namespace rt {

bool ParseAnimatorController(std::string_view text, std::string_view fileName, AnimatorController& out,
                             std::string& error) {
    const std::string where(fileName);
    // Old content is cleared first. A later failure can leave the clips read so far in `out`, so
    // callers should use it only when the result is true.
    out = AnimatorController{};
    const Result<Json> parsed = ParseJsonObject(text, where);
    if (!parsed) {
        error = parsed.error().ToString();
        return false;
    }
    const Json& root = parsed.value();
    auto clips = root.find("clips");
    if (clips == root.end() || !clips->is_object()) {
        error = where + ": expected a \"clips\" object";
        return false;
    }
    for (const auto& [name, spec] : clips->items()) {
        const std::string place = where + ": clips." + name;
        if (!spec.is_object()) {
            error = place + ": expected an object";
            return false;
        }
        AnimationClip clip;
        auto frames = spec.find("frames");
        // An empty list is refused because Animator::Update takes the frame index modulo the frame
        // count.
        if (frames == spec.end() || !frames->is_array() || frames->empty()) {
            error = place + ".frames: expected a list of sprite references";
            return false;
        }
        for (const auto& f : *frames) {
            if (!f.is_string()) {
                error = place + ".frames: expected a list of sprite references";
                return false;
            }
            clip.frames.push_back(f.get<std::string>());
        }
        if (auto fps = spec.find("fps"); fps != spec.end()) {
            // Zero is excluded because playback divides by fps. Without the key, the clip keeps
            // its own default of 10.
            if (!fps->is_number() || !(fps->get<double>() > 0 && fps->get<double>() <= 1000)) {
                error = place + ".fps: expected a number in (0, 1000]";
                return false;
            }
            clip.fps = fps->get<float>();
        }
        if (auto loop = spec.find("loop"); loop != spec.end()) {
            if (!loop->is_boolean()) {
                error = place + ".loop: expected true or false";
                return false;
            }
            clip.loop = loop->get<bool>();
        }
        out.clips.emplace(name, std::move(clip));
    }
    if (auto d = root.find("default"); d != root.end()) {
        if (!d->is_string() || !out.clips.contains(d->get<std::string>())) {
            error = where + ": default: expected the name of a clip";
            return false;
        }
        out.defaultClip = d->get<std::string>();
    } else if (!out.clips.empty()) {
        // The map is sorted by name, so the fallback is the first name in that order, not in the
        // file: "walk" then "idle" gives "idle". An empty "clips" object is accepted and leaves
        // the default empty, so nothing starts on enable.
        out.defaultClip = out.clips.begin()->first;
    }
    return true;
}

}  // namespace rt
