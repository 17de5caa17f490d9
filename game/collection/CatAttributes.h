#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"

namespace engine {
class Resources;
}

/// The names and descriptions of the cats in one language:
/// "languageData/CatAttributes/<language>".
class CatAttributes : public engine::Resource {
public:
    static constexpr const char* KIND = "CatAttributes";
    static constexpr const char* CATEGORY = "CatAttributes";

    struct Param {
        std::int32_t id = 0;
        std::string name;
        std::string description;
    };
    std::vector<Param> param;

    std::string kind() const override { return KIND; }
    /// The entry of cat `id`, or null.
    const Param* find(int id) const;

    /// Cat `id`'s entry in `current`, else in `english`, else an entry with empty texts.
    /// `found` tells which: 0 current, 1 English, 2 none.
    static Param pick(int id, const CatAttributes* current, const CatAttributes* english, int* found = nullptr);

    /// Registers the record kind; each record is checked field by field as it is read.
    static void registerKind(engine::Resources& resources);
};
