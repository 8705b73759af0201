/*
 * Rebuilds the game's warehouses from the local player's records and the static definitions.
 * `Inject` gathers the collaborators and `DoStart` does the work: it empties the warehouses, then
 * fills them so that a kind comes after the kinds it points at. Most kinds go through `Fill`,
 * which turns ids into records, records into entities, and resolves references at the end;
 * characters, arenas and chests have loops of their own. A kind whose warehouse or factory is not
 * bound is passed over.
 */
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
    // Resolving waits until the loop is done, so the order of the ids does not decide which
    // entities can be found.
    warehouse.ResolvePending();
}

}  // namespace

void TaskInitWarehouses::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    // The state is looked up under the local player's key, while the static data is shared and
    // needs none.
    dynamicModel_ = container.TryResolve<IGameDynamicModel>(kLocalPlayer);
    staticModel_ = container.TryResolve<IGameStaticModel>();
    // The kinds a game binds no warehouse (or factory) for are left out.
    buildings_ = container.TryResolve<IWarehouse<Building>>();
    characters_ = container.TryResolve<IWarehouse<Character>>();
    inventories_ = container.TryResolve<IWarehouse<Inventory>>();
    items_ = container.TryResolve<IWarehouse<Item>>();
    players_ = container.TryResolve<IWarehouse<Player>>();
    arenas_ = container.TryResolve<IWarehouse<Arena>>();
    incrementalSales_ = container.TryResolve<IWarehouse<IIncrementalSale>>();
    chests_ = container.TryResolve<IWarehouse<ChestModel>>();
    salesSystem_ = container.TryResolve<ISalesSystem>();
    incrementalSaleFactory_ = container.TryResolve<IFactory<IIncrementalSale>>();
    characterFactory_ = container.TryResolve<ICharacterFactory>();
    chestFactory_ = container.TryResolve<IFactory<ChestModel>>();
    // Kept as a plain pointer because entities are resolved from it later, in `DoStart`; the
    // container must still be alive then.
    container_ = &container;
}

void TaskInitWarehouses::DoStart() {
    // Checked before anything is cleared, since the steps below dereference these three without
    // testing them again.
    if (!container_ || !dynamicModel_ || !staticModel_) {
        platform::Log::Error("#Task# " + name() +
                             " was not given its collaborators; the warehouses stay empty");
        return;
    }
    // Generic because each warehouse has its own entity type; an unbound one is skipped.
    auto clear = [](auto& warehouse) {
        if (warehouse) warehouse->Clear();
    };
    // All of these are emptied before the first one is filled, so a reference cannot resolve to an
    // entity left from an earlier run. Characters are not in the list: `InitCharacterWarehouse`
    // empties theirs.
    clear(buildings_);
    clear(inventories_);
    clear(items_);
    clear(players_);
    clear(arenas_);
    clear(incrementalSales_);
    clear(chests_);

    if (buildings_) InitBuildings();
    // Inventories point at items, characters at inventories: a kind is built
    // only with the kinds it points at.
    if (items_) InitItems();
    if (items_ && inventories_) InitInventories();
    if (characters_ && characterFactory_)
        InitCharacterWarehouse(*dynamicModel_, *staticModel_, *characters_, *characterFactory_);
    // Players follow characters because a player resolves by looking its owned characters up in
    // their warehouse.
    if (players_) InitPlayers();
    if (arenas_) InitArenas();
    if (incrementalSales_ && incrementalSaleFactory_) InitIncrementalSales();
    if (chests_ && chestFactory_) InitChests();
    // The sales system refreshes only once the warehouses above are filled, and before the task
    // completes.
    if (salesSystem_) salesSystem_->RefreshWarehouses();
    Complete();
}

void TaskInitWarehouses::InitBuildings() {
    Fill(
        dynamicModel_->Buildings(), [this](const auto& id) { return dynamicModel_->GetBuilding(id); },
        *buildings_,
        [this](const auto& record) {
            // The container supplies the object, so a game's binding picks the concrete type. The
            // binding has to give a new object at each call, because every record initialises its
            // own.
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
            // An item whose template has no definition is left out of the warehouse. The lambda
            // spells out its return type because `nullptr` and a `shared_ptr` would not deduce to
            // one type.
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
            // The inventory receives the item warehouse and the player state as well as its own
            // data, which is why `DoStart` builds inventories only when items are bound.
            inventory->Init(definition, record, items_, dynamicModel_);
            return inventory;
        });
}

// Works on its arguments alone and empties the warehouse itself, so it gives a full rebuild of the
// characters without the rest of `DoStart`.
void TaskInitWarehouses::InitCharacterWarehouse(IGameDynamicModel& dynamicModel,
                                                IGameStaticModel& staticModel,
                                                IWarehouse<Character>& characterWarehouse,
                                                ICharacterFactory& characterFactory) {
    characterWarehouse.Clear();
    for (const auto& id : dynamicModel.Characters())
        InitCharacter(dynamicModel.GetCharacter(id), staticModel, characterWarehouse, characterFactory);
    // The main character has its own getter and is added after the listed ones, yet before
    // resolving, so references to it can be found too.
    InitCharacter(dynamicModel.GetMainCharacter(), staticModel, characterWarehouse, characterFactory);
    characterWarehouse.ResolvePending();
}

void TaskInitWarehouses::InitCharacter(const std::shared_ptr<CharacterDynamicModel>& record,
                                       IGameStaticModel& staticModel,
                                       IWarehouse<Character>& characterWarehouse,
                                       ICharacterFactory& characterFactory) {
    // A record without a template (the main character of a game that has none) is no character.
    if (!record || record->templateId.empty()) return;
    auto definition = staticModel.GetCharacter(record->templateId);
    if (!definition) return;
    // The key is the record's own id, since the main character comes without one from a list.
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

// Arenas exist in static data only: no player record is involved and the definition alone makes
// the entity.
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
            // The factory makes a sale without data; it has to be tied to its record before `Fill`
            // registers it.
            auto sale = incrementalSaleFactory_->Create();
            sale->AssociateWith(record);
            return sale;
        });
}

void TaskInitWarehouses::InitChests() {
    // Player chests and free chests have separate id lists and getters but end in one warehouse,
    // so both loops share this step.
    auto add = [this](const std::shared_ptr<ChestDynamicModel>& record) {
        // A missing record yields a null definition, so the single test below covers both cases
        // and `record` can be used after it.
        auto definition = record ? staticModel_->GetChest(record->templateId) : nullptr;
        if (!definition) return;
        auto chest = chestFactory_->Create();
        chest->Init(record, definition);
        chests_->Register(record->id, chest);
    };
    for (const auto& id : dynamicModel_->PlayerChests()) add(dynamicModel_->GetPlayerChest(id));
    for (const auto& id : dynamicModel_->FreeChests()) add(dynamicModel_->GetFreeChest(id));
    // Runs once, after both lists, so chests from either are present when references are resolved.
    chests_->ResolvePending();
}

}  // namespace game
