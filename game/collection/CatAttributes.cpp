/*
 * Keeps cat names and descriptions read from JSON and looks them up by ID, falling back from the
 * current language's record to the English one.
 */
#include "game/collection/CatAttributes.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

const CatAttributes::Param* CatAttributes::find(int id) const {
    // With duplicate IDs the first entry wins. The pointer refers into param, so it holds only
    // while that vector is unchanged.
    for (const Param& p : param)
        if (p.id == id) return &p;
    return nullptr;
}

CatAttributes::Param CatAttributes::pick(int id, const CatAttributes* current, const CatAttributes* english, int* found) {
    int source = 0;
    for (const CatAttributes* record : {current, english}) {
        if (const Param* p = record ? record->find(id) : nullptr) {
            if (found) *found = source;
            return *p;
        }
        // Null records are counted too, so found always means the same: 0 for current, 1 for
        // english, 2 when neither has the ID and the result carries the ID alone.
        ++source;
    }
    if (found) *found = source;
    Param none;
    none.id = id;
    return none;
}

void CatAttributes::registerKind(engine::Resources& resources) {
    resources.registerRecordKind(KIND, [](const std::string&, const nlohmann::json& data) {
        auto r = std::make_shared<CatAttributes>();
        for (const engine::JsonReader& item : engine::JsonReader(data)["param"].items()) {
            Param p;
            p.id = item["id"].int32();
            p.name = item["name"].string();
            p.description = item["description"].string();
            r->param.push_back(std::move(p));
        }
        return r;
    });
}
