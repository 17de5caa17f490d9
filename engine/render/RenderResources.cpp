/*
 * Turns sprite files and sprite records into resources for a Resources object. A picture file
 * passes two stages: its bytes become a Sprite, then an optional JSON sidecar beside it may set
 * pivot and border. The two record kinds load their sprites by path through the same Resources, so
 * lists and atlases build on whatever loaders are registered there. When such a load fails with
 * ResourceError, the level above puts its own path in front, so a message reads from the outer
 * resource inwards.
 */
#include "engine/render/RenderResources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteList.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An SVG is parsed and rasterised again at every size it is drawn at, and the cost grows
// faster than its length: a 64 KiB path of random lines takes over a second, 128 KiB ten.
// Our largest single picture is about 11 KB; a cat's atlas sheet, ten frames side by side,
// up to about 88 KB. The sheet is drawn once per size, so it gets room for that and no more.
constexpr std::uintmax_t kMaxSvgBytes = 128u << 10;

// Errors name the file; the loader adds the sprite's path.
std::string readSvg(const fs::path& file) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec) throw ResourceError("cannot read " + file.string() + ": " + ec.message());
    // Checked before any content is read, so an oversized file costs no memory. Exactly 131072
    // bytes still pass.
    if (bytes > kMaxSvgBytes)
        throw ResourceError(file.string() + " has " + std::to_string(bytes) + " bytes, more than the " +
                            std::to_string(kMaxSvgBytes >> 10) + " KiB a sprite may have");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in && !in.eof()) throw ResourceError("cannot read " + file.string());
    return s.str();
}

// An empty vector is the failure signal: a non-array, a wrong length or a single non-number gives
// it. This stays unambiguous because the callers ask for 2 or 4 numbers, never 0.
std::vector<float> numberArray(const nlohmann::json& v, std::size_t n) {
    if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), [](auto& x) { return x.is_number(); }))
        return {};
    std::vector<float> out;
    for (auto& x : v) out.push_back(x.get<float>());
    return out;
}

void applySidecar(const std::string& path, Sprite& sprite, const fs::path& file) {
    // Only the last extension is replaced: cat.svg looks for cat.sprite.json in its own folder,
    // and a cat.png there would share it.
    const fs::path sidecar = file.parent_path() / (file.stem().string() + ".sprite.json");
    if (!fs::is_regular_file(sidecar)) return;
    std::error_code ec;
    // If the size cannot be read, file_size sets ec and returns the largest uintmax_t, so that
    // case ends in this error too.
    if (fs::file_size(sidecar, ec) > Resources::kMaxRecordBytes || ec)
        throw ResourceError("the sidecar of sprite '" + path + "' (" + sidecar.string() + ") is too large to be one");
    std::ifstream in(sidecar, std::ios::binary);
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw ResourceError("the sidecar of sprite '" + path + "' is not valid JSON");
    try {
        const JsonReader r(j);
        // A missing key gives an empty vector, which leaves the sprite's default in place, while a
        // present key with the wrong count is an error. Each number must lie within a million
        // either side of zero.
        auto numbers = [&](const char* key, std::size_t n) -> std::vector<float> {
            auto field = r.find(key);
            if (!field) return {};
            auto items = field->items();
            if (items.size() != n) field->fail("should have " + std::to_string(n) + " numbers");
            std::vector<float> out;
            for (auto& x : items) out.push_back(x.real(-1e6f, 1e6f));
            return out;
        };
        if (auto p = numbers("pivot", 2); !p.empty()) sprite.pivot = {p[0], p[1]};
        if (auto b = numbers("border", 4); !b.empty()) sprite.border = {b[0], b[1], b[2], b[3]};
    } catch (const JsonShapeError& e) {
        throw ResourceError("the sidecar of sprite '" + path + "' (" + sidecar.string() + "): " + e.what());
    }
}

