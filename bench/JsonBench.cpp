// Reading a static-data document of 5 MB, and one object of 16,000 keys, into
// records, against a plain nlohmann::json::parse of the same bytes, in both
// orders (see VersusPlainParse.h; goal: "x_plain_parse" at most 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "VersusPlainParse.h"
#include "kernel/json/JsonSystem.h"

namespace {

// Visit lists key and member pairs for any visitor, so one list serves both writing and reading.
struct Cost {
    std::string resource;
    double amount = 0;
    template <typename V>
    void Visit(V& v) {
        v("resource", resource);
        v("amount", amount);
    }
};

// Mixes strings, numbers, a flag, an optional, lists and a nested record, so that reading it
// exercises many kinds of member. A new member has to be added to Visit as well, or it is neither
// written nor read.
struct ItemDefinition {
    std::string id;
    std::string name;
    std::string icon;
    int level = 0;
    int max_level = 0;
    float bonus = 0;
    double price = 0;
    bool premium = false;
    std::optional<std::string> event_name;
    std::vector<double> prices;
    std::vector<int> levels;
    std::vector<std::string> tags;
    Cost cost;
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("icon", icon);
        v("level", level);
        v("max_level", max_level);
        v("bonus", bonus);
        v("price", price);
        v("premium", premium);
        v("event_name", event_name);
        v("prices", prices);
        v("levels", levels);
        v("tags", tags);
        v("cost", cost);
    }
};

// Two maps hold their records through shared pointers and the third holds them by value, so both
// ways of storing a record are measured.
struct StaticDocument {
    std::map<std::string, std::shared_ptr<ItemDefinition>> items;
    std::map<std::string, std::shared_ptr<ItemDefinition>> buildings;
    std::map<std::string, ItemDefinition> resources;
    template <typename V>
    void Visit(V& v) {
        v("items", items);
        v("buildings", buildings);
        v("resources", resources);
    }
};

std::string MakeDocument(size_t targetBytes) {
    kernel::JsonSystem json;
    StaticDocument doc;
    // The size is checked before each batch of 200, so the document reaches the target and passes
    // it by less than one batch. Keys continue across batches.
    for (int i = 0; json.SerializeObject(doc).size() < targetBytes; i += 200) {
        for (int k = i; k < i + 200; ++k) {
            ItemDefinition d;
            d.id = "ITEM_" + std::to_string(k);
            d.name = "Item number " + std::to_string(k);
            d.icon = "icon_item_" + std::to_string(k % 37);
            d.level = k % 10;
            d.max_level = 25;
            d.bonus = 0.05f * static_cast<float>(k % 7);
            d.price = 1.5 * k + 0.25;
            d.premium = k % 3 == 0;
            // Set on one record in five; the others leave the optional empty.
            if (k % 5 == 0) d.event_name = "EVENT_" + std::to_string(k % 4);
            // For k = 3 and p = 2 this is 10 * 2 * 4 + 0.5 = 80.5. The half keeps every price a
            // fraction.
            for (int p = 0; p < 12; ++p) d.prices.push_back(10.0 * p * (k % 13 + 1) + 0.5);
            // The product is taken before the remainder: p = 3 and k = 700 give 2100 % 1000 = 100.
            for (int p = 0; p < 6; ++p) d.levels.push_back(p * k % 1000);
            d.tags = {"tag_a", "tag_" + std::to_string(k % 9)};
            d.cost = {"GOLD", 100.0 + k};
            // A copy, so `d` can still be stored by value below.
            auto shared = std::make_shared<ItemDefinition>(d);
            (k % 2 ? doc.items : doc.buildings)["ID_" + std::to_string(k)] = shared;
            // Every tenth record is stored a second time: k = 20 is ID_20 among the buildings and
            // RES_20 here.
            if (k % 10 == 0) doc.resources["RES_" + std::to_string(k)] = d;
        }
    }
    return json.SerializeObject(doc);
}

// Built once, on the first call. The benchmarks make that call before their timed loop.
const std::string& Document() {
    static const std::string text = MakeDocument(5 * 1024 * 1024);
    return text;
}

// One object of 16,000 members, as a large id-keyed table is.
const std::string& WideObject() {
    static const std::string text = [] {
        std::string out = "{";
        // Only the first key goes without a leading comma. Values stay below 1000: k = 143 gives
        // 1001 % 1000 = 1.
        for (int k = 0; k < 16000; ++k)
            out += (k ? ",\"KEY_" : "\"KEY_") + std::to_string(k) + "\":" + std::to_string(k * 7 % 1000);
        return out + "}";
    }();
    return text;
}

void BM_PlainParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The library's insertion-ordered tree, which looks keys up one by one.
void BM_OrderedTreeParse(benchmark::State& state) {
    // Argument 0 takes the document of many small objects, 1 the single wide one, where a search
    // key by key costs the most.
    const std::string& text = state.range(0) == 0 ? Document() : WideObject();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(state.range(0) == 0 ? "5 MB document" : "16,000 keys");
}

void BM_Deserialize(benchmark::State& state) {
    const std::string& text = Document();
    kernel::JsonSystem json;
    // Every iteration reads into a new document and also frees it, unlike the populate benchmarks,
    // which keep theirs.
    for (auto _ : state) benchmark::DoNotOptimize(json.DeserializeObject<StaticDocument>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Populate into a loaded document (each entry is replaced by a newly read record).
void BM_PopulateVsPlainParse(benchmark::State& state) {
    kernel::JsonSystem json;
    StaticDocument doc;
    bench::VersusPlainParse(state, Document(), [&] { return json.PopulateObject(Document(), doc).ok(); });
}

void BM_WideObjectPopulateVsPlainParse(benchmark::State& state) {
    kernel::JsonSystem json;
    // Kept between passes, so the first pass inserts the 16,000 keys and later ones find them
    // already there.
    std::map<std::string, int> table;
    bench::VersusPlainParse(state, WideObject(), [&] { return json.PopulateObject(WideObject(), table).ok(); });
    // Should read 16,000, since every key is distinct; a lower number means members were lost.
    state.counters["keys"] = static_cast<double>(table.size());
}

}  // namespace

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderedTreeParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMillisecond);
// Here the argument is the order of the two parses, not the choice of text as in
// BM_OrderedTreeParse.
BENCHMARK(BM_PopulateVsPlainParse)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideObjectPopulateVsPlainParse)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
