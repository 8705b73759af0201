/*
 * Carries out item operations on the local player state and reports them to the server. An
 * operation turns ids into live objects through the warehouses, returns a code at the first failed
 * check, and only then changes slots, quantities or levels and sends its call. Inject must run
 * before an operation gets as far as sending, since calls are made through the stored container.
 * Move, Swap and Remove go through Send, which compares the player state with the expected result
 * after the reply; crafting and improving pass the outcome to the caller's callback instead. The
 * reply handlers capture copies, not this object.
 */
#include "modules/items/ItemSystem.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/extensions/RandomIdGenerator.h"
#include "modules/AccountResources.h"
#include "server/ServerTimeController.h"
#include "server/account/view/UserController.h"
#include "server/calls/ItemCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace modules {

using server::ErrorCodes;

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The slot of the record at the position holds the id, or is empty for an empty id.
bool SlotHolds(const corebase::InventoryDynamicModel& record, int position, const std::string& itemId) {
    const corebase::Slot& slot = record.GetSlotByPosition(position);
    // A negative position in the returned slot is read as "nothing stored there". An empty id
    // therefore matches only a free slot, and any other id needs both an occupied slot and the
    // same item id.
    return itemId.empty() ? slot.position < 0 : slot.position >= 0 && slot.itemId == itemId;
}

int Amount(const std::vector<int>& amounts, size_t i) {
    // A missing amount counts as 0 and a negative one is raised to 0, so consuming materials can
    // never add units. With amounts {3, -2}, index 0 gives 3, index 1 gives 0 and index 2 gives 0.
    return i < amounts.size() ? std::max(0, amounts[i]) : 0;
}

}  // namespace

void ItemSystem::Inject(kernel::DiContainer& container) {
    // Kept as a plain pointer without ownership, so the container must outlive any later use of
    // this object that creates items or calls.
    container_ = &container;
    userController = container.TryResolve<server::UserController>();
    account = container.TryResolve<server::UserModel>("localplayer");
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    dynamicModel = container.TryResolve<corebase::IGameDynamicModel>("localplayer");
    itemWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Item>>();
    inventoryWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Inventory>>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    serverTime = container.TryResolve<server::ServerTimeController>();
}

// ---- the account and the clock ------------------------------------------------

int ItemSystem::GetResourceAmount(const std::string& resource) const {
    return AccountResources{userController, account}.Get(resource);
}

void ItemSystem::AddResourceAmount(const std::string& resource, int amount) {
    AccountResources{userController, account}.Add(resource, amount);
}

int64_t ItemSystem::Now() const {
    // Without a time controller the calls carry the time 0.
    return serverTime ? serverTime->GetServerTimestamp() : 0;
}

ItemSystem::InventoryPtr ItemSystem::FindInventory(const std::string& id) const {
    // Null covers three cases alike: no warehouse, an unknown id, and an entry that is not a
    // modules Inventory. Callers answer InventoryInvalidInstanceId for all of them.
    return inventoryWarehouse ? Inventory::Of(inventoryWarehouse->Find(id)) : nullptr;
}

void ItemSystem::SendSyncErrorEvent(int errorCode) {
    if (messageBus) messageBus->Notify(kernel::SyncErrorEvent(errorCode));
}

template <typename Call>
std::shared_ptr<Call> ItemSystem::NewCall() {
    if (!container_)
        throw std::logic_error(
            "ItemSystem: inject it (DIItemInstaller binds it) before its operations send calls");
    // A binding in the container takes precedence; Instantiate is the fallback for a call type
    // that is not bound, so the call installers are optional.
    std::shared_ptr<Call> call = container_->TryResolve<Call>();
    return call ? call : container_->Instantiate<Call>();
}

template <typename Call>
void ItemSystem::Send(std::shared_ptr<Call> call, std::function<bool()> check) {
    // The handlers hold their own reference to the bus, so a reply that arrives after this object
    // is gone can still publish the error.
    auto bus = messageBus;
    auto syncError = [bus](server::CallBase& c) {
        if (bus) bus->Notify(kernel::SyncErrorEvent(c.errorCode));
    };
    call->Call(
        [check, syncError](server::CallBase& c) {
            // An empty check accepts any successful reply. A check that returns false is treated
            // like a failed call and goes through the same handler.
            if (check && !check()) syncError(c);
        },
        syncError);
}

