// The message bus (notify to 1, 10 and 100 subscribers) and the task manager
// (1,000 tasks polled until boot completion).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"

namespace {

// Keeps the building of its objects out of the measured part. The bus benchmark subscribes its
// counters once, then times bare Notify calls whose handler adds to a sum read after the loop. The
// task benchmark makes a new engine, scene and chained tasks in each iteration with the clock
// paused, and resumes it before StartTasks and the frames that finish the boot.
struct Ping : kernel::IMessageBusEvent {
    int value = 0;
};

struct Counter {
    long long sum = 0;
    void OnPing(const Ping& p) { sum += p.value; }
};

void BM_BusNotify(benchmark::State& state) {
    kernel::MessageBusController bus;
    // Sized once and never grown, because the bus is handed the address of each element.
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (auto& c : counters) bus.Subscribe<Ping, &Counter::OnPing>(&c);
    Ping ping;
    ping.value = 1;
    for (auto _ : state) bus.Notify(ping);
    benchmark::DoNotOptimize(counters.front().sum);
    // An item is one delivery: 1,000 iterations with 100 subscribers report 100,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BusNotify)->Arg(1)->Arg(10)->Arg(100);

void BM_TaskManagerThousandTasks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::Engine engine;
        auto settings = std::make_shared<kernel::TaskManagerSettings>();
        auto* scene = engine.CreateScene("Bench");
        auto* root = scene->CreateRoot("Manager");
        auto* manager = root->AddComponent<kernel::TaskManager>();
        manager->settings = settings;
        auto* list = root->CreateChild("List");
        manager->taskContainer = list;
        kernel::Task* previous = nullptr;
        for (int i = 0; i < 1000; ++i) {
            auto* t = list->CreateChild("T")->AddComponent<kernel::Task>();
            t->settings = settings;
            t->isBoot = true;
            // Chains of ten: every tenth task starts a new chain.
            if (previous && i % 10 != 0) t->dependencies.emplace_back(previous);
            // Updated at chain starts too: task 10 has no dependency and task 11 depends on task
            // 10, giving 100 chains.
            previous = t;
        }
        state.ResumeTiming();
        manager->StartTasks();
        while (!manager->bootCompleted()) engine.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(manager->GetBootProgress());
    }
}
BENCHMARK(BM_TaskManagerThousandTasks)->Unit(benchmark::kMillisecond);

}  // namespace
