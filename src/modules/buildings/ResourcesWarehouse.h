#pragma once
// The resource wallet of the buildings rules engine: whole amounts of
// resources by id, the resource definitions, which resource is the premium
// currency, and the premium price of an amount of any resource. Time is a
// resource like the others ("time", counted in seconds), so a construction's
// remaining seconds are priced through its table.
//
//   ResourcesWarehouse wallet;
//   wallet.Init(resourcesJson);                       // definitions and initial amounts
//   wallet.Spend("wood", 100);                        // false when there is not enough
//   int gems = wallet.CalculateConversionToPremium("time", 90);
//
// Nothing here throws for ordinary input: an unknown resource reads as 0,
// negative amounts are refused, and what cannot be priced costs 0.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ResourceStaticModel.h"
#include "kernel/collections/OrderedMap.h"

namespace corebase {

class ResourcesWarehouse {
public:
    using Definition = std::shared_ptr<ResourceStaticModel>;

    virtual ~ResourcesWarehouse() = default;

    // Amounts by resource id; a missing entry reads as 0.
    kernel::OrderedMap<std::string, int> resources;
    // Definitions by resource id, shared with the static data that supplied them.
    kernel::OrderedMap<std::string, Definition> definitions;

    // Reads a JSON array of definitions and loads them as InitWithArray does.
    // Text that is not such an array is logged and loads nothing (false).
    virtual bool Init(std::string_view json);
    // Keeps each definition under its id and sets that resource to its
    // initial amount; other entries stay.
    virtual void InitWithArray(const std::vector<Definition>& list);
    virtual void Set(const std::string& resource, int amount);
    virtual int Get(const std::string& resource) const;
    virtual Definition GetDefinition(const std::string& resource) const;
    // False, and nothing changes, for a negative amount or one above the stock.
    virtual bool Spend(const std::string& resource, int amount);
    // False, and nothing changes, for a negative amount; the stock stops at
    // the largest integer rather than wrapping round.
    virtual bool Store(const std::string& resource, int amount);
    // The amount of the premium resource; 0 when there is none.
    virtual int GetPremium() const;
    // The last definition flagged premium, walking the definitions in the
    // order they were added; empty when none is.
    virtual std::string GetPremiumId() const;
    // The premium price of an amount of a resource: 0 for a negative amount,
    // for "none" and for a resource without a definition; otherwise by the
    // definition's table, interpolated or by steps.
    virtual int CalculateConversionToPremium(const std::string& resource, int amount) const;
    // The value of the largest threshold not above the amount (the later of
    // equal thresholds); 0 below the first threshold or without a table.
    virtual int ValueByRange(int amount, const std::vector<int>* thresholds, const std::vector<int>* values) const;
    // The price on the line between the thresholds around the amount,
    // rounded up; from (0, 0) below the first threshold, along the last two
    // entries above the last. Never negative, and at most the largest integer.
    virtual int InterpolatedValueByRange(int amount, const std::vector<int>* thresholds,
                                         const std::vector<int>* values) const;
};

}  // namespace corebase
