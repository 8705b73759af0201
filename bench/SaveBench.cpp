// The save of a large game (64 farms, each with kitchens, robots, trucks and
// researches): one atomic write of the slot file (JSON text, temporary file
// flushed and synced, renamed over the old one) and one read back with its
// checks. Reports the bytes written per save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/save/SaveSystem.h"
#include "kernel/json/JsonSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace quorvanta;
namespace fs = std::filesystem;

// Times SaveSystem on real files in a temporary folder. SaveRig hosts the system in an engine and
// hands it the folder, the JSON system and this account, which stays offline, reports a saved time
// of 0 and ignores updates to it. LargeSave supplies the model; one benchmark writes it
// repeatedly, the other writes it once and then reads it repeatedly. Both take the file's size
// from the path SaveSystem gives.
struct OfflineAccount : ISaveAccount {
    std::string UserId() const override { return "bench-user-000001"; }
    bool IsOffline() const override { return true; }
    int32_t DataSavedTime() const override { return 0; }
    void SetDataSavedTime(int32_t) override {}
};

std::shared_ptr<SaveModel> LargeSave() {
    auto save = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal));
    save->farms->clear();
    for (int i = 0; i < 64; ++i) {
        SaveFarmModel farm;
        // The remainders vary the levels within small ranges: farm 9 gets level 2 and extractor
        // level 4.
        farm.level = i % 7;
        farm.extractorLevel = i % 5;
        farm.plants = 1234.5678 * (i + 1);
        farm.cropLevels = {40, 38, 35, 30};
        farm.vehicleLevels = {25, 25, 20};
        farm.truckLevels = {18, 18, 12};
        // Gives the farm an empty map first, so the dereference below is valid and the map ends
        // with ten entries, levels 1 to 10.
        farm.researchLevels.emplace();
        for (int r = 0; r < 10; ++r) (*farm.researchLevels)["RESEARCH_" + std::to_string(r)] = r + 1;
        farm.fruitLevelDiscovered = i % 7;
        save->farms->push_back(std::move(farm));
    }
    save->money = 1.5e15;
    save->infinitySeeds = 12345;
    for (int m = 0; m < 20; ++m) (*save->medalsLevel)["MEDAL_" + std::to_string(m)] = m % 4 + 1;
    for (int t = 0; t < 12; ++t) (*save->tutorialProgress)["TUTORIAL_" + std::to_string(t)] = 100000;
    return save;
}

struct SaveRig {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder.
    SaveRig() : folder((fs::temp_directory_path() / ("orchard-save-bench-" + std::to_string(::getpid()))).string()) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
        saves = engine.CreateScene("Bench")->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        SaveSystem::Collaborators c;
        c.dataFolder = folder;
        // The system gets addresses of this rig's own members, so a rig must stay where it was
        // built.
        c.json = &json;
        c.account = &account;
        saves->Setup(c);
    }
    ~SaveRig() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string folder;
    platform::Engine engine;
    kernel::JsonSystem json;
    OfflineAccount account;
    SaveSystem* saves = nullptr;
};

void BM_SaveLargeSaveAtomically(benchmark::State& state) {
    SaveRig rig;
    auto save = LargeSave();
    for (auto _ : state) rig.saves->Save(save, false);
    // Read after the loop, when the slot file exists; file_size throws if it is missing. One
    // file's size times the iterations gives the bytes processed.
    const auto bytes = fs::file_size(rig.saves->GetPath(SaveSystem::SAVE_DATA_NAME));
    state.counters["bytes_written"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveLargeSaveAtomically)->Unit(benchmark::kMicrosecond);

void BM_LoadLargeSave(benchmark::State& state) {
    SaveRig rig;
    rig.saves->Save(LargeSave(), false);
    const auto bytes = fs::file_size(rig.saves->GetPath(SaveSystem::SAVE_DATA_NAME));
    for (auto _ : state) {
        auto loaded = rig.saves->LoadLocalSave(SaveType::Normal);
        // The null check comes first because the farm count dereferences the result; 64 must match
        // the count in LargeSave.
        if (!loaded || loaded->farms->size() != 64) state.SkipWithError("the large save did not read back");
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes_read"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadLargeSave)->Unit(benchmark::kMicrosecond);

}  // namespace
