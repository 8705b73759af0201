#pragma once
// A resource definition of the static game data; the static container reads
// its `id` and `premium`, the resource wallet its price table.
#include <string>
#include <vector>

namespace corebase {

struct ResourceStaticModel {
    std::string id;
    std::string resource;
    bool is_worker = false;
    int initial = 0;
    // This resource is the premium currency.
    bool premium = false;
    bool is_primary = false;
    // Price by interpolation (true) or by steps (false).
    bool interpolate_conversion = false;
    // Thresholds of the premium price table, ascending, and the price at each.
    std::vector<int> premium_conversion_range;
    std::vector<int> premium_conversion_value;
    std::string icon;
    int min_warehouse_capacity = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("resource", resource);
        v("is_worker", is_worker);
        v("initial", initial);
        v("premium", premium);
        v("is_primary", is_primary);
        v("interpolate_conversion", interpolate_conversion);
        v("premium_conversion_range", premium_conversion_range);
        v("premium_conversion_value", premium_conversion_value);
        v("icon", icon);
        v("min_warehouse_capacity", min_warehouse_capacity);
    }
};

}  // namespace corebase
