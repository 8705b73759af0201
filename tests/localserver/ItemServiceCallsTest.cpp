/*
 * Runs the item, inventory and character calls against an in-memory database, with a small game
 * data document and a fixed set of starting records. Item records and the player's resources are
 * stored separately, so the tests read both back after a call to see what was charged, moved or
 * left alone. Most success tests compare the reply with the stored state, and the refusal tests
 * compare a dump of the records from before and after. The last test leaves the fixture aside and
 * checks the loader of the starting records.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountItemRecords.h"
#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "ItemServiceCalls.h"
#include "TestSupport.h"
#include "server/protocol/ErrorCodes.h"

using namespace localserver;
using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

constexpr const char* kItemUser = "U1-000000012345";

// WOOD is a material; PLANK takes 2 WOOD and 3 gems; HELMET cannot be
// crafted; BAG has 4 slots of anything, EQUIPMENT a weapon and a head slot.
// HERO at level 10 evolves into HERO_2 for 2 WOOD and 5 gems.
const char* kItemGameData = R"({"gameData": {
  "resources": {"gems": {"id": "gems", "initial": 10, "premium": true}},
  "items": {
    "WOOD": {"id": "WOOD", "categories": ["CRAFTING"], "crafting_materials": ["none"]},
    "PLANK": {"id": "PLANK", "categories": ["crafting"], "crafting_materials": ["WOOD"], "crafting_amount": [2],
              "crafting_currency": "gems", "crafting_cost": 3},
    "SWORD": {"id": "SWORD", "categories": ["WEAPON"], "crafting_materials": ["PLANK"], "crafting_amount": [1]},
    "HELMET": {"id": "HELMET", "categories": ["HEAD"], "crafting_materials": ["None"]}},
  "inventories": {
    "BAG": {"id": "BAG", "size": [2, 4], "slot_groups": ["ALL"]},
    "EQUIPMENT": {"id": "EQUIPMENT", "affect_owner": true, "size": [2], "slot_groups": ["WEAPON", "HEAD"]}},
  "characters": {
    "HERO": {"id": "HERO", "max_level": 10, "evolution_target": "HERO_2", "evolution_items": ["WOOD", ""],
             "evolution_quantity": [2, 0], "evolution_resources": ["gems", ""], "evolution_amounts": [5, 0]},
    "HERO_2": {"id": "HERO_2", "max_level": 20, "evolution_target": ""}}}})";

// The placement of an item is written twice: the item names its inventory, and a slot of that
// inventory names the item. Both sides have to agree after each change. Positions 2 and 3 of the
// bag and position 0 of the equipment are free; a free position has no entry in slots. The bag's
// limit is 4, as its template's size list ends, and not the 2 it begins with.
const char* kNewAccount = R"({
  "items": {
    "wood": {"id": "wood", "templateId": "WOOD", "level": 0, "quantity": 5, "inventory": "bag"},
    "sword": {"id": "sword", "templateId": "SWORD", "level": 0, "quantity": 1, "inventory": "bag"},
    "helmet": {"id": "helmet", "templateId": "HELMET", "level": 0, "quantity": 1, "inventory": "equipment"}},
  "inventories": {
    "bag": {"id": "bag", "templateId": "BAG", "level": 0,
            "slots": [{"position": 0, "itemId": "wood"}, {"position": 1, "itemId": "sword"}]},
    "equipment": {"id": "equipment", "templateId": "EQUIPMENT", "level": 0,
                  "slots": [{"position": 1, "itemId": "helmet"}]}},
  "characters": {"hero": {"id": "hero", "templateId": "HERO", "level": 10, "xp": 7, "inventories": ["equipment"]}}})";

// Google Test builds this fixture anew for each test, so each one starts with 10 gems, 5 wood, a
// sword and a helmet, whatever another test has spent.
class ItemServiceCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount(kItemUser, "phone", 0));
        ASSERT_TRUE(db.CreateSession("S-1", kItemUser, 0));
        calls = std::make_unique<ItemServiceCalls>(db, ordered_json::parse(kItemGameData),
                                                   ordered_json::parse(kNewAccount));
    }
    // Gives 0 for success and the error code otherwise, so one comparison covers both outcomes.
    static int Code(const ordered_json& reply) {
        return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>();
    }
    // Reads from the database on each call, so the result shows what was stored and not what a
    // reply claimed. The starting records are passed along for an account that has none of its own
    // yet.
    ordered_json Records() { return LoadItemRecords(db, kItemUser, ordered_json::parse(kNewAccount)); }
    // The resource definitions go in with the load because the balance of a new player comes from
    // them: 10 gems here.
    int64_t Gems() {
        return LoadPlayerRecord(db, ordered_json::parse(kItemGameData)["gameData"]["resources"],
                                kItemUser)["resources"]["gems"];
    }
    // Returns the slots as text. ordered_json keeps the order of keys, so the expected strings
    // must have position before itemId, and the entries in the order they are stored.
    std::string Slots(const std::string& inventory) {
        return Records()["inventories"][inventory]["slots"].dump();
    }
    // Separates two states that are easy to confuse: 0 is an item whose record is still there with
    // no units left, and -1 is an item whose record is gone. The contains test has to come first,
    // since indexing a missing key would insert a null that cannot be read as a number.
    int64_t Quantity(const std::string& item) {
        auto records = Records();
        return records["items"].contains(item) ? records["items"][item]["quantity"].get<int64_t>() : -1;
    }
    // As the router answers a parameter of the wrong type.
    template <typename Call>
    static ordered_json Routed(Call call) {
        // The tests call the handlers without the router, so a ParameterError would otherwise
        // escape into the test. Other exceptions are left to pass through and fail it.
        try {
            return call();
        } catch (const ParameterError&) {
            return FailReply(ErrorCodes::BadParameters);
        }
    }
    // Takes its argument by value, so the session is added to a copy and the caller's object stays
    // as it was.
    static ordered_json With(ordered_json p) {
        p["session"] = "S-1";
        return p;
    }
    // The quantity is passed as JSON and not as an integer, so that a test can send the wrong
    // type. This call wants a number, whereas Remove wants its quantity as a decimal text.
    ordered_json Craft(const std::string& item, const std::string& instance, ordered_json quantity,
                       const std::string& inventory = "bag") {
        return Routed([&] {
            return calls->Craft(With({{"Time", "1700000000"},
                                      {"item", item},
                                      {"dynamic_id", instance},
                                      {"quantity", quantity},
                                      {"craft_inventory", inventory}}));
        });
    }
    // Serves both calls because they share all parameters but one: Swap works inside a single
    // inventory, so target is ignored when move is false. Slot positions are sent as decimal
    // texts, and are JSON here so that a test can send a number instead.
    ordered_json Exchange(bool move, const std::string& source, ordered_json from, const std::string& target,
                          ordered_json to) {
        ordered_json p = With({{"dynamicInventoryId", source},
                               {"time", "1700000000"},
                               {"sourceSlotId", from},
                               {"targetSlotId", to}});
        if (!move) return Routed([&] { return calls->Swap(p); });
        p["targetInventoryId"] = target;
        return Routed([&] { return calls->Move(p); });
    }
    // The item is named by its instance id, such as "wood", and not by its template "WOOD".
    ordered_json Remove(const std::string& item, ordered_json quantity,
                        const std::string& inventory = "bag") {
        return Routed([&] {
            return calls->Remove(With({{"dynamicInventoryId", inventory},
                                       {"time", "1700000000"},
                                       {"dynamicItemId", item},
                                       {"quantity", quantity}}));
        });
    }

    // Members are destroyed in reverse order, so calls, which is built on db, goes before it.
    Database db;
    std::unique_ptr<ItemServiceCalls> calls;
};

}  // namespace

// The requests carry no other parameters, so the session error also shows that the session is
// checked before anything else in the request.
TEST_F(ItemServiceCallsTest, EveryCallChecksItsSession) {
    using Method = ordered_json (ItemServiceCalls::*)(const ordered_json&);
    // Pointers to member functions let one loop cover the six calls. A new call with the same
    // signature has to be added to this list to be covered.
    for (Method method : {&ItemServiceCalls::Craft, &ItemServiceCalls::Improve, &ItemServiceCalls::Move,
                          &ItemServiceCalls::Swap, &ItemServiceCalls::Remove, &ItemServiceCalls::Evolve}) {
        EXPECT_EQ(Code(((*calls).*method)(ordered_json::object())), ErrorCodes::ResultSessionNotFound);
        EXPECT_EQ(Code(((*calls).*method)({{"session", "S-unknown"}})), ErrorCodes::ResultSessionNotFound);
    }
}

// Loading and adding the records to a reply uses the same starting set both times, yet the second
// result lacks the sword. The starting set therefore serves only until the account has records of
// its own.
TEST_F(ItemServiceCallsTest, ANewAccountStartsWithTheNewAccountRecords) {
    ordered_json dynamicData = ordered_json::object();
    AddItemRecords(dynamicData, db, kItemUser, ordered_json::parse(kNewAccount));
    EXPECT_EQ(dynamicData["items"].size(), 3u);
    EXPECT_EQ(dynamicData["inventories"]["bag"]["slots"].size(), 2u);
    EXPECT_EQ(dynamicData["characters"]["hero"]["templateId"], "HERO");
    // Kept from then on: a later read gives the changed records, not new ones.
    ASSERT_EQ(Code(Remove("sword", "1")), 0);
    ordered_json again = ordered_json::object();
    AddItemRecords(again, db, kItemUser, ordered_json::parse(kNewAccount));
    EXPECT_FALSE(again["items"].contains("sword"));
}

// The price is charged per call and not per unit: two planks cost 2 wood and 3 gems, which takes
// wood from 5 to 3 and gems from 10 to 7. The second call makes one plank for the same price,
// leaving 1 wood, 4 gems and 2 + 1 = 3 planks.
TEST_F(ItemServiceCallsTest, CraftingANewItemChargesConsumesAndPlacesIt) {
    ordered_json reply = Craft("PLANK", "ID1700000000-123456", 2);
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(Quantity("wood"), 3);
    EXPECT_EQ(Quantity("ID1700000000-123456"), 2);
    // The new item goes to position 2, the first free one after the wood and the sword.
    EXPECT_EQ(
        Slots("bag"),
        R"([{"position":0,"itemId":"wood"},{"position":1,"itemId":"sword"},{"position":2,"itemId":"ID1700000000-123456"}])");
    EXPECT_EQ(reply["model"]["resources"]["gems"], 7);
    EXPECT_EQ(reply["dynamicData"]["items"]["wood"]["quantity"], 3);
    EXPECT_EQ(reply["dynamicData"]["items"]["ID1700000000-123456"]["inventory"], "bag");
    EXPECT_EQ(reply["dynamicData"]["inventories"]["bag"]["slots"].size(), 3u);

    // Again into the same instance: more units where it is, the price once.
    ASSERT_EQ(Code(Craft("PLANK", "ID1700000000-123456", 1)), 0);
    EXPECT_EQ(Quantity("ID1700000000-123456"), 3);
    EXPECT_EQ(Quantity("wood"), 1);
    EXPECT_EQ(Gems(), 4);
}

// The plank goes from 1 to 0 when the sword is made, and its slot is freed. The sword is crafted
// into the instance the account already holds, so its quantity rises from 1 to 2 and no new slot
// is taken.
TEST_F(ItemServiceCallsTest, AMaterialUsedUpByACraftLosesItsSlot) {
    ASSERT_EQ(Code(Craft("PLANK", "p1", 1)), 0);
    ASSERT_EQ(Code(Craft("SWORD", "sword", 1)), 0);  // the plank is used up
    // Expects 0 and not -1: the craft empties the record but does not erase it, unlike a removal
    // of the whole stack.
    EXPECT_EQ(Quantity("p1"), 0);
    EXPECT_EQ(Slots("bag"), R"([{"position":0,"itemId":"wood"},{"position":1,"itemId":"sword"}])");
    EXPECT_EQ(Quantity("sword"), 2);
}

TEST_F(ItemServiceCallsTest, ARefusedCraftChangesNothing) {
    // Each row alters a craft that could otherwise work, or picks an item that cannot be made. The
    // sword fails because the account has no plank. The last row fails although the account owns 5
    // wood: that wood is in the bag, and a craft takes materials only from the inventory it is
    // told to use.
    struct Case {
        const char* item;
        const char* instance;
        ordered_json quantity;
        const char* inventory;
        int code;
    } cases[] = {
        {"PLANK", "p1", 0, "bag", ErrorCodes::ItemsNoQuantity},
        {"PLANK", "p1", -2, "bag", ErrorCodes::ItemsNoQuantity},
        {"PLANK", "p1", "1", "bag", ErrorCodes::BadParameters},
        {"GOLD", "p1", 1, "bag", ErrorCodes::ItemsInvalidTemplateId},
        {"PLANK", "p1", 1, "chest", ErrorCodes::InventoryInvalidInstanceId},
        {"PLANK", "wood", 1, "bag", ErrorCodes::ItemsInvalidInstanceId},  // another template's instance
        {"PLANK", "../x", 1, "bag", ErrorCodes::ItemsInvalidInstanceId},
        {"HELMET", "h2", 1, "bag", ErrorCodes::ItemsInvalidOperation},
        {"SWORD", "s2", 1, "bag", ErrorCodes::ItemsSourceItemNotFound},
        {"PLANK", "p1", 1, "equipment", ErrorCodes::ItemsSourceItemNotFound},
    };
    // Taken once before the loop, so a change made by one row would also show in the rows after
    // it.
    const std::string before = Records().dump();
    for (const auto& c : cases) {
        EXPECT_EQ(Code(Craft(c.item, c.instance, c.quantity, c.inventory)), c.code)
            << c.item << " " << c.instance;
        EXPECT_EQ(Records().dump(), before);
        EXPECT_EQ(Gems(), 10);
    }
}

// Leads the account into one shortage after another. The two crafts take wood from 5 to 1 and gems
// from 10 to 4, and fill positions 2 and 3. The third still has the 3 gems it needs but lacks 1
// wood, so the materials are what refuses it.
TEST_F(ItemServiceCallsTest, ACraftIsRefusedForShortMaterialsCurrencyOrRoom) {
    ASSERT_EQ(Code(Craft("PLANK", "p1", 1)), 0);
    ASSERT_EQ(Code(Craft("PLANK", "p2", 1)), 0);  // the last empty slot
    EXPECT_EQ(Code(Craft("PLANK", "p3", 1)), ErrorCodes::ItemsCraftingInsufficientItems);  // 1 wood left
    ordered_json player = LoadPlayerRecord(db, ordered_json::object(), kItemUser);
    // With 2 gems against a price of 3, the craft is short of currency. Wood is short as well, 1
    // against 2, so the expected code also fixes the order: currency is judged before the amount
    // of materials.
    player["resources"]["gems"] = 2;
    ASSERT_TRUE(StorePlayerRecord(db, kItemUser, player));
    EXPECT_EQ(Code(Craft("PLANK", "p1", 1)), ErrorCodes::ItemsCraftingNotEnoughResources);

    player["resources"]["gems"] = 10;
    ASSERT_TRUE(StorePlayerRecord(db, kItemUser, player));
    ordered_json records = Records();
    // With 9 wood and 10 gems the price can be paid, so only the lack of a slot is left to refuse
    // the craft. The two checks at the end make sure that it is refused before anything is taken.
    records["items"]["wood"]["quantity"] = 9;
    ASSERT_TRUE(StoreItemRecords(db, kItemUser, records));
    EXPECT_EQ(Code(Craft("PLANK", "p3", 1)), ErrorCodes::InventoryFull);  // the bag's four slots are taken
    EXPECT_EQ(Quantity("wood"), 9);
    EXPECT_EQ(Gems(), 10);
}

// An improvement looks for materials beyond the inventory that holds the item, which is where it
// differs from a craft. The sword's level goes from 0 to 1 for one plank.
TEST_F(ItemServiceCallsTest, ImprovingTakesMaterialsFromTheAccountsInventories) {
    ASSERT_EQ(Code(Craft("PLANK", "p1", 1)), 0);
    // The sword needs one plank; the plank is in the bag although the sword moves to the equipment.
    ASSERT_EQ(Code(Exchange(true, "bag", "1", "equipment", "0")), 0);
    ordered_json reply = calls->Improve(With({{"Time", "1700000000"}, {"Id", "sword"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(Records()["items"]["sword"]["level"], 1);
    // The used-up plank stays as a record with 0 units and also keeps its slot, while a craft
    // would have freed that slot.
    EXPECT_EQ(Quantity("p1"), 0);
    EXPECT_TRUE(Records()["inventories"]["bag"]["slots"].dump().find("p1") !=
                std::string::npos);  // keeps its slot
    EXPECT_EQ(reply["dynamicData"]["items"]["sword"]["level"], 1);

    // The only plank is spent, so a second improvement is short of materials. The helmet has no
    // recipe, which makes the operation itself invalid.
    EXPECT_EQ(Code(calls->Improve(With({{"Time", "1700000000"}, {"Id", "sword"}}))),
              ErrorCodes::ItemsCraftingInsufficientItems);
    EXPECT_EQ(Code(calls->Improve(With({{"Time", "1700000000"}, {"Id", "helmet"}}))),
              ErrorCodes::ItemsInvalidOperation);
    EXPECT_EQ(Code(calls->Improve(With({{"Time", "1700000000"}, {"Id", "ghost"}}))),
              ErrorCodes::ItemsInvalidInstanceId);
    // The planks are still missing at this point, so getting the time error shows that the time is
    // checked before the materials.
    EXPECT_EQ(Code(calls->Improve(With({{"Time", "soon"}, {"Id", "sword"}}))), ErrorCodes::ItemsInvalidTime);
}

// Swapping position 0 with the empty position 3 simply moves the wood there, and the stored list
// stays sorted by position. Position 0 then has no entry at all.
TEST_F(ItemServiceCallsTest, SwapAndMoveExchangeTheSlotsContents) {
    ordered_json reply = Exchange(false, "bag", "0", "", "3");
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(Slots("bag"), R"([{"position":1,"itemId":"sword"},{"position":3,"itemId":"wood"}])");
    EXPECT_EQ(reply["inventoryId"], "bag");
    EXPECT_EQ(reply["dynamicData"]["inventories"]["bag"]["slots"].size(), 2u);

    // Both positions are occupied, so the sword and the helmet trade places, and the inventory
    // named in each item's record has to change along with the slots.
    reply = Exchange(true, "bag", "1", "equipment", "1");  // onto the helmet
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(Slots("bag"), R"([{"position":1,"itemId":"helmet"},{"position":3,"itemId":"wood"}])");
    EXPECT_EQ(Slots("equipment"), R"([{"position":1,"itemId":"sword"}])");
    EXPECT_EQ(Records()["items"]["helmet"]["inventory"], "bag");
    EXPECT_EQ(reply["dynamicData"]["inventories"].size(), 2u);
    EXPECT_EQ(reply["dynamicData"]["items"]["sword"]["inventory"], "equipment");
}

// Slot positions count from 0, so "2" is outside the two equipment slots and "4" outside the bag's
// four. The source has to hold an item, while the target may be empty. A text that is no number is
// an invalid slot, but a JSON number in place of a text is a bad parameter.
TEST_F(ItemServiceCallsTest, RefusedSwapsAndMovesChangeNothing) {
    ordered_json records = Records();
    // Leaves the sword in its slot with no units, which the row that moves position 1 needs to
    // reach the quantity error.
    records["items"]["sword"]["quantity"] = 0;
    ASSERT_TRUE(StoreItemRecords(db, kItemUser, records));
    struct Case {
        bool move;
        const char* source;
        ordered_json from;
        const char* target;
        ordered_json to;
        int code;
    } cases[] = {
        {true, "chest", "0", "bag", "1", ErrorCodes::InventoryInvalidInstanceId},
        {true, "bag", "0", "chest", "1", ErrorCodes::InventoryInvalidInstanceId},
        {true, "bag", "0", "equipment", "2", ErrorCodes::InventoryInvalidSlot},  // equipment has two slots
        {true, "bag", "-1", "equipment", "0", ErrorCodes::InventoryInvalidSlot},
        {true, "bag", "x", "equipment", "0", ErrorCodes::InventoryInvalidSlot},
        {true, "bag", 0, "equipment", "0", ErrorCodes::BadParameters},  // a number for a decimal text
        {true, "bag", "2", "equipment", "0", ErrorCodes::InventoryInvalidSlot},  // empty
        {true, "bag", "1", "equipment", "0", ErrorCodes::ItemsNoQuantity},
        {false, "bag", "0", "", "4", ErrorCodes::InventoryInvalidSlot},
        {false, "bag", "3", "", "0", ErrorCodes::InventoryInvalidSlot},
    };
    // Taken after the sword was emptied, since that edit is part of the starting state and not a
    // change to detect.
    const std::string before = Records().dump();
    for (const auto& c : cases) {
        EXPECT_EQ(Code(Exchange(c.move, c.source, c.from, c.target, c.to)), c.code)
            << c.source << " " << c.from.dump() << " " << c.target << " " << c.to.dump();
        EXPECT_EQ(Records().dump(), before);
    }
}

// Removing 2 of 5 units leaves 3. Removing those 3 erases the record, hence -1, and clears the
// slot at position 0.
TEST_F(ItemServiceCallsTest, RemovingTakesUnitsAndTheWholeStackTakesTheItem) {
    ordered_json reply = Remove("wood", "2");
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(Quantity("wood"), 3);
    EXPECT_EQ(reply["dynamicData"]["items"]["wood"]["quantity"], 3);

    ASSERT_EQ(Code(Remove("wood", "3")), 0);
    EXPECT_EQ(Quantity("wood"), -1);
    EXPECT_EQ(Slots("bag"), R"([{"position":1,"itemId":"sword"}])");
}

// The stack has 5 units, so "6" is refused as a whole and not cut down to what is there. An item
// held in another inventory and one that does not exist give the same slot error, because the item
// is looked for in the slots of the named inventory.
TEST_F(ItemServiceCallsTest, RefusedRemovalsChangeNothing) {
    struct Case {
        const char* item;
        ordered_json quantity;
        const char* inventory;
        int code;
    } cases[] = {
        {"wood", "0", "bag", ErrorCodes::ItemsNoQuantity},
        {"wood", "-4", "bag", ErrorCodes::ItemsNoQuantity},  // would add units
        {"wood", "6", "bag", ErrorCodes::ItemsNoQuantity},
        {"wood", "two", "bag", ErrorCodes::BadParameters},
        {"wood", 2, "bag", ErrorCodes::BadParameters},
        {"wood", "1", "equipment", ErrorCodes::InventoryInvalidSlot},  // not held there
        {"wood", "1", "chest", ErrorCodes::InventoryInvalidInstanceId},
        {"ghost", "1", "bag", ErrorCodes::InventoryInvalidSlot},
    };
    const std::string before = Records().dump();
    for (const auto& c : cases) {
        EXPECT_EQ(Code(Remove(c.item, c.quantity, c.inventory)), c.code)
            << c.item << " " << c.quantity.dump();
        EXPECT_EQ(Records().dump(), before);
    }
}

// The hero is at level 10, the maximum of its template, and pays 2 wood and 5 gems, leaving 3 and
// 5. It keeps its instance id while the template changes and the level starts again at 0.
TEST_F(ItemServiceCallsTest, AHeroAtItsMaximumLevelEvolvesForItsPrice) {
    ordered_json reply = calls->Evolve(With({{"time", "1700000000"}, {"id", "hero"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["id"], "hero");
    EXPECT_EQ(reply["dynamicData"]["characters"]["hero"]["templateId"], "HERO_2");
    EXPECT_EQ(reply["dynamicData"]["characters"]["hero"]["level"], 0);
    EXPECT_EQ(reply["dynamicData"]["items"]["wood"]["quantity"], 3);
    EXPECT_EQ(Quantity("wood"), 3);
    EXPECT_EQ(Gems(), 5);
    // The hero is now at level 0 of 20, yet the answer is not that a higher level is needed:
    // whether there is a further evolution is decided before the level is looked at.
    EXPECT_EQ(Code(calls->Evolve(With({{"time", "1700000000"}, {"id", "hero"}}))),
              ErrorCodes::CharacterMaxRarityReached);  // HERO_2 evolves into nothing
}

// Changes one condition at a time and restores it before the next. The same local copy of the
// records can be stored again each time because a refused call leaves nothing behind that it would
// overwrite.
TEST_F(ItemServiceCallsTest, RefusedEvolutionsChangeNothing) {
    auto evolve = [this](const char* id) {
        return Code(calls->Evolve(With({{"time", "1700000000"}, {"id", id}})));
    };
    EXPECT_EQ(evolve("ghost"), ErrorCodes::CharacterInvalidInstanceId);
    EXPECT_EQ(Code(calls->Evolve(With({{"time", "later"}, {"id", "hero"}}))),
              ErrorCodes::CharacterInvalidTime);

    ordered_json records = Records();
    // One level below the maximum of 10 is already too low.
    records["characters"]["hero"]["level"] = 9;
    ASSERT_TRUE(StoreItemRecords(db, kItemUser, records));
    EXPECT_EQ(evolve("hero"), ErrorCodes::CharacterMaxLevelNeeded);

    records["characters"]["hero"]["level"] = 10;
    // One wood against the 2 required, while the 10 gems would cover the price.
    records["items"]["wood"]["quantity"] = 1;
    ASSERT_TRUE(StoreItemRecords(db, kItemUser, records));
    EXPECT_EQ(evolve("hero"), ErrorCodes::CharacterNoResources);
    records["items"]["wood"]["quantity"] = 5;
    ASSERT_TRUE(StoreItemRecords(db, kItemUser, records));
    ordered_json player = LoadPlayerRecord(db, ordered_json::object(), kItemUser);
    // Wood is back at 5 and gems are now one short of the 5 required. Missing items and missing
    // currency share one error code here, so each needs its own setup.
    player["resources"]["gems"] = 4;
    ASSERT_TRUE(StorePlayerRecord(db, kItemUser, player));
    EXPECT_EQ(evolve("hero"), ErrorCodes::CharacterNoResources);
    EXPECT_EQ(Records()["characters"]["hero"]["templateId"], "HERO");
    // The wood was sufficient in the last attempt, so finding all 5 units shows that no material
    // is taken before the gems are known to suffice.
    EXPECT_EQ(Quantity("wood"), 5);
}

// As with the game data, a missing file yields a usable value and not an error. That part has to
// run before the loop, which writes the file into the same folder.
TEST(NewAccountRecordsTest, TheShippedRecordsReadAndABrokenFileIsRefused) {
    std::string error;
    auto shipped = LoadNewAccountRecords(testsupport::ContentRoot(), &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_TRUE((*shipped)["characters"].contains("HERO_1"));
    testsupport::TempContent content;
    auto none = LoadNewAccountRecords(content.root(), &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE((*none)["items"].empty());
    // The rows go from the outside in: text that does not parse, a top level of the wrong type, a
    // group of the wrong type, and a record stored under "a" whose own id is "b". Key and id have
    // to match.
    const std::pair<const char*, const char*> broken[] = {
        {"{\"items\":", "is not JSON"},
        {"[]", "expected an object"},
        {R"({"items": []})", "items: expected an object"},
        {R"({"items": {"a": {"id": "b"}}})", "items.a: expected a record whose id is a"},
    };
    for (const auto& [text, problem] : broken) {
        content.Write("server/NewAccount.json", text);
        EXPECT_FALSE(LoadNewAccountRecords(content.root(), &error)) << text;
        // Only a part of the message is compared, so the loader is free to put more text around
        // it.
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
}