std::shared_ptr<Resource> loadAtlas(Resources& resources, const std::string& path, const nlohmann::json& data) {
    auto bad = [&](const std::string& what) { return ResourceError("sprite atlas '" + path + "': " + what); };
    if (!data.contains("sheet") || !data["sheet"].is_string()) throw bad("no \"sheet\" path");
    if (!data.contains("frames") || !data["frames"].is_array()) throw bad("no \"frames\" array");
    const std::string sheetPath = data["sheet"].get<std::string>();
    // Asked before the load, since afterwards a sheet that was already there looks the same as one
    // brought in here. A sheet somebody loaded earlier keeps its place in the cache.
    const bool wasCached = resources.isCached(sheetPath);
    std::shared_ptr<Sprite> sheet;
    try {
        sheet = resources.load<Sprite>(sheetPath);
    } catch (const ResourceError& e) {
        throw bad(e.what());
    }
    // The atlas alone holds its sheet, so releasing the atlas lets the sheet go too.
    if (!wasCached) resources.release(sheetPath);
    std::vector<SpriteAtlas::Frame> frames;
    for (const auto& f : data["frames"]) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("rect"))
            throw bad("a frame without a name or a rect");
        // The pivot starts at the centre and changes only if the frame names one; a malformed
        // pivot fails the atlas instead of falling back to the centre.
        SpriteAtlas::Frame frame{f["name"].get<std::string>(), {}, {0.5f, 0.5f}};
        auto rect = numberArray(f["rect"], 4);
        if (rect.empty()) throw bad("frame '" + frame.name + "' has a bad \"rect\"");
        frame.rect = {rect[0], rect[1], rect[2], rect[3]};
        if (f.contains("pivot")) {
            auto pivot = numberArray(f["pivot"], 2);
            if (pivot.empty()) throw bad("frame '" + frame.name + "' has a bad \"pivot\"");
            frame.pivot = {pivot[0], pivot[1]};
        }
        frames.push_back(std::move(frame));
    }
    std::shared_ptr<SpriteAtlas> atlas;
    try {
        atlas = std::make_shared<SpriteAtlas>(sheet, frames);
    } catch (const ResourceError& e) {
        throw bad(e.what());
    }
    // The frames are sprites made by the atlas, not loaded by path, so they get one here for
    // messages: frame "run" of atlas "cats" becomes "cats/run".
    for (auto& frame : atlas->frames()) frame->setPath(path + "/" + frame->name());
    return atlas;
}

}  // namespace

// The two record lambdas keep a reference to `resources`, so it must stay alive and in place for
// as long as they can be called.
void registerRenderResources(Resources& resources) {
    resources.registerLoader(".svg", [](const std::string& path, const fs::path& file) -> std::shared_ptr<Resource> {
        std::shared_ptr<Sprite> s;
        try {
            s = Sprite::fromSvg(readSvg(file));
        } catch (const ResourceError& e) {
            throw ResourceError("sprite '" + path + "': " + e.what());
        }
        // Kept outside the try block because the sidecar's own errors already name the sprite;
        // inside, the path would appear twice.
        applySidecar(path, *s, file);
        return s;
    });
    resources.registerLoader(".png", [](const std::string& path, const fs::path& file) -> std::shared_ptr<Resource> {
        std::shared_ptr<Sprite> s;
        try {
            s = Sprite::fromImage(image_codec::decodeFile(file));
        } catch (const std::exception& e) {
            throw ResourceError("sprite '" + path + "': " + e.what());
        }
        applySidecar(path, *s, file);
        return s;
    });
    resources.registerRecordKind("AutoCreateSprites", [&resources](const std::string& path, const nlohmann::json& data) {
        auto list = std::make_shared<SpriteList>();
        for (const auto& frame : JsonReader(data)["sprites"].items()) {
            try {
                // Sprites keep the record's order, and a path listed twice gives two entries. The
                // first one that fails to load ends the whole list.
                list->sprites.push_back(resources.load<Sprite>(frame.string()));
            } catch (const ResourceError& e) {
                throw ResourceError("sprite list '" + path + "': " + e.what());
            }
        }
        return list;
    });
    resources.registerRecordKind("SpriteAtlas", [&resources](const std::string& path, const nlohmann::json& data) {
        return loadAtlas(resources, path, data);
    });
}

}  // namespace engine
