#pragma once
#include <memory>
#include <string>

namespace engine {
class Context;
class Sprite;
}  // namespace engine

/// The cats' pictures for the user interface: "UI/Cats/<id>".
class CatsForUISprite {
public:
    static constexpr const char* PATH = "UI/Cats/";
    /// Shown for a cat that has no picture, so a bad id never leaves a hole or stops a popup.
    static constexpr const char* MISSING = "UI/MysteryCat";

    /// The picture of cat `charaID`; for an id without one the miss is logged and the
    /// mystery cat answers.
    static std::shared_ptr<engine::Sprite> GetSprite(int charaID);
    static std::shared_ptr<engine::Sprite> GetSprite(engine::Context& ctx, int charaID);
};
