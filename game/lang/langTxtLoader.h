#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/lang/IAutolangTxtLoader.h"

namespace engine {
class Text;
}

namespace Mirubo::lang {

/// Shows the text `meta` of the current language on the label of its object, while
/// the object is active.
class langTxtLoader : public engine::Component, public IAutolangTxtLoader {
public:
    langTxtLoader() = default;
    explicit langTxtLoader(LangMeta m) : meta(m) {}

    LangMeta meta;
    engine::Ref<engine::Text> txtRender;

    LangMeta Meta() const override { return meta; }
    void changeLang(engine::SystemLanguage lang, const std::string& txt) override;

    std::string typeName() const override { return "langTxtLoader"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace Mirubo::lang
