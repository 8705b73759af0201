/*
 * Defines the built-in item categories and the list of them that Members returns. A category added
 * to the class needs a definition here and an entry in that list.
 */
#include "modules/items/ItemCategory.h"

namespace modules {

const ItemCategory ItemCategory::NONE("NONE"), ItemCategory::WEAPON("WEAPON"), ItemCategory::SHIELD("SHIELD"),
    ItemCategory::HEAD("HEAD"), ItemCategory::CHEST("CHEST"), ItemCategory::FEET("FEET"),
    ItemCategory::ONE_HAND("ONE_HAND"), ItemCategory::EQUIPPABLE("EQUIPPABLE"),
    ItemCategory::CONSUMABLE("CONSUMABLE"), ItemCategory::CRAFTING("CRAFTING"),
    ItemCategory::FRAGMENTS("FRAGMENTS"), ItemCategory::ALL("ALL");

const std::vector<const kernel::EnumBaseType*>& ItemCategory::Members() {
    // Built on the first call and kept for the rest of the program. It holds addresses of the
    // static objects above, so nobody owns or frees the entries.
    static const std::vector<const EnumBaseType*> members{&NONE,       &WEAPON,   &SHIELD,    &HEAD,
                                                          &CHEST,      &FEET,     &ONE_HAND,  &EQUIPPABLE,
                                                          &CONSUMABLE, &CRAFTING, &FRAGMENTS, &ALL};
    return members;
}

}  // namespace modules
