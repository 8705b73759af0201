#pragma once
namespace platform {
class ComponentRegistry;
}

namespace modules {

// Registers the generic modules' installers under their type names:
// "DIBuildingInstaller", "DIBuildingsEventsDispatcher", "DIGachaInstaller", "DIChestInstaller",
// "DIItemInstaller", "DIItemServiceInstaller", "DIInventoryServiceInstaller",
// "DICharacterInstaller", "DICharacterServiceInstaller" and "DIPlayerInstaller".
void RegisterModulesComponents(platform::ComponentRegistry& registry);

}  // namespace modules
