/*
 * Shows what waiting advertising events add to a frame, by timing the same frame with 0 and with
 * 100 small callbacks queued. One untimed frame after the clients are set up keeps first-frame
 * work out of the figure.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/mediation/AdmobEventExecuter.h"
#include "game/mediation/MediationTemplates.h"
#include "game/mediation/MiruboMediation.h"

namespace {

/// A game's frame with every advertising client in place and `events` network events
/// waiting in the hand-over queue.
void frameWithAdEvents(benchmark::State& state) {
    engine::Context ctx;
    ctx.makeCurrent();
    ctx.time().setFixedStep(0.025f);
    Mirubo::Mediation::registerTemplates(ctx.prefabs());
    MiruboMediation::instance(ctx).initialize();
    auto& executer = Mirubo::Mediation::AdmobEventExecuter::on(MiruboMediation::instance(ctx).clients());
    ctx.frame(0.025f);
    const int events = static_cast<int>(state.range(0));
    long ran = 0;
    for (auto _ : state) {
        // Queueing is not timed; the pause is made with 0 events too, so both runs carry its
        // overhead.
        state.PauseTiming();
        for (int i = 0; i < events; ++i) executer.executeInUpdate([&ran] { ++ran; });
        state.ResumeTiming();
        ctx.frame(0.025f);
    }
    benchmark::DoNotOptimize(ran);
    state.counters["events"] = events;
}

}  // namespace

BENCHMARK(frameWithAdEvents)->Arg(0)->Arg(100);
