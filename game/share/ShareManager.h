#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
struct ShareResult;
}

/// Hands a text with a picture, or with a screenshot of the screen, to the platform's
/// share (the engine's Share service). A share runs on a "shareManager" object kept
/// across scene changes, made for the share and gone once it has completed.
///
/// Without a network connection a share does nothing at all: no event, no callback. A
/// request made while another share is under way is refused the same way (and logged),
/// so a double tap never stops the first share halfway. The callback of a share that
/// did start always runs, whether the player shared, dismissed the sheet or it failed;
/// the share is over by then, so the callback may start the next one.
class ShareManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "shareManager";
    /// The wait between the start event and the capture, so that what the start hid is gone.
    static constexpr double SCREENSHOT_DELAY = 0.1;
    /// The screenshot's file in the app's folder while it is shared.
    static constexpr const char* SCREENSHOT_FILE = "share-screenshot.png";

    /// The notice feed's share text and link, added to shares; empty until the feed answers.
    static inline std::string DefaultTxt;
    /// Raised around a screenshot share (the banner must not be in the picture); each
    /// starts with one listener that does nothing.
    static engine::Event<>& OnStartScreenShotShare();
    static engine::Event<>& OnEndScreenShotShare();

    /// Shares `txt` (none when empty) and the picture file at `imgPath`; with
    /// `useDefaultTxt` the default text follows on its own line. A missing or unreadable
    /// picture is logged and the text goes alone.
    static void Share(const std::string& txt, const std::string& imgPath, std::function<void()> callback,
                      bool useDefaultTxt);
    /// Raises the start event, waits 0.1 s, captures the screen as drawn at the end of
    /// the frame and shares it with `txt` and the default text; on completion the end
    /// event, then the callback.
    static void Share_screenShot(const std::string& txt, std::function<void()> callback);

    /// `txt`; then, with `useDefaultTxt`, a line break when both are there and the default text.
    static std::string ShareText(const std::string& txt, bool useDefaultTxt);
    /// The share under way, or null.
    static ShareManager* intc() { return intc_.get(); }

    /// The text of the share being built.
    std::string sb;

    std::string typeName() const override { return "ShareManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    /// False (and logged) when there is no network or a share is under way.
    static bool mayStart(const char* what);
    static ShareManager* create(std::function<void()> callback, bool screenShot);
    engine::Task screenShotTask();
    /// Captures the last drawn frame into the temporary file; false (logged) when it cannot.
    bool capture();
    void handOff(const std::filesystem::path& image);
    void complete(const engine::ShareResult& result);
    void removeScreenShot();

    std::function<void()> callback_;
    bool screenShot_ = false;
    bool handedOff_ = false;
    bool completed_ = false;
    std::filesystem::path screenShotFile_;

    static inline engine::Ref<ShareManager> intc_;
};
