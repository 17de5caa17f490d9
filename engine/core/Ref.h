#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Shared between a live thing and every reference to it; cleared when it dies.
struct LifeFlag {
    bool alive = true;
};

/// Base of everything a Ref can point at: objects and components.
class Entity {
public:
    Entity() : life_(std::make_shared<LifeFlag>()) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { life_->alive = false; }

    const std::shared_ptr<LifeFlag>& lifeFlag() const { return life_; }

private:
    std::shared_ptr<LifeFlag> life_;
};

/// A reference that reads as null once its target has been destroyed, so code that
/// keeps it across frames never touches freed memory.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeFlag() : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->lifeFlag() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a destroyed or empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeFlag> life_;
};

/// True when the pointer is empty or its target is gone.
template <typename T>
bool isNullOrDestroyed(const Ref<T>& r) { return !r; }

}  // namespace engine
