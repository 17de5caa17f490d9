/*
 * Starts one coroutine that waits for the display to be neither covered nor rasterising ahead,
 * sleeps for `delay`, then has the parent canvas prepare the listed templates in turn and keeps
 * the sprites it returns.
 */
#include "engine/ui/TemplatesAhead.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace engine {

void TemplatesAhead::start() { startTask(prepare()); }

Task TemplatesAhead::prepare() {
    // What the screen itself shows goes first: the clouds part once it is made.
    co_await until([this] {
        const Display* d = context().service<Display>();
        // Without a Display service there is nothing to wait for, so the wait ends.
        return !d || (!d->covered() && !d->rasterizingAhead());
    });
    co_await seconds(delay);
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
    // With no canvas above, `done_` stays false.
    if (!canvas) co_return;
    for (const std::string& path : templates) {
        try {
            auto made = canvas->prepareTemplate(path);
            prepared_.insert(prepared_.end(), made.begin(), made.end());
        } catch (const std::exception& e) {
            // One failing template does not stop those after it.
            Log::warning("cannot make '" + path + "' ahead: " + e.what());
        }
    }
    done_ = true;
}

void TemplatesAhead::dumpFields(nlohmann::json& out) const {
    Component::dumpFields(out);
    out["templates"] = templates;
    out["preparedSprites"] = prepared_.size();
    out["done"] = done_;
}

}  // namespace engine
