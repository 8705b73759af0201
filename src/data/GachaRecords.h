#pragma once
// Spins and chests of the static game data (maps "spins" and "chests") and
// the chest record of the player state. Date-times are whole Unix seconds in
// JSON.
#include <chrono>
#include <string>

#include "data/DataRecord.h"
#include "kernel/json/JsonConverters.h"

namespace corebase {

using DateTime = std::chrono::system_clock::time_point;

struct GachaSpinStaticModel : DataRecord {
    std::string id;
    bool active = false;
    bool show_timer = false;
    std::string store_location;
    bool store_highlighted = false;
    DateTime start_date;
    DateTime end_date;
    int free_every_minutes = 0;
    std::string gacha;     // gacha id
    std::string resource;  // resource of the price
    int amount = 0;        // the price

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("active", active);
        v("show_timer", show_timer);
        v("store_location", store_location);
        v("store_highlighted", store_highlighted);
        v("start_date", start_date);
        v("end_date", end_date);
        v("free_every_minutes", free_every_minutes);
        v("gacha", gacha);
        v("resource", resource);
        v("amount", amount);
    }
};

struct ChestStaticModel : DataRecord {
    std::string id;
    std::string gacha;     // the gacha that fills it
    int time_to_open = 0;  // seconds
    std::string icon;
    std::string name;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("gacha", gacha);
        v("time_to_open", time_to_open);
        v("icon", icon);
        v("name", name);
    }
};

struct ChestDynamicModel : DataRecord {
    std::string id;
    std::string templateId;
    std::string arena;
    bool isOpening = false;
    DateTime startOpenTime;
    DateTime finishOpenTime;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("arena", arena);
        v("isOpening", isOpening);
        v("startOpenTime", startOpenTime);
        v("finishOpenTime", finishOpenTime);
    }
};

}  // namespace corebase
