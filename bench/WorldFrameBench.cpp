// Headless frame time of the shipped map with four farms (the window benchmark runs the same scene).
#include <benchmark/benchmark.h>

#include "BenchWorldScene.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformBackend.h"

namespace {

void BM_HeadlessFrameFourFarms(benchmark::State& state) {
    platform::Engine engine(bench::ContentRoot());
    bench::FourFarmMap map(engine);
    if (!map.ok()) {
        state.SkipWithError("the game data or the map did not load");
        return;
    }
    platform::HeadlessBackend backend;
    backend.Open(engine);
    for (auto _ : state) {
        backend.PumpEvents();
        engine.Step(1.0f / 60);
        backend.Render();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrameFourFarms)->Unit(benchmark::kMicrosecond);

}  // namespace
