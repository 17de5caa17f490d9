#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/lang/LangRecords.h"

namespace engine {
class Text;
}

namespace Mirubo::lang {

/// Sets the font and font size of its object's label for the current language, while
/// the object is active: the entry of `uniqFontSetting` for the language if there is
/// one, else the language's defaults.
class langFontSettngLoader : public engine::Component {
public:
    /// Font sizes are kept within this range, whatever the settings say.
    static constexpr int MAX_FONT_SIZE = 512;

    struct Choice {
        std::string font;
        int size = 0;
        bool operator==(const Choice&) const = default;
    };
    /// The font rule on its own.
    static Choice Choose(const std::vector<langFontData>& entries, engine::SystemLanguage lang,
                         const langSetting& setting, int originalFontSize);

    std::vector<langFontData> uniqFontSetting;
    engine::Ref<engine::Text> txtRender;
    std::int32_t originalFontSize = 0;

    void Apply();

    std::string typeName() const override { return "langFontSettngLoader"; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t token_ = 0;
};

}  // namespace Mirubo::lang
