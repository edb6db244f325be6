#pragma once
// Base of everything the scene owns, and the weak handle that detects a destroyed object.
#include <cstdint>
#include <memory>

namespace rt {

// Scene-owned thing with a unique id and a lifetime token that expires when it is deleted.
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return id_; }

protected:
    Object();

private:
    template <class T>
    friend class Ref;
    std::uint64_t id_;
    std::shared_ptr<char> token_;
};

// A non-owning handle to a scene object: Get() is null once the object has been deleted, so a
// stale reference is detected instead of touching freed memory. Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->token_;
    }
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace rt
