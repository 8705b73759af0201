#pragma once
// The sale and incremental-sale records of the player state.
#include <string>

namespace corebase {

struct SaleDynamicModel {
    std::string id;
    std::string in_app;  // the pack sold
    // Unix seconds of server time; the sale is on while start <= now < end.
    int start_time = 0;
    int end_time = 0;
    std::string sale_description;
    bool only_event = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("in_app", in_app);
        v("start_time", start_time);
        v("end_time", end_time);
        v("sale_description", sale_description);
        v("only_event", only_event);
    }
};

struct IncrementalSaleDynamicModel {
    std::string id;
    std::string prize;
    std::string type;
    int amount = 0;
    int limit = 0;
    std::string resource;
    int base_price = 0;
    int by_purchase_multiplier = 0;
    int times_purchased = 0;
    int end_time = 0;  // Unix seconds

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("prize", prize);
        v("type", type);
        v("amount", amount);
        v("limit", limit);
        v("resource", resource);
        v("base_price", base_price);
        v("by_purchase_multiplier", by_purchase_multiplier);
        v("times_purchased", times_purchased);
        v("end_time", end_time);
    }
};

}  // namespace corebase
