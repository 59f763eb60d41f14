#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/scene/object.h"

namespace engine {

/// A handle to a scene object or component you do not own. It reads as null from the moment
/// the object is destroyed, so `if (ball)` is the test for "it still exists".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->life();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}

    /// Pointing at the object it already shows is free: no count of the shared life changes.
    Ref& operator=(T* object) {
        if (object && object == ptr_ && life_ == object->life()) return *this;
        return *this = Ref(object);
    }
    Ref& operator=(T& object) { return *this = &object; }
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;

    /// The object, or null when it was destroyed or never set.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) {
            std::fputs("engine: use of a destroyed or empty Ref\n", stderr);
            std::abort();
        }
        return p;
    }
    T& operator*() const { return *operator->(); }

    /// The same object viewed as another type, or null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    /// Two refs are equal when they show the same living object (dead refs equal null).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
