#pragma once
// The global configuration of the static game data: one record under the key
// "config" of the map "config". Every member takes its value from the data.
#include <string>

#include "data/DataRecord.h"
#include "kernel/collections/List.h"

namespace corebase {

struct ConfigurationStaticModel : DataRecord {
    bool evolution_reset = false;
    bool video_ads_enabled = false;
    int max_daily_video_ads = 0;
    kernel::List<std::string> video_ad_providers_order;
    float required_version = 0;
    float required_version_ios = 0;
    int max_history_messages = 0;
    std::string clan_creation_resource;
    int clan_creation_resource_amount = 0;
    int clan_creation_min_level = 0;
    int clan_join_min_hours = 0;
    int clan_expel_min_hours = 0;
    int clan_max_members = 0;
    kernel::List<std::string> gift_resources;
    kernel::List<std::string> gift_values;
    int video_wait_time = 0;    // seconds between two video rewards of the earnings multiplier
    int video_base_amount = 0;  // premium reward of the first video
    int video_step_amount = 0;  // reward = base + steps x step
    int video_max_steps = 0;
    int multiply_cost = 0;
    bool eventTestAB = false;
    bool eventTestABForceA = false;
    bool eventTestABForceB = false;

    template <typename V>
    void Visit(V& v) {
        v("evolution_reset", evolution_reset);
        v("video_ads_enabled", video_ads_enabled);
        v("max_daily_video_ads", max_daily_video_ads);
        v("video_ad_providers_order", video_ad_providers_order);
        v("required_version", required_version);
        v("required_version_ios", required_version_ios);
        v("max_history_messages", max_history_messages);
        v("clan_creation_resource", clan_creation_resource);
        v("clan_creation_resource_amount", clan_creation_resource_amount);
        v("clan_creation_min_level", clan_creation_min_level);
        v("clan_join_min_hours", clan_join_min_hours);
        v("clan_expel_min_hours", clan_expel_min_hours);
        v("clan_max_members", clan_max_members);
        v("gift_resources", gift_resources);
        v("gift_values", gift_values);
        v("video_wait_time", video_wait_time);
        v("video_base_amount", video_base_amount);
        v("video_step_amount", video_step_amount);
        v("video_max_steps", video_max_steps);
        v("multiply_cost", multiply_cost);
        v("eventTestAB", eventTestAB);
        v("eventTestABForceA", eventTestABForceA);
        v("eventTestABForceB", eventTestABForceB);
    }
};

}  // namespace corebase
