/*
 * Plays sprite clips by stepping a time counter and writing the matching frame's sprite to the
 * Image on the same object. The controller path is resolved to shared, cached clip data on first
 * use and again when the path changes. Play resets the counter, Update turns elapsed time into a
 * frame index, and ShowFrame writes the result.
 */
#include "runtime/ui/Animator.h"

#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/RenderSupport.h"
#include "runtime/ui/Image.h"

namespace rt {

// Failures are cached as null too, so a bad path logs its error once and is not read again.
// Entries are never dropped, which keeps an Animator's clip_ pointer valid even after its loaded_
// moves to another controller.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> result;
    const std::string file = render::FindResourceFile(path, {".json"});
    std::string text, error;
    if (file.empty() || !render::ReadTextFile(file, text)) {
        Log::Error("UI", path + " asset == null pls check the path");
    } else {
        auto c = std::make_shared<AnimatorController>();
        if (ParseAnimatorController(text, path + ".json", *c, error)) {
            result = c;
        } else {
            Log::Error("UI", "animator " + error);
        }
    }
    cache.emplace(path, result);
    return result;
}

void Animator::Serialize(Fields& f) {
    f("controller", controller);
    f("playOnEnable", playOnEnable);
    f("speed", speed);
}

std::shared_ptr<const AnimatorController> Animator::Controller() {
    if (loadedFor_ != controller || (!loaded_ && loadedFor_.empty())) {
        loadedFor_ = controller;
        loaded_ = controller.empty() ? nullptr : LoadAnimatorController(controller);
    }
    return loaded_;
}

// Disabling does not clear playing_, so a clip caught midway resumes on enable; the default clip
// starts only if nothing is playing.
void Animator::OnEnable() {
    if (!playOnEnable || playing_) return;
    if (auto c = Controller(); c && !c->defaultClip.empty()) Play(c->defaultClip);
}

bool Animator::Play(const std::string& name) {
    auto c = Controller();
    auto it = c ? c->clips.find(name) : decltype(c->clips.end()){};
    if (!c || it == c->clips.end()) {
        Log::Error("UI", controller + ": no animation clip \"" + name + "\" on " + gameObject()->GetPath());
        return false;
    }
    clip_ = &it->second;
    clipName_ = name;
    playing_ = true;
    frame_ = 0;
    time_ = 0;
    ShowFrame();
    return true;
}

void Animator::Stop() {
    playing_ = false;
}

void Animator::ShowFrame() {
    if (!clip_ || clip_->frames.empty()) return;
    if (auto* img = GetComponent<Image>()) img->sprite = clip_->frames[static_cast<size_t>(frame_)];
}

void Animator::Update() {
    if (!playing_ || !clip_ || !loaded_) return;
    time_ += Time::deltaTime() * static_cast<double>(speed);
    const int n = static_cast<int>(clip_->frames.size());
    const double duration = n / static_cast<double>(clip_->fps);
    // The index comes from total time, so slow frames skip sprites instead of lagging. With 4
    // frames at 10 fps, 0.55 s gives 5, which a loop wraps to 1.
    int frame = static_cast<int>(std::floor(time_ * clip_->fps));
    if (clip_->loop) {
        frame %= n;
    } else if (time_ >= duration) {
        frame_ = n - 1;
        ShowFrame();
        playing_ = false;
        // State is settled and the name copied before the event, because a listener may call Play,
        // which overwrites clipName_.
        const std::string ended = clipName_;
        onAnimationEnd.Invoke(ended);
        return;
    }
    if (frame != frame_) {
        // A negative speed gives negative indices, held at frame 0.
        frame_ = std::max(0, frame);
        ShowFrame();
    }
}

}  // namespace rt
