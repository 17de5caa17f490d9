// What comes from outside the game as text: an input script, and a settings file. Neither
// may crash or hang; a script that reads must answer every frame it names.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {
std::filesystem::path settingsFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("catnap-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setThreshold(engine::LogLevel::Error);
    engine::Log::addSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto script = engine::InputScript::parse(text);
        // Every frame up to the last, capped so one input cannot take the fuzzer's time.
        for (long f = 1; f <= std::min(script.lastFrame(), 20000L); ++f) script.at(f);
    } catch (const std::runtime_error&) {
    }
    std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << text;
    engine::Settings settings(settingsFile());
    settings.getInt("GameBalance_GameCount", 0, 0, INT32_MAX);
    settings.getString("AppCloseTime");
    return 0;
}
