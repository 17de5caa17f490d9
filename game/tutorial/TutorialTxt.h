#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TypingText.h"

namespace engine {
class Text;
}

namespace Assets::Scripts::GameSean {

/// The tutorial's instruction, typed out on its label.
class TutorialTxt : public engine::Component {
public:
    // --- scene-set ----------------------------------------------------------------------
    engine::Ref<engine::Text> TxtRender;
    /// Seconds the typing of a whole text takes.
    float ANIME_DURATION = 0.6f;

    /// Empties the label, then types `text` out (rich-text tags honoured, never shown
    /// half-typed; CJK and Thai by characters as the reader sees them).
    void ShowTxt(const std::string& text);
    void DeleteTxt();
    /// The text being typed, whole.
    const std::string& fullText() const { return full_; }
    /// Whether the whole text shows.
    bool isComplete() const { return shown_ >= typing_.clusterCount(); }

    std::string typeName() const override { return "TutorialTxt"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;

private:
    void show(int clusters);
    engine::TypingText typing_;
    std::string full_;
    float time_ = 0;
    int shown_ = 0;
};

}  // namespace Assets::Scripts::GameSean
