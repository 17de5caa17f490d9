/*
 * Times tweens in two ways: a steady frame at 60 per second with endless tweens or sequences
 * running on 1,000 ticking objects, and the making and finishing of short ones. The steady runs go
 * through the context's frame, so the components' updates are in the figure too; the others tick
 * the tween manager directly and leave the components out. Each run builds its own scene before
 * its timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int frames = 0;

protected:
    void update() override { ++frames; }
};

struct Scene {
    Context ctx;
    // Declared after the context it is bound to, so it is built later and destroyed first.
    tween::TweenManager tweens{ctx};
    std::vector<GameObject*> objects;

    explicit Scene(int components) {
        for (int i = 0; i < components; ++i) {
            auto* o = GameObject::create("ticker");
            o->addComponent<Ticker>();
            objects.push_back(o);
        }
    }
};

constexpr float kFrame = 1.0f / 60;

// One frame of a scene with 1,000 updating components and N endless tweens of mixed kinds.
void BM_Frame_1000Components_Tweens(benchmark::State& state) {
    Scene s(1000);
    const auto n = static_cast<int>(state.range(0));
    // Each tween gets an object of its own, so n must not pass the 1,000 made above; 200 gives 50
    // of each kind.
    for (int i = 0; i < n; ++i) {
        auto& tr = s.objects[static_cast<std::size_t>(i)]->transform();
        switch (i % 4) {
            case 0: tween::localMove(tr, {1, 2, 0}, 0.7f).setLoops(-1, tween::LoopType::Yoyo); break;
            case 1: tween::scale(tr, 1.2f, 0.4f).setEase(tween::Ease::OutBack).setLoops(-1); break;
            case 2: tween::localRotate(tr, 360, 1.3f).setEase(tween::Ease::Linear).setLoops(-1); break;
            default: tween::move(tr, {0, -3, 0}, 0.9f).setEase(tween::Ease::OutBounce).setLoops(-1); break;
        }
    }
    s.ctx.frame(kFrame);  // starts
    for (auto _ : state) s.ctx.frame(kFrame);
    state.counters["tweens"] = static_cast<double>(s.tweens.activeCount());
}
BENCHMARK(BM_Frame_1000Components_Tweens)->Arg(0)->Arg(200);

// The same, the 200 tweens grouped four to an endless sequence with a callback.
void BM_Frame_1000Components_50Sequences(benchmark::State& state) {
    Scene s(1000);
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        auto& a = s.objects[static_cast<std::size_t>(i)]->transform();
        tween::sequence()
            .append(tween::localMove(a, {0, 1, 0}, 0.3f))
            .join(tween::scale(a, 1.5f, 0.2f))
            .append(tween::localMove(a, {0, 0, 0}, 0.3f))
            .join(tween::scale(a, 1.0f, 0.2f))
            .appendCallback([&calls] { ++calls; })
            .setLoops(-1);
    }
    s.ctx.frame(kFrame);
    for (auto _ : state) s.ctx.frame(kFrame);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Frame_1000Components_50Sequences);

// Making 100 tweens and running them to their end in one tick (they are freed there too).
void BM_CreateAndFinish_100Tweens(benchmark::State& state) {
    Scene s(100);
    for (auto _ : state) {
        for (auto* o : s.objects) tween::localMove(o->transform(), {1, 1, 0}, 0.05f).onComplete([] {});
        // The step must be longer than the 0.05 s tweens, or unfinished ones would pile up from
        // one iteration to the next.
        s.tweens.tick(0.1f, 0.1f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndFinish_100Tweens);

// Making 25 sequences of three tweens and a callback and running them to their end.
void BM_CreateAndFinish_25Sequences(benchmark::State& state) {
    Scene s(25);
    for (auto _ : state) {
        for (auto* o : s.objects) {
            auto& tr = o->transform();
            tween::sequence()
                .append(tween::scale(tr, 0.6f, 0.05f).from(0.0f))
                .append(tween::scale(tr, 1.0f, 0.05f))
                .join(tween::localMove(tr, {0, 1, 0}, 0.05f))
                .appendCallback([] {});
        }
        // Two 0.05 s steps in a row, the move joined to the second, make 0.1 s, so 0.2 s passes
        // the end.
        s.tweens.tick(0.2f, 0.2f);
    }
    // Counts sequences, not the 75 tweens inside them.
    state.SetItemsProcessed(state.iterations() * 25);
}
BENCHMARK(BM_CreateAndFinish_25Sequences);

}  // namespace
