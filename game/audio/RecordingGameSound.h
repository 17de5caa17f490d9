#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/IGameSound.h"

/// The stand-in sound service: plays nothing and keeps the names of the last effects
/// asked for, so a dump of the tree shows which sounds a screen requested. It lives on
/// a root object kept across scenes and provides itself while it exists.
class RecordingGameSound : public engine::Component, public IGameSound {
public:
    static constexpr std::size_t KEPT = 8;

    void PlaySE(const std::string& name) override;
    /// Kept as looping while effects are on, until StopSe.
    void PlayLoopSe(const std::string& name) override;
    void StopSe(const std::string& name) override;
    void PlayBGM(const std::string& name, bool) override { bgmName_ = name; }
    void BGMActve(bool isActive) override { bgm_ = isActive; }
    void SEActive(bool isActive) override { se_ = isActive; }
    bool IsEnableBGM() const override { return bgm_; }
    bool IsEnableSE() const override { return se_; }

    /// The last effects asked for, oldest first.
    const std::deque<std::string>& lastSE() const { return last_; }
    /// The loops playing now.
    const std::vector<std::string>& loops() const { return loops_; }

    std::string typeName() const override { return "RecordingGameSound"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::deque<std::string> last_;
    std::vector<std::string> loops_;
    std::string bgmName_;
    bool bgm_ = true, se_ = true;
};
