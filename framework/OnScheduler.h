#pragma once
// A scheduler callback that knows who it calls: two callbacks are equal when they
// call the same method on the same object, so a timer can be removed or tested
// with a freshly made callback, e.g. `Scheduler::Instance().RemoveTimer({this, &GameUI::Tick})`.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/core/Object.h"

// A callable without arguments or result, with an identity for comparison.
class OnScheduler {
public:
    // The empty callback: calls nothing, equals only another empty one.
    OnScheduler() = default;

    // `method` of `target`. The identity is the object (as the class that declares
    // the method) and the method, so `{this, &Base::F}` made inside Base or inside
    // a class derived from it is the same callback.
    template <class T, class C>
    requires std::is_base_of_v<C, T> OnScheduler(T* target, void (C::*method)()) {
        if (target == nullptr || method == nullptr) return;
        static_assert(sizeof(method) <= kMethodBytes, "member function pointer larger than expected");
        C* object = target;
        target_ = static_cast<void*>(object);
        if constexpr (std::is_base_of_v<rt::Object, C>) {
            alive_ = rt::Ref<rt::Object>(static_cast<rt::Object*>(object));
            watched_ = true;
        }
        kind_ = &kClassTag<C>;
        std::memcpy(method_.data(), &method, sizeof(method));
        invoke_ = &InvokeMember<C>;
    }

    // A free function; its identity is the function.
    OnScheduler(void (*function)()) {  // NOLINT: implicit on purpose, like the member form
        if (function == nullptr) return;
        kind_ = &kFreeTag;
        static_assert(sizeof(function) <= kMethodBytes);
        std::memcpy(method_.data(), &function, sizeof(function));
        invoke_ = &InvokeFree;
    }

    // Any callable (a lambda), identified by `key` alone: use the same key to
    // remove or test it later (the owning object's address is a natural key).
    static OnScheduler Keyed(const void* key, std::function<void()> fn) {
        OnScheduler s;
        if (!fn) return s;
        s.target_ = const_cast<void*>(key);
        s.kind_ = &kKeyedTag;
        s.fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
        s.invoke_ = &InvokeKeyed;
        return s;
    }

    // Calls the target; a callback whose scene object has been destroyed calls nothing.
    void operator()() const {
        if (invoke_ != nullptr && !Expired()) invoke_(*this);
    }
    // True when the target is a scene object (component, game object) that has
    // been destroyed since; the scheduler then drops the entry unrun.
    bool Expired() const { return watched_ && alive_.Get() == nullptr; }
    explicit operator bool() const { return invoke_ != nullptr; }

    // Same method on the same object (or same function, or same key).
    friend bool operator==(const OnScheduler& a, const OnScheduler& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.method_ == b.method_;
    }

    // The object a member callback calls, or the key of a keyed one.
    const void* Target() const { return target_; }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    template <class C>
    static constexpr char kClassTag = 0;
    static constexpr char kFreeTag = 0;
    static constexpr char kKeyedTag = 0;

    template <class C>
    static void InvokeMember(const OnScheduler& s) {
        void (C::*method)() = nullptr;
        std::memcpy(&method, s.method_.data(), sizeof(method));
        (static_cast<C*>(s.target_)->*method)();
    }
    static void InvokeFree(const OnScheduler& s) {
        void (*function)() = nullptr;
        std::memcpy(&function, s.method_.data(), sizeof(function));
        function();
    }
    static void InvokeKeyed(const OnScheduler& s) { (*s.fn_)(); }

    void* target_ = nullptr;
    const void* kind_ = nullptr;  // which class (or free / keyed) the identity belongs to
    std::array<unsigned char, kMethodBytes> method_{};
    void (*invoke_)(const OnScheduler&) = nullptr;
    std::shared_ptr<const std::function<void()>> fn_;  // keyed form only; shared so copies are cheap
    rt::Ref<rt::Object> alive_;                        // scene-object targets only
    bool watched_ = false;
};
