#pragma once
// What a stat is (hit points, maximum hit points) and its three layers: the
// character's own value, the value with equipment, and the current value with
// temporary effects. The layer below Character is Character itself.
#include <vector>

#include "kernel/extensions/EnumBaseType.h"

namespace modules {

enum class EStatValueType { Character = 0, Equipped = 1, Modified = 2 };

// The larger of layer - 1 and Character.
constexpr EStatValueType LowerLayer(EStatValueType layer) {
    return layer == EStatValueType::Modified ? EStatValueType::Equipped : EStatValueType::Character;
}

class StatType : public kernel::EnumBaseType {
public:
    static const StatType NONE, HP, MAX_HP;
    static const std::vector<const EnumBaseType*>& Members();
    const EnumBaseType* GetDefaultValue() const override { return &NONE; }

protected:
    using EnumBaseType::EnumBaseType;
};

}  // namespace modules
