/*
 * Keeps one map per kind of player record and offers two ways in: the IGameDynamicModel overrides,
 * which work with ids and base record types, and the public fields, which keep the product's own
 * types. Visit hands those same fields to the JSON layer, so replies and setters change the very
 * maps the getters read. The constructor gives the merged maps their JSON service before a reply
 * can reach them. The main character is not stored apart: main_player_id picks it out of
 * characters at each lookup, both for GetMainCharacter and for the main_player member.
 */
#pragma once
// The framework's container of the player's server state, generic over the
// record type of each kind; the defaults are the framework's own records. It
// is filled by the login reply and kept current by every reply that carries
// a "dynamicData" member, by the merge rule:
//
//   players, characters, items, buildings, inventories, progress, quests,
//   questGroups, statistics, playerChests, freeChests
//       merged id by id: a known record stays the same object and takes the
//       reply's record (numbers and flags the reply leaves out go back to
//       their defaults; texts, arrays and nested records it leaves out keep
//       their values); new ids are added; none is removed.
//   sales, incrementalSales   replaced whole.
//   inbox, friends, suggested_friends   replaced by the newly read record.
//   main_player   filled into the current main character in place: only the
//                 members it names change. Skipped (logged) when there is none.
//   main_player_id   replaced by the text.
// A member the reply does not carry is not touched; a null map member or a
// null entry changes nothing and is logged.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "data/DataMaps.h"
#include "data/IGameDynamicModel.h"
#include "kernel/di/DiContainer.h"

