#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/animation/SpriteAtlasAnimator.h"

namespace engine {
class Context;
class SpriteRenderer;
}  // namespace engine

/// Every cat's idle atlas looping on its own renderer, rented through the atlas provider
/// and played by the atlas animator; a click on a cat dives it with its dive atlas, fading
/// out, and gives the atlas back when the dive is over. The default idle (cat 0) has no dive.
class AtlasGallery : public engine::Component {
public:
    static constexpr int kColumns = 3;
    static constexpr int kCats = 21;  // the default idle and cats 1-20
    static constexpr float kIdleSpeed = 0.1f;
    static constexpr float kDiveSpeed = 0.06f;
    static constexpr float kDiveScale = 1.5f;
    /// How long a returned cat shows the default sprite before it idles again.
    static constexpr float kRestSeconds = 0.5f;

    /// Builds the gallery scene: camera, background and the 21 cells.
    static void build(engine::Context& ctx);
    /// World centre of the cell of `cat`.
    static engine::Vec3 cellCentre(int cat);

    enum class State { LOADING, IDLING, DIVING, RESTING };
    struct Cell {
        int cat = 0;
        engine::SpriteRenderer* render = nullptr;
        State state = State::LOADING;
        Mirubo::SpriteAtlasAnimationAPI::SpriteAtlasAnimator::ControllerPtr controller;
    };

    std::string typeName() const override { return "AtlasGallery"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void update() override;

private:
    void idle(Cell& cell);
    void dive(Cell& cell);
    engine::Task restThenIdle(int cat);
    Cell* cellAt(engine::Vec2 screen);

    std::vector<Cell> cells_;
};
