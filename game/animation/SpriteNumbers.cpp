#include "game/animation/SpriteNumbers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/animation/UiObjectCopy.h"

namespace {

constexpr int kDigitsPerGroup = 3;

std::vector<int> digitsOf(int num) {
    std::vector<int> digits;  // least significant first
    long long n = num;
    if (n <= 0) return {0};
    while (n > 0) {
        digits.push_back(static_cast<int>(n % 10));
        n /= 10;
    }
    return digits;
}

}  // namespace

void SpriteNumbers::awake() {
    if (NumObj) DefaultColor = NumObj->color;
}

engine::Image* SpriteNumbers::copyOf(engine::Image* original) {
    engine::GameObject* o = UiObjectCopy::Instantiate(original->gameObject(), gameObject());
    return o ? o->getComponent<engine::Image>() : nullptr;
}

void SpriteNumbers::ChangeNumber(int num) {
    for (engine::Image* img : NumObjs) img->gameObject()->setActive(false);
    for (engine::Image* img : CommaObjs) img->gameObject()->setActive(false);
    score_ = num;

    if (!NumObj || !CommaObj) {
        engine::Log::error("SpriteNumbers '" + gameObject()->name() + "' has no digit or comma image to show " +
                           std::to_string(num));
        return;
    }
    const std::vector<int> digits = digitsOf(num);
    const std::size_t n = digits.size();
    const std::size_t commas = n / kDigitsPerGroup;

    if (CommaObjs.empty()) CommaObjs.push_back(CommaObj);
    while (CommaObjs.size() < commas) CommaObjs.push_back(copyOf(CommaObj));
    if (NumObjs.empty()) NumObjs.push_back(NumObj);
    while (NumObjs.size() < n) NumObjs.push_back(copyOf(NumObj));

    // Commas wait at the end; each one used below is moved between its two groups.
    for (engine::Image* img : CommaObjs) img->gameObject()->setAsLastSibling();

    std::size_t nextComma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Image* img = NumObjs[n - 1 - i];
        img->sprite = NumSprite[static_cast<std::size_t>(digits[i])];
        img->gameObject()->setActive(true);
        const bool groupEnds = (i + 1) % kDigitsPerGroup == 0 && i + 1 < n;
        if (groupEnds && nextComma < CommaObjs.size()) {
            engine::GameObject* before = NumObjs[n - 2 - i]->gameObject();
            engine::GameObject* comma = CommaObjs[nextComma++]->gameObject();
            // The comma stands after `before` in child order, so taking it out does not move `before`.
            comma->setSiblingIndex(before->siblingIndex() + 1);
            comma->setActive(true);
        }
    }
}

void SpriteNumbers::Forcus(bool IsForcus, engine::Color forcusColor) {
    ForcusColor = forcusColor;
    tweenColors(IsForcus ? ForcusColor : DefaultColor, IsForcus);
}

void SpriteNumbers::onDisable() {
    // Not while the display itself is going away: nothing would be left to see it.
    if (gameObject()->destroyPending()) return;
    bool off = std::any_of(colorTweens_.begin(), colorTweens_.end(), [](const auto& t) { return t.isActive(); });
    for (const engine::Image* img : NumObjs) off = off || !(img->color == DefaultColor);
    for (const engine::Image* img : CommaObjs) off = off || !(img->color == DefaultColor);
    if (off) tweenColors(DefaultColor, false);
}

void SpriteNumbers::tweenColors(engine::Color to, bool pulse) {
    for (auto& t : colorTweens_) t.kill();
    colorTweens_.clear();
    std::vector<engine::Image*> images = CommaObjs;
    images.insert(images.end(), NumObjs.begin(), NumObjs.end());
    if (images.empty()) {
        if (CommaObj) images.push_back(CommaObj);
        if (NumObj) images.push_back(NumObj);
    }
    // Without a tween manager (a bare test context, the app shutting down) the colour is set at once.
    const bool canTween = context().service<engine::tween::TweenManager>() != nullptr;
    for (engine::Image* img : images) {
        if (!canTween) {
            img->color = to;
            continue;
        }
        auto t = engine::tween::to<engine::Color>([img] { return img->color; }, [img](engine::Color c) { img->color = c; },
                                                  to, FORCUS_DURATION)
                     .link(*img)
                     .setTarget(img);
        if (pulse) t.setLoops(-1, engine::tween::LoopType::Yoyo);
        colorTweens_.push_back(t);
    }
}

void SpriteNumbers::dumpFields(nlohmann::json& out) const {
    out["Score"] = score_;
    out["digitImages"] = NumObjs.size();
    out["commaImages"] = CommaObjs.size();
    out["DefaultColor"] = {DefaultColor.r, DefaultColor.g, DefaultColor.b, DefaultColor.a};
    out["ForcusColor"] = {ForcusColor.r, ForcusColor.g, ForcusColor.b, ForcusColor.a};
}
