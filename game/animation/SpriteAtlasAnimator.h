#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteAtlas;
class SpriteRenderer;
}  // namespace engine

namespace Mirubo::SpriteAtlasAnimationAPI {

/// Plays frames picked by name out of a sprite atlas on a sprite renderer, as tasks of
/// one shared animator object. Every animation owns copies of the atlas's sprites and
/// gives them up, one a frame, once it has ended; its Controller stops it.
///
/// Frame i shows at i x speed and the animation completes at n x speed (the last frame
/// is held a full step). The step is shared: an animation started with another speed
/// sets it for every running atlas animation from their next step on.
class SpriteAtlasAnimator : public engine::Component {
public:
    /// A wait of a number of seconds, reused for every step instead of made per step.
    struct WaitForSeconds {
        float seconds = 0;
    };

    /// One animation's handle.
    struct Controller {
        /// True from creation until the animation completes or is stopped.
        bool IsAnime = true;
        /// Stops the animation without its callback; does nothing once it has ended or
        /// the animator is gone.
        std::function<void()> Stop = [] {};
        /// This animation's own copies of every sprite of the atlas, in the atlas's order.
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
    };
    using ControllerPtr = std::shared_ptr<Controller>;
    using Names = std::vector<std::string>;

    static constexpr float FADE_START_DURATION = 0.85f;
    static constexpr float FADE_SPEED = 0.03f;
    static constexpr WaitForSeconds FADE_WFT{FADE_SPEED};

    /// The animator of the scene, made on first use on an object "SpriteAtlasAnimator".
    static SpriteAtlasAnimator* Intc();
    /// The animator if there is one, without making it.
    static SpriteAtlasAnimator* existing() { return instance_.get(); }

    float AnimeCurrentSpeed = 0;
    WaitForSeconds AnimeCurrentWft;

    /// One pass; `callBack` (may be empty) runs once when it completes by itself.
    ControllerPtr Create(engine::SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                         const Names& spriteNames, float speed, std::function<void()> callBack = nullptr);
    /// One pass while the renderer fades out over the pass's last 15 %.
    ControllerPtr CreateAndFadeOut(engine::SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                   const Names& spriteNames, float speed, std::function<void()> callBack = nullptr);
    /// Passes without end, until stopped or the renderer goes.
    ControllerPtr CreateLoop(engine::SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                             const Names& spriteNames, float speed);

    /// Copies waiting to be given up, over every animation (for dumps and checks).
    std::size_t pendingCopies() const;

    std::string typeName() const override { return "SpriteAtlasAnimator"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    enum class Kind { ONCE, FADE, LOOP };
    ControllerPtr create(Kind kind, engine::SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                         const Names& spriteNames, float speed, std::function<void()> callBack);
    void finish(const ControllerPtr& c);
    void useSpeed(float speed);
    engine::Task pass(engine::Ref<engine::SpriteRenderer> render, ControllerPtr c, Names names);
    engine::Task frames(engine::Ref<engine::SpriteRenderer> render, ControllerPtr c, Names names, float speed, bool loop,
                        std::function<void()> completion);
    engine::Task fade(engine::Ref<engine::SpriteRenderer> render, float total);
    engine::Task unload(ControllerPtr c);

    static inline engine::Ref<SpriteAtlasAnimator> instance_;
    std::vector<std::weak_ptr<Controller>> unloading_;
};

/// The same animations, called on the renderer; each makes the animator if needed.
SpriteAtlasAnimator::ControllerPtr AtlasAnime(engine::SpriteRenderer* render,
                                              const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                              const SpriteAtlasAnimator::Names& spriteNames, float speed,
                                              std::function<void()> callBack = nullptr);
SpriteAtlasAnimator::ControllerPtr AtlasAnimeAndFadeOut(engine::SpriteRenderer* render,
                                                        const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                        const SpriteAtlasAnimator::Names& spriteNames, float speed,
                                                        std::function<void()> callBack = nullptr);
SpriteAtlasAnimator::ControllerPtr AtlasLoopAnime(engine::SpriteRenderer* render,
                                                  const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                  const SpriteAtlasAnimator::Names& spriteNames, float speed);

}  // namespace Mirubo::SpriteAtlasAnimationAPI
