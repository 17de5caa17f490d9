// The language manager's two costs that a player could feel: the first text of a run
// (manager, the list of languages and the three records of the language) and a switch
// that relabels a screen of 100 labels.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangChangeController.h"
#include "game/lang/MiruboLangManager.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/lang/langTxtLoader.h"

namespace {

using namespace Mirubo::lang;

struct Game {
    engine::Device device;
    engine::Context ctx;
    Game() {
        device.overrides.language = engine::SystemLanguage::Japanese;
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.provide<engine::Device>(&device);
    }
};

void FirstLookupOfARun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();  // a new context: nothing loaded, nothing cached
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameStrings::CLOSE().load());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstLookupOfARun)->Unit(benchmark::kMicrosecond);

void SwitchWithLabels(benchmark::State& state) {
    Game game;
    const int labels = static_cast<int>(state.range(0));
    auto* screen = engine::GameObject::create(game.ctx, "Screen");
    for (int i = 0; i < labels; ++i) {
        auto* o = engine::GameObject::create(game.ctx, "Label" + std::to_string(i), screen);
        o->addComponent<engine::Text>()->fontSize = 20;
        o->addComponent<langTxtLoader>(LangMeta{1 + i % 65});
        o->addComponent<langFontSettngLoader>();
    }
    game.ctx.frame(0);
    const auto& langs = MiruboLangManager::Changer().GetAllLang();
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % langs.size();
        MiruboLangManager::ChangeLanguage(*langs[next]);
    }
}
BENCHMARK(SwitchWithLabels)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
