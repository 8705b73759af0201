#pragma once
// Weighted prize draws on the client. A gacha definition (JSON text) lists
// prize categories and gachas; a gacha is a list of weighted chests, each
// chest a list of prize columns that draw units from a category:
//
//   {"categories": {"COINS": [{"type": "RESOURCES", "json": "gold"}]},
//    "gachas": {"DAILY": [{"id": "SMALL", "weight": 3, "force_total": 0,
//                          "prizes": [{"category": "COINS", "qty": 2, "force_qty": "10-20",
//                                      "probability": 0.5, "hightlight": true}]}]}}
//
//   GachaController gacha;
//   gacha.SetDefinition(text);
//   std::optional<std::string> prizes = gacha.Launch("DAILY");   // a JSON array of results
//
// A column rolls each of its units against its probability and stops at the
// first failed roll; a unit retries up to 15 times for a prize the launch
// has not given yet; a chest's forced total spreads the difference over the
// unique results of its forced columns within their ranges. Every launch
// draws from the definition as loaded (a launch changes nothing of it). A
// gacha whose chests weigh nothing in total, and a column whose category is
// missing or empty, draw nothing. Randomness comes from the platform's
// random source (seed it for repeatable draws).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RandomSource.h"

namespace modules {

struct PrizeCategory {
    std::string type;
    std::string json;
};

class Category {
public:
    virtual ~Category() = default;
    std::vector<PrizeCategory> prizes;
    // A prize at random; none for an empty category.
    virtual const PrizeCategory* GetRandomPrize(platform::IRandomSource& random) const;
    // Keeps, in order, the prizes whose json differs.
    virtual void RemoveJsonFromPrizes(const std::string& json);
};

class PrizeChest {
public:
    virtual ~PrizeChest() = default;
    std::string category;
    int qty = 0;
    std::string force_qty;
    double probability = 1;
    bool highlight = false;

    virtual int GetFinalQuantity(platform::IRandomSource& random) const;
    // The whole number before / after the "-" (the whole text without one); 0 when it does not parse.
    virtual int GetMin() const;
    virtual int GetMax() const;
};

struct Chest {
    std::string id;
    int weight = 0;
    int force_total = 0;
    std::vector<PrizeChest> prizes;
    std::vector<int> force_qty_columns;  // column numbers from 1
};

struct PrizeResult {
    std::string type;
    int value = 0;
    bool highlight = false;
    std::string json;
    int max = 0;
    int min = 0;
};

class GachaController {
public:
    virtual ~GachaController() = default;

    std::map<std::string, Category> categories;
    std::map<std::string, std::vector<Chest>> gachas;

    // False (logged), and the definition empty, for text that is not such a definition.
    virtual bool SetDefinition(const std::string& json);
    // One chest drawn by weight; none for an unknown gacha or a total weight of 0.
    virtual const Chest* GetRandomChest(const std::string& gachaName) const;
    // The drawn prizes as a JSON array of {"min","max","json","highlight","value","type"};
    // none for a gacha the definition lacks.
    virtual std::optional<std::string> Launch(const std::string& gachaName) const;
    // The results themselves.
    std::optional<std::vector<PrizeResult>> Draw(const std::string& gachaName) const;
    // Removes from every category each prize of that json (a unique prize already owned).
    virtual void RemoveJsonFromCategoriesPrizes(const std::string& json);

    // None: the platform's random source.
    platform::IRandomSource* random = nullptr;

private:
    platform::IRandomSource& Random() const;
    PrizeResult Roll(const PrizeChest& column, const Category& category) const;
};

}  // namespace modules
