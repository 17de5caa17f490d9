/*
 * Parses the command line, then runs a single scene on the engine's desktop host. The process
 * exits with 2 for a bad option, 0 after printing help, 1 for an exception while setting up or
 * running, and otherwise with what App::run returns.
 */
#include <iostream>

#include "AtlasGallery.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/platform/FilesDirectory.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    try {
        options = engine::AppOptions::parse(argc, argv);
    } catch (const engine::OptionError& e) {
        std::cerr << "atlas-gallery: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << engine::AppOptions::usage("atlas-gallery");
        return 0;
    }
    try {
        engine::FilesDirectory files("catnap-blocks-atlas-gallery");
        // The override has to be set before files.path() is read for the host below.
        if (options.dataDir) files.setOverride(*options.dataDir);
        auto host = std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, files.path());
        engine::App app(options, std::move(host));
        app.setTargetFrameRate(40);
        app.context().scenes().add("AtlasGallery", AtlasGallery::build);
        return app.run(0);
    } catch (const std::exception& e) {
        std::cerr << "atlas-gallery: " << e.what() << '\n';
        return 1;
    }
}
