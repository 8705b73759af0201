// Headless frame time of the four-farm map (the window benchmark draws the same scene).
#include <benchmark/benchmark.h>

#include "BenchWorldScene.h"
#include "platform/Engine.h"
#include "platform/PlatformBackend.h"
#include "platform/PlatformComponents.h"

namespace {

void BM_HeadlessFrameFourFarms(benchmark::State& state) {
    platform::Engine engine;
    platform::RegisterPlatformComponents(engine.registry());
    engine.LoadSceneFromText("Map", bench::FourFarmScene(), platform::LoadSceneMode::Single);
    platform::HeadlessBackend backend;
    backend.Open(engine);
    for (auto _ : state) {
        backend.PumpEvents();
        engine.Step(1.0f / 60);
        backend.Render();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrameFourFarms);

}  // namespace
