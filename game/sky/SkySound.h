#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/sky/ISkySound.h"

namespace engine {
class AudioSource;
}

/// Plays the sky's looping effects on a source of its own, from "Sounds/SE", with the
/// player's effects switch ("seDirection": 1 on, 0 off; absent counts as on). Every
/// request is kept in `Requests` for the tree dump.
class SkySound : public engine::Component, public ISkySound {
public:
    static constexpr const char* SE_PRFX_PP = "seDirection";

    struct Request {
        std::string op, name;
        /// The effect was heard (effects on, clip found).
        bool played = false;
    };
    std::vector<Request> Requests;

    void PlayLoopSe(const std::string& name) override;
    void StopSe(const std::string& name) override;
    bool IsPlaying() const;

    std::string typeName() const override { return "SkySound"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    engine::AudioSource* source();
    engine::AudioSource* source_ = nullptr;
};
