/*
 * Builds the object trees of the four result screens in code. Each build function gives screen() a
 * callback that creates the widgets and stores pointers to them in the screen component. screen()
 * activates the component's object only after the callback returns, because awake() and start()
 * use those pointers. Many labels are created empty and get their text from the screen components
 * or the trophy clips. Some object names are part of the contract, since the clips find their
 * targets by name.
 */
#include "game/results/ResultScenes.h"

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Context.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiParticles.h"
#include "game/animation/ImageFlipAnime.h"
#include "game/animation/SpriteNumbersBuilder.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/results/BestScoreScene.h"
#include "game/results/GameClearScene.h"
#include "game/results/RankingItem.h"
#include "game/results/RankingScene.h"
#include "game/results/ScoreScene.h"
#include "game/results/TrophyClips.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace ResultScenes {

namespace {
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCloseAt{140, 250};
constexpr Vec2 kCloseSize{44, 44};
constexpr float kTitleY = 222;
constexpr int kRankingRows = 10;
constexpr float kRowTop = 168, kRowStep = 40;

/// The screen's panel with its screen component `T` on an object `name` of its own, built
/// inactive so the component wakes with every field set by `setUp`.
template <typename T, typename SetUp>
T* screen(const char* name, SetUp setUp) {
    // slidingScreen() fills in both pointers, which are handed to the component below.
    SlideLeftPanel* slide = nullptr;
    engine::Canvas* canvas = nullptr;
    GameObject* root = SceneCommon::slidingScreen("SlidePanel", slide, &canvas);
    auto* holder = GameObject::create(name, root);
    // Must come before addComponent(), or the component could wake while its fields are still
    // null.
    holder->setActive(false);
    auto* s = holder->addComponent<T>();
    s->Anim = slide;
    s->mainCanvas = canvas;
    // The widgets go under root, beside the holder and not inside it, so the holder being inactive
    // does not cover them.
    setUp(s, root);
    holder->setActive(true);
    return s;
}

// Left empty here: the screen's component sets the localized text, as GameClearScene::start() and
// RankingScene::awake() do.
engine::Text* title(GameObject* root) {
    return UiBuilder::label(root, "Title", "", 28, UiBuilder::TEXT_ON_LIGHT, {0, kTitleY}, {260, 44}, true);
}

engine::Button* closeButton(GameObject* root) {
    return UiBuilder::button(root, "CloseButton", "UI/CloseButton", "", kCloseAt, kCloseSize);
}

/// A label of text that is not one of the catalogue's, in the language's font.
engine::Text* plainLabel(GameObject* parent, const char* name, float size, Vec2 at, Vec2 box, bool bold) {
    engine::Text* t = UiBuilder::label(parent, name, "", size, UiBuilder::TEXT_ON_LIGHT, at, box, bold);
    // These labels get their text assigned directly, the tip by showTip() and the ribbon by the
    // trophy clips, and not through UiBuilder::localize().
    t->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();
    return t;
}

SpriteNumbers* digits(GameObject* parent, const char* name, float height, Vec2 at,
                      SpriteNumbersBuilder::Alignment align = SpriteNumbersBuilder::Alignment::Center) {
    SpriteNumbers* n = SpriteNumbersBuilder::create(parent, height, align, name);
    engine::RectLayout::of(n->gameObject()).setAnchoredPosition(at);
    return n;
}

engine::ParticleEmitter* confetti(GameObject* parent) {
    auto* o = GameObject::create("Kamifubuki", parent);
    // The object is a point of no size, 300 above the centre; the width of the falling band comes
    // from shapeSize.
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, {0, 0}, {0, 300});
    auto* e = o->addComponent<engine::ParticleEmitter>();
    e->looping = true;
    e->duration = 4;
    e->rateOverTime = 28;
    e->startLifetime = {3.2f, 4.4f};
    e->startSpeed = {20, 70};
    // Y grows upwards, so this direction and the gravity below both send the pieces down.
    e->direction = {0, -1};
    e->spreadAngle = 50;
    e->shapeSize = {360, 10};
    e->gravity = {0, -40};
    e->startSize = {7, 13};
    e->startRotation = {0, 360};
    e->angularVelocity = {-200, 200};
    e->endColor = {1, 1, 1, 0.6f};
    // At 28 pieces a second, each living at most 4.4 seconds, about 123 are alive at once, well
    // under this limit.
    e->maxParticles = 200;
    engine::Resources& res = o->context().resources();
    // The sprite names count from 1, "Effects/Confetti1" to "Effects/Confetti6".
    for (int i = 1; i <= 6; ++i) e->sprites.push_back(res.load<engine::Sprite>("Effects/Confetti" + std::to_string(i)));
    o->addComponent<engine::UiParticles>();
    return e;
}
}  // namespace

