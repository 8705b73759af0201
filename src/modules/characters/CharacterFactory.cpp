/*
 * Builds characters from a definition and a record, looking up the record's inventory ids in the
 * warehouse. Both sources are optional: without the warehouse a character gets no inventories, and
 * without the static model it gets no curves.
 */
#include "modules/characters/CharacterFactory.h"

#include "modules/characters/Character.h"

namespace modules {

void CharacterFactory::Inject(kernel::DiContainer& container) {
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    inventoryWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Inventory>>();
}

std::shared_ptr<corebase::Character> CharacterFactory::Create(
    std::shared_ptr<corebase::CharacterStaticModel> definition,
    std::shared_ptr<corebase::CharacterDynamicModel> record) {
    Character::Inventories inventories;
    // Runs before record is moved into the character. If two inventories share a template id,
    // emplace keeps the first.
    if (record && inventoryWarehouse)
        for (const auto& id : record->inventories)
            if (auto inventory = Inventory::Of(inventoryWarehouse->Find(id)))
                inventories.emplace(inventory->TemplateId(), inventory);
    return std::make_shared<Character>(std::move(definition), std::move(record),
                                       staticModel ? staticModel->GetLeveling() : Character::Curves{},
                                       std::move(inventories));
}

}  // namespace modules
