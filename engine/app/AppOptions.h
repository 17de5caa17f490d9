#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

/// A command line the app could not use; the message says why.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What one run of the game is asked to do, from the command line.
struct AppOptions {
    struct AtFrame {
        long frame;
        std::filesystem::path path;
    };

    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    float dt = 0;  ///< fixed time step in seconds; 0 = real time (1 / frame rate when headless)
    long frames = -1;  ///< frames to run; -1 = until quit
    std::optional<std::filesystem::path> inputScript;
    std::vector<AtFrame> screenshots;
    std::vector<AtFrame> dumps;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> lang;
    std::optional<std::string> noticeUrl;
    std::optional<std::filesystem::path> adsFile;  ///< the simulated advertising network's settings  ///< the notice feed's address instead of the shipped one
    std::optional<std::uint32_t> seed;
    std::optional<DateTime> now;
    std::vector<long> pauseFrames;
    std::vector<long> resumeFrames;
    std::optional<int> scene;
    std::optional<std::filesystem::path> replay;  ///< a game's move file to play again
    int width = 750;
    int height = 1334;

    /// The names --lang accepts.
    static const std::vector<std::string>& languages();

    /// Reads argv; throws OptionError for an unknown option, a bad value or options that
    /// do not fit together (an output after the last frame, a resume with no pause before it).
    static AppOptions parse(const std::vector<std::string>& args);
    static AppOptions parse(int argc, char** argv);
    static std::string usage(const std::string& program);
};

}  // namespace engine
