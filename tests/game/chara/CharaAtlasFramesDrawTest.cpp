#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/chara/CharaAnimeTypeEx.h"
#include "game/chara/CharaResourcesProvider.h"

namespace {

/// Every atlas frame drawn beside the sprite-list frame it was packed from, at the size a
/// chip has on a 750 x 1334 screen (two frame pixels a reference pixel). A frame shifted
/// by a pixel differs by over 100 of 255 along its outlines; the sheet rasterises the
/// same shapes, so a few edge pixels differ by a little.
struct AtlasFramesDraw : ::testing::Test {
    static constexpr float kChipScale = 2;
    engine::Context ctx;
    engine::Display display{[] {
        engine::DisplayOptions o;
        o.headless = true;
        o.width = 375;
        o.height = 667;
        return o;
    }()};
    engine::SpriteRenderer* left = nullptr;
    engine::SpriteRenderer* right = nullptr;

    AtlasFramesDraw() {
        display.attach(ctx);
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        auto* camera = engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
        camera->size = 3.335f;  // 100 frame pixels a unit
        camera->backgroundColor = {0.2f, 0.3f, 0.4f};
        // Centres on whole pixels: (95, 333) and (280, 333) from the top left.
        left = place("Atlas", -0.925f);
        right = place("List", 0.925f);
    }
    engine::SpriteRenderer* place(const char* name, float x) {
        auto* o = engine::GameObject::create(name);
        o->transform().setPosition({x, 0.005f, 0});
        o->transform().setLocalScale({kChipScale, kChipScale, 1});
        return o->addComponent<engine::SpriteRenderer>();
    }
    /// Mean and worst channel difference between the two frames, 0..255.
    std::pair<double, int> compare(engine::Vec2 size) {
        ctx.update(0.025f);
        display.render(ctx);
        ctx.endFrame();
        const int w = static_cast<int>(size.x * kChipScale), h = static_cast<int>(size.y * kChipScale);
        const int y0 = 333 - h / 2, lx = 95 - w / 2, rx = 280 - w / 2;
        double sum = 0;
        int worst = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::Color a = display.readPixel(lx + x, y), b = display.readPixel(rx + x, y);
                for (float d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                    const int v = static_cast<int>(std::lround(std::abs(d) * 255));
                    sum += v;
                    worst = std::max(worst, v);
                }
            }
        return {sum / (3.0 * w * h), worst};
    }
};

}  // namespace

TEST_F(AtlasFramesDraw, AtlasFramesMatchTheSpriteListFramesAtChipSize) {
    double worstMean = 0;
    for (CharaAnimeType type : {CharaAnimeType::IDLE, CharaAnimeType::DIVE})
        for (int id = type == CharaAnimeType::IDLE ? 0 : 1; id <= 20; ++id) {
            auto data = CharaAnimeTypeEx::GetCharaAtlasData(type, id);
            const auto list = CharaResourcesProvider::GetSprites(type, id);
            ASSERT_TRUE(data.Atlas && data.Idx.size() == list.size()) << CharaAnimeTypeEx::GetCharaAtlasName(type, id);
            std::set<std::string> done;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!done.insert(data.Idx[i]).second) continue;
                SCOPED_TRACE(data.Idx[i]);
                left->sprite = data.Atlas->getSprite(data.Idx[i]);
                right->sprite = list[i];
                ASSERT_EQ(left->sprite->size(), right->sprite->size());
                const auto [mean, worst] = compare(list[i]->size());
                worstMean = std::max(worstMean, mean);
                EXPECT_LT(mean, 0.5) << "mean difference per channel";
                EXPECT_LE(worst, 40) << "no frame shifted or reading its neighbour on the sheet";
            }
        }
    std::cout << "worst mean difference of a frame: " << worstMean << " of 255\n";
}
