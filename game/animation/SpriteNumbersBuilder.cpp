#include "game/animation/SpriteNumbersBuilder.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectLayout.h"

namespace SpriteNumbersBuilder {
namespace {

engine::Image* digitImage(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                          engine::Vec2 size) {
    auto* o = engine::GameObject::create(parent->context(), name, parent);
    engine::RectLayout::of(o).sizeDelta = size;
    auto* image = o->addComponent<engine::Image>(std::move(sprite));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

SpriteNumbers* create(engine::GameObject* parent, float height, Alignment alignment, const std::string& name) {
    engine::Context& ctx = parent ? parent->context() : engine::Context::current();
    engine::Resources& resources = ctx.resources();
    SpriteNumbers::DigitSprites digits;
    for (int d = 0; d < 10; ++d) digits[static_cast<std::size_t>(d)] = resources.load<engine::Sprite>("UI/Numbers/" + std::to_string(d));
    auto comma = resources.load<engine::Sprite>("UI/Numbers/comma");

    float cellWidth = 0, referenceHeight = 0;
    for (const auto& s : digits) {
        cellWidth = std::max(cellWidth, s->size().x);
        referenceHeight = std::max(referenceHeight, s->size().y);
    }
    const float k = referenceHeight > 0 ? height / referenceHeight : 1;

    auto* o = engine::GameObject::create(ctx, name, parent);
    auto& layout = engine::RectLayout::of(o);
    const float end = alignment == Alignment::Left ? 0.0f : alignment == Alignment::Right ? 1.0f : 0.5f;
    layout.pivot = {end, 0.5f};
    layout.sizeDelta = {0, height};  // the digits overhang the aligned end
    auto* group = o->addComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = alignment == Alignment::Left    ? engine::TextAnchor::MiddleLeft
                            : alignment == Alignment::Right ? engine::TextAnchor::MiddleRight
                                                            : engine::TextAnchor::MiddleCenter;

    engine::Image* num = digitImage(o, "Num", digits[0], {cellWidth * k, height});
    engine::Image* commaImage = digitImage(o, "Comma", comma, {comma->size().x * k, height});
    auto* numbers = o->addComponent<SpriteNumbers>(digits, num, commaImage);
    numbers->ChangeNumber(0);
    return numbers;
}

}  // namespace SpriteNumbersBuilder
