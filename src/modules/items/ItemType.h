#pragma once
// What kind of thing an item is. A template of a type this list lacks (such
// as CHEST) reads as NONE.
#include <vector>

#include "kernel/extensions/EnumBaseType.h"

namespace modules {

class ItemType : public kernel::EnumBaseType {
public:
    static const ItemType NONE, ITEM, CRAFTING, PETFRAGMENT, SLOTITEM;
    static const std::vector<const EnumBaseType*>& Members();
    const EnumBaseType* GetDefaultValue() const override { return &NONE; }

protected:
    using EnumBaseType::EnumBaseType;
};

}  // namespace modules
