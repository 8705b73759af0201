// The farm economy on the shipped game data: the per-frame step for 4, 64 and 256
// farms (time per frame, and the heap allocations it makes, which should be
// none), and the money of 8 hours away in closed form against stepping those
// 8 hours at 60 frames a second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "game/GameController.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"

namespace {
// Atomic because any thread may allocate. It is initialised at compile time, so it is ready even
// for allocations made by static constructors before main.
std::atomic<long long> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted. (GCC takes the replaced
// pair for a mismatch once it sees both bodies in one file.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough: the number is only a count, and no other data is published through
    // it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc above, so both forms of delete must hand it to free. Change the
// three together.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace quorvanta;

constexpr int kEightHours = 8 * 3600;
// Sixty of these make one second, so the eight hours (28,800 seconds) are 1,728,000 frames.
constexpr float kFrame = 1.0f / 60;

// Time stands still unless a benchmark changes `now`, so the closed form and the stepped frames
// can start from the same second.
struct Clock : kernel::ITimeProvider {
    int32_t now = 1'700'000'000;
    int32_t Time() const override { return now; }
};

// Answers as a game in normal mode with no event running: no medal bonus and no reward to claim.
struct NoEvents : IIdleEventSystem {
    void Initialize() override {}
    void SetGameController(GameController*) override {}
    SaveType GetCurrentMode() override { return SaveType::Normal; }
    bool IsIdleEventModeActive() const override { return false; }
    std::string GetCurrentEventFarmId() override { return ""; }
    void AddMedalsIntoGameModel(GameModel&, const SaveModel&) override {}
    float GetMedalBonus(const GameModel&, ResearchStaticModel::eResearchType) const override { return 0; }
    bool ShouldCheckIdleEventRewards() const override { return false; }
    void SetShouldCheckIdleEventRewards(bool) override {}
    std::shared_ptr<IdleEventRewardStaticModel> GetRewardReadyToBeClaimed(double) override { return nullptr; }
};

// A game of `farmCount` busy farms: growing, selling at a boosted factor, with seeds.
class Economy {
public:
    // Loads the data, creates the controller, connects it with the farm system, and only then
    // loads the save. If the data fails to load it returns early with `ok` false and `game` null,
    // so callers must check `ok` before they touch anything else.
    explicit Economy(int farmCount) {
        const char* root = std::getenv("ORCHARD_CONTENT");
        auto bundle = platform::Content::ReadText(root ? root : "content", "gamedata/GameData.json");
        ok = bundle && data.Apply(json, *bundle);
        if (!ok) return;
        game = engine.CreateScene("Bench")->CreateRoot("GameController")->AddComponent<GameController>();
        FarmSystem::Collaborators f;
        f.gameController = game;
        f.gameStaticModel = &data;
        f.serverTime = &clock;
        farms.SetCollaborators(f);
        GameController::Collaborators g;
        g.farmSystem = &farms;
        g.gameStaticModel = &data;
        g.gameDynamicModel = &dynamicModel;
        g.idleEventSystem = &events;
        g.serverTime = &clock;
        game->Setup(g);
        farms.Enable();
        game->isEnabled = true;

        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        // The starter save's own farms are dropped, so that the number of farms is the one asked
        // for.
        save.farms->clear();
        save.infinitySeeds = 10;
        save.silos = 12;
        // This power-up ends after 14,400 seconds and the booster below after 9,600. Both ends
        // fall inside the eight hours, so the closed form and the frames are compared across them
        // too.
        save.finishVideoPowerUpTimestamp = clock.now + kEightHours / 2;
        (*save.boosterEndTimestamps)[BoosterStaticModel::eBoosterId::BOLT_2] = clock.now + kEightHours / 3;
        // The save holds at most one farm for each farm type. The loop after LoadSaveModel adds
        // the rest directly to the farm system.
        for (int i = 0; i < std::min(farmCount, GameStaticModel::kFarmTypeCount); ++i) save.farms->push_back(Farm());
        game->LoadSaveModel(save);
        // Ids continue after the last farm type, and the sources repeat in fours: id 6 is a copy
        // of farm 2. This has to follow LoadSaveModel, which creates the farms being copied.
        for (int id = GameStaticModel::kFarmTypeCount; id < farmCount; ++id) AddCopyOf(*farms.GetModel(id % 4), id);
    }

    static SaveFarmModel Farm() {
        SaveFarmModel f;
        f.cropLevels = {2, 2};
        f.vehicleLevels = {1, 1};
        f.truckLevels = {1};
        f.plants = 100;
        f.researchLevels = std::map<std::string, int>{{"GROWTH", 10}, {"FAST_ROBOTS", 2}, {"JUICY_FRUITS", 3}};
        return f;
    }

    // The dynamic record and each research's dynamic record are duplicated, so a copy grows on its
    // own. The static records are shared with the source.
    void AddCopyOf(const FarmModel& model, int id) {
        auto record = std::make_shared<FarmDynamicModel>(*model.dynamicModel);
        record->id = id;
        auto copy = std::make_shared<FarmModel>(record, model.staticModel);
        for (const auto& r : model.researches)
            copy->researches.emplace_back(std::make_shared<ResearchDynamicModel>(*r.dynamicModel), r.staticModel);
        farms.AddModel(copy);
    }

    // Back to the 100 plants that Farm() starts with, so that runs which are compared begin alike.
    void ResetPlants() {
        for (const auto& f : farms.modelManager.models) f->SetPlants(100);
    }

    // The collaborators are given the addresses of these members, so an Economy has to stay where
    // it was built.
    platform::Engine engine;
    kernel::JsonSystem json;
    GameStaticModel data;
    GameDynamicModel dynamicModel;
    FarmSystem farms;
    Clock clock;
    NoEvents events;
    GameController* game = nullptr;
    bool ok = false;
};

void BM_EconomyFrame(benchmark::State& state) {
    Economy economy(static_cast<int>(state.range(0)));
    if (!economy.ok) {
        state.SkipWithError("the shipped game data did not load (run from the source tree or set ORCHARD_CONTENT)");
        return;
    }
    // One frame runs before the count starts, so that work done only on the first frame is not
    // charged to the steady state.
    economy.game->UpdateGame(kFrame);
    const long long before = g_allocations.load();
    for (auto _ : state) economy.game->UpdateGame(kFrame);
    const long long allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(economy.game->model->currentMoney);
    // An average over the run: 5 allocations in 1,000 frames show as 0.005, so even a rare one
    // leaves the counter above zero. The count covers the whole program, not just UpdateGame.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["farms"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EconomyFrame)->Arg(4)->Arg(64)->Arg(256);

void BM_MoneyWhileAwayClosedForm(benchmark::State& state) {
    Economy economy(4);
    if (!economy.ok) {
        state.SkipWithError("the shipped game data did not load");
        return;
    }
    for (auto _ : state) {
        // Each call starts from the same plants, whatever the previous call left. The clock never
        // moves here, so the interval is the same too.
        economy.ResetPlants();
        benchmark::DoNotOptimize(economy.farms.CalculateMoneyEarned(economy.clock.now, economy.clock.now + kEightHours));
    }
}
BENCHMARK(BM_MoneyWhileAwayClosedForm);

// Stepping the frames of 8 hours, and how many times longer that takes than the closed form.
void BM_MoneyWhileAwayStepped(benchmark::State& state) {
    using Steady = std::chrono::steady_clock;
    Economy economy(4);
    if (!economy.ok) {
        state.SkipWithError("the shipped game data did not load");
        return;
    }
    double stepped = 0, steppedMoney = 0, closedMoney = 0;
    for (auto _ : state) {
        economy.ResetPlants();
        const int start = economy.clock.now;
        closedMoney = economy.farms.CalculateMoneyEarned(start, start + kEightHours);
        // The frames must start from the same plants as the closed form did.
        economy.ResetPlants();
        // Read after the closed form ran, so the difference taken later holds only what the frames
        // earned.
        const double before = economy.game->model->currentMoney;
        const auto t0 = Steady::now();
        for (int second = 0; second < kEightHours; ++second) {
            for (int frame = 0; frame < 60; ++frame) economy.game->UpdateGame(kFrame);
            // The clock counts whole seconds, so the sixty frames of one second all see the same
            // time.
            ++economy.clock.now;
        }
        stepped = std::chrono::duration<double>(Steady::now() - t0).count();
        steppedMoney = economy.game->model->currentMoney - before;
        // The save's end times are relative to the starting second, so the clock goes back before
        // the closed form is timed below.
        economy.clock.now = start;
    }
    // The money of the time away must be the money the frames would have made.
    const double difference = steppedMoney != 0 ? std::abs(closedMoney - steppedMoney) / std::abs(steppedMoney) : 1;
    state.counters["stepped_money"] = steppedMoney;
    state.counters["closed_form_money"] = closedMoney;
    state.counters["relative_difference"] = difference;
    // A relative limit: for 1,000,000 earned by the frames, the closed form may be off by 1,000.
    // If the frames earned nothing, the difference is set to 1 and the run fails here instead of
    // dividing by zero.
    if (difference > 1e-3) state.SkipWithError("the money while away is not the money of the frames");
    constexpr int kCalls = 10000;
    economy.ResetPlants();
    const auto t0 = Steady::now();
    // A single call is short next to the cost and resolution of reading the clock, so the time is
    // averaged over 10,000. Resetting the plants is part of that time.
    for (int i = 0; i < kCalls; ++i) {
        economy.ResetPlants();
        benchmark::DoNotOptimize(economy.farms.CalculateMoneyEarned(economy.clock.now, economy.clock.now + kEightHours));
    }
    const double closed = std::chrono::duration<double>(Steady::now() - t0).count() / kCalls;
    state.counters["stepped_over_closed_form"] = benchmark::Counter(closed > 0 ? stepped / closed : 0);
}
// One iteration already steps 1,728,000 frames, so the count is fixed instead of left to the
// library.
BENCHMARK(BM_MoneyWhileAwayStepped)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
