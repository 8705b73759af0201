#pragma once
// Modifiers change one layer of one stat: they add a value, or add a share of
// the layer below (a multiplier, a percentage, a rounded percentage). A stat
// applies a modifier when it is added and again each time its layer is
// rebuilt, and un-applies it when it is deleted; modifiers are shared and
// deleted by identity, so the very object that was added is the one to delete.
//
//   auto plus20 = StatModifierFactory::CreateAddModifier(&StatType::MAX_HP, "sword", 20, false,
//                                                        EStatValueType::Equipped);
//   maxHp->AddModifier(plus20);   // ... later
//   maxHp->DeleteModifier(plus20);
#include <memory>
#include <string>

#include "modules/stats/StatType.h"

namespace modules {

class Stat;

class StatModifier {
public:
    StatModifier(const StatType* statType, float amount, std::string id, EStatValueType layer, bool permanent)
        : type(statType), value(amount), ID(std::move(id)), valueType(layer), IsPermanent(permanent) {}
    virtual ~StatModifier() = default;
    StatModifier(const StatModifier&) = delete;
    StatModifier& operator=(const StatModifier&) = delete;

    const StatType* type;  // the stat it acts on
    float value;
    std::string ID;
    EStatValueType valueType;  // the layer it changes
    bool IsPermanent;

    float GetValue() const { return value; }
    virtual void ApplyTo(Stat& stat) = 0;
    virtual void UnApplyFrom(Stat& stat) = 0;

    // The one modifier that does nothing: type NONE, ID "null modifier", value
    // 0, not permanent, on the Modified layer. What a text that does not parse gives.
    static const std::shared_ptr<StatModifier>& NullModifier();
};

// layer += value.
class AddStatModifier : public StatModifier {
public:
    using StatModifier::StatModifier;
    void ApplyTo(Stat& stat) override;
    void UnApplyFrom(Stat& stat) override;
};

// The modifiers that add a share of the layer below.
class LowerLayerModifier : public StatModifier {
public:
    using StatModifier::StatModifier;
    EStatValueType previousValueType() const { return LowerLayer(valueType); }
};

// layer += lower layer x value; un-applied with the lower layer of that moment.
class MultiplyStatModifier : public LowerLayerModifier {
public:
    using LowerLayerModifier::LowerLayerModifier;
    void ApplyTo(Stat& stat) override;
    void UnApplyFrom(Stat& stat) override;
};

// layer += lower layer x value / 100; un-applied with the lower layer of that moment.
class PercentageStatModifier : public LowerLayerModifier {
public:
    PercentageStatModifier(const StatType* statType, float amount, std::string id, EStatValueType layer,
                           bool permanent)
        : LowerLayerModifier(statType, amount, std::move(id), layer, permanent), percentageValue(amount / 100.0f) {}
    float percentageValue;
    void ApplyTo(Stat& stat) override;
    void UnApplyFrom(Stat& stat) override;
};

// layer += the share rounded to a whole number (halves to the even
// neighbour), remembered; un-applied with the remembered amount.
class RoundedPercentageStatModifier : public LowerLayerModifier {
public:
    RoundedPercentageStatModifier(const StatType* statType, float amount, std::string id, EStatValueType layer,
                                  bool permanent)
        : LowerLayerModifier(statType, amount, std::move(id), layer, permanent), percentageValue(amount / 100.0f) {}
    float percentageValue;
    float appliedValue = 0;
    void ApplyTo(Stat& stat) override;
    void UnApplyFrom(Stat& stat) override;
};

}  // namespace modules
