#pragma once
// Makes the characters of the warehouse task: each with the inventories of
// its record that the inventory warehouse holds (by their template id) and the
// static data's leveling curves.
#include <memory>

#include "data/Character.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "data/Inventory.h"
#include "kernel/di/DiContainer.h"

namespace modules {

class CharacterFactory : public corebase::ICharacterFactory, public kernel::IInjectable {
public:
    CharacterFactory() = default;
    CharacterFactory(std::shared_ptr<corebase::IGameStaticModel> gameData,
                     std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> inventories)
        : staticModel(std::move(gameData)), inventoryWarehouse(std::move(inventories)) {}

    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> inventoryWarehouse;

    void Inject(kernel::DiContainer& container) override;
    // Inventory ids the warehouse does not know are skipped.
    std::shared_ptr<corebase::Character> Create(
        std::shared_ptr<corebase::CharacterStaticModel> definition,
        std::shared_ptr<corebase::CharacterDynamicModel> record) override;
};

}  // namespace modules
