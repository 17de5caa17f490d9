#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The fonts texts are drawn with, opened on demand at the pixel sizes in use.
///
/// Font names: "NotoSans" (Latin), "NotoSansCJK-JP", "-KR", "-SC", "-TC" (the faces of
/// the CJK collection), "NotoSansThai"; "NotoSansCJK" alone is the Japanese face (see
/// familyOf for other names that stand for these). An
/// unknown name, or a font whose file cannot be found, is reported once and drawn
/// with NotoSans. Each face is drawn from the game's own font file, a subset looked
/// for by file name in the directories added here (in order), and, for characters
/// the subset lacks or when it is missing, from the system's full font (in
/// /usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts).
///
/// The app makes one and provides it (ctx.provide<FontLibrary>); texts find it there.
class FontLibrary {
public:
    using Face = int;
    static constexpr Face kLatin = 0;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void addSearchDirectory(std::filesystem::path dir);

    /// The face for a font name (see above).
    Face faceFor(const std::string& name);
    /// The face name a font name stands for: "" and the platform's built-in faces
    /// ("Arial.ttf") are NotoSans, a face's file name ("NotoSansThai-Regular.ttf") is that
    /// face; any other name is itself.
    static std::string familyOf(const std::string& name);
    /// Whether the face's regular font file is there.
    bool available(Face face);
    /// Whether the face draws from the game's own font file (not the system's).
    bool shipped(Face face);
    /// `preferred` when it has a glyph for `c`, else the first fallback that has one
    /// (NotoSans, the CJK face, Thai; the game's own files first, then the system's
    /// copies of the same faces), else `preferred`.
    Face faceForChar(Face preferred, char32_t c);
    bool hasGlyph(Face face, char32_t c);
    /// The face opened at a pixel size; null when its file is missing.
    TTF_Font* font(Face face, bool bold, int pixelSize);
    std::string faceName(Face face) const;

private:
    static std::vector<std::filesystem::path> systemDirectories();
    std::filesystem::path locate(const std::string& fileName, bool system);
    std::pair<std::filesystem::path, long> file(Face face, bool bold);
    TTF_Font* open(Face face, bool bold, int pixelSize);

    std::vector<std::filesystem::path> dirs_;
    std::map<std::string, std::filesystem::path> located_;
    std::set<std::string> warned_;
    using Key = std::tuple<Face, bool, int>;
    struct Open {
        TTF_Font* font;
        std::uint64_t lastUse;
    };
    std::map<Key, Open> open_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
