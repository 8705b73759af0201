/*
 * Plain records whose `Visit` hands each field, with its key, to a visitor of whatever type the
 * caller passes.
 */
#pragma once
// The designer records of seasons and of their end-of-season rewards.
#include <string>
#include <vector>

#include "data/DataRecord.h"

namespace corebase {

struct SeasonStaticModel : DataRecord {
    std::string id;
    std::string mode;  // an ESeasonMode name
    bool elo_reduction = false;
    std::string prizes_prefix;
    std::vector<std::string> ranking_names;
    std::string start;  // an ESeasonPeriod name
    std::vector<int> ignore_week_days;
    std::string language_key;
    bool delete_ranking = false;
    int elo_base = 0;
    float elo_reduce = 0;
    int pre_season_duration = 0;  // seconds

    // Fields are passed by reference, so a visitor can read them or fill them in place; one it
    // does not touch keeps its default. A new field must be added here as well, or no visitor sees
    // it.
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("mode", mode);
        v("elo_reduction", elo_reduction);
        v("prizes_prefix", prizes_prefix);
        v("ranking_names", ranking_names);
        v("start", start);
        v("ignore_week_days", ignore_week_days);
        v("language_key", language_key);
        v("delete_ranking", delete_ranking);
        v("elo_base", elo_base);
        v("elo_reduce", elo_reduce);
        v("pre_season_duration", pre_season_duration);
    }
};

struct SeasonRewardStaticModel : DataRecord {
    std::string id;
    int percent = 0;
    int position = 0;
    // Both bounds start at 0, and nothing in this record checks their order.
    int min_elo = 0;
    int max_elo = 0;
    std::vector<std::string> resources;
    std::vector<int> amounts;
    std::vector<std::string> items;
    std::vector<int> item_amounts;
    std::string gacha;
    std::string rank;

    // Works as the season's `Visit`: the key strings are the outside names of the fields, so
    // renaming a member must leave its key alone to keep existing data readable.
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("percent", percent);
        v("position", position);
        v("min_elo", min_elo);
        v("max_elo", max_elo);
        v("resources", resources);
        v("amounts", amounts);
        v("items", items);
        v("item_amounts", item_amounts);
        v("gacha", gacha);
        v("rank", rank);
    }
};

}  // namespace corebase
