#pragma once
// A bonus drone kind of the designers' data ("BLACK" or "GOLD").
#include <string>
#include <vector>

namespace quorvanta {

struct DroneStaticModel {
    std::string id;
    float cash_probability = 0;  // percent chance that a gold drone offers money rather than gems
    std::vector<float> probabilities;  // percent weight of each prize band
    std::vector<float> min_amount;
    std::vector<float> max_amount;
    float min_wait_time = 0;
    float max_wait_time = 0;
    float start_time = 0;  // 0: a random wait from the range

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("cash_probability", cash_probability);
        v("probabilities", probabilities);
        v("min_amount", min_amount);
        v("max_amount", max_amount);
        v("min_wait_time", min_wait_time);
        v("max_wait_time", max_wait_time);
        v("start_time", start_time);
    }
};

}  // namespace quorvanta
