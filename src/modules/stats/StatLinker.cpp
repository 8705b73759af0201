/*
 * Moves a truncated share of a source stat's value onto one layer of the target: 57 at ratio 0.1
 * moves 5, no source moves 0.
 */
#include "modules/stats/StatLinker.h"

#include <cmath>

#include "modules/stats/Stat.h"

namespace modules {

float RatioBasedLinker::Value() const {
    return Stat ? std::trunc(Stat->GetValue(valueType) * ratio) : 0.0f;
}

void RatioBasedLinker::ApplyTo(modules::Stat& target) {
    target.AddToLayer(valueType, Value());
}

void RatioBasedLinker::UnApplyFrom(modules::Stat& target) {
    target.AddToLayer(valueType, -Value());
}

}  // namespace modules
