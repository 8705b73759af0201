#pragma once
// What the holders of a stat see of it: its layers, its modifiers and the
// streams of its current value. Lockers implement it by wrapping a stat.
#include <functional>
#include <memory>

#include "modules/stats/StatModifier.h"
#include "modules/stats/StatType.h"
#include "modules/stats/ValueStream.h"

namespace modules {

class StatLinker;

class IStat {
public:
    virtual ~IStat() = default;
    virtual const StatType* Type() const = 0;
    // The value of that layer.
    virtual float GetValue(EStatValueType layer) const = 0;
    // The Equipped value.
    virtual float GetBaseValue() const = 0;
    // The Modified value.
    virtual float GetCurrentValue() const = 0;
    virtual void AddModifier(const std::shared_ptr<StatModifier>& modifier) = 0;
    virtual void DeleteModifier(const std::shared_ptr<StatModifier>& modifier) = 0;
    virtual void ClearModifiers() = 0;
    // The current value's stream, filtered.
    virtual ValueStream Where(std::function<bool(float)> predicate) = 0;
    virtual ValueStream SubscribeOnValueChange() = 0;
    // The current value's stream, passing only values below the last one it saw.
    virtual ValueStream OnValueDecreased() = 0;
};

class IStatLinkable {
public:
    virtual ~IStatLinkable() = default;
    virtual void AddLinker(const std::shared_ptr<StatLinker>& linker) = 0;
    virtual void RemoveLinker(const std::shared_ptr<StatLinker>& linker) = 0;
    virtual void ClearLinkers() = 0;
};

}  // namespace modules
