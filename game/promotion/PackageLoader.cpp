/*
 * Fetches promotion packages in two stages: LoadIndex stores the checked index, and LoadPackage
 * then requests the files that index names for one package. LoadPackage therefore needs a loaded
 * index and answers null without one. Each file is held against its index entry by size and hash,
 * and a package is handed over whole or not at all. The HTTP callbacks share a flag with the
 * loader that tells them whether it still exists.
 */
#include "game/promotion/PackageLoader.h"

#include <openssl/evp.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/JsonReader.h"

namespace ZkAds {

namespace {

// These names go into the request URL unescaped, so slashes, percent signs and query characters
// must stay out. A leading dot and ".." are refused too: "icon.png" passes, "a..b.png" does not.
bool plainName(const std::string& n) {
    if (n.empty() || n.size() > 64 || n.front() == '.') return false;
    const bool chars = std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return n.size() > e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0;
    };
    return chars && n.find("..") == std::string::npos && (endsWith(".json") || endsWith(".png"));
}

// Stricter than plainName: no capitals and no dots, since a package name is a path segment of its
// own.
bool plainPackage(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

// Trailing slashes are dropped because url() puts in its own separator; "base//" becomes "base".
PackageLoader::PackageLoader(engine::HttpClient& http, std::string baseUrl, std::string variant)
    : http_(http), base_(std::move(baseUrl)), variant_(std::move(variant)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// Callbacks still pending hold their own reference to the flag, so they can read false here after
// the loader's members are gone.
PackageLoader::~PackageLoader() { *alive_ = false; }

std::string PackageLoader::url(const std::string& tail) const { return base_ + "/" + variant_ + "/" + tail; }

std::string PackageLoader::sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High half first, with leading zeros kept: byte 10 gives "0a", and the 32 bytes of a
        // SHA-256 give 64 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// One bad entry refuses the whole index, because fail throws out of both loops and the partly
// built index is dropped.
std::optional<PackageLoader::Index> PackageLoader::parseIndex(const std::string& text, std::string* why) {
    try {
        const auto j = nlohmann::json::parse(text);
        engine::JsonReader r(j);
        Index index;
        for (const auto& [name, package] : r["packages"].members()) {
            if (!plainPackage(name)) package.fail("is not a plain package name");
            // The entry is made before its files are read, so a package with an empty list still
            // counts as known to LoadPackage.
            auto& files = index[name];
            for (const auto& f : package["files"].items()) {
                FileEntry e;
                e.name = f["name"].string();
                if (!plainName(e.name)) f["name"].fail("is not a plain .json or .png file name");
                e.size = static_cast<std::uint64_t>(f["size"].integer(0, MAX_FILE_BYTES));
                e.sha256 = f["sha256"].string();
                // Capital hex digits are refused because LoadPackage compares this text directly
                // with the lower-case output of sha256Hex.
                if (e.sha256.size() != 64 || e.sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
                    f["sha256"].fail("is not a SHA-256 in lower-case hex");
                files.push_back(std::move(e));
            }
        }
        return index;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

void PackageLoader::LoadIndex(std::function<void(bool)> done) {
    // This answer comes before LoadIndex returns, unlike one that waits for a transfer.
    if (!engine::HttpClient::isAllowedUrl(base_)) {
        engine::Log::warning("promotion: no usable package address " + engine::Log::quote(base_));
        done(false);
        return;
    }
    engine::HttpRequest r;
    r.url = url("index.json");
    r.timeoutSeconds = TIME_OUT;
    r.maxBytes = MAX_INDEX_BYTES;
    http_.send(std::move(r), [this, alive = alive_, done = std::move(done)](const engine::HttpResponse& res) {
        // The flag must be tested before anything else, as index_ belongs to a loader that may be
        // gone.
        if (!*alive) return;
        std::string why = res.error;
        if (why.empty() && res.status != 200) why = "status " + std::to_string(res.status);
        if (why.empty()) index_ = parseIndex(res.body, &why);
        if (!index_) engine::Log::warning("promotion: the package index cannot be used: " + why);
        done(index_.has_value());
    });
}

void PackageLoader::LoadPackage(const std::string& package, std::function<void(std::shared_ptr<Package>)> done) {
    if (!index_ || !index_->count(package)) {
        done(nullptr);
        return;
    }
    const auto& files = index_->at(package);
    auto loaded = std::make_shared<Package>();
    // The count is set to the full number before the first request, so no early answer can bring
    // it to zero while others are still to be sent.
    auto left = std::make_shared<std::size_t>(files.size());
    auto failed = std::make_shared<bool>(false);
    // With no files no callback would ever count down, so the empty package is handed over here.
    if (files.empty()) {
        done(loaded);
        return;
    }
    auto shared = std::make_shared<std::function<void(std::shared_ptr<Package>)>>(std::move(done));
    for (const FileEntry& entry : files) {
        engine::HttpRequest r;
        r.url = url(package + "/" + entry.name);
        r.timeoutSeconds = TIME_OUT;
        r.maxBytes = MAX_FILE_BYTES;
        // The copy capture gives each callback its own entry and package name, independent of
        // index_, while loaded, left, failed and shared are pointers to state common to all of
        // them.
        http_.send(std::move(r), [=, alive = alive_](const engine::HttpResponse& res) {
            if (!*alive) return;
            std::string why = res.error;
            if (why.empty() && res.status != 200) why = "status " + std::to_string(res.status);
            if (why.empty() && res.body.size() != entry.size)
                why = "it has " + std::to_string(res.body.size()) + " bytes, not " + std::to_string(entry.size);
            if (why.empty() && sha256Hex(res.body) != entry.sha256) why = "its SHA-256 is not the index's";
            if (!why.empty()) {
                // Only the first refusal is logged; later ones still count down.
                if (!*failed) engine::Log::warning("promotion: " + package + "/" + entry.name + " refused: " + why);
                *failed = true;
            } else {
                loaded->files[entry.name] = res.body;
            }
            // Failures count as well, so done runs once, after the last answer: with three files
            // the count goes 2, 1, 0 whatever the order of arrival.
            if (--*left == 0) (*shared)(*failed ? nullptr : loaded);
        });
    }
}

}  // namespace ZkAds
