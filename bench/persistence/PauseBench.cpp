// From the pause signal to the record files written: the board's snapshot, then the
// SaveManager object's meta data, scores and progress.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/storage/FolderSyncGroup.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"
#include "tests/game/persistence/SampleRecords.h"

namespace {

/// The board's part of the pause: its snapshot, and with `wholeSave` also the scores and
/// progress that the board writes after it.
class BoardPause : public engine::Component {
public:
    explicit BoardPause(bool wholeSave) : wholeSave_(wholeSave) {}

protected:
    void onApplicationPause(bool paused) override {
        if (!paused) return;
        ResumeManager::save();
        if (wholeSave_) {
            ScoreManager::save();
            ProgressManager::save();
        }
    }

private:
    bool wholeSave_;
};

/// Arg 0: as the game runs: the four files once each, the snapshot by the board, then the
/// meta data, scores and progress by the SaveManager object.
/// Arg 1: for comparison, the board's whole save after the SaveManager object's, so that
/// scores and progress are written twice (and their backups equal the new files).
void PauseToRecordsWritten(benchmark::State& state) {
    const bool twice = state.range(0) != 0;
    const std::string previousDir = AppDataPath::hasFilesDir() ? AppDataPath::GetInternal() : "";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnap-pause-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppDataPath::setFilesDir(dir.string());
    {
        engine::Context ctx;
        ctx.setClock(std::make_unique<engine::ManualClock>(engine::DateTime{2026, 12, 23, 8, 30, 0, 0}));
        ProgressManager::progressData = samples::progress();
        ScoreManager::scoreData = samples::scores();
        ResumeManager::resumeData = samples::resume();
        SaveManager::m_meta = samples::meta();
        SaveManager::EndInt = true;  // the launch is not what is measured
        auto board = [&] { engine::GameObject::create(ctx, "GameBoard")->addComponent<BoardPause>(twice); };
        if (!twice) board();
        SaveManager::Initarize();
        if (twice) board();

        // As the app does it: the files of one pause reach the disk together.
        auto pause = [&ctx] {
            engine::FolderSyncGroup saving;
            ctx.broadcastPause(true);
        };
        pause();  // every later save also keeps a backup, as in play
        for (auto _ : state) {
            pause();
            // Pauses come seconds apart: the backups they replaced are deleted in between.
            state.PauseTiming();
            engine::FolderSyncGroup::waitForRetired();
            state.ResumeTiming();
        }
        state.counters["files_written"] = twice ? 6 : 4;
    }
    SaveManager::m_meta.reset();
    SaveManager::EndInt = false;
    std::error_code ec;
    engine::FolderSyncGroup::waitForRetired();
    std::filesystem::remove_all(dir, ec);
    if (!previousDir.empty()) AppDataPath::setFilesDir(previousDir);
}

}  // namespace

BENCHMARK(PauseToRecordsWritten)->ArgName("written_twice")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
