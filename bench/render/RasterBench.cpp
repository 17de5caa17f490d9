// The large pictures a first frame waits for at 1080 x 2340 (the board, its frame, a panel,
// the sky's glow and a cat sheet), rasterised together as one frame's batch: large ones are
// cut in bands shared over the threads.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/RasterBatch.h"

using namespace engine;

namespace {

std::shared_ptr<const std::string> asset(const char* path) {
    std::ifstream in(std::string(CATNAP_ASSETS_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<const std::string>(text.str());
}

void FirstFrameBatch(benchmark::State& state) {
    struct Picture {
        const char* path;
        int width, height;
    };
    const Picture pictures[] = {{"GameScean/Board.svg", 1296, 1296}, {"GameScean/BoardFrame.svg", 1411, 1411},
                                {"UI/PanelFrame.svg", 988, 1803}, {"Sky/Glow.svg", 1728, 1440},
                                {"CharaSpriteAtlas/Sheets/20_hennna2_dan_02_01.svg", 1221, 916}};
    std::vector<std::shared_ptr<const std::string>> texts;
    for (const Picture& p : pictures) texts.push_back(asset(p.path));
    for (auto _ : state) {
        std::vector<RasterJob> jobs;
        for (std::size_t i = 0; i < texts.size(); ++i) jobs.push_back({texts[i], pictures[i].width, pictures[i].height, {}, {}});
        rasterizeJobs(jobs);
        for (const RasterJob& j : jobs)
            if (!j.error.empty() || j.image.argb.empty()) state.SkipWithError("a picture failed");
        benchmark::DoNotOptimize(jobs[0].image.argb.data());
    }
}
BENCHMARK(FirstFrameBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