// ---- items ------------------------------------------------------------------

ItemSystem::ItemPtr ItemSystem::CreateNewItem(const std::string& templateId) {
    auto definition = staticModel ? staticModel->GetItem(templateId) : nullptr;
    if (!definition) return nullptr;
    auto record = container_ ? container_->TryResolve<corebase::ItemDynamicModel>() : nullptr;
    // The container may be absent or have no binding for the record; a plain one is made then. The
    // item below falls back in the same way, also when the bound type is not a modules Item.
    if (!record) record = std::make_shared<corebase::ItemDynamicModel>();
    record->templateId = templateId;
    // Draws ids until one has no record in the player state. Without a player state there is
    // nothing to compare with, and the first id is taken.
    do {
        record->id = kernel::RandomIdGenerator::GenerateNewId();
    } while (dynamicModel && dynamicModel->GetItem(record->id));
    ItemPtr item = container_ ? Item::Of(container_->TryResolve<corebase::Item>()) : nullptr;
    if (!item) item = std::make_shared<Item>();
    item->Init(definition, record);
    // Has to follow Init, because SetQuantity writes through the record and does nothing while
    // there is none.
    item->SetQuantity(1);
    return item;
}

ItemSystem::ItemPtr ItemSystem::FinItemValidInstance(const std::optional<std::string>& instanceId,
                                                     const std::string& templateId, const ItemPtr& item) {
    // An id that is not registered is no error; the search just goes on to the given item. That
    // item is returned as it is, without being registered: only one created here is adopted. The
    // result is null when the template is unknown too.
    if (instanceId && itemWarehouse)
        if (ItemPtr found = Item::Of(itemWarehouse->Find(*instanceId))) return found;
    if (item) return item;
    ItemPtr created = CreateNewItem(templateId);
    if (created) Adopt(created);
    return created;
}

void ItemSystem::Adopt(const ItemPtr& item) {
    // The entry in the player state lets CreateNewItem see that the id is taken; the one in the
    // warehouse lets later operations find the item by its id.
    if (dynamicModel) dynamicModel->SetItem(item->Id(), item->Data);
    if (itemWarehouse) itemWarehouse->RegisterAndResolve(item->Id(), item);
}

int ItemSystem::CheckMaterials(const Item& item, const Inventory& resources) const {
    const auto materials = item.CraftingMaterials();
    const auto amounts = item.CraftingAmount();
    // Only the first material is tested, for "none" anywhere in the name and in any case: "None"
    // and "ITEM_NONE" both mark an item that cannot be crafted or improved. An empty list is
    // different: it passes, and no material is needed.
    if (!materials.empty() && Lower(materials.front()).find("none") != std::string::npos)
        return ErrorCodes::ItemsInvalidOperation;
    for (size_t i = 0; i < materials.size(); ++i) {
        ItemPtr held = resources.GetitemByTemplate(materials[i]);
        // The material must be held even when its required amount is 0, since this test comes
        // before the quantities are compared.
        if (!held) return ErrorCodes::ItemsSourceItemNotFound;
        if (held->Quantity() < Amount(amounts, i)) return ErrorCodes::ItemsCraftingInsufficientItems;
    }
    return ErrorCodes::ItemsNone;
}

bool ItemSystem::HeldByAnotherInventory(const std::string& itemId, const Inventory& except) const {
    if (!inventoryWarehouse) return false;
    for (const auto& entry : *inventoryWarehouse) {
        auto inventory = Inventory::Of(entry);
        // The inventory to leave out is recognised by its address, not its id, so the caller must
        // pass the registered object itself.
        if (inventory && inventory.get() != &except && inventory->Contains(itemId)) return true;
    }
    return false;
}

int ItemSystem::CraftItem(const ItemPtr& item, const InventoryPtr& resources, OnFinish onFinish,
                          int quantity) {
    if (!item) return ErrorCodes::ItemsInvalidInstanceId;
    // Only the two ids go on. doCraftItem looks the instance up again in the warehouse, so an item
    // that is not registered there leads to a new one of the same template.
    return doCraftItem(item->Id(), item->TemplateId(), resources, std::move(onFinish), quantity);
}

