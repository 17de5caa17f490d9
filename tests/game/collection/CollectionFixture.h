#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/animation/NewIconTemplate.h"
#include "game/collection/CatButton.h"
#include "game/collection/CatDetailPopup.h"
#include "game/collection/CatsScene.h"
#include "game/collection/CharaCompleteDialog.h"
#include "game/collection/CollectionTemplates.h"
#include "game/collection/NewCatPopup.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/scenes/TitleScene.h"
#include "game/sky/SkyTemplate.h"
#include "game/collection/CatsSceneBuilder.h"
#include "tests/game/dialog/DialogFixture.h"

namespace collectiontest {

/// The dialog fixture with the collection's templates, the title and the cats scene
/// (build indices 0 and 2) and progress stored in a folder of its own.
struct CollectionFixture : dialogtest::DialogFixture {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("catnap-collection-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

    CollectionFixture() {
        std::filesystem::remove_all(dir);
        AppDataPath::setFilesDir(dir.string());
        registerNewIconTemplate(ctx.prefabs());
        registerSkyTemplate(ctx.prefabs());
        CollectionTemplates::registerTemplates(ctx);
        ctx.scenes().add("Title", [](engine::Context& c) { TitleScene::build(c); });
        ctx.scenes().add("Game", [](engine::Context&) { engine::GameObject::create("SceneGame"); });
        ctx.scenes().add("Cats", CatsSceneBuilder::build);
        ProgressManager::clear();
        AndroidBackBtn::Instance();
    }
    ~CollectionFixture() override {
        ProgressManager::clear();
        std::filesystem::remove_all(dir);
    }

    /// Progress with the cats `found`, of which `read` have had their page looked at.
    static void progress(std::initializer_list<int> found, std::initializer_list<int> read) {
        ProgressManager::clear();
        for (int id : found) ProgressManager::setCatOpened(id);
        for (int id : read) ProgressManager::setCatsInfoRead(id);
    }

    CatsScene* cats() {
        engine::GameObject* o = ctx.find("CatGrid");
        return o ? o->getComponent<CatsScene>() : nullptr;
    }
    /// The cats screen, slid in and taking taps.
    CatsScene* openCats() {
        ctx.scenes().loadImmediately(2);
        canvas = cats()->mainCanvas;  // the fixture's own went with the scene change
        run(0.5f);
        return cats();
    }
    void back() {
        input.backKey();
        frames();
    }
    void tapCat(int id) { click(cats()->catButtons.at(static_cast<std::size_t>(id - 1))->button->gameObject()); }
};

}  // namespace collectiontest
