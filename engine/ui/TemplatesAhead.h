#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Sprite;

/// Makes the pictures of the popups and panels a screen may open next ahead of need (their
/// templates must build the same inactive, looking nothing up among active objects): once
/// the screen is up (uncovered, its own pictures made) and a moment has passed, each
/// template is built out of sight on the canvas it sits on and its images are rasterised
/// on the display's worker (Canvas::prepareTemplate). The sprites stay loaded while this
/// component lives, so the first opening finds its pictures made.
class TemplatesAhead : public Component {
public:
    /// Resource paths of the templates, in the order they are made.
    std::vector<std::string> templates;
    /// Seconds to wait once the screen is up.
    float delay = 0.25f;

    /// The sprites made ahead so far.
    std::size_t preparedSprites() const { return prepared_.size(); }
    std::string typeName() const override { return "TemplatesAhead"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;

private:
    Task prepare();
    std::vector<std::shared_ptr<Sprite>> prepared_;
    bool done_ = false;
};

}  // namespace engine
