/*
 * Converts a prize's kind between its stored name and GachaType.
 */
#include "data/GachaRecords.h"

#include "kernel/extensions/EnumBaseType.h"

namespace corebase {

GachaType GachaPrizesModel::Type() const {
    return kernel::EnumBaseType::ParseEnum<GachaType>(type).value_or(GachaType::NONE);
}

void GachaPrizesModel::SetType(GachaType kind) {
    // The enum's value is the index, so SKINS (4) takes names[4].
    type = std::string(platform::EnumNames<GachaType>::names[static_cast<size_t>(kind)]);
}

}  // namespace corebase