int ItemSystem::CraftItem(const std::string& templateId, const InventoryPtr& resources, OnFinish onFinish,
                          int quantity) {
    // A null inventory is not refused here; it leaves the instance open and doCraftItem answers
    // InventoryInvalidInstanceId.
    ItemPtr held = resources ? resources->GetitemByTemplate(templateId) : nullptr;
    return doCraftItem(held ? std::optional<std::string>(held->Id()) : std::nullopt, templateId, resources,
                       std::move(onFinish), quantity);
}

int ItemSystem::doCraftItem(const std::optional<std::string>& instanceId, const std::string& templateId,
                            const InventoryPtr& resources, OnFinish onFinish, int quantity) {
    if (!resources) return ErrorCodes::InventoryInvalidInstanceId;
    if (quantity <= 0) return ErrorCodes::ItemsNoQuantity;
    // The instance: the registered one, else a new one, kept aside until every check has passed.
    ItemPtr existing = instanceId && itemWarehouse ? Item::Of(itemWarehouse->Find(*instanceId)) : nullptr;
    ItemPtr crafted = existing ? existing : CreateNewItem(templateId);
    if (!crafted || !crafted->Template) return ErrorCodes::ItemsInvalidInstanceId;

    const std::string currency = crafted->GetCraftingCurrency();
    const int cost = crafted->GetCraftingCost();
    // A balance equal to the cost is enough: with a cost of 100, 100 passes and 99 is refused.
    if (GetResourceAmount(currency) < cost) return ErrorCodes::ItemsCraftingNotEnoughResources;
    if (int code = CheckMaterials(*crafted, *resources); code != ErrorCodes::ItemsNone) return code;
    // An instance that already has a slot keeps it; any other needs one here.
    const bool placed = existing && (resources->Contains(existing->Id()) ||
                                     HeldByAnotherInventory(existing->Id(), *resources));
    // Room is tested before the materials are consumed, so a slot that this craft is about to free
    // does not count.
    if (!placed && !resources->CanStoreItem(*crafted)) return ErrorCodes::InventoryFull;

    // The checks end here and the changes begin. A new check that can refuse belongs above this
    // line, or a refusal would leave the player charged.
    AddResourceAmount(currency, -cost);
    const auto materials = crafted->CraftingMaterials();
    const auto amounts = crafted->CraftingAmount();
    for (size_t i = 0; i < materials.size(); ++i) {
        ItemPtr material = resources->GetitemByTemplate(materials[i]);
        material->SetQuantity(material->Quantity() - Amount(amounts, i));
        // A material used up gives its slot back. Holding 5 and needing 3 leaves 2 in place;
        // needing 5 leaves 0 and removes it. ImproveItem differs and keeps the slot.
        if (material->Quantity() == 0) resources->Remove(*material);
    }
    if (!existing) Adopt(crafted);
    if (!placed) resources->AddItem(crafted);

    auto call = NewCall<server::CallCraftItem>();
    call->Set("Time", Now())
        .Set("StaticItemId", crafted->TemplateId())
        .Set("DynamicItemId", crafted->Id())
        .Set("TargetInventory", resources->Id())
        .Set("Quantity", quantity);
    auto bus = messageBus;
    // Sent directly rather than through Send, because the caller wants to hear of success as well
    // as failure. No state is compared after the reply. On failure the error event goes out before
    // the callback.
    call->Call(
        [onFinish](server::CallBase&) {
            if (onFinish) onFinish(true);
        },
        [onFinish, bus](server::CallBase& c) {
            if (bus) bus->Notify(kernel::SyncErrorEvent(c.errorCode));
            if (onFinish) onFinish(false);
        });
    return ErrorCodes::ItemsNone;
}

