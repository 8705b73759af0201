/*
 * Turns a JSON definition into two maps, categories and gachas, and draws prizes from them. Launch
 * serialises what Draw returns; Draw picks a chest through GetRandomChest, walks its columns in
 * order, fills units through Roll and last shifts values toward the forced total. The draws are
 * const and read the maps in place, so a chest pointer from GetRandomChest dies with the next
 * SetDefinition. With a seeded source the results depend on the order of the random calls, so
 * reordering them changes repeatable draws.
 */
#include "modules/gacha/GachaController.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace modules {

using nlohmann::ordered_json;

namespace {

// Bounds the search for a new prize: once a launch has given all a category's prizes, an unbounded
// retry would never end.
constexpr int kTries = 15;

// A whole number from 0 up to n - 1; 0 when n is 1 or less.
int RandomBelow(platform::IRandomSource& random, int n) {
    // A single choice takes no number from the source, which matters for seeded sequences.
    return n <= 1 ? 0 : random.Range(0, n);
}

// The whole text must be a number: "12x", an empty text and a value too large for int all give 0.
int Whole(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Yields one piece more than there are separators, so the list is never empty, which Roll relies
// on when it indexes a choice. "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

}  // namespace

// ---- categories and columns ------------------------------------------------------

const PrizeCategory* Category::GetRandomPrize(platform::IRandomSource& random) const {
    if (prizes.empty()) return nullptr;
    return &prizes[static_cast<size_t>(RandomBelow(random, static_cast<int>(prizes.size())))];
}

void Category::RemoveJsonFromPrizes(const std::string& json) {
    prizes.erase(std::remove_if(prizes.begin(), prizes.end(), [&](const auto& p) { return p.json == json; }),
                 prizes.end());
}

// Without a dash the position is npos and substr takes the whole text, so "15" is both minimum and
// maximum.
int PrizeChest::GetMin() const {
    size_t dash = force_qty.find('-');
    return Whole(std::string_view(force_qty).substr(0, dash));
}

int PrizeChest::GetMax() const {
    size_t dash = force_qty.find('-');
    return Whole(dash == std::string::npos ? std::string_view(force_qty) : std::string_view(force_qty).substr(dash + 1));
}

// Both ends can be drawn: "10-20" gives 10 plus a number from 0 to 10. When the maximum is not
// above the minimum, the minimum comes back without a random call.
int PrizeChest::GetFinalQuantity(platform::IRandomSource& random) const {
    int low = GetMin();
    return low + RandomBelow(random, GetMax() - low + 1);
}

// ---- the definition --------------------------------------------------------------

bool GachaController::SetDefinition(const std::string& json) {
    // The old definition goes before the new text is parsed, so a failed load does not fall back
    // to it.
    categories.clear();
    gachas.clear();
    try {
        ordered_json d = ordered_json::parse(json);
        for (const auto& [name, entries] : d.at("categories").items()) {
            Category& category = categories[name];
            for (const auto& e : entries)
                category.prizes.push_back({e.at("type").get<std::string>(), e.value("json", std::string())});
        }
        for (const auto& [name, chests] : d.at("gachas").items()) {
            auto& list = gachas[name];
            for (const auto& c : chests) {
                Chest chest;
                chest.id = c.at("id").get<std::string>();
                chest.weight = c.at("weight").get<int>();
                chest.force_total = c.at("force_total").get<int>();
                // Keys read with value() may be absent and take the default; those read with at()
                // must exist, and a missing one rejects the whole definition.
                chest.force_qty_columns = c.value("force_total_columns", std::vector<int>{});
                for (const auto& p : c.at("prizes")) {
                    PrizeChest column;
                    column.category = p.at("category").get<std::string>();
                    column.qty = p.at("qty").get<int>();
                    column.force_qty = p.at("force_qty").get<std::string>();
                    column.probability = p.value("probability", 1.0);
                    // The key must be spelled exactly this way in the JSON; under another spelling
                    // the flag silently stays false.
                    column.highlight = p.value("hightlight", false);
                    chest.prizes.push_back(std::move(column));
                }
                list.push_back(std::move(chest));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error(std::string("#Gacha# The gacha definition does not read: ") + e.what());
        // Entries read before the exception are already in the maps, so both are emptied again.
        categories.clear();
        gachas.clear();
        return false;
    }
    return true;
}

// Lasts until the next SetDefinition. A category can end up empty, and Draw then skips its
// columns.
void GachaController::RemoveJsonFromCategoriesPrizes(const std::string& json) {
    for (auto& [name, category] : categories) category.RemoveJsonFromPrizes(json);
}

platform::IRandomSource& GachaController::Random() const {
    return random ? *random : platform::RandomSource::Get();
}

// ---- draws -----------------------------------------------------------------------

const Chest* GachaController::GetRandomChest(const std::string& gachaName) const {
    // Weights 3 and 1 give a total of 4: r from 0 to 2 picks the first chest, 3 the second.
    // Negative weights count as 0, and the strict sum > r keeps a chest of weight 0 from being
    // picked.
    auto gacha = gachas.find(gachaName);
    if (gacha == gachas.end()) return nullptr;
    int64_t total = 0;
    for (const auto& chest : gacha->second) total += std::max(0, chest.weight);
    if (total <= 0) return nullptr;
    int r = RandomBelow(Random(), static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    int64_t sum = 0;
    for (const auto& chest : gacha->second) {
        sum += std::max(0, chest.weight);
        if (sum > r) return &chest;
    }
    return nullptr;
}

// The category must not be empty, because the prize pointer is used unchecked; Draw skips empty
// categories beforehand.
PrizeResult GachaController::Roll(const PrizeChest& column, const Category& category) const {
    PrizeResult result;
    const PrizeCategory* prize = category.GetRandomPrize(Random());
    result.type = prize->type;
    result.json = prize->json;
    // A leading "%" marks a list of alternatives: "%gold,silver" becomes "gold" or "silver". The
    // choice is made before Draw compares results, so one entry can supply several different
    // prizes.
    if (!result.json.empty() && result.json[0] == '%') {
        auto choices = Split(result.json.substr(1), ',');
        result.json = choices[static_cast<size_t>(RandomBelow(Random(), static_cast<int>(choices.size())))];
    }
    result.value = column.GetFinalQuantity(Random());
    result.min = column.GetMin();
    result.max = column.GetMax();
    result.highlight = column.highlight;
    return result;
}

std::optional<std::vector<PrizeResult>> GachaController::Draw(const std::string& gachaName) const {
    // An unknown gacha gives no value, while a known one without a drawable chest gives an empty
    // list.
    if (!gachas.count(gachaName)) return std::nullopt;
    std::vector<PrizeResult> results;
    const Chest* chest = GetRandomChest(gachaName);
    if (!chest) return results;
    // Each column's unique results, newest first, as positions in the results.
    std::vector<std::deque<size_t>> columns(chest->prizes.size());
    for (size_t i = 0; i < chest->prizes.size(); ++i) {
        const PrizeChest& column = chest->prizes[i];
        auto category = categories.find(column.category);
        if (category == categories.end() || category->second.prizes.empty()) continue;
        for (int units = column.qty; units > 0; --units) {
            // The roll is 0 to 9999, so probability 1 always passes and 0 always stops. With 0.5
            // and two units, the second is reached and passed in a quarter of the launches.
            if (RandomBelow(Random(), 10000) >= column.probability * 10000) break;
            PrizeResult last;
            for (int attempt = 0; attempt < kTries; ++attempt) {
                last = Roll(column, category->second);
                // Compares type and final json with the results of all columns so far, not just
                // this one.
                bool unique = std::none_of(results.begin(), results.end(), [&](const PrizeResult& r) {
                    return r.type == last.type && r.json == last.json;
                });
                if (unique) {
                    // The size is the index the result gets from the push_back below, so it must
                    // be noted before that call.
                    columns[i].push_front(results.size());
                    break;
                }
            }
            // After the last failed try the duplicate is still given, but it is not in columns, so
            // the forced total neither counts nor changes it.
            results.push_back(std::move(last));
        }
    }
    if (chest->force_total > 0) {
        auto named = [&](int number) -> const std::deque<size_t>* {
            return number >= 1 && static_cast<size_t>(number) <= columns.size() ? &columns[number - 1] : nullptr;
        };
        int64_t sum = 0;
        for (int number : chest->force_qty_columns)
            if (auto* list = named(number))
                for (size_t at : *list) sum += results[at].value;
        int64_t d = chest->force_total - sum;
        for (int number : chest->force_qty_columns) {
            if (d == 0) break;
            auto* list = named(number);
            if (!list) continue;
            // Takes the newest result first and passes on what its range cannot absorb. For a
            // total of 20 and a "10-20" column with 12, then 15, d is -7: 15 stops at 10 and
            // leaves -2, which turns 12 into 10. Any difference left after the last column is
            // dropped, so the total can be missed.
            for (size_t at : *list) {
                PrizeResult& r = results[at];
                int64_t c = r.value + d;
                int64_t value = d < 0 ? std::max<int64_t>(c, r.min) : std::min<int64_t>(c, r.max);
                d = c - value;
                r.value = static_cast<int>(value);
                if (d == 0) break;
            }
        }
    }
    return results;
}

std::optional<std::string> GachaController::Launch(const std::string& gachaName) const {
    auto results = Draw(gachaName);
    if (!results) return std::nullopt;
    // The ordered type keeps the keys in the order written here. A draw without prizes gives "[]".
    ordered_json out = ordered_json::array();
    for (const auto& r : *results)
        out.push_back({{"min", r.min}, {"max", r.max}, {"json", r.json}, {"highlight", r.highlight},
                       {"value", r.value}, {"type", r.type}});
    return out.dump();
}

}  // namespace modules
