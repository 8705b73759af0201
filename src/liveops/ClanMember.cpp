/*
 * Hands the creation of clan members to a factory, which the container constructor resolves and
 * passes to the other constructor.
 */
#include "liveops/ClanMember.h"

#include "kernel/di/DiContainer.h"

namespace corebase {

ClanMemberJsonCreationConverter::ClanMemberJsonCreationConverter(kernel::DiContainer& container)
    : ClanMemberJsonCreationConverter(container.Resolve<ClanMemberFactory>()) {}

std::shared_ptr<ClanMember> ClanMemberJsonCreationConverter::Create(std::type_index, const nlohmann::ordered_json&) {
    return factory_->Create();
}

}  // namespace corebase
