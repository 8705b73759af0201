/*
 * Keeps one stat per type in a map and routes modifiers to it by the type's Value. GetStat answers
 * a failed lookup with the shared null stat, so its result can be called through without a check,
 * while adding and removing modifiers test HasStat first and never reach the null stat.
 */
#include "modules/stats/StatsCollection.h"

#include "modules/stats/Stat.h"

namespace modules {

void StatsCollection::AddStats(const std::vector<Ptr>& stats) {
    for (const auto& stat : stats) AddStat(stat);
}

void StatsCollection::AddStat(const Ptr& stat) {
    if (stat && stat->Type()) stats_[stat->Type()->Value] = stat;
}

// The reference is to the map's own entry: Clear leaves it dangling, and AddStat for the same type
// changes which stat it refers to. A null type counts as absent.
const StatsCollection::Ptr& StatsCollection::GetStat(const StatType* type) const {
    auto it = type ? stats_.find(type->Value) : stats_.end();
    return it == stats_.end() ? Stat::NullStat() : it->second;
}

bool StatsCollection::HasStat(const StatType* type) const {
    return type && stats_.count(type->Value) != 0;
}

void StatsCollection::AddModifier(const ModifierPtr& modifier) {
    if (modifier && HasStat(modifier->type)) GetStat(modifier->type)->AddModifier(modifier);
}

void StatsCollection::AddModifierList(const std::vector<ModifierPtr>& modifiers) {
    for (const auto& modifier : modifiers) AddModifier(modifier);
}

void StatsCollection::RemoveModifier(const ModifierPtr& modifier) {
    if (modifier && HasStat(modifier->type)) GetStat(modifier->type)->DeleteModifier(modifier);
}

void StatsCollection::RemoveModifierList(const std::vector<ModifierPtr>& modifiers) {
    for (const auto& modifier : modifiers) RemoveModifier(modifier);
}

void StatsCollection::ClearModifiersOfStat(const StatType* type) {
    GetStat(type)->ClearModifiers();
}

std::vector<StatsCollection::Ptr> StatsCollection::Stats() const {
    std::vector<Ptr> out;
    out.reserve(stats_.size());
    for (const auto& [value, stat] : stats_) out.push_back(stat);
    return out;
}

}  // namespace modules
