// The money (and the products sold and the plants grown) of an interval of
// server time, in closed form: the interval is cut where a booster or the
// video power-up ends, and each piece is paid at the factor in force during
// it. A farm's plants and its growth in progress carry from one piece to the
// next, so cutting an interval changes nothing but the factor.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/GameController.h"
#include "game/model/DuplicateKeyComparer.h"
#include "game/model/FarmSystem.h"

namespace quorvanta {

double FarmSystem::CalculateSilosMoneyEarned(int startTimestamp, int endTimestamp) {
    const double hold = c_.gameController ? std::floor(c_.gameController->GetTotalSilosDuration()) : 0;
    const double limit = static_cast<double>(startTimestamp) + std::max(hold, 0.0);
    const int end = limit < endTimestamp ? static_cast<int>(limit) : endTimestamp;
    return startTimestamp < end ? CalculateMoneyEarned(startTimestamp, end) : 0;
}

double FarmSystem::CalculateMoneyEarned(int startTimestamp, int endTimestamp) {
    if (startTimestamp >= endTimestamp) return 0;
    double money = 0;
    for (const auto& farm : modelManager.models) money += CalculateMoneyEarned(*farm, startTimestamp, endTimestamp);
    return money;
}

double FarmSystem::CalculateMoneyEarned(FarmModel& farm, int startTimestamp, int endTimestamp) {
    GameModel* model = Model();
    if (!model || startTimestamp >= endTimestamp) return 0;
    std::array<int, 6> cuts{};
    size_t count = 0;
    auto cutAt = [&](int t) {
        if (startTimestamp < t && t < endTimestamp) cuts[count++] = t;
    };
    for (eBoosterId id : {eBoosterId::BOLT_2, eBoosterId::BOLT_4, eBoosterId::BOLT_50, eBoosterId::EVENT_100})
        cutAt(model->GetBoosterEndTimestamp(id));
    cutAt(model->finishVideoPowerUpTimestamp);
    cuts[count++] = endTimestamp;
    // Ascending; equal points stay side by side.
    const DuplicateKeyComparer<int> order;
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && order.Compare(cuts[j], cuts[j - 1]) < 0; --j) std::swap(cuts[j - 1], cuts[j]);

    AwayGrowth state{std::floor(farm.plants()), 0};
    double money = 0;
    int s = startTimestamp;
    for (size_t i = 0; i < count; ++i) {
        const int c = cuts[i];
        if (c <= s) continue;
        const float factor = GetTemporaryValueBonus(*model, c - 1);
        money += InternalCalculateMoneyEarned(farm, s, c, state) * factor;
        s = c;
    }
    farm.SetPlants(state.plants);
    return money;
}

double FarmSystem::InternalCalculateMoneyEarned(const FarmModel& farm, int startTimestamp, int endTimestamp,
                                                AwayGrowth& state) {
    GameModel* model = Model();
    const double T = static_cast<double>(endTimestamp) - startTimestamp;
    const double P0 = std::floor(state.plants);
    if (!model || T <= 0) {
        state.plants = P0;
        return 0;
    }
    const FarmStaticModel& t = *farm.staticModel;
    const double g = farm.plantsIncreasePerMin * (1 + farm.plantsIncreasePerMinMultiplier) / 60 *
                     (1 + farm.plantsIncreasePerMinMultiplierNotPlaying);

    // Growth: whole plants from the growth in progress plus the interval's.
    const double grown = state.growth + T * std::max(g, 0.0);
    const double reached = P0 + std::floor(grown);
    const double final = std::min(reached, farm.maxPlants);
    const double nextGrowth = reached >= farm.maxPlants ? 0 : grown - std::floor(grown);

    const float k = (1 + farm.fruitsMultiplier) * t.fruits_per_plant;  // products per plant per minute
    const double cap = std::min(farm.vehicleCapacity, farm.truckCapacity * t.fruit_per_box);  // products per minute
    double products = 0;
    if (k > 0 && cap > 0) {
        // From S plants on, the transport is the limit.
        const double S = std::min(std::floor(final), std::ceil(cap / k));
        double E = 0;  // plant-seconds while growing up to S
        double rest = T;
        if (S > P0 && g > 0) {
            E = ((S - P0) * (P0 + S - 1) / 2 - P0 * state.growth) / g;
            rest = T - (S - P0 - state.growth) / g;
        }
        products = (E * k + std::min(S * k, cap) * std::max(rest, 0.0)) / 60;
    }
    model->AddProductSold(products);
    state.plants = final;
    state.growth = nextGrowth;
    return products * farm.fruitValue + products * farm.fruitValue * model->infinitySeeds * GetInfinitySeedsBonus();
}

}  // namespace quorvanta