void buildGameClear(engine::Context&) {
    screen<GameClearScene>("GameClearScene", [](GameClearScene* s, GameObject* root) {
        s->textMessage = title(root);
        UiBuilder::image(root, "Rays", "UI/Rays", {0, 84}, {230, 230})->raycastTarget = false;
        // This picture shows until playCat() starts the flip on the same Image.
        s->animationRender = UiBuilder::image(root, "Cat", "UI/MysteryCat", {0, 84}, {176, 176});
        // Frames of other proportions keep their shape inside the 176 by 176 box.
        s->animationRender->preserveAspect = true;
        s->animationRender->raycastTarget = false;
        s->FlipAnime = s->animationRender->gameObject()->addComponent<ImageFlipAnime>(s->animationRender);
        // Both tip labels are children of the card, so showTip() hides them together with it by
        // deactivating this one object.
        s->tipCard = UiBuilder::image(root, "TipCard", "UI/TipCard", {0, -104}, {307, 140})->gameObject();
        s->tipTitle = plainLabel(s->tipCard, "TipTitle", 19, {0, 44}, {280, 28}, true);
        s->tipContext = plainLabel(s->tipCard, "TipContext", 15, {0, -14}, {280, 84}, false);
        s->buttonNext = UiBuilder::button(root, "NextButton", "UI/Button/Accent", "", {0, -226}, {200, 58});
        s->buttonNextText = UiBuilder::label(s->buttonNext->gameObject(), "Label", "", 22, UiBuilder::TEXT_ON_DARK, {0, 2},
                                             {190, 50}, true);
    });
}

void buildScore(engine::Context&) {
    screen<ScoreScene>("ScoreScene", [](ScoreScene* s, GameObject* root) {
        s->textTitle = title(root);
        s->buttonClose = closeButton(root);
        s->textMessage = UiBuilder::label(root, "Message", "", 22, UiBuilder::TEXT_ON_LIGHT, {0, 150}, {300, 36}, true);
        UiBuilder::image(root, "ScoreFrame", "UI/ScoreFrame", {0, 66}, {290, 96})->raycastTarget = false;
        s->scoreDisplay = digits(root, "ScoreDisplay", 54, {0, 66});
        // The advertisement's frame: empty until an advertisement fills it.
        s->NativeAdsParent = UiBuilder::image(root, "NativeAdsParent", "UI/TipCard", {0, -130}, {300, 200})->gameObject();
        // Off only while the tree is built: ScoreScene::awake() turns it on before it asks for the
        // advertisement.
        s->NativeAdsParent->setActive(false);
    });
}

void buildBestScore(engine::Context&) {
    screen<BestScoreScene>("BestScoreScene", [](BestScoreScene* s, GameObject* root) {
        s->textTitle = title(root);
        s->buttonClose = closeButton(root);
        // TrophyClips looks for the children "Rays", "Cup" and "Ribbon" by name and skips those it
        // does not find, so renaming one here stops its part of the animation without an error.
        auto* trophy = GameObject::create("Trophy", root);
        engine::RectLayout::of(trophy).anchor({0.5f, 0.5f}, {240, 240}, {0, 90});
        UiBuilder::image(trophy, "Rays", "UI/Rays", {0, 0}, {250, 250})->raycastTarget = false;
        UiBuilder::image(trophy, "Cup", "UI/Trophy", {0, 0}, {150, 150})->raycastTarget = false;
        plainLabel(trophy, "Ribbon", 22, {0, -100}, {300, 34}, true)->color = engine::Color::hex(0xE36F42);
        // The player sits on the trophy object itself, the parent of the three children the clips
        // search for.
        s->skeletonAnimation = trophy->addComponent<engine::anim::ClipPlayer>(TrophyClips::library());
        UiBuilder::image(root, "ScoreFrame", "UI/ScoreFrame", {0, -70}, {290, 90})->raycastTarget = false;
        s->scoreDisplay = digits(root, "ScoreDisplay", 50, {0, -70});
        s->buttonShare = UiBuilder::iconButton(root, "ShareButton", "UI/Button/Secondary", "UI/Icons/Share", {0, -200},
                                               {180, 58}, {34, 34});
        s->particleKamifubuki = confetti(root);
    });
}

void buildRanking(engine::Context&) {
    screen<RankingScene>("RankingScene", [](RankingScene* s, GameObject* root) {
        s->textTitle = title(root);
        s->buttonClose = closeButton(root);
        s->RankItemsPerent = GameObject::create("RankItems", root);
        engine::RectLayout::of(s->RankItemsPerent).stretch();
        // RankingScene::awake() takes the rows in child order and start() gives row k the score at
        // k, so they have to be created from first place to last.
        for (int k = 0; k < kRankingRows; ++k) {
            // The first row lies at 168, the second at 128 and the tenth at 168 - 9 * 40 = -192.
            const float y = kRowTop - kRowStep * static_cast<float>(k);
            auto* row = GameObject::create("Rank" + std::to_string(k + 1), s->RankItemsPerent);
            engine::RectLayout::of(row).anchor({0.5f, 0.5f}, {290, 36}, {0, y});
            auto* item = row->addComponent<RankingItem>();
            // Each place has a picture of its own, numbered from 1: "UI/Ranking/Prise1" to
            // "UI/Ranking/Prise10".
            item->imagePrise = UiBuilder::image(row, "Prise", "UI/Ranking/Prise" + std::to_string(k + 1), {-118, 0}, {36, 36});
            item->imagePrise->raycastTarget = false;
            // Right alignment lines up the last digits of all rows, however long the scores are.
            item->scoreDisplay = digits(row, "ScoreDisplay", 26, {128, 0}, SpriteNumbersBuilder::Alignment::Right);
        }
    });
}

}  // namespace ResultScenes
