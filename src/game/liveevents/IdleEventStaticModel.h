#pragma once
// Live events of the designers' data and their rewards (the maps "events"
// and "eventRewards"); the live-event service reads them.
#include <chrono>
#include <string>
#include <vector>

namespace quorvanta {

struct IdleEventStaticModel {
    using Date = std::chrono::system_clock::time_point;

    std::string id;
    std::string farm_id;  // the farm template played in the event
    std::string title;
    std::string description;
    std::string product_title;
    int days_countdown = 0;  // days before start_date during which the event is announced
    int index = 0;
    Date start_date{};
    Date end_date{};
    std::string icon;
    int initial_evolution = 0;
    int initial_money = 0;

    // When the event starts being announced.
    Date ad_start_date() const { return start_date - std::chrono::hours(24) * days_countdown; }

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("farm_id", farm_id);
        v("title", title);
        v("description", description);
        v("product_title", product_title);
        v("days_countdown", days_countdown);
        v("index", index);
        v("start_date", start_date);
        v("end_date", end_date);
        v("icon", icon);
        v("initial_evolution", initial_evolution);
        v("initial_money", initial_money);
    }
};

struct IdleEventRewardStaticModel {
    std::string id;
    std::string event_id;
    double objective = 0;  // products sold needed
    std::vector<std::string> items;
    std::vector<int> items_amounts;
    std::vector<std::string> random_items_rarity;
    int gems = 0;
    std::string medal_id;  // empty when the reward carries no medal
    int medal_index = 0;

    bool hasMedal() const { return !medal_id.empty(); }

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("event_id", event_id);
        v("objective", objective);
        v("items", items);
        v("items_amounts", items_amounts);
        v("random_items_rarity", random_items_rarity);
        v("gems", gems);
        v("medal_id", medal_id);
        v("medal_index", medal_index);
    }
};

}  // namespace quorvanta
