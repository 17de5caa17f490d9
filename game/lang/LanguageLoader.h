#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/SystemLanguage.h"
#include "game/lang/LangRecords.h"

namespace engine {
class Sprite;
}

namespace Mirubo::lang {

class IAutolangSpriteLoader;
class IAutolangTxtLoader;
class langChangeObject;

/// Chooses the language and holds its three records, on the manager's object.
///
/// The records are never null once a language is chosen: one that is missing or
/// malformed is logged and read as empty (no texts, no sprites; the setting with size
/// 1.0 and the default font).
class LanguageLoader : public engine::Component {
public:
    /// The font a language without one of its own draws with: the platform's built-in
    /// face, which the font library resolves to the game's font family.
    static constexpr const char* PLATFORM_DEFAULT_FONT = "Arial.ttf";

    engine::SystemLanguage Language = engine::SystemLanguage::Unknown;
    /// The position of `Language` in the available languages; -1 when there are none.
    int LanguageIdx = -1;
    std::shared_ptr<langSetting> LangageSetting;
    std::shared_ptr<langTxtContents> TxtContents;
    std::shared_ptr<langSpritesInDir> SpriteContents;

    bool initialized() const { return initialized_; }
    void Initarize() { ChangeLanguage(-1); }
    void Initarize(int targetIdx) { ChangeLanguage(targetIdx); }
    /// -1: the device language. A language without resources (or with texts that cannot
    /// be read), or a position outside the list, falls back to English, else Japanese,
    /// else the first available one.
    void ChangeLanguage(int allLangIdx);
    /// Switches to the object's language unless it is the one shown (false: nothing done).
    bool ChangeLanguage(const langChangeObject& target);

    std::optional<std::string> GetTxt(const LangMeta& meta) const;
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName) const;
    void ChangeTxtLoader(IAutolangTxtLoader& loader) const;
    void ChangeSpriteSpriteLoader(IAutolangSpriteLoader& loader) const;
    void LoadResourcesData();

    std::string typeName() const override { return "LanguageLoader"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    bool initialized_ = false;
};

}  // namespace Mirubo::lang
