#pragma once
// Frame animations: named sprite sequences from Animator/NAME, played on an Image.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/ui/UiEvent.h"

namespace rt {

// One named sequence of sprite references.
struct AnimationClip {
    std::vector<std::string> frames;
    float fps = 10;
    bool loop = true;
};

// The clips of one Animator/NAME file:
//   {"default": "idle", "clips": {"idle": {"frames": ["Atlas/A:f1", ...], "fps": 12, "loop": true}}}
struct AnimatorController {
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::string defaultClip;
};

// Parses an animator file; false with `error` naming the file and the place.
bool ParseAnimatorController(std::string_view text, std::string_view fileName, AnimatorController& out,
                             std::string& error);
// Loads and caches Animator/NAME; nullptr when missing or malformed (logged once).
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);

// Plays clips on the Image of its object on game time; raises onAnimationEnd(clip) when
// a clip that does not loop shows its last frame to the end.
class Animator : public Component {
    RT_COMPONENT(Animator)
public:
    std::string controller;    // "Animator/NAME"
    bool playOnEnable = true;  // the default clip starts when enabled
    float speed = 1;
    UiEvent<const std::string&> onAnimationEnd;

    // Starts a clip from its first frame; false (logged) when it does not exist.
    bool Play(const std::string& clip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& currentClip() const { return clipName_; }
    int currentFrame() const { return frame_; }

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowFrame();
    std::shared_ptr<const AnimatorController> Controller();
    std::shared_ptr<const AnimatorController> loaded_;
    std::string loadedFor_;
    const AnimationClip* clip_ = nullptr;
    std::string clipName_;
    bool playing_ = false;
    int frame_ = 0;
    double time_ = 0;
};

}  // namespace rt
