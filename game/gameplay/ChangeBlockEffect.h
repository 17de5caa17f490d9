#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleEmitter;
}

namespace Assets::Scripts::GameSean {

/// The bursts over the slots when the exchange item swaps the pieces. Show starts every
/// effect again; the callback, when given, runs once all of them have stopped.
class ChangeBlockEffect : public engine::Component {
public:
    std::vector<engine::ParticleEmitter*> Objs;
    std::function<void()> EndAnimeCallBack;

    void Show(std::function<void()> endAnimeCallBack = nullptr);
    bool isPlaying() const;

    std::string typeName() const override { return "ChangeBlockEffect"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
};

}  // namespace Assets::Scripts::GameSean