namespace corebase {

// The JSON member "main_player": the character under the main player id.
template <typename TCharacter>
class MainCharacterMember {
public:
    // An unbound member holds two null pointers: Get then returns null and mainPlayerId an empty
    // text.
    MainCharacterMember() = default;
    // Keeps only the addresses, so the map and the id text must outlive this member and must not
    // move. Nothing is looked up here, which lets the member be built while the map is still
    // empty.
    MainCharacterMember(const IdMap<std::shared_ptr<TCharacter>>& characters, const std::string& mainPlayerId)
        : characters_(&characters), mainPlayerId_(&mainPlayerId) {}
    // Looks the character up afresh at each call, so a change of the id or of the map shows at
    // once. If the id text goes from "A" to "B", the next call returns the record under "B", or
    // null while the map has none there.
    std::shared_ptr<TCharacter> Get() const {
        return characters_ ? FindRecord(*characters_, *mainPlayerId_) : nullptr;
    }
    std::string mainPlayerId() const { return mainPlayerId_ ? *mainPlayerId_ : std::string(); }

private:
    const IdMap<std::shared_ptr<TCharacter>>* characters_ = nullptr;
    const std::string* mainPlayerId_ = nullptr;
};

// "#GameData# Member main_player names no main character (id <id>); skipped"
void LogNoMainCharacter(const std::string& mainPlayerId);

// The parameters let a product add members to a record while code written against
// IGameDynamicModel goes on using the base types. The two chest maps have no parameter and hold
// ChestDynamicModel itself.
template <typename TPlayer = PlayerDynamicModel, typename TCharacter = CharacterDynamicModel,
          typename TItems = ItemDynamicModel, typename TBuilding = BuildingDynamicModel,
          typename TInventory = InventoryDynamicModel, typename TProgress = ProgressDynamicModel,
          typename TQuest = QuestDynamicModel, typename TQuestGroup = QuestGroupDynamicModel,
          typename TStatisticsModel = StatisticsDynamicModel, typename TInbox = InBoxModel,
          typename TSale = SaleDynamicModel, typename TIncrementalSale = IncrementalSaleDynamicModel,
          typename TFriend = FriendModel, typename TSuggestedFriends = SuggestedFriendsModel>
class GameDynamicModel : public IGameDynamicModel {
    // The getters return a map's Ptr to a derived record as a Ptr to the framework's record, which
    // compiles only if the derivation holds. TCharacter must also be default constructible because
    // the constructor makes one. Checking here gives one readable message instead of errors deep
    // inside the overrides.
    static_assert(std::is_base_of_v<PlayerDynamicModel, TPlayer> &&
                      std::is_base_of_v<CharacterDynamicModel, TCharacter> &&
                      std::is_default_constructible_v<TCharacter> &&
                      std::is_base_of_v<ItemDynamicModel, TItems> &&
                      std::is_base_of_v<BuildingDynamicModel, TBuilding> &&
                      std::is_base_of_v<InventoryDynamicModel, TInventory> &&
                      std::is_base_of_v<ProgressDynamicModel, TProgress> &&
                      std::is_base_of_v<QuestDynamicModel, TQuest> &&
                      std::is_base_of_v<QuestGroupDynamicModel, TQuestGroup> &&
                      std::is_base_of_v<StatisticsDynamicModel, TStatisticsModel> &&
                      std::is_base_of_v<InBoxModel, TInbox> && std::is_base_of_v<SaleDynamicModel, TSale> &&
                      std::is_base_of_v<IncrementalSaleDynamicModel, TIncrementalSale> &&
                      std::is_base_of_v<FriendModel, TFriend> &&
                      std::is_base_of_v<SuggestedFriendsModel, TSuggestedFriends>,
                  "each record type derives from the framework's record of its kind");

public:
    // Without the JSON service: the service's prototype, or a target made by
    // a reply (it can then only fill empty maps).
    GameDynamicModel() : GameDynamicModel(std::shared_ptr<kernel::IJsonSystem>()) {}
    // The maps are members and so already exist when this body runs. Each merged map gets a plain
    // pointer to the service, while json_ holds the shared ownership that keeps the service alive
    // as long as the container. With a null service the maps are given null.
    explicit GameDynamicModel(std::shared_ptr<kernel::IJsonSystem> json) : json_(std::move(json)) {
        for (auto* map : MergedMaps()) map->SetJson(json_.get());
        // A blank character stands under kMainPlayerKey, the value main_player_id starts with.
        // GetMainCharacter therefore finds a record before the first reply, and a main_player
        // member has an object to fill. Characters() leaves this entry out of its list.
        characters.emplace(kMainPlayerKey, std::make_shared<TCharacter>());
    }
    // The container must be able to resolve IJsonSystem at this point; the rest is the constructor
    // above.
    explicit GameDynamicModel(kernel::DiContainer& container)
        : GameDynamicModel(container.Resolve<kernel::IJsonSystem>()) {}
    // main_player points at this object's own characters and main_player_id. A memberwise copy
    // would carry over pointers into the source object, so copying is ruled out.
    GameDynamicModel(const GameDynamicModel&) = delete;
    GameDynamicModel& operator=(const GameDynamicModel&) = delete;

    // Starts as the key of the blank character, so the two match until a reply or a caller sets a
    // real id.
    std::string main_player_id = kMainPlayerKey;
    MergedMap<Ptr<TPlayer>> players{"players"};
    MergedMap<Ptr<TCharacter>> characters{"characters"};
    MergedMap<Ptr<TItems>> items{"items"};
    MergedMap<Ptr<TBuilding>> buildings{"buildings"};
    MergedMap<Ptr<TInventory>> inventories{"inventories"};
    MergedMap<Ptr<TProgress>> progress{"progress"};  // by the template id whose progress it records
    MergedMap<Ptr<TQuest>> quests{"quests"};
    MergedMap<Ptr<TQuestGroup>> questGroups{"questGroups"};
    MergedMap<Ptr<TStatisticsModel>> statistics{"statistics"};
    // The replaced maps need no entry in MergedMaps and are not given the JSON service by the
    // constructor.
    ReplacedMap<Ptr<TSale>> sales{"sales"};
    ReplacedMap<Ptr<TIncrementalSale>> incrementalSales{"incrementalSales"};
    MergedMap<Ptr<ChestDynamicModel>> playerChests{"playerChests"};
    MergedMap<Ptr<ChestDynamicModel>> freeChests{"freeChests"};
    // These three are single records, not maps, and stay null until something sets them, so
    // callers of GetInbox must be ready for null.
    Ptr<TInbox> inbox;
    Ptr<TFriend> friends;
    Ptr<TSuggestedFriends> suggested_friends;
    // Bound by address to the two fields declared above it. Keep it after them, so that they are
    // built first and destroyed last.
    MainCharacterMember<TCharacter> main_player{characters, main_player_id};

