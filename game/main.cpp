#include <cstdlib>
#include <iostream>

#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/platform/FilesDirectory.h"
#include "game/gameplay/ReplaySession.h"
#include "game/persistence/AppDataPath.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace {
std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("CATNAP_ASSETS")) return env;
    return CATNAP_ASSETS_DIR;
}
}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    try {
        options = engine::AppOptions::parse(argc, argv);
    } catch (const engine::OptionError& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << engine::AppOptions::usage("catnap-blocks");
        return 0;
    }
    try {
        std::unique_ptr<Assets::Scripts::GameSean::ReplaySession> replay;
        if (options.replay) replay = std::make_unique<Assets::Scripts::GameSean::ReplaySession>(options);
        engine::FilesDirectory files;
        if (options.dataDir) files.setOverride(*options.dataDir);
        options.dataDir = files.path();
        AppDataPath::setFilesDir(options.dataDir->string());
        auto host = std::make_unique<engine::DesktopHost>(options, assetsDirectory(), *options.dataDir);
        engine::App app(options, std::move(host));
        GameManager::gameSetting();
        registerGameScenes(app.context());
        if (replay) replay->attach(app.context(), options.headless, [&app] { app.quit(); });
        const int code = app.run(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
        return replay && code == 0 ? replay->finish() : code;
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 1;
    }
}
