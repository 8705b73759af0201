/*
 * Stores the designers' definitions in one map per kind and serves them by id. Visit exposes the
 * maps to the JSON layer, which fills them from a game-data document; the setters change the same
 * maps from code. Most lookups go through Lookup, which turns a missing or null entry into a
 * reported error and a null result, so callers must still check what they get. The enumerating
 * methods pass over null entries or return ids only, and report nothing.
 */
#pragma once
// The framework's container of static (designer) data, generic over the
// record type of each kind; the defaults are the framework's own records.
// Every map is keyed by id, in the order the data gave, and its name is also
// its member name in the game-data document:
//
//   {"gameData": {"crcList": {"inApps": "..."}, "inApps": {"PACK_1": {...}}, ...}}
//
// Applying a document replaces each entry it names with a newly read record
// and leaves the others; entities built from earlier records keep those
// until they are rebuilt. One instance lives for the whole run.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/GameStaticModelBase.h"
#include "data/SeasonStaticModel.h"

namespace corebase {

// A product replaces a parameter to add members to that kind of record. The public fields then
// carry the product's type, while the overrides return the framework's type. Chests, seasons and
// season rewards have no parameter.
template <typename TInApps = InAppStaticModel, typename TInGames = InGameStaticModel,
          typename TResources = ResourceStaticModel, typename TCharacters = CharacterStaticModel,
          typename TLeveling = LevelingStaticModel, typename TItems = ItemStaticModel,
          typename TBuildings = BuildingStaticModel, typename TInventory = InventoryStaticModel,
          typename TConfig = ConfigurationStaticModel, typename TGachaSpin = GachaSpinStaticModel,
          typename TBundle = BundleModel, typename TArena = ArenaStaticModel,
          typename TQuest = QuestStaticModel, typename TQuestGroup = QuestGroupStaticModel>
class GameStaticModel : public GameStaticModelBase {
    // The overrides return a stored pointer as a pointer to the framework's record, which needs
    // this derivation. The check names the rule once, before the conversions fail one by one.
    static_assert(
        std::is_base_of_v<InAppStaticModel, TInApps> && std::is_base_of_v<InGameStaticModel, TInGames> &&
            std::is_base_of_v<ResourceStaticModel, TResources> &&
            std::is_base_of_v<CharacterStaticModel, TCharacters> &&
            std::is_base_of_v<LevelingStaticModel, TLeveling> && std::is_base_of_v<ItemStaticModel, TItems> &&
            std::is_base_of_v<BuildingStaticModel, TBuildings> &&
            std::is_base_of_v<InventoryStaticModel, TInventory> &&
            std::is_base_of_v<ConfigurationStaticModel, TConfig> &&
            std::is_base_of_v<GachaSpinStaticModel, TGachaSpin> && std::is_base_of_v<BundleModel, TBundle> &&
            std::is_base_of_v<ArenaStaticModel, TArena> && std::is_base_of_v<QuestStaticModel, TQuest> &&
            std::is_base_of_v<QuestGroupStaticModel, TQuestGroup>,
        "each record type derives from the framework's record of its kind");

public:
    // The key inside the config map, which happens to equal the map's member name. A document
    // therefore nests the word twice: {"config": {"config": {...}}}.
    static constexpr const char* kConfigurationKey = "config";

    // Without services: the JSON service's prototype, or a target made by a reply.
    GameStaticModel() = default;
    // Takes the services ready made, so a container can be built without dependency injection; the
    // next constructor collects the same set from the container.
    explicit GameStaticModel(GameStaticModelServices services) : GameStaticModelBase(std::move(services)) {}
    explicit GameStaticModel(kernel::DiContainer& container)
        : GameStaticModelBase(GameStaticModelServices::From(container)) {}
    // A copy would share the record objects but have maps of its own, so the two would part at the
    // next document. Share the one instance by pointer instead.
    GameStaticModel(const GameStaticModel&) = delete;
    GameStaticModel& operator=(const GameStaticModel&) = delete;

