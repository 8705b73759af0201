#pragma once
// Which slots admit an item: a slot's category must be ALL or one of the
// item's categories. A game extends the categories by deriving.
#include <vector>

#include "kernel/extensions/EnumBaseType.h"

namespace modules {

class ItemCategory : public kernel::EnumBaseType {
public:
    static const ItemCategory NONE, WEAPON, SHIELD, HEAD, CHEST, FEET, ONE_HAND, EQUIPPABLE, CONSUMABLE,
        CRAFTING, FRAGMENTS, ALL;
    static const std::vector<const EnumBaseType*>& Members();
    const EnumBaseType* GetDefaultValue() const override { return &NONE; }

protected:
    using EnumBaseType::EnumBaseType;
};

}  // namespace modules
