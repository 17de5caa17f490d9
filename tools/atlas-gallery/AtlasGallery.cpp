/*
 * Shows a grid of cats that idle in a loop and dive when pressed, to watch the character atlases
 * being rented and given back. build() makes the camera and the cells, and start() sends every
 * cell into idle(). From there a cell goes from LOADING to IDLING, by a press to DIVING, then to
 * RESTING and back to LOADING. Atlases arrive through callbacks, which find their cell again by
 * its cat number. update() turns presses into dives, and dumpFields() reports the states and which
 * atlases are cached.
 */
#include "AtlasGallery.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/chara/CharaAnimSpriteAtlasProvider.h"

using namespace engine;
using Mirubo::SpriteAtlasAnimationAPI::AtlasAnimeAndFadeOut;
using Mirubo::SpriteAtlasAnimationAPI::AtlasLoopAnime;

namespace {
constexpr float kCellWidth = 1.2f, kCellHeight = 0.9f;
// These words end up in the output of dumpFields(), so changing one changes what its readers see.
const char* stateName(AtlasGallery::State s) {
    switch (s) {
        case AtlasGallery::State::LOADING: return "loading";
        case AtlasGallery::State::IDLING: return "idling";
        case AtlasGallery::State::DIVING: return "diving";
        case AtlasGallery::State::RESTING: return "resting";
    }
    return "";
}
}  // namespace

