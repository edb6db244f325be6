#pragma once
// Value tweens on game time: move, local move, scale, fade and any value, with
// easing, delay, loops (restart or back-and-forth), update and completion
// actions, and kill by handle. One TweenManager advances them once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/RectTransform.h"
#include "runtime/tween/Ease.h"

namespace rt {

class TweenManager;

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// A handle to one tween. Cheap to copy; every operation is a no-op once the
// tween has finished or been killed, so holding a stale handle is safe.
//   rt::DOScale(tr, 1.1f, 0.6f).SetLoops(-1, rt::LoopType::Yoyo).SetEase(rt::Ease::InOutSine);
class TweenHandle {
public:
    TweenHandle() = default;

    // Running, or waiting for its delay.
    bool IsValid() const;
    // Stops the tween where it is; with `complete` it first jumps to its end
    // value and runs its completion action. Nothing happens for a finished one.
    void Kill(bool complete = false) const;

    const TweenHandle& SetEase(Ease ease) const;
    // Number of passes (-1: forever) and how each pass after the first starts.
    const TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds of game time before the tween starts (its start value is read then).
    const TweenHandle& SetDelay(float seconds) const;
    // Runs after every update of the value, including the last.
    const TweenHandle& OnUpdate(std::function<void()> action) const;
    // Runs once when the last pass ends (not when killed without `complete`).
    const TweenHandle& OnComplete(std::function<void()> action) const;

    std::uint64_t id() const { return id_; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}
    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

// Owns and advances tweens. Main thread only.
class TweenManager {
public:
    // The program's manager, on the program's clock. The frame loop calls its
    // Update once per frame, after the clock has stepped.
    static TweenManager& Main();

    explicit TweenManager(Clock& clock = Clock::Main());
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The general form. `capture` reads the start value when the tween starts;
    // `apply` writes the value for an eased progress (0 = start, 1 = end; Back
    // curves go beyond). A tween whose `target` (when given) has been destroyed
    // stops without another call.
    TweenHandle Add(Object* target, std::function<void()> capture, std::function<void(float)> apply,
                    float duration);

    // A tween of any value with a linear blend (float, Vec2, Vec3, Color), read
    // through `get` at the start and written through `set`.
    template <class T>
    TweenHandle To(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration);

    // Advances every tween to the clock's game time. Called again with the clock
    // unchanged (same frame, same time) it does nothing, so the frame loop and
    // the game's root component may both drive it.
    void Update();

    bool IsValid(std::uint64_t id) const;
    void Kill(std::uint64_t id, bool complete = false);
    // Kills every tween on `target`; returns how many.
    int Kill(const Object* target);
    // Kills everything and forgets the last frame seen (for a restarted clock).
    void KillAll();
    // Tweens running or waiting for their delay.
    int Count() const;

private:
    struct Tween;
    friend class TweenHandle;
    Tween* Find(std::uint64_t id) const;
    void Finish(Tween& tween);

    Clock& clock_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;  // made during Update; joined after it
    bool updating_ = false;
    std::uint64_t nextId_ = 0;
    std::uint64_t lastFrame_ = ~std::uint64_t{0};
    double lastTime_ = -1;
};

namespace detail {
inline float Blend(float a, float b, float p) {
    return a + (b - a) * p;
}
inline Vec2 Blend(Vec2 a, Vec2 b, float p) {
    return {Blend(a.x, b.x, p), Blend(a.y, b.y, p)};
}
inline Vec3 Blend(Vec3 a, Vec3 b, float p) {
    return {Blend(a.x, b.x, p), Blend(a.y, b.y, p), Blend(a.z, b.z, p)};
}
inline Color Blend(Color a, Color b, float p) {
    return {Blend(a.r, b.r, p), Blend(a.g, b.g, p), Blend(a.b, b.b, p), Blend(a.a, b.a, p)};
}
}  // namespace detail

template <class T>
TweenHandle TweenManager::To(Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                             float duration) {
    auto from = std::make_shared<T>();
    return Add(
        target, [from, get = std::move(get)] { *from = get(); },
        [from, set = std::move(set), to](float p) { set(detail::Blend(*from, to, p)); }, duration);
}

// Transform tweens on the program's manager. Each stops if the object is destroyed.
TweenHandle DOMove(RectTransform* transform, Vec2 to, float duration);  // canvas (world) position
TweenHandle DOLocalMove(RectTransform* transform, Vec3 to, float duration);
TweenHandle DOLocalMoveX(RectTransform* transform, float x, float duration);  // y and z left alone
TweenHandle DOScale(RectTransform* transform, Vec3 to, float duration);
TweenHandle DOScale(RectTransform* transform, float to, float duration);  // uniform

// A float from `from` to `to` (number counters and the like); `target` may be null.
TweenHandle DOValue(Object* target, float from, float to, float duration, std::function<void(float)> set);

// The alpha of anything with a colour: a component whose colour is a public
// field `color`, or is read with `color()` and written with `SetColor(c)`.
template <class G>
requires std::is_base_of_v<Object, G> TweenHandle DOFade(G* graphic, float alpha, float duration) {
    if (graphic == nullptr) return {};
    if constexpr (requires(G & g) { g.SetColor(g.color()); }) {
        return TweenManager::Main().To<float>(
            graphic, [graphic] { return graphic->color().a; },
            [graphic](float a) {
                auto c = graphic->color();
                c.a = a;
                graphic->SetColor(c);
            },
            alpha, duration);
    } else {
        return TweenManager::Main().To<float>(
            graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
            alpha, duration);
    }
}

// Kills every tween on `target` (an object or component); returns how many.
int DOKill(const Object* target);

}  // namespace rt
