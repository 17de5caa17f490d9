#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceError.h"

namespace engine {

class Context;

/// Loads resources by path ("UI/NewIcon", "Sounds/SE/bell") from the resource roots.
/// A path P is, in this order: a file P.<ext> with a registered loader, a JSON record
/// P.json (handed to the loader of its "kind" when it has one), or a folder P/.
/// A record handed to a loader of its kind that is not of the shape the loader reads
/// (a JsonShapeError, or any JSON type error) is refused as a ResourceError naming the
/// path, the file and the field. Loaded resources are cached until `unloadUnused` finds nobody else holds them.
class Resources {
public:
    using FileLoader = std::function<std::shared_ptr<Resource>(const std::string& path, const std::filesystem::path& file)>;
    using RecordLoader = std::function<std::shared_ptr<Resource>(const std::string& path, const nlohmann::json& data)>;

    /// JSON records larger than this are refused: every record the game reads is a few kilobytes.
    static constexpr std::uintmax_t kMaxRecordBytes = 4u << 20;

    explicit Resources(Context& ctx) : ctx_(ctx) {}

    /// Roots are searched in the order added.
    void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    /// Loader for files with this extension (".svg", ".ogg"), tried in registration order.
    void registerLoader(const std::string& extension, FileLoader loader);
    /// Loader for JSON records whose "kind" field has this value.
    void registerRecordKind(const std::string& kind, RecordLoader loader);

    bool exists(const std::string& path) const;
    /// The resource at `path`; throws ResourceError when missing or unreadable.
    std::shared_ptr<Resource> load(const std::string& path);
    template <typename T>
    std::shared_ptr<T> load(const std::string& path) {
        auto r = load(path);
        auto t = std::dynamic_pointer_cast<T>(r);
        if (!t) throw ResourceError("resource '" + path + "' is a " + r->kind() + ", not the kind asked for");
        return t;
    }
    /// Null instead of an error (the error is logged as a warning).
    template <typename T>
    std::shared_ptr<T> tryLoad(const std::string& path) {
        try {
            return load<T>(path);
        } catch (const ResourceError& e) {
            warn(e.what());
            return nullptr;
        }
    }
    /// The resource paths of the items of the folder at `path`, in file-name order,
    /// without loading them (so one unreadable item does not hide the others); empty
    /// when there is no such folder.
    std::vector<std::string> folderItems(const std::string& path) const;
    /// Reads the JSON record at `path` with `read`, which walks it through a JsonReader and
    /// returns what the caller keeps. A record that is missing, not JSON or of the wrong
    /// shape is logged with its path (and the field) and gives nothing, as if missing, so
    /// the caller's fallback applies and the game plays on.
    template <typename Read>
    auto tryRead(const std::string& path, Read&& read) -> std::optional<decltype(read(std::declval<const JsonReader&>()))> {
        auto record = tryLoad<JsonRecord>(path);
        if (!record) return std::nullopt;
        try {
            return read(JsonReader(record->data));
        } catch (const JsonShapeError& e) {
            warn("resource '" + path + "' is read as missing: " + e.what());
            return std::nullopt;
        }
    }
    /// Every item of the folder at `path` that is of kind T, in file-name order.
    template <typename T>
    std::vector<std::shared_ptr<T>> loadAll(const std::string& path) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& item : load<ResourceFolder>(path)->items)
            if (auto t = std::dynamic_pointer_cast<T>(item)) out.push_back(t);
        return out;
    }

    /// A load that completes on a later frame; the result is read with `result()`.
    class Request {
    public:
        AsyncOperation operation;
        std::shared_ptr<Resource> result() const { return *result_; }
        template <typename T>
        std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(*result_); }
        std::shared_ptr<std::shared_ptr<Resource>> result_ = std::make_shared<std::shared_ptr<Resource>>();
    };
    Request loadAsync(const std::string& path);

    /// Drops the cache's hold on one resource; whoever still holds it keeps it alive.
    /// False when it was not cached.
    bool release(const std::string& path) { return cache_.erase(path) > 0; }
    bool isCached(const std::string& path) const { return cache_.contains(path); }
    /// Drops every cached resource that nothing outside the cache holds.
    std::size_t unloadUnused();
    std::size_t cachedCount() const { return cache_.size(); }

private:
    std::shared_ptr<Resource> loadUncached(const std::string& path);
    std::shared_ptr<Resource> loadFile(const std::string& path, const std::filesystem::path& file);
    static void warn(const std::string& message);

    Context& ctx_;
    std::vector<std::filesystem::path> roots_;
    std::vector<std::pair<std::string, FileLoader>> loaders_;
    std::map<std::string, RecordLoader> recordLoaders_;
    std::map<std::string, std::shared_ptr<Resource>> cache_;
};

}  // namespace engine
