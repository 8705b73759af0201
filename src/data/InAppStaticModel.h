#pragma once
// A real-money pack of the static game data (map "inApps"): bought through
// the store, shown in the shop. Up to three resource slots; "-" as a slot's
// resource marks it empty.
#include <optional>
#include <string>
#include <string_view>

#include "data/DataRecord.h"
#include "kernel/collections/List.h"

namespace corebase {

struct InAppStaticModel : DataRecord {
    static constexpr const char* kEmptySlot = "-";

    std::string id;
    int pseudoprice = 0;  // shown as "$ " and the number while the store's prices are not loaded
    std::string code;
    std::string sku;  // the store's product id
    std::string resource1;
    int amount1 = 0;
    std::string resource2;
    int amount2 = 0;
    std::string resource3;
    int amount3 = 0;
    std::string gacha;
    std::string event_name;
    bool show_in_shop = false;
    kernel::List<std::string> fill_warehouses;  // resources whose warehouse the pack fills
    std::string featured;
    std::string icon;
    int category_id = 0;

    // 3, 2, 1 or 0: the last slot whose resource is not "-" (a slot without a
    // value counts as filled).
    int GetResourcesCount() const;
    // The resource of slot 0, 1 or 2; none for any other index.
    std::optional<std::string> GetResourceType(int index) const;
    // The amount of slot 0, 1 or 2; 0 for any other index.
    int GetResourceAmount(int index) const;
    // The resource is listed in fill_warehouses (exact text comparison).
    bool IsWarehouseFilled(std::string_view resourceName) const;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("pseudoprice", pseudoprice);
        v("code", code);
        v("sku", sku);
        v("resource1", resource1);
        v("amount1", amount1);
        v("resource2", resource2);
        v("amount2", amount2);
        v("resource3", resource3);
        v("amount3", amount3);
        v("gacha", gacha);
        v("event_name", event_name);
        v("show_in_shop", show_in_shop);
        v("fill_warehouses", fill_warehouses);
        v("featured", featured);
        v("icon", icon);
        v("category_id", category_id);
    }
};

}  // namespace corebase
