#pragma once
// The contract through which components read and change the player's server
// state: one id-keyed map per kind of record. A missing record answers none,
// without a report. Records are shared: entities in the warehouses hold them,
// and replies update them in place.
#include <memory>
#include <string>
#include <vector>

#include "data/BuildingRecords.h"
#include "data/CharacterRecords.h"
#include "data/FriendRecords.h"
#include "data/GachaRecords.h"
#include "data/InBoxModel.h"
#include "data/ItemRecords.h"
#include "data/QuestRecords.h"
#include "data/SaleRecords.h"
#include "data/StatisticsDynamicModel.h"

namespace corebase {

class IGameDynamicModel {
public:
    using Ids = std::vector<std::string>;
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    // The key of the main character the container is made with.
    static constexpr const char* kMainPlayerKey = "MAIN_PLAYER";
    virtual ~IGameDynamicModel() = default;

    // The keys of each map, in map order; Characters leaves out "MAIN_PLAYER".
    virtual Ids Players() const = 0;
    virtual Ids Characters() const = 0;
    virtual Ids Items() const = 0;
    virtual Ids Buildings() const = 0;
    virtual Ids Inventories() const = 0;
    virtual Ids Progress() const = 0;
    virtual Ids Quests() const = 0;
    virtual Ids QuestsGroups() const = 0;
    virtual Ids Statistics() const = 0;
    virtual Ids Sales() const = 0;
    virtual Ids IncrementalSales() const = 0;
    virtual Ids PlayerChests() const = 0;
    virtual Ids FreeChests() const = 0;

    virtual Ptr<PlayerDynamicModel> GetPlayer(const std::string& id) const = 0;
    virtual Ptr<CharacterDynamicModel> GetCharacter(const std::string& id) const = 0;
    virtual Ptr<ItemDynamicModel> GetItem(const std::string& id) const = 0;
    virtual Ptr<BuildingDynamicModel> GetBuilding(const std::string& id) const = 0;
    virtual Ptr<InventoryDynamicModel> GetInventory(const std::string& id) const = 0;
    // The first inventory, in map order, of that template.
    virtual Ptr<InventoryDynamicModel> GetInventoryByTemplateId(const std::string& templateId) const = 0;
    virtual Ptr<ProgressDynamicModel> GetProgressByTemplateId(const std::string& templateId) const = 0;
    // The progress record's currentLevel; -1 when there is none.
    virtual int GetProgressLevel(const std::string& templateId) const = 0;
    virtual Ptr<QuestDynamicModel> GetQuest(const std::string& id) const = 0;
    virtual Ptr<QuestGroupDynamicModel> GetQuestGroup(const std::string& id) const = 0;
    virtual Ptr<StatisticsDynamicModel> GetStatistic(const std::string& id) const = 0;
    virtual Ptr<InBoxModel> GetInbox() const = 0;
    virtual Ptr<SaleDynamicModel> GetSale(const std::string& id) const = 0;
    virtual Ptr<IncrementalSaleDynamicModel> GetIncrementalSale(const std::string& id) const = 0;
    virtual Ptr<ChestDynamicModel> GetPlayerChest(const std::string& id) const = 0;
    virtual Ptr<ChestDynamicModel> GetFreeChest(const std::string& id) const = 0;
    // The character under the main player id.
    virtual Ptr<CharacterDynamicModel> GetMainCharacter() const = 0;
    virtual std::vector<Ptr<BuildingDynamicModel>> GetBuildingsArray() const = 0;

    // Store the record under the id, adding or replacing the entry; a record
    // that is not of the container's type for its kind is stored as none.
    virtual void SetPlayer(const std::string& id, Ptr<PlayerDynamicModel> record) = 0;
    virtual void SetCharacter(const std::string& id, Ptr<CharacterDynamicModel> record) = 0;
    virtual void SetItem(const std::string& id, Ptr<ItemDynamicModel> record) = 0;
    virtual void SetBuilding(const std::string& id, Ptr<BuildingDynamicModel> record) = 0;
    virtual void SetInventory(const std::string& id, Ptr<InventoryDynamicModel> record) = 0;
    virtual void SetProgress(const std::string& id, Ptr<ProgressDynamicModel> record) = 0;
    virtual void SetQuest(const std::string& id, Ptr<QuestDynamicModel> record) = 0;
    virtual void SetQuestsGroup(const std::string& id, Ptr<QuestGroupDynamicModel> record) = 0;
    virtual void SetStatistic(const std::string& id, Ptr<StatisticsDynamicModel> record) = 0;
    virtual void SetSale(const std::string& id, Ptr<SaleDynamicModel> record) = 0;
    virtual void SetIncrementalSale(const std::string& id, Ptr<IncrementalSaleDynamicModel> record) = 0;
    virtual void SetPlayerChest(const std::string& id, Ptr<ChestDynamicModel> record) = 0;
    virtual void SetFreeChest(const std::string& id, Ptr<ChestDynamicModel> record) = 0;

    // An id that is absent changes nothing.
    virtual void RemovePlayer(const std::string& id) = 0;
    virtual void RemoveCharacter(const std::string& id) = 0;
    virtual void RemoveItem(const std::string& id) = 0;
    virtual void RemoveBuilding(const std::string& id) = 0;
    virtual void RemoveInventory(const std::string& id) = 0;
    virtual void RemoveProgress(const std::string& id) = 0;
    virtual void RemoveQuest(const std::string& id) = 0;
    virtual void RemoveQuestsGroup(const std::string& id) = 0;
    virtual void RemoveStatistic(const std::string& id) = 0;
    virtual void RemoveSale(const std::string& id) = 0;
    virtual void RemoveIncrementalSale(const std::string& id) = 0;
    virtual void RemovePlayerChest(const std::string& id) = 0;
    virtual void RemoveFreeChest(const std::string& id) = 0;

    // The character count includes the main character.
    virtual int GetPlayerCount() const = 0;
    virtual int GetCharacterCount() const = 0;
    virtual int GetItemCount() const = 0;
    virtual int GetBuildingCount() const = 0;
    virtual int GetInventoryCount() const = 0;
    virtual int GetProgressCount() const = 0;
    virtual int GetQuestsCount() const = 0;
    virtual int GetQuestsGroupsCount() const = 0;
    virtual int GetStatisticsCount() const = 0;
    virtual int GetSalesCount() const = 0;
    virtual int GetIncrementalSalesCount() const = 0;
    virtual int GetPlayerChestsCount() const = 0;
    virtual int GetFreeChestsCount() const = 0;

    // The JSON text of one whole map.
    virtual std::string GetSerializedPlayerData() const = 0;
    virtual std::string GetSerializedCharacterData() const = 0;
    virtual std::string GetSerializedItemsData() const = 0;
    virtual std::string GetSerializedBuildingsData() const = 0;
    virtual std::string GetSerializedInventoryData() const = 0;
    virtual std::string GetSerializedProgressData() const = 0;
    virtual std::string GetSerializedQuestsData() const = 0;
    virtual std::string GetSerializedQuestsGroupsData() const = 0;
    virtual std::string GetSerializedStatisticsData() const = 0;
    virtual std::string GetSerializedSalesData() const = 0;
    virtual std::string GetSerializedIncrementalSalesData() const = 0;
    virtual std::string GetSerializedPlayerChestData() const = 0;
    virtual std::string GetSerializedFreeChestData() const = 0;

    // Does nothing: the server keeps this state.
    virtual void Save() = 0;
    // Empties every map, the main character's entry too.
    virtual void Clear() = 0;
};

}  // namespace corebase
