/*
 * Checks add and multiply requests against the bounds before the wrapped stat sees them.
 * AddModifier projects the current value, the subclass's Bound decides whether a substitute is
 * needed, and a record ties that substitute to the request so that DeleteModifier can find it
 * later. Base and current values are read from the wrapped stat at each call, not stored here.
 */
#include "modules/stats/StatLockers.h"

#include <algorithm>

namespace modules {

void StatLockerDecorator::AddModifier(const std::shared_ptr<StatModifier>& modifier) {
    if (!modifier) {
        stat_->AddModifier(modifier);  // the wrapped stat reports it
        return;
    }
    const float current = stat_->GetCurrentValue();
    float projected = 0;
    if (dynamic_cast<const AddStatModifier*>(modifier.get()))
        projected = current + modifier->value;
    else if (dynamic_cast<const MultiplyStatModifier*>(modifier.get()))
        projected = current + current * modifier->value;
    else {
        stat_->AddModifier(modifier);
        return;
    }
    float substituteValue = 0;
    if (!Bound(projected, current, &substituteValue)) {
        stat_->AddModifier(modifier);
        return;
    }
    auto substitute = std::make_shared<AddStatModifier>(modifier->type, substituteValue, modifier->ID,
                                                        EStatValueType::Modified, modifier->IsPermanent);
    // The same modifier may be added more than once, so its substitutes gather under one record,
    // matched by pointer and not by ID.
    auto record = std::find_if(records_.begin(), records_.end(),
                               [&](const Record& r) { return r.requested == modifier; });
    if (record == records_.end()) record = records_.insert(records_.end(), Record{modifier, {}});
    record->substitutes.push_back(substitute);
    stat_->AddModifier(substitute);
}

void StatLockerDecorator::DeleteModifier(const std::shared_ptr<StatModifier>& modifier) {
    auto record = std::find_if(records_.begin(), records_.end(),
                               [&](const Record& r) { return r.requested == modifier; });
    if (record != records_.end()) {
        // Moved out first, because erasing the record destroys the list that the loop below still
        // needs.
        auto substitutes = std::move(record->substitutes);
        records_.erase(record);
        for (const auto& substitute : substitutes) stat_->DeleteModifier(substitute);
    }
    // A modifier that went through unchanged is in the wrapped stat itself.
    stat_->DeleteModifier(modifier);
}

// With base 100 and current 90, adding 30 projects 120, so the substitute is 10; landing exactly
// on 100 passes unchanged.
bool MaxStatLockerDecorator::Bound(float projected, float current, float* substitute) const {
    const float bound = GetBaseValue();
    if (projected <= bound) return false;
    *substitute = bound - current;
    return true;
}

bool MinStatLockerDecorator::Bound(float projected, float current, float* substitute) const {
    if (projected >= minValue) return false;
    *substitute = minValue - current;
    return true;
}

// With current 15, adding -40 projects -25 and the substitute is -15, which ends at 0.
bool MaxAndMinStatLockerDecorator::Bound(float projected, float current, float* substitute) const {
    const float bound = GetBaseValue();
    if (projected > bound)
        *substitute = bound - current;
    else if (projected < 0)
        *substitute = -current;
    else
        return false;
    return true;
}

}  // namespace modules
