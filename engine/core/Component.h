#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class Context;

/// Behaviour attached to an object. The engine calls, in this order: awake (once, when
/// the object is first active), onEnable (each time it becomes active and enabled),
/// start (once, before its first update), update and lateUpdate (every frame),
/// onDisable, onDestroy (once, if it was awoken). onApplicationPause is raised on every
/// live component when the app goes to the background (true) and returns (false).
class Component : public Entity {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Context& context() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    TaskHandle startTask(Task task);
    void stopTask(TaskHandle& handle) { handle.stop(); }
    void stopAllTasks();

    /// Name shown in dumps of the object tree.
    virtual std::string typeName() const { return "Component"; }
    /// Fields worth showing in a dump of the object tree.
    virtual void dumpFields(nlohmann::json& out) const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Context;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