    // The only map of plain texts rather than records. The helpers that test a record for null do
    // not fit it, which is why GetCrc and SetCrc work on the map directly.
    StaticMap<std::string> crcList{"crcList"};  // member name of a kind -> its checksum
    StaticMap<std::shared_ptr<TInApps>> inApps{"inApps"};
    StaticMap<std::shared_ptr<TInGames>> inGames{"inGames"};
    StaticMap<std::shared_ptr<TResources>> resources{"resources"};
    StaticMap<std::shared_ptr<TCharacters>> characters{"characters"};
    StaticMap<std::shared_ptr<LevelingStaticModel>> leveling{"leveling"};
    StaticMap<std::shared_ptr<TItems>> items{"items"};
    StaticMap<std::shared_ptr<TBuildings>> buildings{"buildings"};
    StaticMap<std::shared_ptr<TInventory>> inventories{"inventories"};
    // A map although one record is expected, so that it is read and replaced by the same rule as
    // the other kinds. GetConfiguration looks only under kConfigurationKey; an entry with another
    // key shows up in Configurations() but is not used there.
    StaticMap<std::shared_ptr<TConfig>> config{"config"};  // one record, under "config"
    StaticMap<std::shared_ptr<TGachaSpin>> spins{"spins"};
    StaticMap<std::shared_ptr<TBundle>> bundles{"bundles"};
    StaticMap<std::shared_ptr<TArena>> arenas{"arenas"};
    StaticMap<std::shared_ptr<TQuestGroup>> questGroups{"questGroups"};
    StaticMap<std::shared_ptr<TQuest>> quests{"quests"};
    StaticMap<std::shared_ptr<ChestStaticModel>> chests{"chests"};
    StaticMap<std::shared_ptr<SeasonStaticModel>> seasons{"seasons"};
    StaticMap<std::shared_ptr<SeasonRewardStaticModel>> seasonRewards{"seasonRewards"};

    // Lists the members of the "gameData" object. Each name here must equal the name given to the
    // map's constructor above. A new kind needs a field, a line here and a line in Clear.
    template <typename V>
    void Visit(V& v) {
        v("crcList", crcList);
        v("inApps", inApps);
        v("inGames", inGames);
        v("resources", resources);
        v("characters", characters);
        v("leveling", leveling);
        v("items", items);
        v("buildings", buildings);
        v("inventories", inventories);
        v("config", config);
        v("spins", spins);
        v("bundles", bundles);
        v("arenas", arenas);
        v("questGroups", questGroups);
        v("quests", quests);
        v("chests", chests);
        v("seasons", seasons);
        v("seasonRewards", seasonRewards);
    }

    // The id lists come straight from the map keys, so an id whose entry is null is listed too,
    // and the getter for it reports an error and returns null.
    Ids Crcs() const override { return crcList.Keys(); }
    Ids InApps() const override { return inApps.Keys(); }
    Ids InGames() const override { return inGames.Keys(); }
    Ids Resources() const override { return resources.Keys(); }
    Ids Characters() const override { return characters.Keys(); }
    Ids Levelings() const override { return leveling.Keys(); }
    Ids Items() const override { return items.Keys(); }
    Ids Buildings() const override { return buildings.Keys(); }
    Ids Inventories() const override { return inventories.Keys(); }
    Ids Configurations() const override { return config.Keys(); }
    Ids GachaSpins() const override { return spins.Keys(); }
    Ids Bundles() const override { return bundles.Keys(); }
    Ids Arenas() const override { return arenas.Keys(); }
    // Seasons and their rewards are handed out as whole lists in map order, without their keys.
    std::vector<Ptr<SeasonStaticModel>> GetSeasons() const override { return Records(seasons); }
    std::vector<Ptr<SeasonRewardStaticModel>> GetSeasonRewards() const override { return Records(seasonRewards); }
    Ids QuestGroups() const override { return questGroups.Keys(); }
    Ids Quests() const override { return quests.Keys(); }
    Ids Chests() const override { return chests.Keys(); }

