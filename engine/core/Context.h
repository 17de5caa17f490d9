#pragma once
#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Resources;
class Settings;

/// A hook that runs once a frame after the components' updates (tweens, animators).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void tick(float deltaTime, float unscaledDeltaTime) = 0;
};

/// Everything one running game holds: the object tree, time, random numbers, tasks,
/// scenes, templates, resources and settings. The app makes one and makes it current;
/// each test makes its own.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();
    static bool hasCurrent();
    void makeCurrent();

    // --- frame ---------------------------------------------------------------------
    /// First half of a frame: posted work, starts, updates, tasks, systems, late updates.
    void update(float realDeltaSeconds);
    /// Second half, after drawing: end-of-frame tasks, destroys, scene change.
    void endFrame();
    /// Both halves.
    void frame(float realDeltaSeconds) {
        update(realDeltaSeconds);
        endFrame();
    }
    /// Runs `fn` on the main thread at the start of the next frame; safe from any thread.
    void post(std::function<void()> fn);
    /// Tells every live component that the app went to the background or came back.
    void broadcastPause(bool paused);

    // --- tree ----------------------------------------------------------------------
    std::vector<GameObject*> roots() const;
    GameObject* find(const std::string& name) const;
    void destroy(GameObject* o);
    void destroy(Component* c);
    /// Destroys now (bottom-up), not at the end of the frame.
    void destroyImmediate(GameObject* o);
    std::size_t liveComponentCount() const;

    // --- services ------------------------------------------------------------------
    Time& time() { return time_; }
    Random& random() { return random_; }
    /// Random numbers for what only changes the look (drifting clouds, a cat's idle
    /// trick): drawing from it never moves the game's own sequence, so a seeded game
    /// deals the same pieces whatever the scenery did.
    Random& effectsRandom() { return effectsRandom_; }
    TaskScheduler& tasks() { return tasks_; }
    SceneManager& scenes() { return scenes_; }
    PrefabRegistry& prefabs() { return prefabs_; }
    IClock& clock() { return *clock_; }
    void setClock(std::unique_ptr<IClock> c) { clock_ = std::move(c); }
    Resources& resources();
    void setResources(std::unique_ptr<Resources> r);
    Settings& settings();
    void setSettings(std::unique_ptr<Settings> s);
    /// Engine services the app provides (display, input, audio, device): looked up by type.
    template <typename T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::any_cast<T*>(it->second);
    }
    template <typename T>
    void provide(T* s) {
        if (s) services_[std::type_index(typeid(T))] = s;
        else services_.erase(std::type_index(typeid(T)));
    }
    void addSystem(FrameSystem* s) { systems_.push_back(s); }
    void removeSystem(FrameSystem* s);

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    GameObject* adopt(std::unique_ptr<GameObject> o, GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject* o);
    void registerComponent(Component* c) { components_.push_back(Ref<Component>(c)); }
    void queueStart(Component* c) { pendingStart_.push_back(Ref<Component>(c)); }
    void refreshComponent(Component* c);
    void teardown(GameObject* o);
    void teardown(Component* c);
    void unloadScene();
    void runStarts();
    void runPosted();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<FrameSystem*> systems_;
    std::unordered_map<std::type_index, std::any> services_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    Time time_;
    Random random_;
    Random effectsRandom_;
    TaskScheduler tasks_;
    SceneManager scenes_;
    PrefabRegistry prefabs_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Settings> settings_;
    Context* previous_ = nullptr;
};

}  // namespace engine
