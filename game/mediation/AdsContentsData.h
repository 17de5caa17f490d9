#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Mirubo::Mediation {

/// A native advertisement made ready to show: its pictures as sprites and its texts.
struct AdsContentsData {
    std::shared_ptr<engine::Sprite> Icon;
    std::vector<std::shared_ptr<engine::Sprite>> Images;
    std::shared_ptr<engine::Sprite> AdChoices;
    std::string HeadlineText;
    std::string CallToActionText;
};

}  // namespace Mirubo::Mediation
