// Frames per second of the window backend drawing the shipped map with four farms, uncapped.
// Needs a display; under Xvfb's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/orchard_window_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../BenchWorldScene.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlBackend.h"

namespace {

void BM_WindowFrameFourFarms(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"");
        return;
    }
    platform::Engine engine(bench::ContentRoot());
    bench::FourFarmMap map(engine);
    if (!map.ok()) {
        state.SkipWithError("the game data or the map did not load");
        return;
    }
    platform::SdlBackend backend;
    if (!backend.Open(engine)) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        backend.PumpEvents();
        engine.Step(1.0f / 60);
        backend.Render();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = backend.shapesDrawn();
    state.counters["graphics"] = backend.graphicsDrawn();
}
BENCHMARK(BM_WindowFrameFourFarms)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
