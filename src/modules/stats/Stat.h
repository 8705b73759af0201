#pragma once
// A stat in three layers. Character is the stat's own value; Equipped is
// rebuilt from Character with the equipped-layer modifiers and linkers;
// Modified, the current value, is rebuilt from Equipped with the
// modified-layer ones. The current value is observable and changes at most
// once per rebuild.
//
// A modifier is applied when it is added; a non-permanent one is also kept in
// the list of its layer, applied again at every rebuild of that layer and
// un-applied when deleted. A permanent one is kept nowhere: its effect lives in
// the layer's value until that layer is rebuilt from below. Linkers are kept
// in the list of their own layer (Equipped or Modified) and take part in every
// rebuild of it, so a layer never grows by rebuilding it.
//
//   auto maxHp = std::make_shared<Stat>(&StatType::MAX_HP, 100);
//   maxHp->AddModifier(StatModifierFactory::Parse("*0.5", &StatType::MAX_HP, false, false,
//                                                 EStatValueType::Equipped));  // 150
#include <memory>
#include <vector>

#include "modules/stats/IStat.h"
#include "modules/stats/StatLinker.h"

namespace modules {

class Stat final : public IStat, public IStatLinkable {
public:
    using Modifiers = std::vector<std::shared_ptr<StatModifier>>;
    using Linkers = std::vector<std::shared_ptr<StatLinker>>;

    // Every layer starts at the base value.
    Stat(const StatType* type, float baseValue);

    const StatType* Type() const override { return type_; }
    float GetValue(EStatValueType layer) const override;
    float GetBaseValue() const override { return equippedValue; }
    float GetCurrentValue() const override { return modifiedValue->Value(); }

    // Write a layer, then rebuild the layers above it.
    void SetValue(EStatValueType layer, float value);
    void AddValue(EStatValueType layer, float value);
    void SubstractValue(EStatValueType layer, float value);
    // Change the current value directly (until the next rebuild).
    void AddToModifiedValue(float value);
    void SubstractFromModifiedValue(float value);
    void SetModifiedValue(float value);

    // A null modifier is refused with the error "#Stats# Received modifier is null".
    void AddModifier(const std::shared_ptr<StatModifier>& modifier) override;
    // Only a modifier kept in the list of its layer; others change nothing.
    void DeleteModifier(const std::shared_ptr<StatModifier>& modifier) override;
    // Empties both lists and rebuilds from Character; linkers stay.
    void ClearModifiers() override;
    // Empties that layer's list and rebuilds the layer from the one below, so
    // nothing of the cleared modifiers stays in its value.
    void ClearModifiers(EStatValueType layer);
    // The list of that layer; none for Character.
    const Modifiers* GetModifiers(EStatValueType layer) const;
    const Linkers* GetLinkers(EStatValueType layer) const;

    // Null linkers are refused ("#Stat# Trying to add a null linker", "#Stat#
    // Trying to remove a null linker"), and so are linkers of the Character
    // layer, which no rebuild covers.
    void AddLinker(const std::shared_ptr<StatLinker>& linker) override;
    void RemoveLinker(const std::shared_ptr<StatLinker>& linker) override;
    void ClearLinkers() override;

    ValueStream Where(std::function<bool(float)> predicate) override;
    ValueStream SubscribeOnValueChange() override;
    ValueStream OnValueDecreased() override;

    // For modifiers and linkers: the value of a layer while it is being built,
    // and a change of it.
    float LayerValue(EStatValueType layer) const;
    void AddToLayer(EStatValueType layer, float delta);

    // The one stat of type NONE whose values are all 0 and which keeps nothing.
    static const std::shared_ptr<IStat>& NullStat();

private:
    void Recalculate(EStatValueType from);
    Modifiers* ModifierList(EStatValueType layer);
    Linkers* LinkerList(EStatValueType layer);

    const StatType* type_;
    float characterValue;
    float equippedValue;
    std::shared_ptr<float> lastValue;  // shared with the decrease streams
    std::shared_ptr<platform::ReactiveProperty<float>> modifiedValue;
    Modifiers equippedModifiers_, modifiedModifiers_;
    Linkers equippedLinkers_, modifiedLinkers_;
    // The current value while the Modified layer is rebuilt; only published at the end.
    bool rebuilding_ = false;
    float scratch_ = 0;
};

}  // namespace modules
