#pragma once
// A named integer counter of the player, with an optional text form; the game
// server creates them and sends them in the player state.
#include <string>

namespace corebase {

struct StatisticsDynamicModel {
    std::string id;
    int int_value = 0;
    std::string string_value;

    int GetIntValue() const { return int_value; }
    // The text form, or the decimal text of the integer when there is none.
    std::string GetStringValue() const { return string_value.empty() ? std::to_string(int_value) : string_value; }

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("int_value", int_value);
        v("string_value", string_value);
    }
};

}  // namespace corebase
