#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "game/lang/LangRecords.h"

namespace engine {
class Sprite;
}

namespace Mirubo::lang {

class IAutolangSpriteLoader;
class IAutolangTxtLoader;
class LangChangeController;
class LanguageLoader;
class langChangeObject;

/// The process-wide front of the texts, sprites and records of the player's language.
///
/// The first use of any operation creates the object "MiruboLangManager" (kept across
/// scenes) in the current context, lists the available languages, chooses the device
/// language (or its fallback) and loads its records. Every lookup needs a current
/// context. When the manager object goes (its context ends), everything it held is
/// forgotten, so a later first use starts afresh.
class MiruboLangManager : public engine::Component {
public:
    using ChangeEvent = engine::Event<const LangArgs&>;

    /// Listeners of a language switch, called in subscription order.
    static ChangeEvent& OnChangeLangage();

    static MiruboLangManager* Instance();
    /// Its first use chooses the language.
    static LanguageLoader& LangLoader();
    static LangChangeController& Changer();
    /// The languages that have a setting record, in the resource store's order.
    static const std::vector<engine::SystemLanguage>& AllLangs();

    static engine::SystemLanguage Language();
    static int LanguageIdx();
    static const langSetting& LangageSetting();

    /// The text of `meta.Id` in the current language; none when it has no such text.
    static std::optional<std::string> GetTxt(const LangMeta& meta);
    /// The sprite of that name in the current language; null when there is none.
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName);
    /// The record of kind T at `path`; null (logged once) when it is missing, malformed
    /// or of another kind.
    template <typename T>
    static std::shared_ptr<T> LoadResouceExecute(const std::string& path) {
        auto r = loadResource(path);
        if (!r) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(r);
        if (!t) {
            if constexpr (requires { T::KIND; })
                reportOnce(path, "language record '" + path + "': kind is not \"" + T::KIND + "\" (it reads as a " +
                                     r->kind() + ")");
            else
                reportOnce(path, "language record '" + path + "' is a " + r->kind() + ", not the kind asked for");
        }
        return t;
    }

    static void SetLoader(IAutolangTxtLoader* loader);
    static void RemoveLoader(IAutolangTxtLoader* loader);
    static void SetLoader(IAutolangSpriteLoader* loader);
    static void RemoveLoader(IAutolangSpriteLoader* loader);

    /// Shows the object's language (see LanguageLoader::ChangeLanguage), then refreshes
    /// the registered texts, then the images, then tells the listeners.
    static void ChangeLanguage(langChangeObject& target);

    /// The language the device is set to (or `--lang`).
    static engine::SystemLanguage deviceLanguage();
    /// Grows whenever the texts served may have changed; loaders compare it with the
    /// value of their last load.
    static unsigned contentVersion();
    /// Logs `message` as an error the first time `key` is reported while this manager lives.
    static void reportOnce(const std::string& key, const std::string& message, bool error = true);

    std::string typeName() const override { return "MiruboLangManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    friend class LanguageLoader;
    static std::shared_ptr<engine::Resource> loadResource(const std::string& path);
    static void contentChanged();

    bool duplicate_ = false;
};

}  // namespace Mirubo::lang