    // Returns an empty text for an unknown kind, after reporting it. With the crcList {"inApps":
    // "..."}, GetCrc("inApps") gives the checksum, while GetCrc("items") reports "Crc" with
    // "items". An entry that is present is returned as it is, whatever its text.
    std::string GetCrc(const std::string& id) override {
        if (auto it = crcList.find(id); it != crcList.end()) return it->second;
        SendMissingDefinitionError("Crc", id);
        return {};
    }
    // The getters by id share Lookup and differ in the map and in the label that names the kind in
    // the error report. They return the stored object, so a change made through the pointer is
    // seen by all its holders.
    Ptr<InAppStaticModel> GetInApp(const std::string& id) override { return Lookup(inApps, id, "InApp"); }
    Ptr<InGameStaticModel> GetInGame(const std::string& id) override { return Lookup(inGames, id, "InGame"); }
    Ptr<ResourceStaticModel> GetResource(const std::string& id) override {
        return Lookup(resources, id, "Resource");
    }
    Ptr<CharacterStaticModel> GetCharacter(const std::string& id) override {
        return Lookup(characters, id, "Character");
    }
    // Returns the live map, not a copy. The reference stays good as long as the container, but its
    // entries change with the next document, SetLeveling or Clear, so do not keep iterators across
    // those.
    const IdMap<Ptr<LevelingStaticModel>>& GetLeveling() const override { return leveling; }
    Ptr<ItemStaticModel> GetItem(const std::string& id) override { return Lookup(items, id, "Item"); }
    Ptr<BuildingStaticModel> GetBuilding(const std::string& id) override {
        return Lookup(buildings, id, "Building");
    }
    Ptr<InventoryStaticModel> GetInventory(const std::string& id) override {
        return Lookup(inventories, id, "Inventory");
    }
    // Takes no id because the key is fixed; a document that never brought the record leads to the
    // same report and null as an unknown id.
    Ptr<ConfigurationStaticModel> GetConfiguration() override {
        return Lookup(config, kConfigurationKey, "Configuration");
    }
    Ptr<GachaSpinStaticModel> GetGachaSpin(const std::string& id) override {
        return Lookup(spins, id, "Spin");
    }
    Ptr<BundleModel> GetBundleModel(const std::string& id) override { return Lookup(bundles, id, "Bundle"); }
    Ptr<ArenaStaticModel> GetArena(const std::string& id) override { return Lookup(arenas, id, "Arena"); }
    Ptr<QuestGroupStaticModel> GetQuestGroup(const std::string& id) override {
        return Lookup(questGroups, id, "QuestGroup");
    }
    Ptr<QuestStaticModel> GetQuest(const std::string& id) override { return Lookup(quests, id, "Quest"); }
    Ptr<ChestStaticModel> GetChest(const std::string& id) override { return Lookup(chests, id, "Chest"); }

    // The first pack, in map order, whose store sku is exactly this one; reports nothing.
    Ptr<TInApps> GetInAppBySku(const std::string& sku) const {
        // The map is keyed by pack id, so a search by sku has to walk it. The cost grows with the
        // number of packs.
        for (const auto& [id, pack] : inApps)
            if (pack && pack->sku == sku) return pack;
        return nullptr;
    }

    // Null entries are left out, so the list can be shorter than Resources().
    std::vector<Ptr<ResourceStaticModel>> GetResourcesArray() const override {
        std::vector<Ptr<ResourceStaticModel>> all;
        for (const auto& [id, r] : resources)
            if (r) all.push_back(r);
        return all;
    }
    // Returns the id of the first resource flagged premium, in map order; if several carry the
    // flag, the later ones are ignored. The text comes from the record's own id member and not
    // from the map key. No premium resource gives an empty optional, without a report.
    std::optional<std::string> GetPremiumResourceId() const override {
        for (const auto& [id, r] : resources)
            if (r && r->premium) return r->id;
        return std::nullopt;
    }

    // Adds the checksum or overwrites the one already there, so repeated calls with one id keep
    // the last value.
    void SetCrc(const std::string& id, const std::string& crc) override { crcList.insert_or_assign(id, crc); }
    // The setters accept the framework's type, while the map may hold a product's type;
    // StoreRecord handles the difference. In a container with its own record types, pass a record
    // of that derived type.
    void SetInApp(const std::string& id, Ptr<InAppStaticModel> r) override {
        StoreRecord(inApps, id, std::move(r));
    }
    void SetInGame(const std::string& id, Ptr<InGameStaticModel> r) override {
        StoreRecord(inGames, id, std::move(r));
    }
    void SetResource(const std::string& id, Ptr<ResourceStaticModel> r) override {
        StoreRecord(resources, id, std::move(r));
    }
    void SetCharacter(const std::string& id, Ptr<CharacterStaticModel> r) override {
        StoreRecord(characters, id, std::move(r));
    }
    void SetLeveling(const std::string& id, Ptr<LevelingStaticModel> r) override {
        StoreRecord(leveling, id, std::move(r));
    }
    void SetItem(const std::string& id, Ptr<ItemStaticModel> r) override {
        StoreRecord(items, id, std::move(r));
    }
    void SetBuilding(const std::string& id, Ptr<BuildingStaticModel> r) override {
        StoreRecord(buildings, id, std::move(r));
    }
    void SetInventory(const std::string& id, Ptr<InventoryStaticModel> r) override {
        StoreRecord(inventories, id, std::move(r));
    }
    void SetGachaSpin(const std::string& id, Ptr<GachaSpinStaticModel> r) override {
        StoreRecord(spins, id, std::move(r));
    }
    void SetArena(const std::string& id, Ptr<ArenaStaticModel> r) override {
        StoreRecord(arenas, id, std::move(r));
    }
    void SetQuestGroup(const std::string& id, Ptr<QuestGroupStaticModel> r) override {
        StoreRecord(questGroups, id, std::move(r));
    }
    void SetQuest(const std::string& id, Ptr<QuestStaticModel> r) override {
        StoreRecord(quests, id, std::move(r));
    }
    void SetChest(const std::string& id, Ptr<ChestStaticModel> r) override {
        StoreRecord(chests, id, std::move(r));
    }
    void SetBundles(const IdMap<Ptr<BundleModel>>& records) override {
        // The old bundles go first, so ids missing from the argument do not survive. Do not pass
        // this container's own bundles map: it would be empty before the loop reads it.
        bundles.clear();
        // The pointers are copied, so the caller's map keeps its entries and shares the records
        // with this one.
        for (const auto& [id, r] : records) StoreRecord(bundles, id, r);
    }

