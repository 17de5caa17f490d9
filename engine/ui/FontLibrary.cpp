/*
 * Turns font names into face numbers, face numbers into files on disk, and files into open SDL_ttf
 * fonts at a given pixel size. Text that a face cannot draw is helped out character by character
 * from other faces. Found paths and open fonts are both cached, and a set of names already warned
 * about keeps the log quiet. Missing fonts lead to a substitute or a null font, not to an
 * exception.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct FontFile {
    const char* regular;
    const char* bold;
    long index;  ///< the face within a collection file
};

struct FaceInfo {
    const char* name;
    FontFile shipped;  ///< the game's own subset, in the added directories
    FontFile system;   ///< the full font as the system installs it
    // Handed to SDL_ttf after opening; null leaves its default.
    const char* script;
};

// The system's CJK collection holds its regional faces in this order.
constexpr FaceInfo kFaces[] = {
    {"NotoSans", {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0}, {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0}, nullptr},
    {"NotoSansCJK-JP", {"NotoSansCJKJP-Regular.otf", "NotoSansCJKJP-Bold.otf", 0},
     {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0}, nullptr},
    {"NotoSansCJK-KR", {"NotoSansCJKKR-Regular.otf", "NotoSansCJKKR-Bold.otf", 0},
     {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1}, nullptr},
    {"NotoSansCJK-SC", {"NotoSansCJKSC-Regular.otf", "NotoSansCJKSC-Bold.otf", 0},
     {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2}, nullptr},
    {"NotoSansCJK-TC", {"NotoSansCJKTC-Regular.otf", "NotoSansCJKTC-Bold.otf", 0},
     {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3}, nullptr},
    {"NotoSansThai", {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
     {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0}, "Thai"},
};
// Faces 0 .. kFaceCount - 1 draw from the shipped file (the system's when it is missing);
// face kFaceCount + f draws face f from the system's file only, for characters the
// shipped subset lacks.
constexpr int kFaceCount = static_cast<int>(std::size(kFaces));
// These numbers are row positions in kFaces, as are the bounds 1 to 4 in isCjkFace(); reordering
// the table means changing them too.
constexpr FontLibrary::Face kCjkJapanese = 1, kThai = 5;
// Whether a glyph exists does not depend on the size, so all probes of a face share one open font.
constexpr int kProbeSize = 16;
constexpr std::size_t kMaxOpen = 48;

bool isCjkFace(FontLibrary::Face f) { return f >= 1 && f <= 4; }
bool isSystemFace(FontLibrary::Face f) { return f >= kFaceCount; }
FontLibrary::Face systemFace(FontLibrary::Face f) { return isSystemFace(f) ? f : f + kFaceCount; }
// With 6 faces, face 3 has its system twin at 9, and both lead to row 3 of the table.
const FaceInfo& infoOf(FontLibrary::Face f) { return kFaces[isSystemFace(f) ? f - kFaceCount : f]; }

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before TTF_Quit(), which shuts down the library they belong to.
    for (auto& [key, o] : open_) TTF_CloseFont(o.font);
    TTF_Quit();
}

void FontLibrary::addSearchDirectory(fs::path dir) {
    dirs_.push_back(std::move(dir));
    // Forgets the cached answers, since a file that was missing may be in the new directory.
    located_.clear();
}

std::vector<fs::path> FontLibrary::systemDirectories() {
    std::vector<fs::path> dirs{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(fs::path(home) / ".local/share/fonts");
    return dirs;
}

// Searches the directories in order, each first directly and then through its subdirectories, so a
// file nested deep in an earlier directory beats one lying openly in a later one. Errors go into
// `ec`, and an unreadable directory merely yields nothing.
fs::path FontLibrary::locate(const std::string& fileName, bool system) {
    // The prefix keeps the two searches apart, as the shipped and the system file can have the
    // same name.
    const std::string key = (system ? "system:" : "shipped:") + fileName;
    if (auto it = located_.find(key); it != located_.end()) return it->second;
    const std::vector<fs::path> dirs = system ? systemDirectories() : dirs_;
    fs::path found;
    for (const fs::path& d : dirs) {
        std::error_code ec;
        if (fs::is_regular_file(d / fileName, ec)) {
            found = d / fileName;
            break;
        }
        if (!fs::is_directory(d, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(d, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) {
                found = it->path();
                break;
            }
        if (!found.empty()) break;
    }
    // An empty path is stored too, so a missing file does not cost another walk through the
    // directories.
    located_[key] = found;
    return found;
}

// The first matching row wins: the collection file shared by the four CJK rows therefore means the
// Japanese face. An unknown name comes back unchanged, for faceFor() to report.
std::string FontLibrary::familyOf(const std::string& name) {
    if (name.empty() || name == "NotoSansCJK") return name.empty() ? kFaces[kLatin].name : "NotoSansCJK-JP";
    // The platform's built-in faces stand for the game's own family, which draws every
    // script through its per-glyph fallback.
    for (const char* builtIn : {"Arial", "Arial.ttf", "LegacyRuntime.ttf", "sans-serif"})
        if (name == builtIn) return kFaces[kLatin].name;
    // A font file's name: the face it is the regular or bold file of.
    for (const FaceInfo& f : kFaces)
        for (const FontFile* file : {&f.shipped, &f.system})
            if (name == file->regular || name == file->bold) return f.name;
    return name;
}

// Answers a shipped-first face, below kFaceCount; the system-only twins are reached through
// faceForChar(). Each name is warned about once.
FontLibrary::Face FontLibrary::faceFor(const std::string& name) {
    const std::string wanted = familyOf(name);
    for (Face f = 0; f < kFaceCount; ++f)
        if (wanted == kFaces[f].name) {
            if (available(f)) return f;
            if (warned_.insert(name).second)
                Log::warning("the font file of '" + name + "' (" + kFaces[f].shipped.regular + " or " + kFaces[f].system.regular +
                             ") is missing; drawing with NotoSans");
            return kLatin;
        }
    if (warned_.insert(name).second) Log::warning("there is no font '" + name + "'; drawing with NotoSans");
    return kLatin;
}

bool FontLibrary::available(Face face) {
    if (face < 0 || face >= 2 * kFaceCount) return false;
    // Looks for the regular file only, as a missing bold one is replaced by it.
    return !file(face, false).first.empty();
}

bool FontLibrary::shipped(Face face) {
    return face >= 0 && face < kFaceCount && !locate(kFaces[face].shipped.regular, false).empty();
}

// Tries shipped bold, shipped regular, system bold, system regular. A shipped regular file thus
// comes before the system's bold one. The path is empty when none of them exists.
std::pair<fs::path, long> FontLibrary::file(Face face, bool bold) {
    const FaceInfo& info = infoOf(face);
    for (bool system : {false, true}) {
        if (!system && isSystemFace(face)) continue;
        const FontFile& f = system ? info.system : info.shipped;
        fs::path path = bold ? locate(f.bold, system) : fs::path{};
        if (path.empty()) path = locate(f.regular, system);  // no bold file: the regular one
        if (!path.empty()) return {path, f.index};
    }
    return {};
}

bool FontLibrary::hasGlyph(Face face, char32_t c) {
    // Goes through the cache of open fonts, so a probe counts as a use and can close another font.
    TTF_Font* f = font(face, false, kProbeSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

FontLibrary::Face FontLibrary::faceForChar(Face preferred, char32_t c) {
    if (hasGlyph(preferred, c)) return preferred;
    // Chinese and Korean texts fall back on their own region's CJK face; the game's own
    // fonts first, then the system's copies of them.
    const Face own = isSystemFace(preferred) ? preferred - kFaceCount : preferred;
    // For preferred face 2 the order is 2, Latin, Thai, then the system copies of 2, Latin and
    // Thai. For Latin text the CJK step is the Japanese face.
    const Face cjk = isCjkFace(own) ? own : kCjkJapanese;
    for (bool system : {false, true})
        for (Face f : {own, kLatin, cjk, kThai}) {
            if (system) f = systemFace(f);
            if (f != preferred && hasGlyph(f, c)) return f;
        }
    // No face has the character, so the preferred one is left to draw it as missing.
    return preferred;
}

// The cache keeps ownership of the font. The pointer holds only until a later call closes it to
// make room, so callers should ask again rather than store it.
TTF_Font* FontLibrary::font(Face face, bool bold, int pixelSize) {
    if (face < 0 || face >= 2 * kFaceCount) face = kLatin;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const Key key{face, bold, pixelSize};
    ++uses_;
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = uses_;
        return it->second.font;
    }
    // Opened before anything is evicted, so a failure costs no cached font. Failures are not
    // cached.
    TTF_Font* f = open(face, bold, pixelSize);
    if (!f) return nullptr;
    if (open_.size() >= kMaxOpen) {
        // uses_ serves as a clock: the smallest lastUse belongs to the font unused for longest.
        auto oldest = std::min_element(open_.begin(), open_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    open_[key] = {f, uses_};
    return f;
}

TTF_Font* FontLibrary::open(Face face, bool bold, int pixelSize) {
    const FaceInfo& info = infoOf(face);
    const auto [path, index] = file(face, bold);
    if (path.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(path.string().c_str(), pixelSize, index);
    if (!f) {
        // The same set also holds paths here, so a broken file is reported once and not at every
        // size.
        if (warned_.insert(path.string()).second) Log::error("cannot open the font " + path.string() + ": " + TTF_GetError());
        return nullptr;
    }
    if (info.script) TTF_SetFontScriptName(f, info.script);
    return f;
}

std::string FontLibrary::faceName(Face face) const {
    return face >= 0 && face < 2 * kFaceCount ? infoOf(face).name : "?";
}

}  // namespace engine
