/*
 * Runs tweens against a game clock: each one waits out its delay, captures its start, then has
 * eased progress applied on every Update until its passes are used up. Handles hold just a manager
 * and an id, so each call looks the tween up again and does nothing once it is done. Callbacks may
 * add or kill tweens during a pass, so new ones wait in a second list and dead ones are only
 * marked until the walk ends. The shorthands at the end build tweens on the main manager.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "runtime/core/GameObject.h"

namespace rt {

// One tween's settings and progress.
struct TweenManager::Tween {
    std::uint64_t id = 0;
    Ref<Object> target;
    bool hasTarget = false;
    // Run once, when the delay is over and before the first apply, so a delayed tween starts from
    // the value of that moment, not of its creation.
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    double created = 0;  // game time when made
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool done = false;  // finished or killed; swept after the pass

    bool TargetGone() const { return hasTarget && target.Get() == nullptr; }
    // Eased progress at the end of the last pass: a back-and-forth tween with an
    // even number of passes ends where it began.
    float EndProgress() const {
        // With Yoyo, 2 loops give (2 - 1) % 2 = 1, so the last pass runs backward and ends at 0; 3
        // loops end at 1. An endless tween has no last pass and, when completed by hand, ends at
        // 1.
        const bool backward = loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
        return Evaluate(ease, backward ? 0.0f : 1.0f);
    }
};

// ---- TweenHandle ----

bool TweenHandle::IsValid() const {
    return manager_ != nullptr && manager_->IsValid(id_);
}

void TweenHandle::Kill(bool complete) const {
    if (manager_ != nullptr) manager_->Kill(id_, complete);
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) t->ease = ease;
    return *this;
}

const TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) {
        // Any negative count means forever, and 0 becomes a single pass.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) {
        // Ignored after the start: a longer delay would turn the elapsed time back, perhaps below
        // zero, after the start value was captured.
        if (!t->started) t->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

const TweenHandle& TweenHandle::OnUpdate(std::function<void()> action) const {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) t->onUpdate = std::move(action);
    return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> action) const {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) t->onComplete = std::move(action);
    return *this;
}

// ---- TweenManager ----

TweenManager& TweenManager::Main() {
    static TweenManager* const manager = new TweenManager();  // never destroyed: reached until exit
    return *manager;
}

TweenManager::TweenManager(Clock& clock) : clock_(clock) {}
// Defaulted here, where Tween is a complete type, as destroying the owned tweens requires.
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(Object* target, std::function<void()> capture, std::function<void(float)> apply,
                              float duration) {
    auto tween = std::make_unique<Tween>();
    tween->id = ++nextId_;
    tween->hasTarget = target != nullptr;
    tween->target = Ref<Object>(target);
    tween->capture = std::move(capture);
    tween->apply = std::move(apply);
    tween->created = clock_.GameTime();
    // An infinite or NaN duration becomes 0, which finishes on the first Update after the delay.
    tween->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    // Copied out because the push below moves the tween away.
    const std::uint64_t id = tween->id;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
    return TweenHandle(this, id);
}

TweenManager::Tween* TweenManager::Find(std::uint64_t id) const {
    // The added list is searched too, so a handle made inside a callback can be configured at
    // once.
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->id == id) return t->done ? nullptr : t.get();
    return nullptr;
}

bool TweenManager::IsValid(std::uint64_t id) const {
    const Tween* t = Find(id);
    // A tween whose target is gone is invalid at once, even before Update has marked it done.
    return t != nullptr && !t->TargetGone();
}

void TweenManager::Finish(Tween& t) {
    // Marked first, so a Kill of this id from the callbacks below finds nothing and cannot finish
    // it twice.
    t.done = true;
    if (t.TargetGone()) return;
    // A tween completed during its delay has not captured yet, and the end value may need what
    // capture reads.
    if (!t.started) {
        t.started = true;
        if (t.capture) t.capture();
    }
    if (t.apply) t.apply(t.EndProgress());
    if (t.onUpdate) t.onUpdate();
    if (t.onComplete) t.onComplete();
}

// Completing applies the end value and runs the callbacks before this returns; a plain kill leaves
// the value where it is and calls nothing.
void TweenManager::Kill(std::uint64_t id, bool complete) {
    Tween* t = Find(id);
    if (t == nullptr) return;
    if (complete) {
        Finish(*t);
    } else {
        t->done = true;
    }
    // During a pass, erasing would shift the indices Update is walking and could destroy the tween
    // whose callback is running; the sweep there does it instead.
    if (!updating_) std::erase_if(tweens_, [](const auto& e) { return e->done; });
}

int TweenManager::Kill(const Object* target) {
    int killed = 0;
    // Tweens made without a target never match, even when `target` is null; hasTarget tells them
    // from those whose target has gone.
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->done && t->hasTarget && t->target.Get() == target) {
                t->done = true;
                ++killed;
            }
    if (!updating_) std::erase_if(tweens_, [](const auto& e) { return e->done; });
    return killed;
}

void TweenManager::KillAll() {
    lastFrame_ = ~std::uint64_t{0};  // a fresh start (the clock may have been reset too)
    lastTime_ = -1;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) t->done = true;
    if (!updating_) {
        tweens_.clear();
        added_.clear();
    }
}

int TweenManager::Count() const {
    int n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list) n += (!t->done && !t->TargetGone()) ? 1 : 0;
    return n;
}

void TweenManager::Update() {
    const double now = clock_.GameTime();
    const std::uint64_t frame = clock_.FrameCount();
    // A repeated call at the same frame and time does nothing, so callbacks do not run twice for
    // one step.
    if (frame == lastFrame_ && now == lastTime_) return;
    lastFrame_ = frame;
    lastTime_ = now;
    updating_ = true;
    // Tweens are held by pointer, so a callback that adds (to added_) or kills
    // (marks done) leaves this walk valid.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.done) continue;
        if (t.TargetGone()) {  // the object went away: stop without touching it
            t.done = true;
            continue;
        }
        // Progress comes from the creation time rather than from summed steps, so a long frame
        // skips ahead without drift.
        const double elapsed = now - t.created - t.delay;
        if (elapsed < 0) continue;
        if (!t.started) {
            t.started = true;
            if (t.capture) t.capture();
        }
        const double d = t.duration;
        const double total = t.loops < 0 ? std::numeric_limits<double>::infinity() : d * t.loops;
        // A zero duration finishes here even with endless loops, which also keeps the divisions
        // below from dividing by zero.
        if (d <= 0 || elapsed >= total) {
            Finish(t);
            continue;
        }
        // With a duration of 2, an elapsed time of 2.5 is pass 1 at fraction 0.25; under Yoyo that
        // pass is backward, so the curve is evaluated at 0.75.
        const double pass = std::floor(elapsed / d);
        const float fraction = static_cast<float>((elapsed - pass * d) / d);
        const bool backward = t.loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0;
        if (t.apply) t.apply(Evaluate(t.ease, backward ? 1.0f - fraction : fraction));
        // Checked again because apply may have killed this very tween.
        if (t.onUpdate && !t.done) t.onUpdate();
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& e) { return e->done; });
    // Tweens added during the pass join after the sweep and first run on a later Update; those
    // killed meanwhile are dropped.
    for (auto& t : added_)
        if (!t->done) tweens_.push_back(std::move(t));
    added_.clear();
}

// ---- Shorthands ----

namespace {

// Ties a transform's tween to its game object: once that is gone, Update and Finish skip the
// lambdas, which hold the bare transform pointer.
Object* Owner(RectTransform* transform) {
    return transform->gameObject();
}

}  // namespace

TweenHandle DOMove(RectTransform* transform, Vec2 to, float duration) {
    if (transform == nullptr) return {};
    return TweenManager::Main().To<Vec2>(
        Owner(transform), [transform] { return transform->position(); },
        [transform](Vec2 p) { transform->SetPosition(p); }, to, duration);
}

TweenHandle DOLocalMove(RectTransform* transform, Vec3 to, float duration) {
    if (transform == nullptr) return {};
    return TweenManager::Main().To<Vec3>(
        Owner(transform), [transform] { return transform->localPosition(); },
        [transform](Vec3 p) { transform->SetLocalPosition(p); }, to, duration);
}

TweenHandle DOLocalMoveX(RectTransform* transform, float x, float duration) {
    if (transform == nullptr) return {};
    return TweenManager::Main().To<float>(
        Owner(transform), [transform] { return transform->localPosition().x; },
        [transform](float v) {
            // Reads the whole position again at each step and replaces x alone, so changes made to
            // y and z meanwhile survive.
            Vec3 p = transform->localPosition();
            p.x = v;
            transform->SetLocalPosition(p);
        },
        x, duration);
}

TweenHandle DOScale(RectTransform* transform, Vec3 to, float duration) {
    if (transform == nullptr) return {};
    return TweenManager::Main().To<Vec3>(
        Owner(transform), [transform] { return transform->localScale; },
        [transform](Vec3 s) { transform->localScale = s; }, to, duration);
}

TweenHandle DOScale(RectTransform* transform, float to, float duration) {
    return DOScale(transform, Vec3{to, to, to}, duration);
}

TweenHandle DOValue(Object* target, float from, float to, float duration, std::function<void(float)> set) {
    if (!set) return {};
    // Needs no capture, since the start value is given; a null target makes a tween that runs
    // until it finishes or is killed.
    return TweenManager::Main().Add(
        target, nullptr, [from, to, set = std::move(set)](float p) { set(detail::Blend(from, to, p)); },
        duration);
}

// For the transform shorthands, the target to pass is the game object, not the transform.
int DOKill(const Object* target) {
    return TweenManager::Main().Kill(target);
}

}  // namespace rt