int ItemSystem::ImproveItem(const std::string& itemId, const InventoryPtr& resources, OnFinish callback) {
    ItemPtr item = itemWarehouse ? Item::Of(itemWarehouse->Find(itemId)) : nullptr;
    if (!item) return ErrorCodes::ItemsInvalidInstanceId;
    if (!resources) return ErrorCodes::InventoryInvalidInstanceId;
    // The same material rules as for crafting, but no currency is checked or charged.
    if (int code = CheckMaterials(*item, *resources); code != ErrorCodes::ItemsNone) return code;
    const auto materials = item->CraftingMaterials();
    const auto amounts = item->CraftingAmount();
    for (size_t i = 0; i < materials.size(); ++i) {
        ItemPtr material = resources->GetitemByTemplate(materials[i]);
        material->SetQuantity(material->Quantity() - Amount(amounts, i));  // keeps its slot at 0
    }
    // A stored level of 0 becomes 1, which Level() shows as going from 1 to 2.
    item->LevelUp();

    auto call = NewCall<server::CallImproveItem>();
    call->Set("Time", Now()).Set("DynamicItemId", item->Id());
    auto bus = messageBus;
    call->Call(
        [callback](server::CallBase&) {
            if (callback) callback(true);
        },
        [callback, bus](server::CallBase& c) {
            // The callback runs before the error event here, the reverse of doCraftItem, so a
            // caller that depends on the order must not treat the two alike.
            if (callback) callback(false);
            if (bus) bus->Notify(kernel::SyncErrorEvent(c.errorCode));
        });
    return ErrorCodes::ItemsNone;
}

// ---- slots --------------------------------------------------------------------

int ItemSystem::MoveOrSwap(const std::string& sourceInventoryId, int sourceSlot,
                           const std::string& targetInventoryId, int targetSlot) {
    // Two slots of one inventory need only its single id in the call, so they go out as CallSwap
    // instead of CallMove.
    if (sourceInventoryId == targetInventoryId) return Swap(sourceInventoryId, sourceSlot, targetSlot);
    return Move(sourceInventoryId, sourceSlot, targetInventoryId, targetSlot);
}

int ItemSystem::Move(const std::string& sourceInventoryId, int sourceSlot,
                     const std::string& targetInventoryId, int targetSlot) {
    InventoryPtr source = FindInventory(sourceInventoryId);
    if (!source) return ErrorCodes::InventoryInvalidInstanceId;
    InventoryPtr target = FindInventory(targetInventoryId);
    if (!target) return ErrorCodes::InventoryInvalidInstanceId;
    if (!source->IsSlotPosition(sourceSlot) || !target->IsSlotPosition(targetSlot))
        return ErrorCodes::InventoryInvalidSlot;
    ItemPtr moved = source->GetItemBySlotPosition(sourceSlot);
    if (!moved) return ErrorCodes::InventoryInvalidSlot;
    // An item can sit in a slot with quantity 0, as ImproveItem leaves used-up materials; such an
    // item cannot be moved.
    if (moved->Quantity() <= 0) return ErrorCodes::ItemsNoQuantity;

    const std::string movedId = moved->Id();
    // Both ids are read before either slot is written, since the writes replace them. If the
    // source slot holds "a" and the target slot "b", they end as "b" and "a". A free target slot
    // gives an empty id, and the source slot is then emptied.
    const std::string targetId = target->Data->GetSlotByPosition(targetSlot).itemId;
    source->SetOrRemoveSlot(sourceSlot, targetId);
    target->SetOrRemoveSlot(targetSlot, movedId);

    auto call = NewCall<server::CallMove>();
    call->Set("Time", Now())
        .Set("SourceInventoryId", sourceInventoryId)
        .Set("SoruceSlotID", sourceSlot)
        .Set("TargetSlotID", targetSlot)
        .Set("TargetInventoryId", targetInventoryId);
    auto state = dynamicModel;
    Send(call, [state, sourceInventoryId, sourceSlot, targetInventoryId, targetSlot, movedId, targetId] {
        // The records are fetched again by id when the reply is in, so the check sees the state as
        // it is then. A record that is gone fails the check.
        auto sourceRecord = state ? state->GetInventory(sourceInventoryId) : nullptr;
        auto targetRecord = state ? state->GetInventory(targetInventoryId) : nullptr;
        return sourceRecord && targetRecord && SlotHolds(*sourceRecord, sourceSlot, targetId) &&
               SlotHolds(*targetRecord, targetSlot, movedId);
    });
    return ErrorCodes::ItemsNone;
}

