#pragma once
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Puts "new" badges on buttons and takes them off again. Owned by the screen that uses
/// it; the badges are children of that screen's objects and go away with them.
class NewIconCreator {
public:
    static constexpr const char* RESOURCE_NAME = "UI/NewIcon";
    static constexpr const char* TAG = "NewIcon";

    /// Every badge made here and not removed (a badge gone with its parent reads as null).
    std::vector<engine::Ref<engine::GameObject>> Icons;

    /// A badge on `obj` unless it already has one.
    void Add(engine::GameObject* obj);
    void Add(std::span<engine::GameObject* const> objs);
    /// Destroys every badge directly under `obj`.
    void Remove(engine::GameObject* obj);
    /// Destroys every badge made here.
    void RemoveAll();
    /// Whether a direct child of `obj` is a badge (one being destroyed does not count).
    static bool HasNewIcon(const engine::GameObject* obj);
    bool HasNewIcons() const;

private:
    engine::GameObject* firstIcon() const;
};
