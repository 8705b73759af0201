#pragma once
// A character's stats by type, in the types' order. Modifiers go to the stat
// of their own type; a modifier of a type the collection lacks is ignored.
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "modules/stats/IStat.h"

namespace modules {

class StatsCollection {
public:
    using Ptr = std::shared_ptr<IStat>;
    using ModifierPtr = std::shared_ptr<StatModifier>;

    StatsCollection() = default;
    // The types must be distinct.
    explicit StatsCollection(const std::vector<Ptr>& stats) { AddStats(stats); }
    StatsCollection(std::initializer_list<Ptr> stats) { AddStats(stats); }

    void AddStats(const std::vector<Ptr>& stats);
    // Replaces the stat of that type, or adds it.
    void AddStat(const Ptr& stat);
    // The stat, or Stat::NullStat().
    const Ptr& GetStat(const StatType* type) const;
    bool HasStat(const StatType* type) const;

    void AddModifier(const ModifierPtr& modifier);
    void AddModifierList(const std::vector<ModifierPtr>& modifiers);
    void RemoveModifier(const ModifierPtr& modifier);
    void RemoveModifierList(const std::vector<ModifierPtr>& modifiers);
    void ClearModifiersOfStat(const StatType* type);
    // Empties the map.
    void Clear() { stats_.clear(); }

    // The stats in the types' order.
    std::vector<Ptr> Stats() const;
    size_t size() const { return stats_.size(); }

private:
    // Keyed by the type's Value, which follows the types' declaration order.
    std::map<int, Ptr> stats_;
};

}  // namespace modules
