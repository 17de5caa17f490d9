#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceError.h"

namespace engine {

class Context;

/// Loads resources by path ("UI/NewIcon", "Sounds/SE/bell") from the resource roots.
/// A path P is, in this order: a file P.<ext> with a registered loader, a JSON record
/// P.json (handed to the loader of its "kind" when it has one), or a folder P/.
/// Loaded resources are cached until `unloadUnused` finds nobody else holds them.
class Resources {
public:
    using FileLoader = std::function<std::shared_ptr<Resource>(const std::string& path, const std::filesystem::path& file)>;
    using RecordLoader = std::function<std::shared_ptr<Resource>(const std::string& path, const nlohmann::json& data)>;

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
