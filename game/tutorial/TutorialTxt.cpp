/*
 * Reveals a text over a fixed time: ShowTxt resets the clock and the label, and update then shows
 * a growing prefix, counted in clusters, until all are shown.
 */
#include "game/tutorial/TutorialTxt.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/ui/Text.h"

namespace Assets::Scripts::GameSean {

void TutorialTxt::ShowTxt(const std::string& text) {
    full_ = text;
    typing_ = engine::TypingText(text);
    time_ = 0;
    show(0);
}

void TutorialTxt::DeleteTxt() { ShowTxt({}); }

void TutorialTxt::update() {
    const int count = typing_.clusterCount();
    // An empty text has no clusters, so DeleteTxt leaves nothing to type.
    if (shown_ >= count) return;
    time_ += context().time().deltaTime();
    // Frame times summed to the duration can fall a hair short of it.
    const float share = ANIME_DURATION > 0 && time_ < ANIME_DURATION - 1e-4f ? time_ / ANIME_DURATION : 1.0f;
    // Rounds down: 10 clusters at 0.33 of 0.6 s give 5.5, so 5 show.
    const int n = std::clamp(static_cast<int>(std::floor(share * static_cast<float>(count))), 0, count);
    if (n != shown_) show(n);
}

void TutorialTxt::show(int clusters) {
    shown_ = clusters;
    if (engine::Text* t = TxtRender.get()) t->text = typing_.prefix(clusters);
}

void TutorialTxt::dumpFields(nlohmann::json& out) const {
    out["fullText"] = full_;
    out["shown"] = shown_;
    out["clusters"] = typing_.clusterCount();
}

}  // namespace Assets::Scripts::GameSean
