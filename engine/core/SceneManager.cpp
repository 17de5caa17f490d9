/*
 * Switches between registered scenes, with at most one request waiting in pending_. load() and
 * loadAsync() only record the request and the frame it is due; applyPending() carries it out
 * through loadImmediately() once that frame is reached.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

int SceneManager::add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

const std::string& SceneManager::sceneName(int index) const {
    checkIndex(index);
    return scenes_[static_cast<std::size_t>(index)].name;
}

void SceneManager::checkIndex(int index) const {
    if (index < 0 || index >= sceneCount())
        throw std::out_of_range("there is no scene " + std::to_string(index) + " in the build list");
}

void SceneManager::supersede(int index) {
    if (!pending_) return;
    // Whoever waits for the load it replaces learns that it will not happen.
    AsyncOperation old = pending_->op;
    pending_.reset();
    old.complete("the load of scene " + std::to_string(index) + " replaced it");
}

void SceneManager::load(int index) {
    checkIndex(index);
    supersede(index);
    // Due in the current frame, while loadAsync() adds one: asked for in frame 10, they are due in
    // 10 and 11.
    pending_ = Pending{index, ctx_.time().frameCount(), AsyncOperation{}};
}

AsyncOperation SceneManager::loadAsync(int index) {
    checkIndex(index);
    supersede(index);
    AsyncOperation op;
    op.setProgress(0.1f);
    pending_ = Pending{index, ctx_.time().frameCount() + 1, op};
    return op;
}

void SceneManager::loadImmediately(int index) {
    checkIndex(index);
    int old = active_;
    ctx_.unloadScene();
    // Set before the builder runs, so that the builder already sees the new index; listeners hear
    // of it only after the build.
    active_ = index;
    scenes_[static_cast<std::size_t>(index)].build(ctx_);
    activeSceneChanged.invoke(old, index);
}

void SceneManager::applyPending() {
    if (!pending_ || ctx_.time().frameCount() < pending_->readyFrame) return;
    Pending p = std::move(*pending_);
    // Cleared before the build, so that a load requested by the new scene's builder stays pending
    // instead of being wiped afterwards.
    pending_.reset();
    loadImmediately(p.index);
    p.op.complete();
}

}  // namespace engine
