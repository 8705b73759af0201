/*
 * Applies and takes back modifiers by sending signed amounts to Stat::AddToLayer. Adding uses the
 * fixed value, while the share kinds read the lower layer through LayerValue at the moment of the
 * call. The lower layer must therefore be settled before a share of it is applied.
 */
#include "modules/stats/StatModifier.h"

#include <cmath>

#include "modules/stats/Stat.h"

namespace modules {

namespace {

// A modifier that does nothing.
class NullStatModifier : public StatModifier {
public:
    NullStatModifier() : StatModifier(&StatType::NONE, 0, "null modifier", EStatValueType::Modified, false) {}
    void ApplyTo(Stat&) override {}
    void UnApplyFrom(Stat&) override {}
};

}  // namespace

const std::shared_ptr<StatModifier>& StatModifier::NullModifier() {
    static const std::shared_ptr<StatModifier> instance = std::make_shared<NullStatModifier>();
    return instance;
}

void AddStatModifier::ApplyTo(Stat& stat) {
    stat.AddToLayer(valueType, value);
}
void AddStatModifier::UnApplyFrom(Stat& stat) {
    stat.AddToLayer(valueType, -value);
}

// On Equipped or Modified, a lower layer of 100 and a value of 0.5 add 50 whatever the layer
// already holds, so several multipliers add up instead of compounding.
void MultiplyStatModifier::ApplyTo(Stat& stat) {
    stat.AddToLayer(valueType, stat.LayerValue(previousValueType()) * value);
}
void MultiplyStatModifier::UnApplyFrom(Stat& stat) {
    stat.AddToLayer(valueType, -stat.LayerValue(previousValueType()) * value);
}

void PercentageStatModifier::ApplyTo(Stat& stat) {
    stat.AddToLayer(valueType, stat.LayerValue(previousValueType()) * percentageValue);
}
void PercentageStatModifier::UnApplyFrom(Stat& stat) {
    stat.AddToLayer(valueType, -stat.LayerValue(previousValueType()) * percentageValue);
}

// A value of 50 over a lower layer of 5 gives 2.5, stored and added as 2.
void RoundedPercentageStatModifier::ApplyTo(Stat& stat) {
    // rint rounds in the default mode: to the nearest, halves to the even neighbour.
    appliedValue = std::rint(stat.LayerValue(previousValueType()) * percentageValue);
    stat.AddToLayer(valueType, appliedValue);
}
void RoundedPercentageStatModifier::UnApplyFrom(Stat& stat) {
    stat.AddToLayer(valueType, -appliedValue);
}

}  // namespace modules
