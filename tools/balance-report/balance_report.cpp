// Prints the share of every shape ID that each block strategy offers, in the early part
// of a game and after its time window, over many seeded requests.
//
//   balance-report [--requests N] [--seed S] [--length L] [--game-requests G]
//
// --game-requests G starts a fresh generator every G requests (as a new game does);
// without it one generator serves a whole column and its request count runs on.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "game/balance/BlockIDProvider.h"
#include "game/balance/BlockLevelPattern.h"
#include "game/balance/BlockSizePattern.h"
#include "game/balance/PatternLoader.h"
#include "game/balance/WoodyPattern.h"

using namespace Mirubo::GameBalance;

namespace {

// Counted IDs run from 0 to 22; this sets both the size of the tally and the number of table rows.
constexpr int SHAPES = 23;

struct Options {
    long requests = 100000;
    unsigned seed = 1;
    int length = 3;
    long gameRequests = 0;
};

// One column of the table. The elapsed seconds are how far draw moves the clock on after the game
// has started.
struct Column {
    BlockIDSettingType type;
    std::string label;
    double elapsed;
};

// The total includes IDs outside the table's range, so the shares are of everything offered and a
// column could add up to less than 100 %.
struct Counts {
    std::array<long, SHAPES> perID{};
    long total = 0;
};

// Reads the options in pairs, each with a non-negative whole number. Anything else, such as a lone
// --help, returns false and makes main print the usage.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        char* end = nullptr;
        long v = std::strtol(argv[++i], &end, 10);
        if (*end != '\0' || v < 0) return false;
        if (a == "--requests" && v > 0) o.requests = v;
        else if (a == "--seed") o.seed = static_cast<unsigned>(v);
        else if (a == "--length" && v > 0 && v <= 10) o.length = static_cast<int>(v);
        else if (a == "--game-requests") o.gameRequests = v;
        else return false;
    }
    return true;
}

// Fills one column. With 250 requests and a new game every 100, generators are made at requests 0,
// 100 and 200; with gameRequests at 0 only the first is made.
Counts draw(const Column& column, const Options& o, engine::ManualClock& clock, const engine::DateTime& start) {
    Counts counts;
    std::unique_ptr<BlockIDProvider> provider;
    for (long i = 0; i < o.requests; ++i) {
        if (!provider || (o.gameRequests > 0 && i % o.gameRequests == 0)) {
            // The order matters: the game starts at the start time, and only then does the clock
            // jump. Otherwise no time would have passed since the start. The clock stands still
            // during the requests.
            clock.set(start);
            provider = std::make_unique<BlockIDProvider>(column.type, 0);
            provider->StartGame();
            clock.set(start.addSeconds(column.elapsed));
        }
        for (int id : provider->GetBlockIDs(o.length)) {
            if (id >= 0 && id < SHAPES) ++counts.perID[static_cast<std::size_t>(id)];
            ++counts.total;
        }
    }
    return counts;
}

// A window of 60 would give "<60 s" or ">=60 s" after the name; %.0f rounds to whole seconds.
std::string windowLabel(const char* name, double seconds, bool after) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s%.0f s", name, after ? ">=" : "<", seconds);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: balance-report [--requests N] [--seed S] [--length L] [--game-requests G]\n");
        return 2;
    }

    engine::Context ctx;
    const engine::DateTime start{2026, 1, 1, 12, 0, 0, 0};
    auto clockOwned = std::make_unique<engine::ManualClock>(start);
    // Taken before the move below gives the clock to the context, so that draw can still set the
    // time.
    engine::ManualClock& clock = *clockOwned;
    ctx.setClock(std::move(clockOwned));
    // Seeded once for the whole run; draw does not seed again between columns.
    ctx.random().seed(o.seed);

    struct Strategy {
        BlockIDSettingType type;
        const char* name;
        double window;
    };
    const Strategy strategies[]{
        {BlockIDSettingType::WOODY_PATTERN, "WOODY", WoodyPattern::EARLY_SECONDS},
        {BlockIDSettingType::LEVEL_PATTERN, "LEVEL", BlockLevelPattern::EARLY_SECONDS},
        {BlockIDSettingType::SIZE_PATTERN, "SIZE", BlockSizePattern::EARLY_SECONDS},
    };
    std::vector<Column> columns;
    for (const auto& s : strategies) {
        // Two columns per strategy: one at the very start of the game, one exactly at the end of
        // its window, which counts as after it.
        columns.push_back({s.type, windowLabel(s.name, s.window, false), 0.0});
        columns.push_back({s.type, windowLabel(s.name, s.window, true), s.window});
    }

    std::vector<Counts> results;
    // Results keep the order of the columns, which is all that ties the figures to the headings.
    for (const auto& c : columns) results.push_back(draw(c, o, clock, start));

    std::printf("Share of each shape ID offered: %ld requests of %d slots per column, seed %u.\n", o.requests,
                o.length, o.seed);
    if (o.gameRequests > 0)
        std::printf("A fresh generator every %ld requests (a new game).\n", o.gameRequests);
    else
        std::printf("One generator per column: its request count runs on through the column.\n");
    std::printf("Strategies: WOODY = %s (shipped), LEVEL = %s, SIZE = %s. \"-\" = never offered.\n\n",
                PatternLoader::GetPatternStg(BlockIDSettingType::WOODY_PATTERN).c_str(),
                PatternLoader::GetPatternStg(BlockIDSettingType::LEVEL_PATTERN).c_str(),
                PatternLoader::GetPatternStg(BlockIDSettingType::SIZE_PATTERN).c_str());

    std::printf("  ID");
    for (const auto& c : columns) std::printf(" | %13s", c.label.c_str());
    std::printf("\n----");
    for (std::size_t i = 0; i < columns.size(); ++i) std::printf("-+--------------");
    std::printf("\n");
    for (int id = 0; id < SHAPES; ++id) {
        std::printf("  %2d", id);
        for (const auto& r : results) {
            const long n = r.perID[static_cast<std::size_t>(id)];
            // Also keeps the division below from a zero total, as n is then zero too. Both forms
            // are 13 characters wide, like the headings.
            if (n == 0)
                std::printf(" | %13s", "-");
            else
                std::printf(" | %11.3f %%", 100.0 * static_cast<double>(n) / static_cast<double>(r.total));
        }
        std::printf("\n");
    }
    return 0;
}
