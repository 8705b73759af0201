/*
 * Keeps the wallet: the stock of each resource by id, next to the definitions that give its
 * starting amount and its price in premium currency. Loading fills both maps, after which Spend
 * and Store move the stock between 0 and the largest integer, refusing negative amounts.
 * Conversion to premium only calculates a price from the definition's table and leaves the stock
 * alone.
 */
#include "modules/buildings/ResourcesWarehouse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modules/buildings/RecordArrays.h"
#include "platform/core/Log.h"

namespace corebase {

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// A price as an integer: never below 0, at most the largest integer.
int SaturatePrice(double price) {
    if (!(price > 0)) return 0;  // also NaN
    if (price >= static_cast<double>(kMaxInt)) return kMaxInt;
    return static_cast<int>(price);
}

// How many entries of a price table can be read: the thresholds and the
// values are walked together, so a longer array's extra entries are ignored.
size_t TableSize(const std::vector<int>* thresholds, const std::vector<int>* values) {
    if (!thresholds || !values) return 0;
    return std::min(thresholds->size(), values->size());
}

}  // namespace

bool ResourcesWarehouse::Init(std::string_view json) {
    auto list = ReadResourceDefinitions(json);
    if (!list) return false;
    InitWithArray(*list);
    return true;
}

// Loading again resets the listed resources to their initial amounts and leaves the others as they
// are. Of two entries with the same id, the later one wins.
void ResourcesWarehouse::InitWithArray(const std::vector<Definition>& list) {
    for (const auto& definition : list) {
        if (!definition) continue;
        if (definition->premium_conversion_range.size() != definition->premium_conversion_value.size())
            platform::Log::Error("#Resources# The price table of " + definition->id +
                                 " has thresholds and values of different lengths; only the entries of both "
                                 "are used.");
        definitions[definition->id] = definition;
        resources[definition->id] = definition->initial;
    }
}

void ResourcesWarehouse::Set(const std::string& resource, int amount) { resources[resource] = amount; }

// An unknown resource reads as 0, and asking for it does not create an entry.
int ResourcesWarehouse::Get(const std::string& resource) const {
    auto it = resources.find(resource);
    return it == resources.end() ? 0 : it->second;
}

ResourcesWarehouse::Definition ResourcesWarehouse::GetDefinition(const std::string& resource) const {
    auto it = definitions.find(resource);
    return it == definitions.end() ? nullptr : it->second;
}

// All or nothing: a stock of 5 refuses 6 and stays 5. A negative amount is refused because
// subtracting it would add to the stock.
bool ResourcesWarehouse::Spend(const std::string& resource, int amount) {
    if (amount < 0) return false;
    int stock = Get(resource);
    if (amount > stock) return false;
    resources[resource] = stock - amount;
    return true;
}

bool ResourcesWarehouse::Store(const std::string& resource, int amount) {
    if (amount < 0) return false;
    int& stock = resources[resource];
    // Compared by subtraction, because adding first could overflow before the test.
    stock = stock > kMaxInt - amount ? kMaxInt : stock + amount;
    return true;
}

int ResourcesWarehouse::GetPremium() const {
    std::string id = GetPremiumId();
    return id.empty() ? 0 : Get(id);
}

std::string ResourcesWarehouse::GetPremiumId() const {
    std::string id;
    // With several premium resources the last one visited counts; with none the id stays empty,
    // which GetPremium reads as a stock of 0.
    for (const auto& [key, definition] : definitions)
        if (definition && definition->premium) id = definition->id;
    return id;
}

int ResourcesWarehouse::CalculateConversionToPremium(const std::string& resource, int amount) const {
    if (amount < 0 || resource == "none") return 0;
    Definition definition = GetDefinition(resource);
    if (!definition) return 0;
    if (definition->interpolate_conversion)
        return InterpolatedValueByRange(amount, &definition->premium_conversion_range,
                                        &definition->premium_conversion_value);
    return ValueByRange(amount, &definition->premium_conversion_range, &definition->premium_conversion_value);
}

int ResourcesWarehouse::ValueByRange(int amount, const std::vector<int>* thresholds,
                                     const std::vector<int>* values) const {
    size_t n = TableSize(thresholds, values);
    if (n == 0) return 0;
    const std::vector<int>& t = *thresholds;
    if (amount < t[0]) return 0;
    size_t k = 0;
    // Finds the highest threshold reached, even if the entries after the first are out of order.
    // With thresholds 10 and 100 and values 1 and 8, an amount of 9 gives 0, 99 gives 1 and 100
    // gives 8.
    for (size_t j = 0; j < n; ++j)
        if (amount >= t[j] && t[j] >= t[k]) k = j;
    return std::max(0, (*values)[k]);
}

int ResourcesWarehouse::InterpolatedValueByRange(int amount, const std::vector<int>* thresholds,
                                                 const std::vector<int>* values) const {
    size_t n = TableSize(thresholds, values);
    if (n == 0) return 0;
    const std::vector<int>& t = *thresholds;
    const std::vector<int>& v = *values;

    // The entry above the amount, and the one below it when there is one;
    // below the first threshold the line starts at amount 0, price 0.
    size_t upper = 0;
    bool hasLower = false;
    size_t lower = 0;
    if (amount >= t[0]) {
        bool found = false;
        for (size_t j = 0; j < n; ++j)
            if (t[j] > amount && (!found || t[j] < t[upper])) {
                upper = j;
                found = true;
            }
        // Above all thresholds the last entry serves as the upper point, so the line through it
        // and the lower entry is extended beyond the table.
        if (!found) upper = n - 1;
        for (size_t j = 0; j < n; ++j)
            if (amount >= t[j] && j != upper && t[j] >= t[lower]) lower = j;
        hasLower = true;
    }
    double ru = t[upper], vu = v[upper];
    double rl = hasLower ? t[lower] : 0.0, vl = hasLower ? v[lower] : 0.0;
    // A table of one threshold, or of repeated ones, gives no line: the
    // amount pays the price of the threshold it reached.
    if (ru == rl) return SaturatePrice(vu);
    // With thresholds 10 and 100 and values 1 and 8, an amount of 55 gives e = 0.5 and 4.5,
    // rounded up to 5. An amount of 190 gives e = 2 and 16 - 1 = 15, and 5 lies on the line from 0
    // and gives 0.5, so 1.
    double e = (static_cast<double>(amount) - rl) / (ru - rl);
    return SaturatePrice(std::ceil(e * vu + vl * (1 - e)));
}

}  // namespace corebase