    // Lists the members of the "dynamicData" object. A new kind of record needs a line here as
    // well as its field, and also a place in Clear and, if its map is merged, in MergedMaps.
    template <typename V>
    void Visit(V& v) {
        v("main_player_id", main_player_id);
        v("players", players);
        v("characters", characters);
        v("items", items);
        v("buildings", buildings);
        v("inventories", inventories);
        v("progress", progress);
        v("quests", quests);
        v("questGroups", questGroups);
        v("statistics", statistics);
        v("sales", sales);
        v("incrementalSales", incrementalSales);
        v("playerChests", playerChests);
        v("freeChests", freeChests);
        // The Replace mark makes a reply's record take the place of the old one instead of being
        // read into it, so a pointer obtained earlier from GetInbox goes on showing the old inbox.
        v("inbox", inbox, kernel::JsonMark::Replace);
        v("friends", friends, kernel::JsonMark::Replace);
        v("suggested_friends", suggested_friends, kernel::JsonMark::Replace);
        // Visited last, after main_player_id and characters, the two members its lookup depends
        // on.
        v("main_player", main_player);
    }

    // The quests (quest groups) map itself; setting replaces it whole.
    const IdMap<Ptr<TQuest>>& tempQuests() const { return quests; }
    // The cast to the base map makes the assignment replace the entries only. The name and the
    // JSON service that the merged map was given at construction stay in place, and later replies
    // still merge into it.
    void SetTempQuests(IdMap<Ptr<TQuest>> map) { static_cast<IdMap<Ptr<TQuest>>&>(quests) = std::move(map); }
    const IdMap<Ptr<TQuestGroup>>& tempQuestGroups() const { return questGroups; }
    void SetTempQuestGroups(IdMap<Ptr<TQuestGroup>> map) {
        static_cast<IdMap<Ptr<TQuestGroup>>&>(questGroups) = std::move(map);
    }

    Ids Players() const override { return players.Keys(); }
    Ids Characters() const override {
        Ids ids;
        for (const auto& [id, c] : characters)
            if (id != kMainPlayerKey) ids.push_back(id);
        return ids;
    }
    Ids Items() const override { return items.Keys(); }
    Ids Buildings() const override { return buildings.Keys(); }
    Ids Inventories() const override { return inventories.Keys(); }
    Ids Progress() const override { return progress.Keys(); }
    Ids Quests() const override { return quests.Keys(); }
    Ids QuestsGroups() const override { return questGroups.Keys(); }
    Ids Statistics() const override { return statistics.Keys(); }
    Ids Sales() const override { return sales.Keys(); }
    Ids IncrementalSales() const override { return incrementalSales.Keys(); }
    Ids PlayerChests() const override { return playerChests.Keys(); }
    Ids FreeChests() const override { return freeChests.Keys(); }

