/*
 * Plays named atlas frames on a sprite renderer through coroutine tasks run by one shared
 * component. create copies the atlas's sprites into a Controller, then starts a frames task and,
 * for a fade, a separate fade task beside it. frames runs pass once or repeatedly, and each pass
 * looks the names up among the controller's copies. Completion and Controller::Stop both go
 * through finish, which clears IsAnime and starts unload to release the copies over several
 * frames. The step time in AnimeCurrentWft is shared by all running animations, whereas the fade
 * is timed from its own animation's speed.
 */
#include "game/animation/SpriteAtlasAnimator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace Mirubo::SpriteAtlasAnimationAPI {

using engine::Ref;
using engine::SpriteRenderer;

// Returns what awake stored in instance_, so it relies on awake having run by the time
// addComponent returns.
SpriteAtlasAnimator* SpriteAtlasAnimator::Intc() {
    if (!instance_) engine::GameObject::create("SpriteAtlasAnimator")->addComponent<SpriteAtlasAnimator>();
    return instance_.get();
}

void SpriteAtlasAnimator::awake() {
    if (instance_ && instance_.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    instance_ = this;
}

// The test matters for a duplicate that awake rejected: its end must leave the first animator
// registered.
void SpriteAtlasAnimator::onDestroy() {
    // The tasks end with this component, without their completions.
    if (instance_.get() == this) instance_.reset();
}

SpriteAtlasAnimator::ControllerPtr SpriteAtlasAnimator::Create(SpriteRenderer* render,
                                                               const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                               const Names& spriteNames, float speed,
                                                               std::function<void()> callBack) {
    return create(Kind::ONCE, render, atlas, spriteNames, speed, std::move(callBack));
}

SpriteAtlasAnimator::ControllerPtr SpriteAtlasAnimator::CreateAndFadeOut(SpriteRenderer* render,
                                                                         const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                                         const Names& spriteNames, float speed,
                                                                         std::function<void()> callBack) {
    return create(Kind::FADE, render, atlas, spriteNames, speed, std::move(callBack));
}

SpriteAtlasAnimator::ControllerPtr SpriteAtlasAnimator::CreateLoop(SpriteRenderer* render,
                                                                   const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                                   const Names& spriteNames, float speed) {
    return create(Kind::LOOP, render, atlas, spriteNames, speed, nullptr);
}

SpriteAtlasAnimator::ControllerPtr SpriteAtlasAnimator::create(Kind kind, SpriteRenderer* render,
                                                               const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                               const Names& spriteNames, float speed,
                                                               std::function<void()> callBack) {
    auto c = std::make_shared<Controller>();
    if (atlas) c->sprites = atlas->getSprites();
    std::weak_ptr<Controller> weak = c;
    // A bare `this` is enough here because completion runs either inside create or from a task
    // that ends with this component. finish comes before callBack, so the callback already sees
    // IsAnime as false.
    auto completion = [this, weak, callBack = std::move(callBack)] {
        if (auto done = weak.lock()) finish(done);
        if (callBack) callBack();
    };
    // Written as a negation so that NaN is caught too. The animation then counts as completed:
    // callBack runs before create returns, and the caller gets a controller that is no longer
    // animating.
    if (!(speed > 0) || !std::isfinite(speed)) {
        // It would become every running animation's step and the fade could never end.
        engine::Log::error("an atlas animation needs a frame time above 0 seconds, not " + std::to_string(speed));
        completion();
        return c;
    }
    const Ref<SpriteRenderer> target(render);
    engine::TaskHandle fadeTask;
    if (kind == Kind::FADE) fadeTask = startTask(fade(target, static_cast<float>(spriteNames.size()) * speed));
    engine::TaskHandle frameTask =
        startTask(frames(target, c, spriteNames, speed, kind == Kind::LOOP, kind == Kind::LOOP ? [this, weak] {
            if (auto done = weak.lock()) finish(done);
        } : std::function<void()>(completion)));
    // Stop is stored in the controller itself, so it holds a weak pointer; a shared one would form
    // a cycle and keep the controller alive. The caller may keep it longer than the animator
    // lives, hence the Ref. finish starts unload as a task of its own, so stopping frameTask does
    // not interrupt the release of the copies.
    c->Stop = [self = Ref<SpriteAtlasAnimator>(this), weak, frameTask, fadeTask]() mutable {
        auto running = weak.lock();
        if (!self || !running || !running->IsAnime) return;
        self->finish(running);
        frameTask.stop();
        fadeTask.stop();
    };
    return c;
}

// The IsAnime test lets unload start only once per controller, whichever of completion and Stop
// comes first.
void SpriteAtlasAnimator::finish(const ControllerPtr& c) {
    if (!c->IsAnime) return;
    c->IsAnime = false;
    startTask(unload(c));
}

// Starting an animation at 0.2 s while another runs at 0.1 s lets the other finish its current
// wait, then moves it to 0.2 s as well.
void SpriteAtlasAnimator::useSpeed(float speed) {
    if (speed == AnimeCurrentSpeed) return;
    AnimeCurrentSpeed = speed;
    AnimeCurrentWft = WaitForSeconds{speed};
}

// The parameters are taken by value because a coroutine outlives the call that starts it:
// references to the caller's names would dangle after the first wait. Holding `c` also keeps the
// copies alive when the caller drops the controller. With fewer than two sprites or names, it
// completes without showing a frame or touching the shared speed.
engine::Task SpriteAtlasAnimator::frames(Ref<SpriteRenderer> render, ControllerPtr c, Names names, float speed,
                                         bool loop, std::function<void()> completion) {
    if (c->sprites.size() < 2 || names.size() < 2) {
        completion();
        co_return;
    }
    useSpeed(speed);
    // A renderer destroyed midway ends the pass early, but completion still runs, so a one-pass
    // animation calls its callback and the copies are released in either case.
    if (loop) {
        while (render) co_await pass(render, c, names);
    } else {
        co_await pass(render, c, names);
    }
    completion();
}

engine::Task SpriteAtlasAnimator::pass(Ref<SpriteRenderer> render, ControllerPtr c, Names names) {
    for (const std::string& name : names) {
        if (!render) co_return;
        // The copy of this frame; a name that matches none leaves the sprite shown.
        auto it = std::find_if(c->sprites.begin(), c->sprites.end(), [&](const auto& s) {
            return s && engine::SpriteAtlas::frameNameOf(s->name()) == name;
        });
        if (it != c->sprites.end()) render->sprite = *it;
        // The shared step as it is now: a later speed change applies from the next step.
        co_await engine::seconds(AnimeCurrentWft.seconds);
    }
}

engine::Task SpriteAtlasAnimator::fade(Ref<SpriteRenderer> render, float total) {
    if (!render) co_return;
    engine::Color color = render->color;
    color.a = 1;
    render->color = color;
    co_await engine::seconds(total * FADE_START_DURATION);
    // For a total of 1 s the fade starts at 0.85 s and has 0.15 s left: 1 / (0.15 / 0.03) = 0.2,
    // about five steps 0.03 s apart.
    const float step = 1.0f / ((total - total * FADE_START_DURATION) / FADE_SPEED);
    for (;;) {
        if (!render) co_return;
        color.a -= step;
        render->color = color;
        if (color.a <= 0) co_return;
        co_await engine::seconds(FADE_WFT.seconds);
    }
}

engine::Task SpriteAtlasAnimator::unload(ControllerPtr c) {
    unloading_.push_back(c);
    // One copy a frame, the first at once. The copies stay with the controller when
    // the animator goes first.
    for (std::size_t i = 0; i < c->sprites.size(); ++i) {
        if (i > 0) co_await engine::nextFrame();
        c->sprites[i].reset();
    }
    c->sprites.clear();
}

// Counts only controllers that have reached unload; copies held by running animations are left
// out. Of five copies, two remain once the third has been released.
std::size_t SpriteAtlasAnimator::pendingCopies() const {
    std::size_t n = 0;
    for (const auto& w : unloading_)
        if (auto c = w.lock())
            n += static_cast<std::size_t>(std::count_if(c->sprites.begin(), c->sprites.end(), [](auto& s) { return s != nullptr; }));
    return n;
}

void SpriteAtlasAnimator::dumpFields(nlohmann::json& out) const {
    out["animeCurrentSpeed"] = AnimeCurrentSpeed;
    out["pendingCopies"] = pendingCopies();
}

SpriteAtlasAnimator::ControllerPtr AtlasAnime(SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                              const SpriteAtlasAnimator::Names& spriteNames, float speed,
                                              std::function<void()> callBack) {
    return SpriteAtlasAnimator::Intc()->Create(render, atlas, spriteNames, speed, std::move(callBack));
}

SpriteAtlasAnimator::ControllerPtr AtlasAnimeAndFadeOut(SpriteRenderer* render,
                                                        const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                        const SpriteAtlasAnimator::Names& spriteNames, float speed,
                                                        std::function<void()> callBack) {
    return SpriteAtlasAnimator::Intc()->CreateAndFadeOut(render, atlas, spriteNames, speed, std::move(callBack));
}

SpriteAtlasAnimator::ControllerPtr AtlasLoopAnime(SpriteRenderer* render, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                  const SpriteAtlasAnimator::Names& spriteNames, float speed) {
    return SpriteAtlasAnimator::Intc()->CreateLoop(render, atlas, spriteNames, speed);
}

}  // namespace Mirubo::SpriteAtlasAnimationAPI
