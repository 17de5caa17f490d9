/*
 * Turns a resource path into a shared object and keeps it in a cache keyed by that path. load()
 * answers from the cache or goes to loadUncached(), which walks the roots, settles on a file or a
 * folder and passes files to loadFile(), where the extension or the record's kind picks the
 * loader. A folder calls load() again for its items, so they are also cached under their own
 * paths. Roots and loaders must be added before the loads that need them. The cache has no lock,
 * so calls belong on one thread.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Compares whole path components: "UI/../x" is refused, "UI/a..b" passes. A leading slash is
// refused because joining an absolute path to a root would discard the root.
bool safePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}
}  // namespace

// Lets the header's templates report a problem without the header including the log.
void Resources::warn(const std::string& message) { Log::warning(message); }

// An earlier entry is not replaced: with two loaders for one extension, the first registered is
// used.
void Resources::registerLoader(const std::string& extension, FileLoader loader) {
    loaders_.emplace_back(extension, std::move(loader));
}

// Unlike registerLoader(), a second loader for the same kind replaces the first.
void Resources::registerRecordKind(const std::string& kind, RecordLoader loader) {
    recordLoaders_[kind] = std::move(loader);
}

// Only looks for a name, without opening anything, so load() can still throw for a path that
// exists.
bool Resources::exists(const std::string& path) const {
    if (!safePath(path)) return false;
    for (auto& root : roots_) {
        for (auto& [ext, loader] : loaders_)
            if (fs::is_regular_file(root / (path + ext))) return true;
        if (fs::is_regular_file(root / (path + ".json")) || fs::is_directory(root / path)) return true;
    }
    return false;
}

std::shared_ptr<Resource> Resources::load(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    // A throw here leaves the cache untouched, so a failed path is tried afresh on the next call.
    auto r = loadUncached(path);
    r->setPath(path);
    cache_[path] = r;
    return r;
}

std::shared_ptr<Resource> Resources::loadFile(const std::string& path, const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") {
        std::error_code ec;
        const auto bytes = fs::file_size(file, ec);
        // Checked before parsing, so an oversized file is never read into memory.
        if (ec || bytes > kMaxRecordBytes)
            throw ResourceError("resource '" + path + "' (" + file.filename().string() + ") is larger than " +
                                std::to_string(kMaxRecordBytes >> 20) + " MiB or cannot be read");
        std::ifstream in(file, std::ios::binary);
        // With exceptions off, bad JSON comes back as a discarded value, which the next line turns
        // into a ResourceError.
        nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_discarded()) throw ResourceError("resource '" + path + "' is not valid JSON");
        if (data.is_object() && data.contains("kind") && data["kind"].is_string()) {
            auto k = recordLoaders_.find(data["kind"].get<std::string>());
            // A kind nobody registered is no error: the record falls through and becomes a plain
            // JsonRecord.
            if (k != recordLoaders_.end()) {
                std::shared_ptr<Resource> r;
                try {
                    r = k->second(path, data);
                } catch (const JsonShapeError& e) {
                    throw ResourceError("resource '" + path + "' (" + file.string() + "): " + e.what());
                } catch (const nlohmann::json::exception& e) {
                    // A loader that reads without JsonReader still must not end the app.
                    throw ResourceError("resource '" + path + "' (" + file.string() + ") has a field of the wrong type: " +
                                        e.what());
                }
                if (!r) throw ResourceError("resource '" + path + "' could not be read as a " + k->first);
                return r;
            }
        }
        return std::make_shared<JsonRecord>(std::move(data));
    }
    for (auto& [e, loader] : loaders_)
        if (e == ext) {
            auto r = loader(path, file);
            if (!r) throw ResourceError("resource '" + path + "' could not be read from " + file.filename().string());
            return r;
        }
    throw ResourceError("resource '" + path + "' has no loader for " + ext);
}

std::shared_ptr<Resource> Resources::loadUncached(const std::string& path) {
    if (!safePath(path)) throw ResourceError("resource path '" + path + "' is not a path inside the resources");
    for (auto& root : roots_) {
        for (auto& [ext, loader] : loaders_) {
            fs::path f = root / (path + ext);
            if (fs::is_regular_file(f)) return loadFile(path, f);
        }
        fs::path json = root / (path + ".json");
        if (fs::is_regular_file(json)) return loadFile(path, json);
        if (fs::is_directory(root / path)) {
            auto folder = std::make_shared<ResourceFolder>();
            // One item that cannot be loaded makes the whole folder fail, though the items before
            // it stay cached.
            for (auto& item : folderItems(path)) folder->items.push_back(load(item));
            return folder;
        }
    }
    throw ResourceError("there is no resource at '" + path + "'");
}

std::vector<std::string> Resources::folderItems(const std::string& path) const {
    if (!safePath(path)) return {};
    for (auto& root : roots_) {
        fs::path dir = root / path;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string name = entry.path().filename().string();
            if (name.ends_with(".sprite.json")) continue;  // sidecars belong to their sprite
            names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        // Names have lost their extension, so "bell.ogg" and "bell.json" both give "bell", which
        // must be listed once. unique() only drops neighbours, hence the sort first.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (auto& n : names) n = path + "/" + n;
        // The first root that has the folder decides: folders of the same path in later roots are
        // not merged in.
        return names;
    }
    return {};
}

Resources::Request Resources::loadAsync(const std::string& path) {
    Request req;
    // Loads on the main thread at the start of the next frame; callers only see that
    // it finished on a later frame, as with a background load.
    ctx_.post([this, path, op = req.operation, slot = req.result_]() mutable {
        try {
            *slot = load(path);
            op.complete();
        } catch (const std::exception& e) {
            Log::error(e.what());
            op.complete(e.what());
        }
    });
    return req;
}

std::size_t Resources::unloadUnused() {
    std::size_t before = cache_.size();
    // Folders hold their items, so sweep until nothing more goes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of 1 is the cache's own hold. An item of a cached folder has at least 2, and
            // drops to 1 once the folder is erased; a holder that sorts after what it holds needs
            // another pass.
            if (it->second.use_count() == 1) {
                it = cache_.erase(it);
                again = true;
            } else {
                ++it;
            }
        }
    }
    return before - cache_.size();
}

}  // namespace engine