    // The getters by id hand out the stored object itself, not a copy. For merged kinds a later
    // reply updates that same object, so a caller may keep the pointer and see new values; for
    // sales and incremental sales the pointer must be fetched again after a reply.
    Ptr<PlayerDynamicModel> GetPlayer(const std::string& id) const override {
        return FindRecord(players, id);
    }
    Ptr<CharacterDynamicModel> GetCharacter(const std::string& id) const override {
        return FindRecord(characters, id);
    }
    Ptr<ItemDynamicModel> GetItem(const std::string& id) const override { return FindRecord(items, id); }
    Ptr<BuildingDynamicModel> GetBuilding(const std::string& id) const override {
        return FindRecord(buildings, id);
    }
    Ptr<InventoryDynamicModel> GetInventory(const std::string& id) const override {
        return FindRecord(inventories, id);
    }
    // Inventories are keyed by their own id, so this walks the map and returns the first record
    // with the template. If several records share one template, map order decides which is
    // returned; null entries are passed over.
    Ptr<InventoryDynamicModel> GetInventoryByTemplateId(const std::string& templateId) const override {
        for (const auto& [id, inventory] : inventories)
            if (inventory && inventory->templateId == templateId) return inventory;
        return nullptr;
    }
    // Needs no scan, unlike the inventory lookup above, because the progress map is keyed by the
    // template id itself.
    Ptr<ProgressDynamicModel> GetProgressByTemplateId(const std::string& templateId) const override {
        return FindRecord(progress, templateId);
    }
    // Returns -1 for a template without a progress record, which keeps "no progress yet" apart
    // from a record whose currentLevel is 0. Callers must test for -1 before using the result as
    // an index or in a sum.
    int GetProgressLevel(const std::string& templateId) const override {
        auto p = FindRecord(progress, templateId);
        return p ? p->currentLevel : -1;
    }
    Ptr<QuestDynamicModel> GetQuest(const std::string& id) const override { return FindRecord(quests, id); }
    Ptr<QuestGroupDynamicModel> GetQuestGroup(const std::string& id) const override {
        return FindRecord(questGroups, id);
    }
    Ptr<StatisticsDynamicModel> GetStatistic(const std::string& id) const override {
        return FindRecord(statistics, id);
    }
    Ptr<InBoxModel> GetInbox() const override { return inbox; }
    Ptr<SaleDynamicModel> GetSale(const std::string& id) const override { return FindRecord(sales, id); }
    Ptr<IncrementalSaleDynamicModel> GetIncrementalSale(const std::string& id) const override {
        return FindRecord(incrementalSales, id);
    }
    Ptr<ChestDynamicModel> GetPlayerChest(const std::string& id) const override {
        return FindRecord(playerChests, id);
    }
    Ptr<ChestDynamicModel> GetFreeChest(const std::string& id) const override {
        return FindRecord(freeChests, id);
    }
    // Null when main_player_id names no record, for example when the id has arrived but the
    // character has not.
    Ptr<CharacterDynamicModel> GetMainCharacter() const override {
        return FindRecord(characters, main_player_id);
    }
    // Skips null entries, so the result can be shorter than GetBuildingCount; its elements can be
    // used without a null check.
    std::vector<Ptr<BuildingDynamicModel>> GetBuildingsArray() const override {
        std::vector<Ptr<BuildingDynamicModel>> all;
        for (const auto& [id, b] : buildings)
            if (b) all.push_back(b);
        return all;
    }

    // The setters take the framework's record type, while the map holds the product's type, and
    // leave that conversion to StoreRecord. In a container with its own record types, pass a
    // record of that derived type.
    void SetPlayer(const std::string& id, Ptr<PlayerDynamicModel> r) override { StoreRecord(players, id, r); }
    void SetCharacter(const std::string& id, Ptr<CharacterDynamicModel> r) override {
        StoreRecord(characters, id, r);
    }
    void SetItem(const std::string& id, Ptr<ItemDynamicModel> r) override { StoreRecord(items, id, r); }
    void SetBuilding(const std::string& id, Ptr<BuildingDynamicModel> r) override {
        StoreRecord(buildings, id, r);
    }
    void SetInventory(const std::string& id, Ptr<InventoryDynamicModel> r) override {
        StoreRecord(inventories, id, r);
    }
    void SetProgress(const std::string& id, Ptr<ProgressDynamicModel> r) override {
        StoreRecord(progress, id, r);
    }
    void SetQuest(const std::string& id, Ptr<QuestDynamicModel> r) override { StoreRecord(quests, id, r); }
    void SetQuestsGroup(const std::string& id, Ptr<QuestGroupDynamicModel> r) override {
        StoreRecord(questGroups, id, r);
    }
    void SetStatistic(const std::string& id, Ptr<StatisticsDynamicModel> r) override {
        StoreRecord(statistics, id, r);
    }
    void SetSale(const std::string& id, Ptr<SaleDynamicModel> r) override { StoreRecord(sales, id, r); }
    void SetIncrementalSale(const std::string& id, Ptr<IncrementalSaleDynamicModel> r) override {
        StoreRecord(incrementalSales, id, r);
    }
    void SetPlayerChest(const std::string& id, Ptr<ChestDynamicModel> r) override {
        StoreRecord(playerChests, id, r);
    }
    void SetFreeChest(const std::string& id, Ptr<ChestDynamicModel> r) override {
        StoreRecord(freeChests, id, r);
    }

