#pragma once

namespace engine {
class Context;
}

/// The collection's templates: the cat page "UI/CatDetailPopup", the announcement
/// "GameScean/NewCatPopup" and the congratulations "UI/CharaCompleteDialog", and the
/// record kind of the cats' texts. Sizes are layout units.
namespace CollectionTemplates {

/// Cat pictures on the page and in the announcement.
inline constexpr float PAGE_PICTURE = 150;
inline constexpr float NEW_CAT_PICTURE = 140;
/// The texts' boxes: the longest name of every language fits one line of these.
inline constexpr float NAME_WIDTH = 270;
inline constexpr float DESCRIPTION_WIDTH = 264;

void registerTemplates(engine::Context& ctx);

}  // namespace CollectionTemplates
