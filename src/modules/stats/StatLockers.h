#pragma once
// Lockers wrap a stat and keep its current value within bounds: a modifier
// that would push it past a bound is replaced by a substitute that takes it
// exactly to the bound. A substitute adds (bound - current) on the Modified
// layer, with the requested modifier's type, ID and permanence, and is
// recorded under the requested modifier, so deleting that modifier deletes
// its substitutes. Only add and multiply modifiers are projected; the other
// kinds go to the wrapped stat unchanged.
//
//   auto hp = std::make_shared<MaxAndMinStatLockerDecorator>(rawHp);  // 0 .. base value
//   hp->AddModifier(damage);
#include <memory>
#include <utility>
#include <vector>

#include "modules/stats/IStat.h"

namespace modules {

class StatLockerDecorator : public IStat {
public:
    explicit StatLockerDecorator(std::shared_ptr<IStat> wrapped) : stat_(std::move(wrapped)) {}

    const StatType* Type() const override { return stat_->Type(); }
    float GetValue(EStatValueType layer) const override { return stat_->GetValue(layer); }
    float GetBaseValue() const override { return stat_->GetBaseValue(); }
    float GetCurrentValue() const override { return stat_->GetCurrentValue(); }
    void AddModifier(const std::shared_ptr<StatModifier>& modifier) override;
    // Deletes every substitute recorded for the modifier, and the modifier
    // itself where it went to the wrapped stat unchanged.
    void DeleteModifier(const std::shared_ptr<StatModifier>& modifier) override;
    // Forwards; the records stay.
    void ClearModifiers() override { stat_->ClearModifiers(); }
    ValueStream Where(std::function<bool(float)> predicate) override {
        return stat_->Where(std::move(predicate));
    }
    ValueStream SubscribeOnValueChange() override { return stat_->SubscribeOnValueChange(); }
    ValueStream OnValueDecreased() override { return stat_->OnValueDecreased(); }

    const std::shared_ptr<IStat>& wrapped() const { return stat_; }

protected:
    // The substitute's value for a projected current value; none to pass the
    // modifier on unchanged.
    virtual bool Bound(float projected, float current, float* substitute) const = 0;

private:
    struct Record {
        std::shared_ptr<StatModifier> requested;
        std::vector<std::shared_ptr<StatModifier>> substitutes;
    };
    std::shared_ptr<IStat> stat_;
    std::vector<Record> records_;
};

// At most the wrapped stat's base value.
class MaxStatLockerDecorator : public StatLockerDecorator {
public:
    using StatLockerDecorator::StatLockerDecorator;

protected:
    bool Bound(float projected, float current, float* substitute) const override;
};

// At least minValue.
class MinStatLockerDecorator : public StatLockerDecorator {
public:
    MinStatLockerDecorator(std::shared_ptr<IStat> wrapped, float lowest)
        : StatLockerDecorator(std::move(wrapped)), minValue(lowest) {}
    float minValue;

protected:
    bool Bound(float projected, float current, float* substitute) const override;
};

// From 0 to the wrapped stat's base value.
class MaxAndMinStatLockerDecorator : public StatLockerDecorator {
public:
    using StatLockerDecorator::StatLockerDecorator;

protected:
    bool Bound(float projected, float current, float* substitute) const override;
};

}  // namespace modules
