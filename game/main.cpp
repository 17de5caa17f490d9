/*
 * Parses the command line, finds the assets, checks the save key, then builds the host and the app
 * and runs the title scene until the app ends. The stages are ordered so that cheap answers and
 * fatal setup errors come before the app exists. The exit code tells them apart: 2 for a rejected
 * option or save key, 1 for missing assets or another exception, 0 for help and version, otherwise
 * the code of the app or of the replay.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/core/HeapArenas.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTiming.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FilesDirectory.h"
#include "game/gameplay/ReplaySession.h"
#include "engine/platform/Device.h"
#include "game/persistence/AppDataPath.h"
#include "game/promotion/ZKINFO_SETTING.h"
#include "game/persistence/RecordsAtStart.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/localSave.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace {

/// One entry of every folder the game loads from, each language's texts and the
/// fonts: a folder without them is not the game's.
const std::vector<std::string> kRequiredAssets = [] {
    std::vector<std::string> r{"Title/Logo.svg", "GameScean/Board.svg", "UI/PanelFrame.svg", "Sky/Moon.svg",
                               "Effects/Burst.svg", "CharaSprites/Idle/1.json", "Sounds/BGM", "Sounds/SE",
                               "ZkInfo/InfoData.json", "ZkInfo/Setting.json", "share.png", "fonts/NotoSans-Regular.ttf",
                               "fonts/NotoSansThai-Regular.ttf", "fonts/NotoSansCJKJP-Regular.otf"};
    // Eight languages times five record kinds add 40 paths, such as
    // "languageData/txt/English.json", to the 14 fixed entries above, 54 in all.
    for (const char* lang : {"English", "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish",
                             "Russian", "Thai"})
        for (const char* record : {"txt", "setting", "CatAttributes", "CatsTips", "sprite"})
            r.push_back(std::string("languageData/") + record + "/" + lang + ".json");
    return r;
}();

std::filesystem::path assetsDirectory() {
    engine::AssetsDirectory::Search s;
    s.app = "catnap-blocks";
    s.exeDir = engine::AssetsDirectory::executableDirectory();
    s.envName = "CATNAP_ASSETS";
    // getenv gives null for an unset variable, so fromEnv is assigned only when there is text to
    // copy. A variable that is set but empty is still passed on.
    if (const char* env = std::getenv("CATNAP_ASSETS")) s.fromEnv = env;
    s.buildDir = CATNAP_BUILD_DIR;
    s.devDir = CATNAP_ASSETS_DIR;
    s.required = kRequiredAssets;
    s.fileList = "asset-files.txt";  // written by the install
    return engine::AssetsDirectory::find(s);
}

}  // namespace

int main(int argc, char** argv) {
    engine::timingMark("main entered");
    engine::limitHeapArenas();
    engine::AppOptions options;
    try {
        options = engine::AppOptions::parse(argc, argv);
    } catch (const engine::OptionError& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 2;
    }
    // Help and version are answered before the assets are looked for, so both work where no assets
    // folder can be found.
    if (options.help) {
        std::cout << engine::AppOptions::usage("catnap-blocks");
        return 0;
    }
    if (options.version) {
        std::cout << "catnap-blocks " CATNAP_VERSION "\n";
        return 0;
    }
    std::filesystem::path assets;
    try {
        assets = assetsDirectory();
    } catch (const engine::AssetsError& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 1;
    }
    try {
        // A key that is not a key would make every saved record look damaged.
        localSave::EncryptKey();
    } catch (const SaveDataError& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 2;
    }
    try {
        // Declared before app and so destroyed after it: the app never outlives the session
        // attached to it.
        std::unique_ptr<Assets::Scripts::GameSean::ReplaySession> replay;
        if (options.replay) replay = std::make_unique<Assets::Scripts::GameSean::ReplaySession>(options);
        engine::FilesDirectory files;
        // The override has to be in place before path() is asked. The answer is written back into
        // options, so AppDataPath, the host and the app all get the same folder.
        if (options.dataDir) files.setOverride(*options.dataDir);
        options.dataDir = files.path();
        AppDataPath::setFilesDir(options.dataDir->string());
        auto host = std::make_unique<engine::DesktopHost>(options, assets, *options.dataDir);
        engine::App app(options, std::move(host));
        if (auto* device = app.context().service<engine::Device>()) device->setApplicationVersion(CATNAP_VERSION);
        ZkInfo::ZKINFO_SETTING::SetUrlOverride(options.noticeUrl);
        GameManager::gameSetting();
        RecordsAtStart::load();
        registerGameScenes(app.context());
        // The lambda holds app by reference, so the session must not call it after this block
        // ends.
        if (replay) replay->attach(app.context(), options.headless, [&app] { app.quit(); });
        const int code = app.run(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
        // finish() decides the exit code only after a run that ended with 0. If run gives 3, the
        // program returns 3 and finish() is not called.
        return replay && code == 0 ? replay->finish() : code;
    } catch (const engine::OptionError& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "catnap-blocks: " << e.what() << '\n';
        return 1;
    }
}
