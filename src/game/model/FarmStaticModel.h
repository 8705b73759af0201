/*
 * Holds the fixed figures of one farm type and hands them by name to a visitor, so one template
 * serves whatever code walks the fields. FarmSystem reads the figures through a farm's staticModel
 * when it works out capacities, fruit values, stamina and tap effects. Numbers start at 0 and
 * lists start empty, so a field that a visitor leaves alone keeps that value.
 */
#pragma once
// One farm type of the designers' data. Arrays indexed by a level take their
// last entry for higher levels (LevelTables.h).
#include <string>
#include <vector>

namespace quorvanta {

struct FarmStaticModel {
    std::string id;
    int type_index = 0;  // 0 tomato, 1 banana, 2 coconut, 3 watermelon
    std::string icon;
    std::string mesh_infix;
    std::string plant_view;
    std::string tap_fx;
    double farm_price = 0;
    double farm_seeds = 0;
    std::vector<float> fruit_values;
    std::vector<double> discover_prices;
    std::vector<double> evolve_prices;
    int max_crops = 0;
    float fruits_per_plant = 0;  // products per whole plant per minute
    std::vector<int> plants_per_farmer;
    std::vector<double> crop_max_plants;
    std::vector<std::vector<double>> crop_prices;
    // Seconds to regain max_farmer_resistance; it is used as a divisor, so it must be above 0.
    float farmer_resistance_regen_time = 0;
    int max_farmer_resistance = 0;
    int max_vehicles = 0;
    std::vector<double> vehicle_max_fruits;  // products per minute per robot
    std::vector<std::vector<double>> vehicle_prices;
    std::vector<double> truck_max_boxes;  // boxes per minute per truck
    std::vector<std::vector<double>> truck_prices;
    // Converts truck boxes to products, the unit of the robots' capacity: 10 boxes of 20 carry
    // 200.
    float fruit_per_box = 0;
    // Limit of the tap multiplier before research raises it.
    float tap_bonus = 0;
    float tap_bonus_per_tap = 0;
    // Loss of the tap multiplier per second.
    float tap_bonus_decay = 0;
    // Seconds after a tap before stamina starts to recover.
    float resistance_regen_wait = 0;

    // Fields are passed as mutable references, so a visitor may fill them. A new field needs its
    // own line here to be visited.
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("type_index", type_index);
        v("icon", icon);
        v("mesh_infix", mesh_infix);
        v("plant_view", plant_view);
        v("tap_fx", tap_fx);
        v("farm_price", farm_price);
        v("farm_seeds", farm_seeds);
        v("fruit_values", fruit_values);
        v("discover_prices", discover_prices);
        v("evolve_prices", evolve_prices);
        v("max_crops", max_crops);
        v("fruits_per_plant", fruits_per_plant);
        v("plants_per_farmer", plants_per_farmer);
        v("crop_max_plants", crop_max_plants);
        v("crop_prices", crop_prices);
        v("farmer_resistance_regen_time", farmer_resistance_regen_time);
        v("max_farmer_resistance", max_farmer_resistance);
        v("max_vehicles", max_vehicles);
        v("vehicle_max_fruits", vehicle_max_fruits);
        v("vehicle_prices", vehicle_prices);
        v("truck_max_boxes", truck_max_boxes);
        v("truck_prices", truck_prices);
        v("fruit_per_box", fruit_per_box);
        v("tap_bonus", tap_bonus);
        v("tap_bonus_per_tap", tap_bonus_per_tap);
        v("tap_bonus_decay", tap_bonus_decay);
        v("resistance_regen_wait", resistance_regen_wait);
    }
};

}  // namespace quorvanta
