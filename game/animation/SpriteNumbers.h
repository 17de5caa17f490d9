#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"

/// A number drawn with digit sprites, grouped by commas: 1,234,567. The digit and
/// comma images are children of this object, laid out left to right in child order by
/// a layout group on it. Images once made are kept and reused, never destroyed.
class SpriteNumbers : public engine::Component {
public:
    using DigitSprites = std::array<std::shared_ptr<engine::Sprite>, 10>;
    static constexpr float FORCUS_DURATION = 1.5f;

    SpriteNumbers() = default;
    /// `numObj` and `commaObj` are the first digit and comma images, children of this object.
    SpriteNumbers(DigitSprites numSprite, engine::Image* numObj, engine::Image* commaObj)
        : NumSprite(std::move(numSprite)), NumObj(numObj), CommaObj(commaObj) {}

    DigitSprites NumSprite;
    engine::Image* NumObj = nullptr;
    engine::Image* CommaObj = nullptr;
    std::vector<engine::Image*> NumObjs;
    std::vector<engine::Image*> CommaObjs;
    /// Taken from the first digit image when the component is created.
    engine::Color DefaultColor = engine::Color::white();
    engine::Color ForcusColor = engine::Color::white();

    void ChangeNumber(int num);
    /// Pulses between the images' colour and `forcusColor` (on), or eases back to DefaultColor (off).
    void Forcus(bool IsForcus, engine::Color forcusColor);

    int Score() const { return score_; }
    void setScore(int score) { score_ = score; }

    std::string typeName() const override { return "SpriteNumbers"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDisable() override;

private:
    /// A new image like `original`, the last child of this object.
    engine::Image* copyOf(engine::Image* original);
    void tweenColors(engine::Color to, bool pulse);

    int score_ = 0;
    std::vector<engine::tween::TweenHandle> colorTweens_;
};
