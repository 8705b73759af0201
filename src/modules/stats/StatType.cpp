/*
 * Defines the three stat types and lists them in declaration order, in a vector built on first
 * use.
 */
#include "modules/stats/StatType.h"

namespace modules {

const StatType StatType::NONE("NONE"), StatType::HP("HP"), StatType::MAX_HP("MAX_HP");

const std::vector<const kernel::EnumBaseType*>& StatType::Members() {
    static const std::vector<const EnumBaseType*> members{&NONE, &HP, &MAX_HP};
    return members;
}

}  // namespace modules
