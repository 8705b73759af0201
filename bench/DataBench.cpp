// The static data container on a generated game-data bundle of 5 MB: applying
// it (parse, check, swap in; "x_parse" is apply time over a plain parse of the
// same text in the same iterations, as in the JSON system's bench), applying
// and caching a download (MD5 check, apply, save), and 1e6 lookups by kind and
// id.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/PreferenceStore.h"

namespace {

using Model = corebase::GameStaticModel<>;

struct LoginCall {
    std::shared_ptr<Model> gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
    }
};

std::shared_ptr<Model> MakeModel() {
    return std::make_shared<Model>(corebase::GameStaticModelServices{
        std::make_shared<kernel::JsonSystem>(), std::make_shared<platform::MemoryPreferenceStore>(),
        std::make_shared<platform::MemoryTextResources>(), nullptr});
}

void AddRecords(Model& m, int k) {
    const std::string n = std::to_string(k);
    auto pack = std::make_shared<corebase::InAppStaticModel>();
    pack->id = "PACK_" + n;
    pack->sku = "com.orchard.pack" + n;
    pack->resource1 = "gems";
    pack->amount1 = 10 * k;
    pack->resource2 = pack->resource3 = "-";
    pack->fill_warehouses = {"gems", "gold"};
    m.SetInApp(pack->id, pack);

    auto item = std::make_shared<corebase::ItemStaticModel>();
    item->id = "ITEM_" + n;
    item->type = "ITEM";
    item->categories = {"WEAPON", "EQUIPPABLE"};
    item->stats_modified = {"HP", "MAX_HP"};
    item->stats_modified_values = {"+" + n, "%5"};
    item->sell_price = {k, 2 * k};
    m.SetItem(item->id, item);

    auto building = std::make_shared<corebase::BuildingStaticModel>();
    building->id = "BUILDING_" + n;
    building->name = "Building number " + n;
    building->worker_required = "none";
    for (int level = 0; level < 10; ++level) {
        building->build_resource_1.push_back("gold");
        building->build_resource_2.push_back("none");
        building->build_cost_1.push_back(100 * level + k);
        building->build_cost_2.push_back(0);
        building->build_duration.push_back(60 * level);
        building->experience_reward.push_back(level);
        building->resource_production.push_back(10 * level);
        building->resource_storage.push_back(1000 * level);
    }
    building->boost_factor = 1.5;
    m.SetBuilding(building->id, building);

    auto character = std::make_shared<corebase::CharacterStaticModel>();
    character->id = "CHAR_" + n;
    character->name = "Character " + n;
    character->max_level = 50;
    character->hp = {100, 500};
    character->hp_curve = "HP";
    m.SetCharacter(character->id, character);
}

const std::string& Bundle() {
    static const std::string text = [] {
        auto model = MakeModel();
        LoginCall call{model};
        kernel::JsonSystem json;
        std::string out;
        for (int k = 0; (out = json.SerializeObject(call)).size() < 5 * 1024 * 1024; k += 500)
            for (int i = k; i < k + 500; ++i) AddRecords(*model, i);
        return out;
    }();
    return text;
}

void BM_BundlePlainParse(benchmark::State& state) {
    const std::string& text = Bundle();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BundleApplyVsParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Bundle();
    kernel::JsonSystem json;
    LoginCall call{MakeModel()};
    double apply = 0, parse = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
        auto t1 = Clock::now();
        if (!json.PopulateObject(text, call)) state.SkipWithError("the bundle does not apply");
        auto t2 = Clock::now();
        parse += std::chrono::duration<double>(t1 - t0).count();
        double a = std::chrono::duration<double>(t2 - t1).count();
        apply += a;
        state.SetIterationTime(a);
    }
    state.counters["x_parse"] = parse > 0 ? apply / parse : 0;
    state.counters["records"] = static_cast<double>(call.gameData->InApps().size() * 4);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BundleSetAndSave(benchmark::State& state) {
    const std::string& text = Bundle();
    const std::string crc = platform::Crypto::Md5Hex(text);
    auto model = MakeModel();
    LoginCall call{model};
    platform::CapturingLogSink quiet;  // one "saved" line per iteration
    for (auto _ : state)
        if (!model->SetAndSave(corebase::JsonTarget::Of(call), "GameData_1.json", crc, text))
            state.SkipWithError("the bundle is refused");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LookupByKindAndId(benchmark::State& state) {
    auto model = MakeModel();
    LoginCall call{model};
    kernel::JsonSystem json;
    if (!json.PopulateObject(Bundle(), call)) state.SkipWithError("the bundle does not apply");
    const auto items = model->Items(), buildings = model->Buildings(), packs = model->InApps(),
               characters = model->Characters();
    const size_t n = items.size();
    constexpr int kLookups = 1'000'000;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; i += 4) {
            size_t k = static_cast<size_t>(i / 4) % n;
            benchmark::DoNotOptimize(model->GetItem(items[k]));
            benchmark::DoNotOptimize(model->GetBuilding(buildings[k]));
            benchmark::DoNotOptimize(model->GetInApp(packs[k]));
            benchmark::DoNotOptimize(model->GetCharacter(characters[k]));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

}  // namespace

BENCHMARK(BM_BundlePlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleApplyVsParse)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleSetAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByKindAndId)->Unit(benchmark::kMillisecond);
