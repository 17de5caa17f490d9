#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/mediation/MiruboNativeAdsType.h"

namespace engine {
class GameObject;
class Image;
class PrefabRegistry;
class Text;
}  // namespace engine

namespace Mirubo::Mediation {

struct AdsContentsData;

/// The view of a native advertisement: where its icon, pictures, ad-choices logo and
/// texts go. Further pictures are copies of ImageRender under ImageRenderParent.
class MiruboNativeAdsObj : public engine::Component {
public:
    static constexpr const char* TEMPLATE_1 = "MiruboMediation/NativeAdsObj";
    static constexpr const char* TEMPLATE_2 = "MiruboMediation/NativeAdsObj2";
    static const char* templateFor(MiruboNativeAdsType type) {
        return type == MiruboNativeAdsType::TYPE_1 ? TEMPLATE_1 : TEMPLATE_2;
    }
    /// Registers both templates.
    static void registerTemplates(engine::PrefabRegistry& prefabs);

    engine::Image* IconRender = nullptr;
    engine::Image* ImageRender = nullptr;
    engine::GameObject* ImageRenderParent = nullptr;
    std::vector<engine::Image*> ImageRenderObjects;
    engine::Image* AdChoicesRender = nullptr;
    engine::Text* HeadlineTextRender = nullptr;
    engine::Text* CallToActionTextRender = nullptr;

    /// Shows `contents`, with as many picture slots as it has pictures.
    void fill(const AdsContentsData& contents);

    std::string typeName() const override { return "MiruboNativeAdsObj"; }
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace Mirubo::Mediation
