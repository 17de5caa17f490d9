#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/dialog/IAndroidBackBtn.h"

class SlideLeftPanel;
namespace engine {
class Button;
class Canvas;
class Context;
class Text;
}  // namespace engine

/// The information screen: five headings with their buttons (how to play, review, share,
/// support, credits), the game's version and the language selector, on a panel that
/// slides in from the right. The top button or the back key slides it out to the title.
class InfoScene : public engine::Component, public IAndroidBackBtn {
public:
    /// The parts of the screen, made before the component so that it can start from them.
    struct Parts {
        SlideLeftPanel* Anim = nullptr;
        engine::Button* buttonTop = nullptr;
        engine::Button* buttonInstruction = nullptr;
        engine::Button* buttonEvaluate = nullptr;
        engine::Button* buttonShare = nullptr;
        engine::Button* buttonDescription = nullptr;
        engine::Button* buttonCreators = nullptr;
        /// The headings, at most five.
        std::vector<engine::Text*> textTitles;
        engine::Canvas* mainCanvas = nullptr;
        engine::Text* GameVersionTxt = nullptr;
    };

    static constexpr const char* VERSION_PREFIX = "Game version ";
    static constexpr const char* SHARE_PICTURE = "{0}/share.png";
    static constexpr const char* SUPPORT_QUERY = "{0}?device={1}&os={2}&version={3}";

    /// The scene's builder.
    static void build(engine::Context& ctx);
    /// The support page with the platform, the system and the version as query values;
    /// each value is percent-encoded, the address itself escaped where a URI cannot hold it.
    static std::string SupportPageAddress(const std::string& page, const std::string& device, const std::string& os,
                                          const std::string& version);

    explicit InfoScene(Parts parts) : parts_(std::move(parts)) {}

    void Close() override;
    void OnInstruction();
    void OnEvaluate();
    void OnShare();
    void OnDescription();
    void OnCreators();

    bool IsClosedDialog = false;

    std::string typeName() const override { return "InfoScene"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    void connectButtons();
    void click();

    Parts parts_;
};
