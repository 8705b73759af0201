// Reading a static-data document into records, against a plain parse of the
// same text. The "x_parse" counter is populate time over parse time, both
// measured in the same iterations (goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kernel/json/JsonSystem.h"

namespace {

struct Cost {
    std::string resource;
    double amount = 0;
    template <typename V>
    void Visit(V& v) {
        v("resource", resource);
        v("amount", amount);
    }
};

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
            if (k % 5 == 0) d.event_name = "EVENT_" + std::to_string(k % 4);
            for (int p = 0; p < 12; ++p) d.prices.push_back(10.0 * p * (k % 13 + 1) + 0.5);
            for (int p = 0; p < 6; ++p) d.levels.push_back(p * k % 1000);
            d.tags = {"tag_a", "tag_" + std::to_string(k % 9)};
            d.cost = {"GOLD", 100.0 + k};
            auto shared = std::make_shared<ItemDefinition>(d);
            (k % 2 ? doc.items : doc.buildings)["ID_" + std::to_string(k)] = shared;
            if (k % 10 == 0) doc.resources["RES_" + std::to_string(k)] = d;
        }
    }
    return json.SerializeObject(doc);
}

const std::string& Document() {
    static const std::string text = MakeDocument(5 * 1024 * 1024);
    return text;
}

void BM_PlainParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Deserialize(benchmark::State& state) {
    const std::string& text = Document();
    kernel::JsonSystem json;
    for (auto _ : state) benchmark::DoNotOptimize(json.DeserializeObject<StaticDocument>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Populate into a loaded document (each entry is replaced by a newly read
// record), timed against a plain parse in the same iterations.
void BM_PopulateVsParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Document();
    kernel::JsonSystem json;
    StaticDocument doc;
    if (!json.PopulateObject(text, doc)) state.SkipWithError("the document does not read");
    double populate = 0, parse = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(json.PopulateObject(text, doc));
        auto t2 = Clock::now();
        parse += std::chrono::duration<double>(t1 - t0).count();
        double p = std::chrono::duration<double>(t2 - t1).count();
        populate += p;
        state.SetIterationTime(p);
    }
    state.counters["x_parse"] = parse > 0 ? populate / parse : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateVsParse)->UseManualTime()->Unit(benchmark::kMillisecond);
