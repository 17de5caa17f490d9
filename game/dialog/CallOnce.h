#pragma once
#include <functional>

/// Calls a stored callback and empties it first, so it runs at most once even when it
/// sets a new one or ends its owner.
inline void callOnce(std::function<void()>& callback) {
    auto fn = std::move(callback);
    callback = nullptr;
    if (fn) fn();
}
