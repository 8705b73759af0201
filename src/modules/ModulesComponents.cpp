#include "modules/ModulesComponents.h"

#include "modules/characters/CharacterInstallers.h"
#include "modules/items/ItemInstallers.h"
#include "platform/scene/ComponentRegistry.h"

namespace modules {

void RegisterModulesComponents(platform::ComponentRegistry& registry) {
    registry.Register<DIItemInstaller>("DIItemInstaller");
    registry.Register<DIItemServiceInstaller>("DIItemServiceInstaller");
    registry.Register<DIInventoryServiceInstaller>("DIInventoryServiceInstaller");
    registry.Register<DICharacterInstaller>("DICharacterInstaller");
    registry.Register<DICharacterServiceInstaller>("DICharacterServiceInstaller");
    registry.Register<DIPlayerInstaller>("DIPlayerInstaller");
}

}  // namespace modules
