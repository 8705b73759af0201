#include "data/TaskInitWarehouses.h"

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"

namespace game {

using namespace corebase;

namespace {

// Registers under each id the entity `build` makes of its record (none: skipped),
// then resolves the pending references.
template <typename Entity, typename GetRecord, typename Build>
void Fill(const IGameDynamicModel::Ids& ids, GetRecord getRecord, IWarehouse<Entity>& warehouse,
          Build build) {
    for (const auto& id : ids) {
        auto record = getRecord(id);
        if (!record) continue;
        if (std::shared_ptr<Entity> entity = build(record)) warehouse.Register(id, std::move(entity));
    }
    warehouse.ResolvePending();
}

}  // namespace

void TaskInitWarehouses::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    dynamicModel_ = container.Resolve<IGameDynamicModel>(kLocalPlayer);
    staticModel_ = container.Resolve<IGameStaticModel>();
    buildings_ = container.Resolve<IWarehouse<Building>>();
    characters_ = container.Resolve<IWarehouse<Character>>();
    inventories_ = container.Resolve<IWarehouse<Inventory>>();
    items_ = container.Resolve<IWarehouse<Item>>();
    players_ = container.Resolve<IWarehouse<Player>>();
    arenas_ = container.Resolve<IWarehouse<Arena>>();
    incrementalSales_ = container.Resolve<IWarehouse<IIncrementalSale>>();
    chests_ = container.Resolve<IWarehouse<ChestModel>>();
    salesSystem_ = container.Resolve<ISalesSystem>();
    incrementalSaleFactory_ = container.Resolve<IFactory<IIncrementalSale>>();
    characterFactory_ = container.Resolve<ICharacterFactory>();
    chestFactory_ = container.Resolve<IFactory<ChestModel>>();
    container_ = &container;
}

void TaskInitWarehouses::DoStart() {
    if (!container_) {
        platform::Log::Error("#Task# " + name() +
                             " was not given its collaborators; the warehouses stay empty");
        return;
    }
    buildings_->Clear();
    inventories_->Clear();
    items_->Clear();
    players_->Clear();
    arenas_->Clear();
    incrementalSales_->Clear();
    chests_->Clear();

    InitBuildings();
    InitItems();
    InitInventories();
    InitCharacterWarehouse(*dynamicModel_, *staticModel_, *characters_, *characterFactory_);
    InitPlayers();
    InitArenas();
    InitIncrementalSales();
    InitChests();
    salesSystem_->RefreshWarehouses();
    Complete();
}

void TaskInitWarehouses::InitBuildings() {
    Fill(
        dynamicModel_->Buildings(), [this](const auto& id) { return dynamicModel_->GetBuilding(id); },
        *buildings_,
        [this](const auto& record) {
            auto building = container_->Resolve<Building>();
            building->Init(staticModel_->GetBuilding(record->templateId), record);
            return building;
        });
}

void TaskInitWarehouses::InitItems() {
    Fill(
        dynamicModel_->Items(), [this](const auto& id) { return dynamicModel_->GetItem(id); }, *items_,
        [this](const auto& record) -> std::shared_ptr<Item> {
            auto definition = staticModel_->GetItem(record->templateId);
            if (!definition) return nullptr;
            auto item = container_->Resolve<Item>();
            item->Init(definition, record);
            return item;
        });
}

void TaskInitWarehouses::InitInventories() {
    Fill(
        dynamicModel_->Inventories(), [this](const auto& id) { return dynamicModel_->GetInventory(id); },
        *inventories_,
        [this](const auto& record) -> std::shared_ptr<Inventory> {
            auto definition = staticModel_->GetInventory(record->templateId);
            if (!definition) return nullptr;
            auto inventory = container_->Resolve<Inventory>();
            inventory->Init(definition, record, items_, dynamicModel_);
            return inventory;
        });
}

void TaskInitWarehouses::InitCharacterWarehouse(IGameDynamicModel& dynamicModel,
                                                IGameStaticModel& staticModel,
                                                IWarehouse<Character>& characterWarehouse,
                                                ICharacterFactory& characterFactory) {
    characterWarehouse.Clear();
    for (const auto& id : dynamicModel.Characters())
        InitCharacter(dynamicModel.GetCharacter(id), staticModel, characterWarehouse, characterFactory);
    InitCharacter(dynamicModel.GetMainCharacter(), staticModel, characterWarehouse, characterFactory);
    characterWarehouse.ResolvePending();
}

void TaskInitWarehouses::InitCharacter(const std::shared_ptr<CharacterDynamicModel>& record,
                                       IGameStaticModel& staticModel,
                                       IWarehouse<Character>& characterWarehouse,
                                       ICharacterFactory& characterFactory) {
    auto definition = record ? staticModel.GetCharacter(record->templateId) : nullptr;
    if (!definition) return;
    characterWarehouse.Register(record->id, characterFactory.Create(definition, record));
}

void TaskInitWarehouses::InitPlayers() {
    Fill(
        dynamicModel_->Players(), [this](const auto& id) { return dynamicModel_->GetPlayer(id); }, *players_,
        [this](const auto& record) {
            auto player = container_->Resolve<Player>();
            player->Init(record);
            return player;
        });
}

void TaskInitWarehouses::InitArenas() {
    for (const auto& id : staticModel_->Arenas())
        arenas_->Register(id, std::make_shared<Arena>(staticModel_->GetArena(id)));
    arenas_->ResolveAllReferences();
}

void TaskInitWarehouses::InitIncrementalSales() {
    Fill(
        dynamicModel_->IncrementalSales(),
        [this](const auto& id) { return dynamicModel_->GetIncrementalSale(id); }, *incrementalSales_,
        [this](const auto& record) {
            auto sale = incrementalSaleFactory_->Create();
            sale->AssociateWith(record);
            return sale;
        });
}

void TaskInitWarehouses::InitChests() {
    auto add = [this](const std::shared_ptr<ChestDynamicModel>& record) {
        auto definition = record ? staticModel_->GetChest(record->templateId) : nullptr;
        if (!definition) return;
        auto chest = chestFactory_->Create();
        chest->Init(record, definition);
        chests_->Register(record->id, chest);
    };
    for (const auto& id : dynamicModel_->PlayerChests()) add(dynamicModel_->GetPlayerChest(id));
    for (const auto& id : dynamicModel_->FreeChests()) add(dynamicModel_->GetFreeChest(id));
    chests_->ResolvePending();
}

}  // namespace game
