#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/SoundManager.h"

namespace {

/// The game's sounds on a fresh context. With `device` the default sound device is opened
/// (SDL_AUDIODRIVER=dummy gives one on any machine), so every clip is really decoded.
struct SoundContext {
    engine::AudioSystem audio;
    engine::Context ctx;
    explicit SoundContext(bool device) : audio(!device) {
        ctx.makeCurrent();
        audio.install(ctx);
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerAudioResources(ctx.resources(), audio);
    }
    ~SoundContext() { audio.uninstall(ctx); }
};

/// What the title's first frame pays for sound: the manager made from its template, every
/// clip of both folders loaded (decoded with a device), and the music started.
void BM_SoundManagerStart(benchmark::State& state) {
    const bool device = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<SoundContext>(device);
        state.ResumeTiming();
        SoundManager::instance(s->ctx).playBGM(GameSoundsNames::BGM::GAME_SCENE, true);
        state.PauseTiming();
        state.counters["silent"] = s->audio.silent();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundManagerStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

/// A seven-line clear asks for an erase sound per chip with sound (up to 70) in a frame
/// or two: the cost of queueing them and of the manager's next step handing them out.
void BM_SoundManagerStepSevenLineClear(benchmark::State& state) {
    SoundContext s(false);
    SoundManager& m = SoundManager::instance(s.ctx);
    m.playBGM(GameSoundsNames::BGM::GAME_SCENE, true);
    s.ctx.frame(0.025f);
    for (auto _ : state) {
        for (int i = 0; i < 70; ++i) SoundManager::PlaySE(GameSoundsNames::SE::ERASE_BLOCK());
        s.ctx.frame(0.025f);
        state.PauseTiming();
        m.StopAllSe();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundManagerStepSevenLineClear)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
/// One folder's clips decoded on the device: the music alone, or every effect.
void BM_SoundFolderDecode(benchmark::State& state) {
    const char* folder = state.range(0) ? "Sounds/BGM" : "Sounds/SE";
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<SoundContext>(true);
        state.ResumeTiming();
        AudioClips clips(s->ctx.resources(), folder);
        benchmark::DoNotOptimize(clips.Count());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetLabel(folder);
}
BENCHMARK(BM_SoundFolderDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
