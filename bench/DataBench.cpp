// The static data container on a generated game-data bundle of 5 MB: applying
// it (read, check, swap in) against a plain nlohmann::json::parse of the same
// bytes in both orders (VersusPlainParse.h), applying and caching a download
// (MD5 check, apply, save) with the game's file-backed preferences and cache
// file, and 1e6 lookups by kind and id.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VersusPlainParse.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/CacheFiles.h"
#include "platform/device/PreferenceStore.h"

namespace {

using Model = corebase::GameStaticModel<>;

// Visit names the member once, so writing the bundle and reading it back share the key "gameData":
// the text is one object with the whole model under that key. The caller fills the pointer from
// MakeModel() first and can then read the records through it.
struct LoginCall {
    std::shared_ptr<Model> gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
    }
};

// The preferences and text resources live in memory and are new for each call, so models made here
// share no state and leave no files behind.
std::shared_ptr<Model> MakeModel() {
    return std::make_shared<Model>(corebase::GameStaticModelServices{
        std::make_shared<kernel::JsonSystem>(), std::make_shared<platform::MemoryPreferenceStore>(),
        std::make_shared<platform::MemoryTextResources>(), nullptr});
}

// Adds one record of each of the four kinds, with k in its id: k = 3 gives PACK_3, ITEM_3,
// BUILDING_3 and CHAR_3. Distinct k values never overwrite each other. The "records" counter and
// the lookup benchmark rely on the four kinds having equal counts, so a new kind must be added
// there too.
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
    // One value for each name in stats_modified, in the same order: for k = 3, HP gets "+3" and
    // MAX_HP gets "%5".
    item->stats_modified_values = {"+" + n, "%5"};
    item->sell_price = {k, 2 * k};
    m.SetItem(item->id, item);

    auto building = std::make_shared<corebase::BuildingStaticModel>();
    building->id = "BUILDING_" + n;
    building->name = "Building number " + n;
    building->worker_required = "none";
    // Every list gets ten entries, so the same index means the same level in all of them. For k =
    // 7, level 3 costs 100 * 3 + 7 = 307 gold.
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

// The text is built on the first call and kept for the life of the program. That build is slow, so
// the benchmarks call this once before their timed loop begins.
const std::string& Bundle() {
    static const std::string text = [] {
        auto model = MakeModel();
        LoginCall call{model};
        kernel::JsonSystem json;
        std::string out;
        // The condition writes out the model before each batch of 500, so `out` already holds the
        // final text when the loop ends. Ids run on from batch to batch (0 to 499, then 500 to
        // 999), and the result is at least 5,242,880 bytes, over by less than one batch.
        for (int k = 0; (out = json.SerializeObject(call)).size() < 5 * 1024 * 1024; k += 500)
            for (int i = k; i < k + 500; ++i) AddRecords(*model, i);
        return out;
    }();
    return text;
}

void BM_BundlePlainParse(benchmark::State& state) {
    const std::string& text = Bundle();
    // The parsed tree is a temporary, so each iteration pays for freeing it as well as for
    // building it.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BundleApplyVsPlainParse(benchmark::State& state) {
    kernel::JsonSystem json;
    LoginCall call{MakeModel()};
    // The same model is filled on every pass, so after the first one the records replace others
    // with the same ids. Bundle() is also an argument here, which builds the text before the
    // comparison starts.
    bench::VersusPlainParse(state, Bundle(), [&] { return json.PopulateObject(Bundle(), call).ok(); });
    // Counting the packs is enough, since AddRecords adds one record of each kind: 3,000 packs
    // mean 12,000 records.
    state.counters["records"] = static_cast<double>(call.gameData->InApps().size() * 4);
}

// A new bundle each iteration (another name), saved as the game saves it: the
// text in its cache file, name and checksum in the file-backed preferences,
// written at the end of the frame. "syncs" counts the disk syncs per save.
void BM_BundleSetAndSave(benchmark::State& state) {
    const std::string& text = Bundle();
    // Computed once, outside the loop, so that the timing holds only the check made while saving.
    const std::string crc = platform::Crypto::Md5Hex(text);
    // mkdtemp writes the folder's name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folderTemplate[] = "/tmp/orchard-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate) ? folderTemplate : ".";
    auto preferences = std::make_shared<platform::FilePreferenceStore>(folder);
    auto model = std::make_shared<Model>(corebase::GameStaticModelServices{
        std::make_shared<kernel::JsonSystem>(), preferences, std::make_shared<platform::MemoryTextResources>(),
        nullptr, std::make_shared<platform::FolderCacheFiles>(folder)});
    LoginCall call{model};
    platform::CapturingLogSink quiet;  // one "saved" line per iteration
    // Read after the setup, so that only syncs made by the loop are in the difference.
    const long long syncsBefore = platform::AtomicFile::SyncCount();
    int n = 0;
    for (auto _ : state) {
        if (!model->SetAndSave(corebase::JsonTarget::Of(call), "GameData_" + std::to_string(++n) + ".json", crc, text))
            state.SkipWithError("the bundle is refused");
        preferences->Save();  // the frame's end
    }
    state.counters["syncs"] = static_cast<double>(platform::AtomicFile::SyncCount() - syncsBefore) /
                              static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::filesystem::remove_all(folder);
}

void BM_LookupByKindAndId(benchmark::State& state) {
    auto model = MakeModel();
    LoginCall call{model};
    kernel::JsonSystem json;
    if (!json.PopulateObject(Bundle(), call)) state.SkipWithError("the bundle does not apply");
    // The ids are collected before the loop, so the timing covers the lookups and not the listing.
    const auto items = model->Items(), buildings = model->Buildings(), packs = model->InApps(),
               characters = model->Characters();
    // One size serves all four lists, because the bundle has as many records of each kind.
    const size_t n = items.size();
    constexpr int kLookups = 1'000'000;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; i += 4) {
            // Each round makes four lookups and moves i by four, so i / 4 counts 0, 1, 2 and so
            // on, wrapping at n. That makes 250,000 rounds for 1,000,000 lookups.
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
// The argument picks which of the two parses goes first. With manual time the library reports the
// time handed to it, not that of the whole loop body.
BENCHMARK(BM_BundleApplyVsPlainParse)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleSetAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByKindAndId)->Unit(benchmark::kMillisecond);
