/*
 * Ties a fixed name to each installer type of the buildings, gacha, chests, items and characters
 * modules, so that the registry knows the installers by name.
 */
#include "modules/ModulesComponents.h"

#include "modules/buildings/BuildingInstallers.h"
#include "modules/characters/CharacterInstallers.h"
#include "modules/chests/ChestInstallers.h"
#include "modules/gacha/GachaInstallers.h"
#include "modules/items/ItemInstallers.h"
#include "platform/scene/ComponentRegistry.h"

namespace modules {

// The type and its name are passed separately, so renaming a class leaves the registered string as
// it was. An installer added to these modules needs its own line here to be known to the registry.
void RegisterModulesComponents(platform::ComponentRegistry& registry) {
    registry.Register<DIBuildingInstaller>("DIBuildingInstaller");
    registry.Register<DIBuildingServiceInstaller>("DIBuildingServiceInstaller");
    registry.Register<DIBuildingsEventsDispatcher>("DIBuildingsEventsDispatcher");
    registry.Register<DIGachaInstaller>("DIGachaInstaller");
    registry.Register<DIChestInstaller>("DIChestInstaller");
    registry.Register<DIItemInstaller>("DIItemInstaller");
    registry.Register<DIItemServiceInstaller>("DIItemServiceInstaller");
    registry.Register<DIInventoryServiceInstaller>("DIInventoryServiceInstaller");
    registry.Register<DICharacterInstaller>("DICharacterInstaller");
    registry.Register<DICharacterServiceInstaller>("DICharacterServiceInstaller");
    registry.Register<DIPlayerInstaller>("DIPlayerInstaller");
}

}  // namespace modules
