#pragma once
// The contract through which every component reads the static (designer)
// data: one id-keyed map per kind of definition. A lookup of an id that its
// map lacks is reported as the analytics error "MISSING_STATIC" and answers
// none; the caller decides. Records are shared, not copied.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ArenaStaticModel.h"
#include "data/SeasonStaticModel.h"
#include "data/BuildingRecords.h"
#include "data/BundleModel.h"
#include "data/CharacterRecords.h"
#include "data/ConfigurationStaticModel.h"
#include "data/DataMaps.h"
#include "data/GachaRecords.h"
#include "data/InAppStaticModel.h"
#include "data/InGameStaticModel.h"
#include "data/ItemRecords.h"
#include "data/JsonTarget.h"
#include "data/LevelingStaticModel.h"
#include "data/QuestRecords.h"
#include "data/ResourceStaticModel.h"

namespace corebase {

class IGameStaticModel {
public:
    using Ids = std::vector<std::string>;
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    virtual ~IGameStaticModel() = default;

    // Id of the local player's server account (preference "lpid"); empty until the first registration.
    virtual std::string LocalUserId() const = 0;
    virtual void SetLocalUserId(const std::string& id) = 0;

    // The keys of each map, in map order.
    virtual Ids Crcs() const = 0;
    virtual Ids InApps() const = 0;
    virtual Ids InGames() const = 0;
    virtual Ids Resources() const = 0;
    virtual Ids Characters() const = 0;
    virtual Ids Levelings() const = 0;
    virtual Ids Items() const = 0;
    virtual Ids Buildings() const = 0;
    virtual Ids Inventories() const = 0;
    virtual Ids Configurations() const = 0;
    virtual Ids GachaSpins() const = 0;
    virtual Ids Bundles() const = 0;
    virtual Ids Arenas() const = 0;
    virtual Ids QuestGroups() const = 0;
    virtual Ids Quests() const = 0;
    virtual Ids Chests() const = 0;

    // Lookups with a report of what is missing (GetCrc: empty text then).
    virtual std::string GetCrc(const std::string& id) = 0;
    virtual Ptr<InAppStaticModel> GetInApp(const std::string& id) = 0;
    virtual Ptr<InGameStaticModel> GetInGame(const std::string& id) = 0;
    virtual Ptr<ResourceStaticModel> GetResource(const std::string& id) = 0;
    virtual Ptr<CharacterStaticModel> GetCharacter(const std::string& id) = 0;
    // The whole map of curves; never reports.
    virtual const IdMap<Ptr<LevelingStaticModel>>& GetLeveling() const = 0;
    virtual Ptr<ItemStaticModel> GetItem(const std::string& id) = 0;
    virtual Ptr<BuildingStaticModel> GetBuilding(const std::string& id) = 0;
    virtual Ptr<InventoryStaticModel> GetInventory(const std::string& id) = 0;
    // The record under the key "config".
    virtual Ptr<ConfigurationStaticModel> GetConfiguration() = 0;
    virtual Ptr<GachaSpinStaticModel> GetGachaSpin(const std::string& id) = 0;
    virtual Ptr<BundleModel> GetBundleModel(const std::string& id) = 0;
    virtual Ptr<ArenaStaticModel> GetArena(const std::string& id) = 0;
    virtual Ptr<QuestGroupStaticModel> GetQuestGroup(const std::string& id) = 0;
    virtual Ptr<QuestStaticModel> GetQuest(const std::string& id) = 0;
    virtual Ptr<ChestStaticModel> GetChest(const std::string& id) = 0;
    // The season and season-reward records in stored order (none by default).
    virtual std::vector<Ptr<SeasonStaticModel>> GetSeasons() const { return {}; }
    virtual std::vector<Ptr<SeasonRewardStaticModel>> GetSeasonRewards() const { return {}; }

    // Every resource definition, in map order.
    virtual std::vector<Ptr<ResourceStaticModel>> GetResourcesArray() const = 0;
    // The id of the first resource flagged premium; none when there is none.
    virtual std::optional<std::string> GetPremiumResourceId() const = 0;

    // Store the record under the id, adding or replacing the entry; a record
    // that is not of the container's type for its kind is stored as none.
    virtual void SetCrc(const std::string& id, const std::string& crc) = 0;
    virtual void SetInApp(const std::string& id, Ptr<InAppStaticModel> record) = 0;
    virtual void SetInGame(const std::string& id, Ptr<InGameStaticModel> record) = 0;
    virtual void SetResource(const std::string& id, Ptr<ResourceStaticModel> record) = 0;
    virtual void SetCharacter(const std::string& id, Ptr<CharacterStaticModel> record) = 0;
    virtual void SetLeveling(const std::string& id, Ptr<LevelingStaticModel> record) = 0;
    virtual void SetItem(const std::string& id, Ptr<ItemStaticModel> record) = 0;
    virtual void SetBuilding(const std::string& id, Ptr<BuildingStaticModel> record) = 0;
    virtual void SetInventory(const std::string& id, Ptr<InventoryStaticModel> record) = 0;
    virtual void SetGachaSpin(const std::string& id, Ptr<GachaSpinStaticModel> record) = 0;
    virtual void SetArena(const std::string& id, Ptr<ArenaStaticModel> record) = 0;
    virtual void SetQuestGroup(const std::string& id, Ptr<QuestGroupStaticModel> record) = 0;
    virtual void SetQuest(const std::string& id, Ptr<QuestStaticModel> record) = 0;
    virtual void SetChest(const std::string& id, Ptr<ChestStaticModel> record) = 0;
    // Replaces the whole bundle map with these descriptors, in their order.
    virtual void SetBundles(const IdMap<Ptr<BundleModel>>& records) = 0;

    // The JSON text of one whole map, as the document holds it.
    virtual std::string GetSerializedInAppData() const = 0;
    virtual std::string GetSerializedInGameData() const = 0;
    virtual std::string GetSerializedResourceData() const = 0;
    virtual std::string GetSerializedCharacterData() const = 0;
    virtual std::string GetSerializedLevelingData() const = 0;
    virtual std::string GetSerializedItemData() const = 0;
    virtual std::string GetSerializedBuildingData() const = 0;
    virtual std::string GetSerializedInventoryData() const = 0;
    virtual std::string GetSerializedConfigurationData() const = 0;
    virtual std::string GetSerializedGachaSpinData() const = 0;
    virtual std::string GetSerializedArenaData() const = 0;
    virtual std::string GetSerializedQuestGroupData() const = 0;
    virtual std::string GetSerializedQuestData() const = 0;
    virtual std::string GetSerializedChestData() const = 0;

    // Empties every map; the preference values stay.
    virtual void Clear() = 0;

    // The sections of a bundle's "gameData" to apply (named by their member
    // names, e.g. "inGames"); the others keep what they hold.
    using Sections = std::vector<std::string>;

    // Applies the bundle the login named without a download when the saved
    // copy or the packaged copy matches its checksum; true when it did. With
    // `onlySections`, only those sections of it.
    virtual bool UseBundleInCache(JsonTarget target, const std::string& bundleName, const std::string& crc,
                                  const Sections* onlySections = nullptr) = 0;
    // Applies a downloaded bundle (or only those sections of it) and saves it
    // for the next start; true when it was applied and saved.
    virtual bool SetAndSave(JsonTarget target, const std::string& bundleName, const std::string& crc,
                            const std::string& content, const Sections* onlySections = nullptr) = 0;
};

}  // namespace corebase
