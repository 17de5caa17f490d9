#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"
#include "engine/resources/Resource.h"

namespace engine {
class Resources;
class Sprite;
}  // namespace engine

namespace Mirubo::lang {

/// The numeric id of one text.
struct LangMeta {
    std::int32_t Id = 0;
};

/// One text of one language.
struct langTxtContent {
    LangMeta meta;
    std::string txt;
};

/// All texts of one language: "languageData/txt/<language>".
class langTxtContents : public engine::Resource {
public:
    static constexpr const char* KIND = "langTxtContents";
    std::string kind() const override { return KIND; }
    std::vector<langTxtContent> contents;
};

/// The sprites of one language: "languageData/sprite/<language>".
class langSpritesInDir : public engine::Resource {
public:
    static constexpr const char* KIND = "langSpritesInDir";
    std::string kind() const override { return KIND; }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

/// The settings of one language: "languageData/setting/<language>". The set of these
/// records is the set of languages the game offers.
class langSetting : public engine::Resource {
public:
    static constexpr const char* KIND = "langSetting";
    std::string kind() const override { return KIND; }
    engine::SystemLanguage lang = engine::SystemLanguage::Unknown;
    /// A font name of the font library; may be empty.
    std::string defaultFont;
    /// Multiplies every font size of the language.
    float defaultSize = 1.0f;
};

/// A font set for one language on one label.
struct langFontData {
    engine::SystemLanguage targetLang = engine::SystemLanguage::Unknown;
    std::string font;
    /// Exactly 1.0: the language's `defaultSize`.
    float size = 1.0f;
};

/// What listeners of a language change are told.
struct LangArgs {
    engine::SystemLanguage language = engine::SystemLanguage::Unknown;
    std::int32_t languageIdx = -1;
};

/// The name a sprite goes by in a language's sprite list: the last part of its path.
std::string spriteName(const engine::Sprite& sprite);

/// Font size multipliers outside this range (and non-finite ones) are taken as 1.0.
inline constexpr float MIN_FONT_SCALE = 0.01f;
inline constexpr float MAX_FONT_SCALE = 16.0f;
/// A font size multiplier as stored, or 1.0 (logged with `where`) when it is unusable.
float checkedFontScale(double size, const std::string& where);

/// Registers the three language record kinds. Each record is checked against its shape
/// when it is read: a bad one is a ResourceError that names its path and the field.
void registerLangRecordKinds(engine::Resources& resources);

}  // namespace Mirubo::lang
