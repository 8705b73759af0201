#pragma once
// Researches of the designers' data: farm researches (every farm holds one
// level of each) and premium researches (game-wide), with their tiers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ResearchType.h"

namespace quorvanta {

struct ResearchStaticModel {
    using eResearchType = ResearchType;
    static constexpr int kTypeCount = static_cast<int>(eResearchType::MAX_TYPE);

    std::string id;
    eResearchType type = eResearchType::FRUITS_MULT;
    int tier = 1;
    std::string icon;
    int max_level = 0;
    double bonus_per_level = 0;
    std::vector<std::vector<double>> prices;  // one row per farm type index, by the level being bought
    bool show_in_menu = false;
    bool is_in_app = false;
    std::string in_app;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("type", type);
        v("tier", tier);
        v("icon", icon);
        v("max_level", max_level);
        v("bonus_per_level", bonus_per_level);
        v("prices", prices);
        v("show_in_menu", show_in_menu);
        v("is_in_app", is_in_app);
        v("in_app", in_app);
    }
};

struct ResearchTierStaticModel {
    std::string id;
    int required_researches = 0;  // research levels a farm needs before the tier's researches

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("required_researches", required_researches);
    }
};

}  // namespace quorvanta