int ItemSystem::Swap(const std::string& inventoryId, int sourceSlot, int targetSlot) {
    InventoryPtr inventory = FindInventory(inventoryId);
    if (!inventory) return ErrorCodes::InventoryInvalidInstanceId;
    if (!inventory->IsSlotPosition(sourceSlot) || !inventory->IsSlotPosition(targetSlot))
        return ErrorCodes::InventoryInvalidSlot;
    ItemPtr moved = inventory->GetItemBySlotPosition(sourceSlot);
    // An empty source slot gets the same code as a position outside the row; an empty target slot
    // is allowed and makes this a plain move.
    if (!moved) return ErrorCodes::InventoryInvalidSlot;
    if (moved->Quantity() <= 0) return ErrorCodes::ItemsNoQuantity;

    const std::string movedId = moved->Id();
    // With equal positions this is the id of the moved item itself: both writes store the same id,
    // and the call is still sent.
    const std::string targetId = inventory->Data->GetSlotByPosition(targetSlot).itemId;
    inventory->SetOrRemoveSlot(sourceSlot, targetId);
    inventory->SetOrRemoveSlot(targetSlot, movedId);

    auto call = NewCall<server::CallSwap>();
    call->Set("Time", Now())
        .Set("SourceInventoryId", inventoryId)
        .Set("SoruceSlotID", sourceSlot)
        .Set("TargetSlotID", targetSlot);
    auto state = dynamicModel;
    // Expects the exchanged layout: the former target item, or nothing, in the source slot and the
    // moved item in the target slot.
    Send(call, [state, inventoryId, sourceSlot, targetSlot, movedId, targetId] {
        auto record = state ? state->GetInventory(inventoryId) : nullptr;
        return record && SlotHolds(*record, sourceSlot, targetId) && SlotHolds(*record, targetSlot, movedId);
    });
    return ErrorCodes::ItemsNone;
}

int ItemSystem::Remove(const std::string& inventoryId, int slot, int quantity) {
    InventoryPtr inventory = FindInventory(inventoryId);
    if (!inventory) return ErrorCodes::InventoryInvalidInstanceId;
    if (!inventory->IsSlotPosition(slot)) return ErrorCodes::InventoryInvalidSlot;
    ItemPtr item = inventory->GetItemBySlotPosition(slot);
    if (!item) return ErrorCodes::InventoryInvalidSlot;
    // A removal of 0 or fewer units would add units; none is removed.
    if (quantity <= 0 || item->Quantity() < quantity) return ErrorCodes::ItemsNoQuantity;

    const std::string itemId = item->Id();
    int remainder = 0;
    // Removing 5 of 5 clears the slot and leaves remainder at 0; removing 2 of 5 keeps the slot
    // and sets it to 3. The check above guarantees at least 1 unit in the second case, so 0 can
    // stand for "slot cleared" in the check after the reply.
    if (quantity == item->Quantity()) {
        inventory->RemoveSlot(slot);
    } else {
        item->SetQuantity(item->Quantity() - quantity);
        remainder = item->Quantity();
    }

    auto call = NewCall<server::inventoryService::CallRemove>();
    call->Set("Time", Now())
        .Set("SourceInventoryId", inventoryId)
        .Set("ItemId", itemId)
        .Set("Quantity", quantity);
    auto state = dynamicModel;
    Send(call, [state, inventoryId, slot, itemId, remainder] {
        auto record = state ? state->GetInventory(inventoryId) : nullptr;
        if (!record) return false;
        // After a full removal only the free slot matters, and the item's record is not looked at.
        // After a partial one the slot must still hold the item and its record must show exactly
        // the remainder.
        if (remainder == 0) return SlotHolds(*record, slot, "");
        auto itemRecord = state->GetItem(itemId);
        return SlotHolds(*record, slot, itemId) && itemRecord && itemRecord->quantity == remainder;
    });
    return ErrorCodes::ItemsNone;
}

}  // namespace modules