    // Each serializer writes the bare map of one kind, keyed by id, without the "gameData" wrapper
    // or the member name around it.
    std::string GetSerializedInAppData() const override { return Json().SerializeObject(inApps); }
    std::string GetSerializedInGameData() const override { return Json().SerializeObject(inGames); }
    std::string GetSerializedResourceData() const override { return Json().SerializeObject(resources); }
    std::string GetSerializedCharacterData() const override { return Json().SerializeObject(characters); }
    std::string GetSerializedLevelingData() const override { return Json().SerializeObject(leveling); }
    std::string GetSerializedItemData() const override { return Json().SerializeObject(items); }
    std::string GetSerializedBuildingData() const override { return Json().SerializeObject(buildings); }
    std::string GetSerializedInventoryData() const override { return Json().SerializeObject(inventories); }
    std::string GetSerializedConfigurationData() const override { return Json().SerializeObject(config); }
    std::string GetSerializedGachaSpinData() const override { return Json().SerializeObject(spins); }
    std::string GetSerializedArenaData() const override { return Json().SerializeObject(arenas); }
    std::string GetSerializedQuestGroupData() const override { return Json().SerializeObject(questGroups); }
    std::string GetSerializedQuestData() const override { return Json().SerializeObject(quests); }
    std::string GetSerializedChestData() const override { return Json().SerializeObject(chests); }

    // Drops the container's references only; a record still held by an entity lives until that
    // holder lets go. Afterwards each lookup by id reports a missing definition until a document
    // or a setter fills the maps again.
    void Clear() override {
        crcList.clear();
        inApps.clear();
        inGames.clear();
        resources.clear();
        characters.clear();
        leveling.clear();
        items.clear();
        buildings.clear();
        inventories.clear();
        config.clear();
        spins.clear();
        bundles.clear();
        arenas.clear();
        questGroups.clear();
        quests.clear();
        chests.clear();
        seasons.clear();
        seasonRewards.clear();
    }

protected:
    // Collects the records that are not null, in map order. The element type is the map's own
    // pointer type, so as an override's result it fits only where that type equals the declared
    // one, as it does for the two season maps.
    template <typename Map>
    static auto Records(const Map& map) {
        std::vector<typename Map::mapped_type> all;
        for (const auto& [id, record] : map)
            if (record) all.push_back(record);
        return all;
    }
    // The record under the id; none, reported with the kind's label, when
    // the map lacks it (or holds none there).
    template <typename Map>
    typename Map::mapped_type Lookup(const Map& map, const std::string& id, const char* label) {
        // An id that is present with a null record counts as missing, so a non-null result is the
        // only sign of success.
        if (auto it = map.find(id); it != map.end() && it->second) return it->second;
        // For example, GetItem("SWORD") with no such entry reports "Item" and "SWORD", then
        // returns null. Use this only where absence is an error; for a mere test, search the map
        // directly.
        SendMissingDefinitionError(label, id);
        return nullptr;
    }
};

// Made once, in GameStaticModel.cpp, for the framework's own records.
extern template class GameStaticModel<>;

}  // namespace corebase
