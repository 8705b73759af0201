#pragma once
// The five item operations: craft, improve, move, swap and remove. Each one
// checks the request against the local player state, changes that state at
// once, answers a result code (ErrorCodes: ItemsNone 300 on success) and sends
// the matching server call; the call engine merges the reply into the player
// state. Move, swap and remove then compare the merged state with what they
// expected. A failed call, or a reply that leaves the state other than the
// local change did, publishes SyncErrorEvent with the call's code, on which
// the game restarts; the local change is not rolled back.
//
//   auto itemSystem = container.Resolve<ItemSystem>();
//   int code = itemSystem->CraftItem("ITEM_CRAFTING_2", craftingInventory, [](bool ok) { ... }, 1);
//   itemSystem->MoveOrSwap(bag->Id(), 0, equipment->Id(), 2);
//
// A refused operation changes nothing. Quantities of 0 or less are refused
// (ItemsNoQuantity), and so are slot positions outside an inventory's row
// (InventoryInvalidSlot). A craft creates its item only once every check has
// passed, and refuses (InventoryFull) before charging anything when the item
// cannot be stored in the resources inventory.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/Item.h"

namespace server {
class ServerTimeController;
class UserController;
class UserModel;
}  // namespace server

namespace modules {

class ItemSystem : public kernel::IInjectable, public std::enable_shared_from_this<ItemSystem> {
public:
    using ItemPtr = std::shared_ptr<Item>;
    using InventoryPtr = std::shared_ptr<Inventory>;
    using OnFinish = std::function<void(bool)>;

    // Collaborators, filled by Inject. The account is the UserController where
    // one is bound, else the local player's UserModel.
    std::shared_ptr<server::UserController> userController;
    std::shared_ptr<server::UserModel> account;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;
    std::shared_ptr<corebase::IWarehouse<corebase::Item>> itemWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> inventoryWarehouse;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<server::ServerTimeController> serverTime;

    void Inject(kernel::DiContainer& container) override;

    // Crafts more of that item.
    int CraftItem(const ItemPtr& item, const InventoryPtr& resources, OnFinish onFinish, int quantity);
    // Crafts an item of the template: the one the inventory holds, else a new one.
    int CraftItem(const std::string& templateId, const InventoryPtr& resources, OnFinish onFinish,
                  int quantity);
    virtual int doCraftItem(const std::optional<std::string>& instanceId, const std::string& templateId,
                            const InventoryPtr& resources, OnFinish onFinish, int quantity);
    // Raises the item's level, consuming its crafting materials from the inventory.
    int ImproveItem(const std::string& itemId, const InventoryPtr& resources, OnFinish callback);
    // Swap within one inventory (equal ids), else Move.
    int MoveOrSwap(const std::string& sourceInventoryId, int sourceSlot, const std::string& targetInventoryId,
                   int targetSlot);
    // Into a slot of another inventory, exchanging it with the item there.
    int Move(const std::string& sourceInventoryId, int sourceSlot, const std::string& targetInventoryId,
             int targetSlot);
    int Swap(const std::string& inventoryId, int sourceSlot, int targetSlot);
    // Removes units of the item in the slot; all of them remove the item.
    int Remove(const std::string& inventoryId, int slot, int quantity);

    // A new item of the template with quantity 1 and an id no item record has;
    // not stored nor registered. None when the template is unknown.
    ItemPtr CreateNewItem(const std::string& templateId);
    // The registered item of the id; else the given one; else a new one, stored
    // and registered.
    ItemPtr FinItemValidInstance(const std::optional<std::string>& instanceId, const std::string& templateId,
                                 const ItemPtr& item);
    void SendSyncErrorEvent(int errorCode);

private:
    // The first failing code of the material checks; ItemsNone when all pass.
    int CheckMaterials(const Item& item, const Inventory& resources) const;
    bool HeldByAnotherInventory(const std::string& itemId, const Inventory& except) const;
    int GetResourceAmount(const std::string& resource) const;
    void AddResourceAmount(const std::string& resource, int amount);
    InventoryPtr FindInventory(const std::string& id) const;
    int64_t Now() const;
    // Stores the record in the player state and registers the item.
    void Adopt(const ItemPtr& item);
    // A fresh call from the container.
    template <typename Call>
    std::shared_ptr<Call> NewCall();
    // Sends the call; a failure, or an OK reply after which the check fails,
    // publishes SyncErrorEvent with the call's code.
    template <typename Call>
    void Send(std::shared_ptr<Call> call, std::function<bool()> check);

    kernel::DiContainer* container_ = nullptr;
};

}  // namespace modules
