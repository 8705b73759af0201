// The engine's scene objects: unloading a scene of 1,000 to 10,000 objects
// (each with two components; "ns_per_object" stays flat when the tear-down
// is linear), and finding a type's components among 10,000 objects (a walk
// of that type's list, not of every object).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/core/Engine.h"

namespace {

struct Shape : platform::Component {};
struct Body : platform::Component {};

void Fill(platform::Scene& scene, int objects) {
    for (int i = 0; i < objects; ++i) {
        platform::GameObject* o = scene.CreateRoot("object");
        o->AddComponent<Shape>();
        o->AddComponent<Body>();
    }
}

void BM_UnloadScene(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int objects = static_cast<int>(state.range(0));
    platform::Engine engine;
    double seconds = 0;
    for (auto _ : state) {
        platform::Scene* scene = engine.CreateScene("Big");
        Fill(*scene, objects);
        benchmark::DoNotOptimize(engine.FindObjectsOfType<Shape>());  // as the renderer asks every frame
        const auto t0 = Clock::now();
        engine.UnloadSceneAsync("Big");
        engine.Step(1.0f / 60);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["ns_per_object"] = 1e9 * seconds / static_cast<double>(state.iterations()) / objects;
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindTypeAmongTenThousand(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene* scene = engine.CreateScene("Big");
    Fill(*scene, 10000);
    struct Camera : platform::Component {};
    scene->CreateRoot("camera")->AddComponent<Camera>();
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindObjectsOfType<Camera>());
}
BENCHMARK(BM_FindTypeAmongTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
