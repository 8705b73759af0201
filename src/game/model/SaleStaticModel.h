#pragma once
// Sales of the designers' data: the sale offers, the rotation tiers and the
// sale screens' display records (the maps "sales", "saleTiers", "salesInfo").
#include <chrono>
#include <string>
#include <vector>

namespace quorvanta {

struct SaleStaticModel {
    std::string id;
    std::string in_app;  // the store product
    std::chrono::system_clock::time_point date_start{};
    std::chrono::system_clock::time_point date_end{};
    std::string sale_description;
    bool only_event = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("in_app", in_app);
        v("date_start", date_start);
        v("date_end", date_end);
        v("sale_description", sale_description);
        v("only_event", only_event);
    }
};

struct SaleTierStaticModel {
    std::string id;
    std::vector<std::string> sales;  // sale ids in rotation order
    int rotation_hours = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("sales", sales);
        v("rotation_hours", rotation_hours);
    }
};

struct SaleInfoStaticModel {
    int popup_color = 0;
    std::string x_value;
    bool has_pro_license = false;
    std::vector<int> card_amounts;
    std::vector<std::string> card_ids;
    std::vector<std::string> boost_ids;

    template <typename V>
    void Visit(V& v) {
        v("popup_color", popup_color);
        v("x_value", x_value);
        v("has_pro_license", has_pro_license);
        v("card_amounts", card_amounts);
        v("card_ids", card_ids);
        v("boost_ids", boost_ids);
    }
};

}  // namespace quorvanta
