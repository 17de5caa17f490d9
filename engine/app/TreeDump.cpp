/*
 * Builds a JSON snapshot of the running game. dumpTree starts from the context and has dumpObject
 * walk each root object and, by recursion, its children. It then adds what the platform services
 * report, the frame count and the active scene.
 */
#include "engine/app/TreeDump.h"

#include "engine/core/Context.h"
#include "engine/platform/Share.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// Tag, rotation, components and children are written only when they are not empty or zero, so a
// reader must take a missing key as that default.
nlohmann::json dumpObject(const GameObject& o) {
    const Transform& t = o.transform();
    Vec3 p = t.position(), s = t.lossyScale();
    nlohmann::json j{
        {"name", o.name()},
        {"active", o.activeSelf()},
        {"activeInHierarchy", o.activeInHierarchy()},
        {"position", {p.x, p.y, p.z}},
        {"scale", {s.x, s.y, s.z}},
    };
    if (!o.tag().empty()) j["tag"] = o.tag();
    if (t.rotation() != 0) j["rotation"] = t.rotation();
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : o.components()) {
        nlohmann::json cj{{"type", c->typeName()}, {"enabled", c->enabled()}};
        c->dumpFields(cj);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    for (auto* ch : o.children()) kids.push_back(dumpObject(*ch));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

nlohmann::json dumpTree(const Context& ctx) {
    // Lifts const from the caller's context, so use c for reading only.
    auto& c = const_cast<Context&>(ctx);
    nlohmann::json roots = nlohmann::json::array();
    for (auto* r : c.roots()) roots.push_back(dumpObject(*r));
    // What left the game through the platform: the last address opened and what was shared.
    nlohmann::json services = nlohmann::json::object();
    // The double braces make an object with one key; a single pair would make a two-element array.
    if (const auto* urls = c.service<UrlOpener>()) services["urlOpener"] = {{"lastUrl", urls->lastUrl()}};
    if (const auto* share = c.service<Share>()) {
        nlohmann::json s = nlohmann::json::object();
        share->dump(s);
        services["share"] = std::move(s);
    }
    int scene = c.scenes().activeIndex();
    // With a negative scene index no name is looked up and sceneName is empty.
    return {{"frame", c.time().frameCount()},
            {"scene", scene},
            {"sceneName", scene >= 0 ? c.scenes().sceneName(scene) : ""},
            {"services", std::move(services)},
            {"roots", roots}};
}

}  // namespace engine
