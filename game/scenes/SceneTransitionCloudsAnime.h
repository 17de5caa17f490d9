#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Context;
class PrefabRegistry;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
}  // namespace engine

/// A scene change behind clouds: they close over the screen, the next scene loads in
/// the background behind them, unused resources are released, and they open again.
/// The overlay is made from the template "UI/SceneTransitionCloudsAnime", kept across
/// the scene change, and takes every tap while it is up. One transition runs at a time.
class SceneTransitionCloudsAnime : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "UI/SceneTransitionCloudsAnime";
    static constexpr const char* OPEN_TRIGGER = "CloudsAnime_open";
    static constexpr const char* CLOSE_TRIGGER = "CloudsAnime_close";
    static constexpr float COVER_SECONDS = 0.5f;
    static constexpr float UNCOVER_SECONDS = 0.5f;
    /// Pause before and after releasing the resources the old scene held.
    static constexpr float WAIT_TIME = 0.1f;
    static inline bool UNLOAD_ASSETS = true;

    /// The transition in progress; null when none runs.
    static inline engine::Ref<SceneTransitionCloudsAnime> Intc;

    /// Changes to scene `nextSceneIndex` behind the clouds. Ignored while a transition
    /// runs; a scene that is not in the build list is refused (logged) before covering.
    /// Returns whether a transition started.
    static bool TransitionScene(int nextSceneIndex);
    static bool InProgress() { return static_cast<bool>(Intc); }

    static void registerTemplate(engine::PrefabRegistry& prefabs);
    /// Has the clouds' pictures made ahead of the first transition, off the frame.
    static void prepareAhead(engine::Context& ctx);
    static std::shared_ptr<const engine::anim::AnimatorController> controller();

    engine::anim::Animator* Anim = nullptr;
    int NextSceneIndex = -1;

    std::string typeName() const override { return "SceneTransitionCloudsAnime"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void covered();
    void uncovered();
    engine::Task loadBehindClouds();
    void setScreenCovered(bool covered);

    std::string phase_ = "covering";
    std::string error_;
};
