#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
}

namespace ZkAds {

/// Promotion packages over HTTP. `{base}/{variant}/index.json` lists every package's
/// files with their size and SHA-256; a package's files are fetched from
/// `{base}/{variant}/{package}/{file}` and each must match its entry. Packages hold JSON
/// records and PNG pictures only: nothing downloaded is ever run. Answers arrive on the
/// main thread; a loader that goes first answers nothing.
class PackageLoader {
public:
    static constexpr std::size_t MAX_INDEX_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
    static constexpr double TIME_OUT = 20;

    struct FileEntry {
        std::string name;
        std::uint64_t size = 0;
        std::string sha256;  ///< lower-case hex
    };
    /// A loaded package: its files by name, each checked against the index.
    struct Package {
        std::map<std::string, std::string> files;
    };
    using Index = std::map<std::string, std::vector<FileEntry>>;

    PackageLoader(engine::HttpClient& http, std::string baseUrl, std::string variant);
    ~PackageLoader();

    /// Loads the index; `done(true)` once it is in, `done(false)` when it cannot be had.
    void LoadIndex(std::function<void(bool)> done);
    bool indexLoaded() const { return index_.has_value(); }

    /// Every file of `package`; null when the index has no such package or any file is
    /// missing, too large or not the one the index names.
    void LoadPackage(const std::string& package, std::function<void(std::shared_ptr<Package>)> done);

    /// An index is a JSON object {"packages": {name: {"files": [{"name", "size", "sha256"}]}}}
    /// with plain file names ending .json or .png; anything else is refused with the reason.
    static std::optional<Index> parseIndex(const std::string& text, std::string* why = nullptr);
    static std::string sha256Hex(const std::string& bytes);

private:
    std::string url(const std::string& tail) const;

    engine::HttpClient& http_;
    std::string base_;
    std::string variant_;
    std::optional<Index> index_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ZkAds
