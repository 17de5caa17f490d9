#pragma once
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Ref.h"

/// The null test that also sees engine objects that have been destroyed.
class NullExtensions {
public:
    /// An engine object (or component) held by a Ref: empty, or destroyed since.
    template <typename T>
    static bool IsNullOrDestroyed(const engine::Ref<T>& obj) {
        return !obj;
    }
    static bool IsNullOrDestroyed(std::nullptr_t) { return true; }
    /// Any other object: only null counts.
    template <typename T>
        requires(!std::derived_from<T, engine::Entity>)
    static bool IsNullOrDestroyed(const T* obj) {
        return obj == nullptr;
    }
    template <typename T>
    static bool IsNullOrDestroyed(const std::shared_ptr<T>& obj) {
        return obj == nullptr;
    }
    template <typename T>
    static bool IsNullOrDestroyed(const std::weak_ptr<T>& obj) {
        return obj.expired();
    }
    /// A bare pointer cannot tell whether its engine object is gone: hold a Ref instead.
    template <typename T>
        requires std::derived_from<T, engine::Entity>
    static bool IsNullOrDestroyed(const T* obj) = delete;
};
