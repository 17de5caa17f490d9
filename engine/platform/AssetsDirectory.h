#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// No folder tried holds the app's read-only files; the message names every folder
/// tried and what each lacks.
class AssetsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the app's read-only files (sprites, sounds, texts, fonts) are. The folders
/// tried, in order:
///  1. `<executable's folder>/../share/<app>` – an installed or unpacked tree, wherever it was moved;
///  2. the folder named by the environment variable (`CATNAP_ASSETS`), when set;
///  3. the development folder compiled in, only while the executable is still in the build
///     tree it was built in, so an installed copy never reads the source tree.
/// The first folder that holds every required entry wins; a folder with a list of its files
/// (written when it is installed) must also hold every file listed.
class AssetsDirectory {
public:
    struct Search {
        std::string app;                                ///< the share/ subfolder: "catnap-blocks"
        std::optional<std::filesystem::path> exeDir;    ///< the running executable's folder
        std::optional<std::filesystem::path> fromEnv;   ///< the environment variable's value
        std::string envName;                            ///< its name, for the message
        std::optional<std::filesystem::path> buildDir;  ///< the folder the executable was built in
        std::optional<std::filesystem::path> devDir;    ///< the development assets folder
        std::vector<std::string> required;              ///< relative paths every candidate must hold
        std::string fileList;                           ///< the list's name in a folder: one relative path a line
    };

    /// The folders to try, in order, each with how it was found (for the message).
    static std::vector<std::pair<std::filesystem::path, std::string>> candidates(const Search& s);
    /// The first complete candidate; throws AssetsError naming every folder tried.
    static std::filesystem::path find(const Search& s);

    /// A file list larger than this is refused as not the game's.
    static constexpr std::uintmax_t kMaxFileListBytes = 1 << 20;

    /// The running executable's folder, when the system says.
    static std::optional<std::filesystem::path> executableDirectory();
};

}  // namespace engine
