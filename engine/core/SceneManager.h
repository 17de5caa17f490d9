#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Context;

/// The build list of scenes. Loading destroys every object not kept across scene
/// changes and runs the new scene's builder; it takes effect at the end of the frame
/// (at once) or at the end of a later frame (asynchronously).
class SceneManager {
public:
    using Builder = std::function<void(Context&)>;

    explicit SceneManager(Context& ctx) : ctx_(ctx) {}

    /// Appends a scene to the build list; returns its index.
    int add(std::string name, Builder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& sceneName(int index) const;

    /// Index of the active scene, -1 before the first load.
    int activeIndex() const { return active_; }
    /// Asks for `index` to become the active scene at the end of this frame. A load
    /// still pending is dropped, and its operation completes with an error.
    void load(int index);
    /// Starts loading `index`; the scene becomes active at the end of the next frame.
    AsyncOperation loadAsync(int index);
    /// Builds scene `index` now: for the start of the app and for tests.
    void loadImmediately(int index);
    bool loadPending() const { return pending_.has_value(); }

    /// Raised after a scene became active, with the old and the new index.
    Event<int, int> activeSceneChanged;

    /// Applies a requested load; called by the context at the end of a frame.
    void applyPending();

private:
    struct Scene { std::string name; Builder build; };
    struct Pending { int index; long readyFrame; AsyncOperation op; };
    void checkIndex(int index) const;
    void supersede(int index);

    Context& ctx_;
    std::vector<Scene> scenes_;
    int active_ = -1;
    std::optional<Pending> pending_;
};

}  // namespace engine
