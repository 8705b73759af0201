/*
 * Applies server replies to the player's state and checks how each part is merged. A reply object
 * points at the shared model, so reading JSON into the reply updates the model in place. Keyed
 * records such as buildings keep their objects, sales are replaced as a whole map, and inbox and
 * friends are swapped for new objects. The fixture applies the login reply before each of its
 * tests, so expected values start from that state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GameDynamicModel.h"

using namespace corebase;
using platform::LogLevel;
using Ids = std::vector<std::string>;

namespace {

using datatest::DynamicModel;
using datatest::Reply;

class GameDynamicModelTest : public ::testing::Test {
protected:
    // A failed assertion here also keeps the test body from running on a half-filled model.
    void SetUp() override { ASSERT_TRUE(ApplyFixture("Login.json")); }
    // The reply must point at the model before the text is read, since that pointer is what the
    // JSON is merged into. The error text is kept only on failure, for tests that check it.
    bool Apply(const std::string& text) {
        Reply reply;
        reply.dynamicData = model;
        kernel::JsonStatus s = json->PopulateObject(text, reply);
        EXPECT_EQ(reply.dynamicData, model) << "the reply fills the shared model, never another";
        if (!s) lastError = s.error();
        return s.ok();
    }
    bool ApplyFixture(const std::string& name) {
        std::string text = datatest::FixtureReplyText(name);
        // A missing fixture is read as empty text, so this reports the file name instead of a
        // puzzling parse error.
        EXPECT_FALSE(text.empty()) << name;
        return Apply(text);
    }
    // Expects a whole JSON object, braces included: {"players":{}} becomes
    // {"dynamicData":{"players":{}}}.
    bool ApplyDynamic(const std::string& members) { return Apply(R"({"dynamicData":)" + members + "}"); }

    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<DynamicModel> model = std::make_shared<DynamicModel>(json);
    std::string lastError;
    platform::CapturingLogSink log;
};

}  // namespace

TEST(GameDynamicModelMadeTest, StartsWithThePreMadeMainCharacterOnly) {
    DynamicModel model;
    EXPECT_EQ(model.main_player_id, "MAIN_PLAYER");
    EXPECT_EQ(model.GetCharacterCount(), 1);
    // The count includes the main character while the id list leaves it out, so the two differ by
    // one.
    EXPECT_TRUE(model.Characters().empty()) << "the main character's key is not listed";
    EXPECT_NE(model.GetMainCharacter(), nullptr);
    EXPECT_EQ(model.GetInbox(), nullptr);
    EXPECT_EQ(model.friends, nullptr);
}

TEST_F(GameDynamicModelTest, TheLoginReplyFillsThePreMadeMainCharacterInPlace) {
    // SetUp has already filled the fixture's model, so a new container is swapped in to get hold
    // of the main character before the login reply reaches it.
    auto before = std::make_shared<DynamicModel>(json);
    auto main = before->GetMainCharacter();
    model = before;
    ASSERT_TRUE(ApplyFixture("Login.json"));
    EXPECT_EQ(model->GetMainCharacter(), main);
    EXPECT_EQ(main->id, "MAIN_PLAYER-U1");
    EXPECT_EQ(main->level.Value(), 3);
    EXPECT_EQ(model->Characters(), (Ids{"C_FARMER", "T_MASTER", "C_GHOST"}));
    // Three listed characters plus the main one.
    EXPECT_EQ(model->GetCharacterCount(), 4);
    EXPECT_EQ(model->Items(), (Ids{"IT_HOE", "IT_SEED", "IT_LOST"}));
    EXPECT_EQ(model->GetInventory("INV_1")->GetSlotByPosition(0).itemId, "IT_HOE");
    EXPECT_EQ(model->GetProgressLevel("T_FARMER"), 4);
    // An unknown id gives -1, which keeps it apart from a real level of 0.
    EXPECT_EQ(model->GetProgressLevel("T_NONE"), -1);
    EXPECT_EQ(model->GetStatistic("S_TAPS")->int_value, 12);
    // The map key and the record's own id differ here; lookups go by the key.
    EXPECT_EQ(model->GetFreeChest("FREE_1")->id, "CH_SHARED");
    EXPECT_EQ(model->friends->GetFriendByNick("ana")->Level, 3);
}

TEST_F(GameDynamicModelTest, AKnownRecordKeepsItsIdentityAndTheNumbersTheReplyOmitsAreReset) {
    auto b1 = model->GetBuilding("B1");
    auto b2 = model->GetBuilding("B2");
    ASSERT_TRUE(ApplyFixture("Refresh.json"));
    EXPECT_EQ(model->GetBuilding("B1"), b1);
    // B1 is named by the reply without these numbers, so its level falls from 2 to 0. A partial
    // record sent this way is therefore not a partial update for numbers.
    EXPECT_EQ(b1->level, 0);
    EXPECT_EQ(b1->storedResources, 0);
    EXPECT_EQ(b1->bIsBuilding, 0);
    EXPECT_EQ(b1->templateId, "B_SILO") << "a text the reply leaves out keeps its value";
    EXPECT_EQ(model->GetBuilding("B2"), b2) << "ids the reply does not name stay";
    EXPECT_EQ(b2->templateId, "B_MISSING");
    // The new B3 goes to the end, after the ids already known.
    EXPECT_EQ(model->Buildings(), (Ids{"B1", "B2", "B3"}));
    EXPECT_EQ(model->GetBuildingsArray().back()->level, 1);
}

TEST_F(GameDynamicModelTest, SalesAreReplacedWholeAndOnlyWhenTheReplyNamesThem) {
    auto saleA = model->GetSale("SALE_A");
    ASSERT_TRUE(ApplyDynamic(R"({"players":{}})"));
    EXPECT_EQ(model->Sales(), (Ids{"SALE_A", "SALE_B"})) << "a reply without sales leaves them";
    EXPECT_EQ(model->GetPlayer("P1")->ownedCharactersId.size(), 2u)
        << "an empty players object changes nothing";
    ASSERT_TRUE(ApplyDynamic(R"({"sales":{"SALE_A":{"id":"SALE_A","end_time":300}}})"));
    EXPECT_EQ(model->Sales(), (Ids{"SALE_A"}));
    // Holding the old record keeps it alive, so its address cannot be reused and the comparison is
    // meaningful. Code that keeps a sale across replies would be left with the outdated one.
    EXPECT_NE(model->GetSale("SALE_A"), saleA) << "sale records are never reused";
    EXPECT_EQ(model->GetSale("SALE_A")->in_app, "");
    // An empty object empties a sales map, whereas the empty players object above changed nothing.
    ASSERT_TRUE(ApplyDynamic(R"({"incrementalSales":{}})"));
    EXPECT_EQ(model->GetIncrementalSalesCount(), 0);
}

TEST_F(GameDynamicModelTest, InboxAndFriendsAreReplacedByTheNewlyReadRecords) {
    auto inbox = model->GetInbox();
    auto friends = model->friends;
    auto suggested = model->suggested_friends;
    // Pointers to the inbox or friends taken before a reply go stale after it, so callers have to
    // fetch them again.
    ASSERT_TRUE(ApplyFixture("Refresh.json"));
    EXPECT_NE(model->GetInbox(), inbox);
    EXPECT_EQ(model->GetInbox()->last_refresh, 90);
    EXPECT_NE(model->friends, friends);
    EXPECT_EQ(model->friends->GetFriendByNick("ana"), nullptr);
    EXPECT_NE(model->friends->GetFriendByNick("bo"), nullptr);
    EXPECT_EQ(model->suggested_friends, suggested) << "a member the reply does not carry is not touched";
}

TEST_F(GameDynamicModelTest, MainPlayerChangesOnlyTheMembersItNamesWhileCharactersResetsNumbers) {
    auto main = model->GetMainCharacter();
    std::vector<int> levels;
    // Subscribing reports the current level, 3, at once; later entries come from changes.
    auto subscription = main->level.Subscribe([&levels](const int& v) { levels.push_back(v); });
    ASSERT_TRUE(ApplyDynamic(R"({"main_player":{"fragments":9}})"));
    EXPECT_EQ(model->GetMainCharacter(), main);
    EXPECT_EQ(main->fragments, 9);
    EXPECT_EQ(main->level.Value(), 3);
    EXPECT_EQ(main->xp.Value(), 40);
    EXPECT_EQ(main->inventories, (Ids{"INV_1"}));

    // The same character reached through the characters map is treated like any keyed record:
    // level and xp, which are left out, drop to 0, while the inventory list stays. The key is
    // MAIN_PLAYER, although the record's own id is MAIN_PLAYER-U1.
    ASSERT_TRUE(ApplyDynamic(R"({"characters":{"MAIN_PLAYER":{"fragments":9}}})"));
    EXPECT_EQ(model->GetMainCharacter(), main);
    EXPECT_EQ(main->level.Value(), 0);
    EXPECT_EQ(main->xp.Value(), 0);
    EXPECT_EQ(main->inventories, (Ids{"INV_1"}));
    // The main_player reply added no entry, since it left the level untouched.
    EXPECT_EQ(levels, (std::vector<int>{3, 0})) << "after the current value, one change";

    // The main character is found through this id, so an id with no record behind it makes
    // main_player a logged skip, and the reply as a whole still succeeds.
    model->main_player_id = "MAIN_PLAYER-OTHER";
    ASSERT_TRUE(ApplyDynamic(R"({"main_player":{"fragments":1}})"));
    EXPECT_EQ(main->fragments, 9);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "#GameData# Member main_player names no main character (id MAIN_PLAYER-OTHER); skipped"));
}

TEST_F(GameDynamicModelTest, AfterClearTheMainCharacterComesBackAsANewObject) {
    auto main = model->GetMainCharacter();
    auto inbox = model->GetInbox();
    // Clearing also drops the main character and does not make a new one; it stays null until a
    // reply names it again.
    model->Clear();
    EXPECT_EQ(model->GetMainCharacter(), nullptr);
    EXPECT_EQ(model->GetCharacterCount(), 0);
    EXPECT_EQ(model->GetInbox(), inbox) << "the inbox and friends stay";
    EXPECT_EQ(model->main_player_id, "MAIN_PLAYER");
    ASSERT_TRUE(ApplyDynamic(R"({"characters":{"MAIN_PLAYER":{"id":"M2"}}})"));
    ASSERT_NE(model->GetMainCharacter(), nullptr);
    EXPECT_NE(model->GetMainCharacter(), main);
}

TEST_F(GameDynamicModelTest, NullMembersAndNullEntriesChangeNothingAndAreLogged) {
    auto hoe = model->GetItem("IT_HOE");
    // Null means "no change", not "delete", both for a whole member and for a single entry, and
    // the reply still counts as applied.
    ASSERT_TRUE(ApplyDynamic(
        R"({"players":null,"items":{"IT_HOE":null,"IT_NEW":null},"sales":null,"main_player":null})"));
    EXPECT_EQ(model->GetPlayerCount(), 1);
    EXPECT_EQ(model->GetItem("IT_HOE"), hoe);
    EXPECT_EQ(model->GetItem("IT_NEW"), nullptr) << "an unknown id with no record is not added";
    EXPECT_EQ(model->GetSalesCount(), 2);
    EXPECT_EQ(model->GetMainCharacter()->level.Value(), 3);
    for (const char* line : {"#GameData# Member players is null; left as it was",
                             "#GameData# Entry IT_HOE of items is null; left as it was",
                             "#GameData# Entry IT_NEW of items is null; left as it was",
                             "#GameData# Member sales is null; left as it was",
                             "#GameData# Member main_player is null; left as it was"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
}

TEST_F(GameDynamicModelTest, AReplyThatFailsToReadChangesNothing) {
    auto b1 = model->GetBuilding("B1");
    // The buildings part is valid and comes first, but the bad quantity after it rejects the
    // reply. Nothing is merged until everything has been read, so B1 stays at level 2.
    EXPECT_FALSE(ApplyDynamic(R"({"buildings":{"B1":{"level":7}},"items":{"IT_HOE":{"quantity":"many"}}})"));
    EXPECT_EQ(b1->level, 2) << "the merge before the bad member was not made either";
    EXPECT_EQ(model->GetItem("IT_HOE")->quantity, 1);
    // The error carries the path to the bad member, which is how a faulty reply can be traced.
    EXPECT_NE(lastError.find("items.IT_HOE.quantity"), std::string::npos) << lastError;
}

TEST_F(GameDynamicModelTest, LookupsOfMissingRecordsGiveNoneWithoutAReport) {
    EXPECT_EQ(model->GetPlayer("P404"), nullptr);
    EXPECT_EQ(model->GetCharacter("C404"), nullptr);
    EXPECT_EQ(model->GetQuestGroup("G404"), nullptr);
    // FREE_1 exists among the free chests, which are looked up separately from the player's
    // chests.
    EXPECT_EQ(model->GetPlayerChest("FREE_1"), nullptr);
    EXPECT_EQ(model->GetInventoryByTemplateId("INV_NONE"), nullptr);
    // The sink was listening before SetUp ran, so this also shows that the login reply was applied
    // without a log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameDynamicModelTest, SettersRemovalsAndWalksFollowTheMapOrder) {
    auto second = std::make_shared<InventoryDynamicModel>();
    second->templateId = "INV_BAG";
    model->SetInventory("INV_2", second);
    EXPECT_EQ(model->GetInventoryByTemplateId("INV_BAG"), model->GetInventory("INV_1"))
        << "the first in map order";
    // The entry stays in the map with no record, so the search by template has to step over it to
    // reach INV_2.
    model->SetInventory("INV_1", nullptr);
    EXPECT_EQ(model->GetInventoryByTemplateId("INV_BAG"), second);
    EXPECT_EQ(model->Inventories(), (Ids{"INV_1", "INV_2"})) << "a replaced entry keeps its place";

    model->RemoveBuilding("B404");
    model->RemoveBuilding("B1");
    EXPECT_EQ(model->Buildings(), (Ids{"B2"}));
    // The login reply supplied one quest, and a new id is added beside it.
    model->SetQuest("Q2", std::make_shared<QuestDynamicModel>());
    EXPECT_EQ(model->GetQuestsCount(), 2);
    model->SetTempQuests({});
    EXPECT_EQ(model->GetQuestsCount(), 0) << "setting the quests map replaces it whole";

    struct GameBuilding : BuildingDynamicModel {};
    GameDynamicModel<PlayerDynamicModel, CharacterDynamicModel, ItemDynamicModel, GameBuilding> game(json);
    game.SetBuilding("plain", std::make_shared<BuildingDynamicModel>());
    game.SetBuilding("game", std::make_shared<GameBuilding>());
    // The setter takes the base type, so a record of the wrong type gets through the compiler. It
    // is stored as null, and its key still counts, which is why the count below is 2.
    EXPECT_EQ(game.GetBuilding("plain"), nullptr) << "a record not of the container's type is stored as none";
    EXPECT_NE(game.GetBuilding("game"), nullptr);
    EXPECT_EQ(game.GetBuildingCount(), 2);
}

TEST_F(GameDynamicModelTest, MapTextsWriteEachMapAsTheRepliesCarryIt) {
    DynamicModel copy(json);
    std::string text = R"({"dynamicData":{"buildings":)" + model->GetSerializedBuildingsData() +
                       R"(,"playerChests":)" + model->GetSerializedPlayerChestData() + "}}";
    Reply reply;
    // This aliasing pointer has no owner: it refers to the local copy without ever deleting it.
    // The copy is declared before the reply and so outlives it.
    reply.dynamicData = std::shared_ptr<DynamicModel>(std::shared_ptr<DynamicModel>(), &copy);
    ASSERT_TRUE(json->PopulateObject(text, reply));
    // Writing, reading into an empty model and writing again must give the same text, so no
    // building member is lost or altered on the way.
    EXPECT_EQ(copy.GetSerializedBuildingsData(), model->GetSerializedBuildingsData());
    EXPECT_EQ(copy.PlayerChests(), (Ids{"CH_1", "CH_SHARED", "CH_ODD"}));
    EXPECT_NE(json->SerializeObject(*model).find(R"("main_player":{"id":"MAIN_PLAYER-U1")"),
              std::string::npos)
        << "the container's text carries the main character as main_player";
}
