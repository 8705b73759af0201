/*
 * Defines the five item kinds and lists pointers to them, so a new kind needs both a constant and
 * an entry in Members().
 */
#include "modules/items/ItemType.h"

namespace modules {

const ItemType ItemType::NONE("NONE"), ItemType::ITEM("ITEM"), ItemType::CRAFTING("CRAFTING"),
    ItemType::PETFRAGMENT("PETFRAGMENT"), ItemType::SLOTITEM("SLOTITEM");

const std::vector<const kernel::EnumBaseType*>& ItemType::Members() {
    static const std::vector<const EnumBaseType*> members{&NONE, &ITEM, &CRAFTING, &PETFRAGMENT, &SLOTITEM};
    return members;
}

}  // namespace modules