    void RemovePlayer(const std::string& id) override { players.erase(id); }
    // Removing the character that main_player_id names leaves the id as it is. GetMainCharacter
    // then returns null, and a main_player member in a reply is skipped until a record stands
    // under that id again.
    void RemoveCharacter(const std::string& id) override { characters.erase(id); }
    void RemoveItem(const std::string& id) override { items.erase(id); }
    void RemoveBuilding(const std::string& id) override { buildings.erase(id); }
    void RemoveInventory(const std::string& id) override { inventories.erase(id); }
    void RemoveProgress(const std::string& id) override { progress.erase(id); }
    void RemoveQuest(const std::string& id) override { quests.erase(id); }
    void RemoveQuestsGroup(const std::string& id) override { questGroups.erase(id); }
    void RemoveStatistic(const std::string& id) override { statistics.erase(id); }
    void RemoveSale(const std::string& id) override { sales.erase(id); }
    void RemoveIncrementalSale(const std::string& id) override { incrementalSales.erase(id); }
    void RemovePlayerChest(const std::string& id) override { playerChests.erase(id); }
    void RemoveFreeChest(const std::string& id) override { freeChests.erase(id); }

    int GetPlayerCount() const override { return Count(players); }
    // Counts each entry of the map, the one under kMainPlayerKey included.
    int GetCharacterCount() const override { return Count(characters); }
    int GetItemCount() const override { return Count(items); }
    int GetBuildingCount() const override { return Count(buildings); }
    int GetInventoryCount() const override { return Count(inventories); }
    int GetProgressCount() const override { return Count(progress); }
    int GetQuestsCount() const override { return Count(quests); }
    int GetQuestsGroupsCount() const override { return Count(questGroups); }
    int GetStatisticsCount() const override { return Count(statistics); }
    int GetSalesCount() const override { return Count(sales); }
    int GetIncrementalSalesCount() const override { return Count(incrementalSales); }
    int GetPlayerChestsCount() const override { return Count(playerChests); }
    int GetFreeChestsCount() const override { return Count(freeChests); }

    // The serializers write the whole map of one kind, not the "dynamicData" object around it.
    // They work without a JSON service too, because Json() supplies one to use.
    std::string GetSerializedPlayerData() const override { return Json().SerializeObject(players); }
    std::string GetSerializedCharacterData() const override { return Json().SerializeObject(characters); }
    std::string GetSerializedItemsData() const override { return Json().SerializeObject(items); }
    std::string GetSerializedBuildingsData() const override { return Json().SerializeObject(buildings); }
    std::string GetSerializedInventoryData() const override { return Json().SerializeObject(inventories); }
    std::string GetSerializedProgressData() const override { return Json().SerializeObject(progress); }
    std::string GetSerializedQuestsData() const override { return Json().SerializeObject(quests); }
    std::string GetSerializedQuestsGroupsData() const override { return Json().SerializeObject(questGroups); }
    std::string GetSerializedStatisticsData() const override { return Json().SerializeObject(statistics); }
    std::string GetSerializedSalesData() const override { return Json().SerializeObject(sales); }
    std::string GetSerializedIncrementalSalesData() const override {
        return Json().SerializeObject(incrementalSales);
    }
    std::string GetSerializedPlayerChestData() const override { return Json().SerializeObject(playerChests); }
    std::string GetSerializedFreeChestData() const override { return Json().SerializeObject(freeChests); }

