/*
 * Keeps one number in three layers: Equipped is rebuilt from Character with its modifiers and
 * linkers, and Modified from Equipped with its own. Recalculate does this upward from the layer
 * that changed, so a layer is written first and Recalculate called afterwards. Modified alone is a
 * reactive property, and the streams given out are built on it. During a rebuild its changes
 * gather in scratch_, so subscribers get the finished value and not the steps between.
 */
#include "modules/stats/Stat.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace modules {

namespace {

// The stat of type NONE: every value 0, nothing kept, streams that never emit.
class NullStatImpl final : public IStat {
public:
    const StatType* Type() const override { return &StatType::NONE; }
    float GetValue(EStatValueType) const override { return 0; }
    float GetBaseValue() const override { return 0; }
    float GetCurrentValue() const override { return 0; }
    void AddModifier(const std::shared_ptr<StatModifier>&) override {}
    void DeleteModifier(const std::shared_ptr<StatModifier>&) override {}
    void ClearModifiers() override {}
    ValueStream Where(std::function<bool(float)>) override { return {}; }
    ValueStream SubscribeOnValueChange() override { return {}; }
    ValueStream OnValueDecreased() override { return {}; }
};

// Compares pointers, not contents: an equal modifier in another object is not found.
template <typename List, typename Ptr>
bool Contains(const List& list, const Ptr& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// One instance, made on the first call, serves all callers; this works because it keeps no state.
const std::shared_ptr<IStat>& Stat::NullStat() {
    static const std::shared_ptr<IStat> instance = std::make_shared<NullStatImpl>();
    return instance;
}

// All three layers start at baseValue, and so does the value that OnValueDecreased compares with.
Stat::Stat(const StatType* type, float baseValue)
    : type_(type),
      characterValue(baseValue),
      equippedValue(baseValue),
      lastValue(std::make_shared<float>(baseValue)),
      modifiedValue(std::make_shared<platform::ReactiveProperty<float>>(baseValue)) {}

float Stat::GetValue(EStatValueType layer) const {
    switch (layer) {
        case EStatValueType::Character:
            return characterValue;
        case EStatValueType::Equipped:
            return equippedValue;
        case EStatValueType::Modified:
            return modifiedValue->Value();
    }
    return 0;
}

// While Modified is being rebuilt its running total is scratch_, and GetValue still returns the
// published value. Code that works on the total so far must read it here.
float Stat::LayerValue(EStatValueType layer) const {
    return layer == EStatValueType::Modified && rebuilding_ ? scratch_ : GetValue(layer);
}

// Changes one layer and leaves the layers above it as they were; the caller must run Recalculate.
// During a rebuild a Modified delta goes to scratch_, which keeps it from being published early
// and then overwritten at the end.
void Stat::AddToLayer(EStatValueType layer, float delta) {
    switch (layer) {
        case EStatValueType::Character:
            characterValue += delta;
            break;
        case EStatValueType::Equipped:
            equippedValue += delta;
            break;
        case EStatValueType::Modified:
            if (rebuilding_)
                scratch_ += delta;
            else
                modifiedValue->SetValue(modifiedValue->Value() + delta);
            break;
    }
}

void Stat::SetValue(EStatValueType layer, float value) {
    // Turned into a delta so that writes share one path: setting 12 over 10 adds 2.
    AddToLayer(layer, value - GetValue(layer));
    Recalculate(layer);
}
void Stat::AddValue(EStatValueType layer, float value) {
    AddToLayer(layer, value);
    Recalculate(layer);
}
void Stat::SubstractValue(EStatValueType layer, float value) {
    AddToLayer(layer, -value);
    Recalculate(layer);
}

// The change goes straight to subscribers and is kept nowhere else, so the next rebuild replaces
// it: with no modifiers, 10 lowered to 7 returns to 10.
void Stat::AddToModifiedValue(float value) {
    modifiedValue->SetValue(modifiedValue->Value() + value);
}
void Stat::SubstractFromModifiedValue(float value) {
    modifiedValue->SetValue(modifiedValue->Value() - value);
}
void Stat::SetModifiedValue(float value) {
    modifiedValue->SetValue(value);
}

// Character has no list, so null here means that nothing can be kept on that layer; callers must
// test for it.
Stat::Modifiers* Stat::ModifierList(EStatValueType layer) {
    if (layer == EStatValueType::Equipped) return &equippedModifiers_;
    if (layer == EStatValueType::Modified) return &modifiedModifiers_;
    return nullptr;
}

Stat::Linkers* Stat::LinkerList(EStatValueType layer) {
    if (layer == EStatValueType::Equipped) return &equippedLinkers_;
    if (layer == EStatValueType::Modified) return &modifiedLinkers_;
    return nullptr;
}

const Stat::Modifiers* Stat::GetModifiers(EStatValueType layer) const {
    return const_cast<Stat*>(this)->ModifierList(layer);
}

const Stat::Linkers* Stat::GetLinkers(EStatValueType layer) const {
    return const_cast<Stat*>(this)->LinkerList(layer);
}

// Rebuilds the layers above the given one; Modified is the top, so there is nothing to do for it.
// Within a layer modifiers run before linkers, which therefore act on the modified total. With
// Character 10, an Equipped modifier adding 5 and a Modified one adding 2, the layers become 10,
// 15 and 17, and the property is set once, to 17.
void Stat::Recalculate(EStatValueType from) {
    if (from == EStatValueType::Modified) return;
    if (from == EStatValueType::Character) {
        equippedValue = characterValue;
        // Copies: a modifier or linker may change the lists while it is applied.
        for (auto modifier : Modifiers(equippedModifiers_)) modifier->ApplyTo(*this);
        for (auto linker : Linkers(equippedLinkers_)) linker->ApplyTo(*this);
    }
    scratch_ = equippedValue;
    rebuilding_ = true;
    for (auto modifier : Modifiers(modifiedModifiers_)) modifier->ApplyTo(*this);
    for (auto linker : Linkers(modifiedLinkers_)) linker->ApplyTo(*this);
    rebuilding_ = false;
    modifiedValue->SetValue(scratch_);
}

// Applies the modifier at once and then rebuilds only the layers above its own, so it does not
// count twice. A permanent one is applied but not listed, so DeleteModifier will not find it.
void Stat::AddModifier(const std::shared_ptr<StatModifier>& modifier) {
    if (!modifier) {
        platform::Log::Error("#Stats# Received modifier is null");
        return;
    }
    modifier->ApplyTo(*this);
    if (!modifier->IsPermanent)
        if (Modifiers* list = ModifierList(modifier->valueType)) list->push_back(modifier);
    Recalculate(modifier->valueType);
}

void Stat::DeleteModifier(const std::shared_ptr<StatModifier>& modifier) {
    if (!modifier) return;
    Modifiers* list = ModifierList(modifier->valueType);
    if (!list || !Contains(*list, modifier)) return;
    // For the Modified layer this is what takes the effect away, since Recalculate does nothing
    // there. For Equipped it corrects that layer, and Recalculate then carries the change up to
    // Modified.
    modifier->UnApplyFrom(*this);
    // Erases one entry only; a modifier added twice must be deleted twice.
    list->erase(std::find(list->begin(), list->end(), modifier));
    Recalculate(modifier->valueType);
}

void Stat::ClearModifiers() {
    equippedModifiers_.clear();
    modifiedModifiers_.clear();
    // The modifiers are not undone one by one: rebuilding from Character without them drops their
    // effect on both layers.
    Recalculate(EStatValueType::Character);
}

void Stat::ClearModifiers(EStatValueType layer) {
    Modifiers* list = ModifierList(layer);
    if (!list) return;
    list->clear();
    // The rebuild has to start below the cleared layer, because Recalculate does not touch the
    // layer it is given.
    Recalculate(LowerLayer(layer));
}

void Stat::AddLinker(const std::shared_ptr<StatLinker>& linker) {
    if (!linker) {
        platform::Log::Error("#Stat# Trying to add a null linker");
        return;
    }
    Linkers* list = LinkerList(linker->valueType);
    if (!list) {
        platform::Log::Error("#Stat# A linker acts on the Equipped or the Modified layer; refused");
        return;
    }
    list->push_back(linker);
    // Unlike a modifier, the linker is not applied directly; it takes effect when this rebuild
    // runs the list it was just put in.
    Recalculate(LowerLayer(linker->valueType));
}

void Stat::RemoveLinker(const std::shared_ptr<StatLinker>& linker) {
    if (!linker) {
        platform::Log::Error("#Stat# Trying to remove a null linker");
        return;
    }
    Linkers* list = LinkerList(linker->valueType);
    if (!list || !Contains(*list, linker)) return;
    // Erased before the rebuild, which would otherwise apply it again.
    list->erase(std::find(list->begin(), list->end(), linker));
    Recalculate(LowerLayer(linker->valueType));
}

void Stat::ClearLinkers() {
    equippedLinkers_.clear();
    modifiedLinkers_.clear();
    Recalculate(EStatValueType::Character);
}

ValueStream Stat::Where(std::function<bool(float)> predicate) {
    return ValueStream::Of(modifiedValue).Where(std::move(predicate));
}

ValueStream Stat::SubscribeOnValueChange() {
    return ValueStream::Of(modifiedValue);
}

ValueStream Stat::OnValueDecreased() {
    // Held weakly, so a stream does not keep the value alive; once it is gone the filter passes
    // nothing.
    std::weak_ptr<float> last = lastValue;
    return ValueStream::Of(modifiedValue).Where([last](float value) {
        auto held = last.lock();
        if (!held) return false;
        const bool decreased = value < *held;
        *held = value;
        return decreased;
    });
}

}  // namespace modules
