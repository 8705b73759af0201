/*
 * Holds one set of tuning numbers as plain fields and names each of them to a visitor, so that
 * serializing code needs no knowledge of the struct. Fields stay zero or empty until data fills
 * them. GameStaticData looks the record up and tests part of it before a document is kept.
 */
#pragma once
// The game-wide configuration of the designers' data (the entry "default").
#include <vector>

namespace quorvanta {

struct GameConfigStaticModel {
    std::vector<int> max_silos;  // without, then with the premium research PRO_LICENSE
    std::vector<double> silo_prices;
    float silo_duration = 0;  // seconds of away earnings one silo stores
    float infinity_seed_bonus = 0;
    // Must be above 0, like the exponent below; a game-data document that leaves either at the
    // default 0 is refused by GameStaticData::FindMissingRecords.
    double prestige_earned_divider = 0;
    float prestige_earned_exponent = 0;
    int video_power_up = 0;
    int video_power_up_duration = 0;
    int max_video_power_up_duration = 0;
    int tutorial_infinity_seeds = 0;
    int tutorial_extra_infinity_seeds = 0;
    std::vector<double> app_review_total_money;
    float ancient_seed_bonus = 0;
    int premium_multiply_cost = 0;

    template <typename V>
    void Visit(V& v) {
        v("max_silos", max_silos);
        v("silo_prices", silo_prices);
        v("silo_duration", silo_duration);
        v("infinity_seed_bonus", infinity_seed_bonus);
        v("prestige_earned_divider", prestige_earned_divider);
        v("prestige_earned_exponent", prestige_earned_exponent);
        v("video_power_up", video_power_up);
        v("video_power_up_duration", video_power_up_duration);
        v("max_video_power_up_duration", max_video_power_up_duration);
        v("tutorial_infinity_seeds", tutorial_infinity_seeds);
        v("tutorial_extra_infinity_seeds", tutorial_extra_infinity_seeds);
        v("app_review_total_money", app_review_total_money);
        v("ancient_seed_bonus", ancient_seed_bonus);
        v("premium_multiply_cost", premium_multiply_cost);
    }
};

}  // namespace quorvanta