    // Writes nothing: this container keeps its state in memory only, and callers must not count on
    // it being stored.
    void Save() override {}

    // Leaves main_player_id, inbox, friends and suggested_friends as they are.
    void Clear() override {
        // Clearing drops only the container's own references; records held elsewhere live on. The
        // blank character goes as well, and only the constructor adds it, so GetMainCharacter
        // returns null until a record is stored under main_player_id.
        players.clear();
        characters.clear();
        items.clear();
        buildings.clear();
        inventories.clear();
        progress.clear();
        quests.clear();
        questGroups.clear();
        statistics.clear();
        sales.clear();
        incrementalSales.clear();
        playerChests.clear();
        freeChests.clear();
    }

protected:
    // The one access point for serializing, so that the methods above need no null check of json_.
    kernel::IJsonSystem& Json() const { return JsonOrPlain(json_.get()); }

private:
    // Narrows the map's size to the int of the interface.
    template <typename Map>
    static int Count(const Map& map) {
        return static_cast<int>(map.size());
    }
    // The maps that take part in merging, through their common base, so that the constructor can
    // hand each the service in one loop. The two sales maps are absent because they are replaced
    // whole. A new MergedMap has to be added here, or it never receives the service.
    std::vector<MergedMapBase*> MergedMaps() {
        return {&players, &characters,  &items,      &buildings,    &inventories, &progress,
                &quests,  &questGroups, &statistics, &playerChests, &freeChests};
    }

    // Shared ownership behind the plain pointers given to the merged maps. Replacing it after
    // construction would leave those maps with the old pointer.
    std::shared_ptr<kernel::IJsonSystem> json_;
};

// Made once, in GameDynamicModel.cpp, for the framework's own records.
extern template class GameDynamicModel<>;

}  // namespace corebase

namespace kernel {

// Lets the JSON layer treat main_player as a character, although the field holds only a way to
// find one. Both directions go through Get, so they act on the record in characters and no second
// copy can drift from it.
template <typename TCharacter>
struct JsonCodec<corebase::MainCharacterMember<TCharacter>> {
    using Member = corebase::MainCharacterMember<TCharacter>;
    // Written through the shared pointer's codec, which also covers the case where no character is
    // found.
    static void Write(JsonWriter& w, const Member& m, JsonWriteContext& ctx) {
        JsonCodec<std::shared_ptr<TCharacter>>::Write(w, m.Get(), ctx);
    }
    // True for an unbound member and for an id without a record alike.
    static bool IsNull(const Member& m) { return m.Get() == nullptr; }
    // Reads the member into the existing character. A null value or a missing character is logged
    // and still returns true, so that this one member does not make the read of the reply fail;
    // false can come only from the character's own codec.
    static bool Read(JsonNode n, Member* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) corebase::LogNullMember("main_player");
            return true;
        }
        // Without a target there is no character to look up, so the node goes to the character
        // codec, again without a target.
        if (!target) return JsonCodec<TCharacter>::Read(n, nullptr, ctx);
        // The lookup happens now, not when the member was bound, so it uses the id and the map as
        // they stand at this moment of the read.
        auto character = target->Get();
        if (!character) {
            corebase::LogNoMainCharacter(target->mainPlayerId());
            return true;
        }
        // Fills the object in place; anyone already holding this character sees the new values
        // without fetching it again.
        return JsonCodec<TCharacter>::Read(n, character.get(), ctx);
    }
};

}  // namespace kernel
