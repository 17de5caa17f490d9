#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace engine {
struct ShareResult;
}

/// A short notice at the foot of the screen after a desktop share: where the picture
/// was saved and that the text is on the clipboard, in the player's language. It shows
/// for a few seconds on a canvas of its own above everything and then fades away.
class ShareNotice : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "ShareNotice";
    static constexpr float SHOWN_SECONDS = 3.0f;
    static constexpr float FADE_SECONDS = 0.4f;
    static constexpr int SORTING_ORDER = 1000;

    /// The notice's text for `result`; empty when the share put nothing anywhere the
    /// player should hear of (a phone's share sheet, a headless run).
    static std::string TextFor(const engine::ShareResult& result);
    /// Shows the notice for `result` (replacing one still shown); nothing when TextFor is empty.
    static void ShowFor(const engine::ShareResult& result);

    std::string text;

    std::string typeName() const override { return "ShareNotice"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;

private:
    engine::Task fadeAway();
};