Vec3 AtlasGallery::cellCentre(int cat) {
    const int col = cat % kColumns, row = cat / kColumns;
    // Rounds up, so a last row that is only partly filled counts as a row. With 5 rows, row 0 lies
    // at 2 * 0.9 = 1.8 and row 4 at -1.8.
    const int rows = (kCats + kColumns - 1) / kColumns;
    return {(static_cast<float>(col) - 1) * kCellWidth, (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kCellHeight, 0};
}

void AtlasGallery::build(Context& ctx) {
    auto* camObj = GameObject::create(ctx, "Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    cam->size = 3.335f;  // the 375 x 667 layout, a hundred units a world unit
    cam->backgroundColor = Color::hex(0x7EC3EE);
    auto* gallery = GameObject::create(ctx, "AtlasGallery")->addComponent<AtlasGallery>();
    for (int cat = 0; cat < kCats; ++cat) {
        auto* o = GameObject::create(ctx, "Cat" + std::to_string(cat), gallery->gameObject());
        o->transform().setPosition(cellCentre(cat));
        // The index in cells_ has to equal the cat number, because the callbacks and
        // restThenIdle() use the number as the index.
        gallery->cells_.push_back({cat, o->addComponent<SpriteRenderer>(), State::LOADING, nullptr});
    }
}

void AtlasGallery::start() {
    auto* provider = CharaAnimSpriteAtlasProvider::Instance();
    // Each cell gets the default sprite before its rental starts, so there is something to show
    // while the atlas loads.
    for (Cell& cell : cells_) cell.render->sprite = provider->DefaultSprite();
    for (Cell& cell : cells_) idle(cell);
}

void AtlasGallery::idle(Cell& cell) {
    cell.state = State::LOADING;
    const int cat = cell.cat;
    // The gallery may be gone when the atlas arrives. The callback tests this reference first, and
    // it holds the cat number instead of a reference to the cell.
    Ref<AtlasGallery> self(this);
    CharaAnimSpriteAtlasProvider::Instance()->IdleAtlas()->RentAsync(cat, [self, cat](const CharaAnimeTypeEx::Result& r) {
        if (!self) return;
        Cell& c = self->cells_[static_cast<std::size_t>(cat)];
        c.state = State::IDLING;
        c.controller = AtlasLoopAnime(c.render, r.Atlas, r.Idx, kIdleSpeed);
    });
}

void AtlasGallery::dive(Cell& cell) {
    auto* provider = CharaAnimSpriteAtlasProvider::Instance();
    // The idle loop stops and its cat goes back before the dive starts on the same renderer.
    if (cell.controller && cell.controller->IsAnime) cell.controller->Stop();
    provider->IdleAtlas()->Return(cell.render, cell.cat);
    // Set before the rental, so that another press on this cell is ignored while the dive atlas is
    // still on its way.
    cell.state = State::DIVING;
    // Dive frames draw their chip at two thirds of a chip, as on the board.
    cell.render->transform().setLocalScale({kDiveScale, kDiveScale, 1});
    const int cat = cell.cat;
    Ref<AtlasGallery> self(this);
    provider->DiveAtlas()->RentAsync(cat, [self, cat](const CharaAnimeTypeEx::Result& r) {
        if (!self) return;
        Cell& c = self->cells_[static_cast<std::size_t>(cat)];
        c.controller = AtlasAnimeAndFadeOut(c.render, r.Atlas, r.Idx, kDiveSpeed, [self, cat] {
            if (!self) return;
            Cell& done = self->cells_[static_cast<std::size_t>(cat)];
            // The atlas goes back once the dive has played out. The fade and the dive scale were
            // applied to the renderer the next idle loop will use, so alpha and scale are reset
            // here.
            CharaAnimSpriteAtlasProvider::Instance()->DiveAtlas()->Return(done.render, cat);
            done.render->color.a = 1;
            done.render->transform().setLocalScale({1, 1, 1});
            done.state = State::RESTING;
            self->startTask(self->restThenIdle(cat));
        });
    });
}

Task AtlasGallery::restThenIdle(int cat) {
    co_await seconds(kRestSeconds);
    // The cell is looked up after the wait, and goes back to idling only if it is still resting.
    Cell& cell = cells_[static_cast<std::size_t>(cat)];
    if (cell.state == State::RESTING) idle(cell);
}

AtlasGallery::Cell* AtlasGallery::cellAt(Vec2 screen) {
    Camera* cam = Camera::main(context());
    if (!cam) return nullptr;
    const Vec3 p = cam->screenToWorld(screen);
    for (Cell& cell : cells_) {
        const Vec3 c = cellCentre(cell.cat);
        // Uses the computed centres, not the transforms. The cells touch without gaps: column 1
        // spans x -0.6 to 0.6, and a press right on a shared edge goes to the lower cat number.
        if (std::abs(p.x - c.x) <= kCellWidth / 2 && std::abs(p.y - c.y) <= kCellHeight / 2) return &cell;
    }
    return nullptr;
}

void AtlasGallery::update() {
    const Input* input = context().service<Input>();
    if (!input) return;
    std::vector<Vec2> presses;
    if (input->getMouseButtonDown(0)) presses.push_back(input->mousePosition());
    for (int i = 0; i < input->touchCount(); ++i)
        if (input->getTouch(i).phase == TouchPhase::Began) presses.push_back(input->getTouch(i).position);
    // If one press is reported both as mouse and as touch, the second finds the cell no longer
    // IDLING, since dive() changes the state at once.
    for (Vec2 at : presses) {
        Cell* cell = cellAt(at);
        if (!cell || cell->state != State::IDLING) continue;
        if (cell->cat == 0) {
            Log::info("the default idle has no dive");
            continue;
        }
        dive(*cell);
    }
}

void AtlasGallery::dumpFields(nlohmann::json& out) const {
    nlohmann::json cells = nlohmann::json::array();
    auto& res = context().resources();
    // Cat 0 has no dive, so the test of its number comes first and no dive path is asked for it.
    for (const Cell& c : cells_)
        cells.push_back({{"cat", c.cat},
                         {"state", stateName(c.state)},
                         {"idleAtlasCached", res.isCached(CharaAnimeTypeEx::GetCharaAtlasPath(CharaAnimeType::IDLE, c.cat))},
                         {"diveAtlasCached", c.cat > 0 && res.isCached(CharaAnimeTypeEx::GetCharaAtlasPath(CharaAnimeType::DIVE, c.cat))}});
    out["cells"] = cells;
}
