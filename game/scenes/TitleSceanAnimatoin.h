#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
class ClipLibrary;
class ClipPlayer;
}  // namespace anim
}  // namespace engine

/// The title's entrance: the first title of a run plays the logo's full "Title" clip
/// and brings the buttons in after it; every later title drops the logo in with a
/// bounce and shows the buttons at once.
class TitleSceanAnimatoin : public engine::Component {
public:
    enum class Type { OpenAppFirst = 0, Others = 1 };

    static constexpr const char* SHOW_TRIGGER = "TitleAnime_Show";
    static constexpr const char* SHOW_FAST_TRIGGER = "TitleAnime_ShowFast";
    /// When "Loop" follows "Title", and when the buttons come in on the first title.
    static constexpr float LOOP_DELAY = 3.0f;
    static constexpr float SHOW_DELAY = 1.5f;
    /// The later titles' drop: height in world units and duration.
    static constexpr float DROP_HEIGHT = 8.0f;
    static constexpr float DROP_SECONDS = 1.0f;

    /// True until the title has been shown once in this run.
    static inline bool IsOpenAppFirst = true;

    /// The logo's clips "Title" and "Loop".
    static std::shared_ptr<const engine::anim::ClipLibrary> logoClips();
    /// The buttons' states: hidden, "TitleAnime_Show" and "TitleAnime_ShowFast".
    static std::shared_ptr<const engine::anim::AnimatorController> elementsController();

    engine::anim::ClipPlayer* Logo = nullptr;
    engine::anim::Animator* Elements = nullptr;

    /// Plays the entrance of `type`.
    void Show(Type type);
    /// The entrance this title plays: OpenAppFirst once per run, then Others.
    static Type NextType();

    std::string typeName() const override { return "TitleSceanAnimatoin"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    std::string played_;
};
