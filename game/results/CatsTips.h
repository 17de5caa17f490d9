#pragma once
#include <string>
#include <vector>

#include "engine/resources/Resource.h"
#include "game/lang/LangResoucesLoader.h"

namespace engine {
class Resources;
}

/// The tips of one language shown on the game clear screen: "languageData/CatsTips/<language>".
class CatsTips : public engine::Resource {
public:
    static constexpr const char* KIND = "CatsTips";
    static constexpr const char* CATEGORY = "CatsTips";

    struct Param {
        std::string title;
        std::string contents;
    };
    std::vector<Param> param;

    std::string kind() const override { return KIND; }

    /// Teaches `resources` to read the record, checking every field.
    static void registerKind(engine::Resources& resources);
    /// The loader of the current language's tips, kept for the whole run.
    static Mirubo::lang::LangResoucesLoader<CatsTips>& loader();
    /// The current language's tips (null when it has none), through the loader.
    static std::shared_ptr<CatsTips> current();

    /// The tip to show after the one stored: the next, or the first after the last. A stored
    /// value outside -1 .. count - 1 (damaged or from a longer list) counts as none stored.
    /// -1 when there are no tips.
    static int nextIndex(int stored, int count);
};
