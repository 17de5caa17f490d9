/*
 * Turns a record's "param" array into pairs of title and contents and works out which pair follows
 * the stored index. current() registers the record kind before it asks the one static loader to
 * load.
 */
#include "game/results/CatsTips.h"

#include "engine/core/Context.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

void CatsTips::registerKind(engine::Resources& resources) {
    resources.registerRecordKind(KIND, [](const std::string&, const nlohmann::json& data) {
        auto tips = std::make_shared<CatsTips>();
        for (const engine::JsonReader& p : engine::JsonReader(data)["param"].items())
            tips->param.push_back({p["title"].string(), p["contents"].string()});
        return std::shared_ptr<engine::Resource>(tips);
    });
}

Mirubo::lang::LangResoucesLoader<CatsTips>& CatsTips::loader() {
    static Mirubo::lang::LangResoucesLoader<CatsTips> tips(CATEGORY);
    return tips;
}

std::shared_ptr<CatsTips> CatsTips::current() {
    // The record kind belongs to the game that reads it; registering again changes nothing.
    registerKind(engine::Context::current().resources());
    return loader().load();
}

int CatsTips::nextIndex(int stored, int count) {
    if (count <= 0) return -1;
    // With 5 tips, a stored 4 wraps to 0; a stored 7 becomes -1 and gives 0 as well.
    if (stored < -1 || stored >= count) stored = -1;
    return stored + 1 < count ? stored + 1 : 0;
}
