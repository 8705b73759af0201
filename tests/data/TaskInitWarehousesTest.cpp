/*
 * Runs the component that fills the warehouses and checks, call by call, what it asks of them. The
 * fixture wraps real warehouses so that their register, clear and resolve calls go into one shared
 * journal; the fake character factory and sales system write there too, so the order across kinds
 * compares as one list. The fixture loads definitions, reads a login reply into the dynamic model
 * and binds both in a container. A test then injects the task, starts it by hand, and reads the
 * journal, warehouses, log or reported errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "TestSupport.h"
#include "data/CharacterWarehouse.h"
#include "data/GameDynamicModel.h"
#include "data/IncrementalSale.h"
#include "data/PlayerWarehouse.h"
#include "data/TaskInitWarehouses.h"
#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace corebase;
using platform::LogLevel;
using Journal = std::vector<std::string>;

namespace {

// A warehouse that writes down what the task asks of it.
template <typename Base>
class Journaled : public Base {
public:
    // Whatever follows the kind and the journal goes on to the real warehouse's constructor, which
    // is how the inventories receive the items and the players the characters. The journal is kept
    // by reference, so it has to outlive the calls made here.
    template <typename... Args>
    Journaled(std::string kind, Journal& journal, Args&&... args)
        : Base(std::forward<Args>(args)...), kind_(std::move(kind)), journal_(journal) {}
    void Register(const std::string& id, typename Base::Entity entity) override {
        // Written before the real warehouse decides, so a refused registration shows in the
        // journal as well: CH_SHARED is listed twice although only the first chest is kept.
        journal_.push_back("register " + kind_ + " " + id);
        Base::Register(id, std::move(entity));
    }
    void Clear() override {
        journal_.push_back("clear " + kind_);
        Base::Clear();
    }
    bool ResolvePending() override {
        journal_.push_back("resolve " + kind_);
        return Base::ResolvePending();
    }
    bool ResolveAllReferences() override {
        // Kept apart from the plain "resolve" line so that the journal tells the two calls apart;
        // in the full run the arenas are the one kind resolved this way.
        journal_.push_back("resolve all " + kind_);
        return Base::ResolveAllReferences();
    }

private:
    std::string kind_;
    Journal& journal_;
};

// Hands out a chest with nothing set. The data that a later test finds on CH_SHARED is therefore
// filled in after Create returns.
struct FakeChestFactory : IFactory<ChestModel> {
    std::shared_ptr<ChestModel> Create() override { return std::make_shared<ChestModel>(); }
};
// Builds a real character from the definition and record it is given and adds a "make" line, so
// the journal shows each character being made just before it is registered.
struct FakeCharacterFactory : ICharacterFactory {
    explicit FakeCharacterFactory(Journal& j) : journal(j) {}
    Journal& journal;
    std::shared_ptr<Character> Create(std::shared_ptr<CharacterStaticModel> definition,
                                      std::shared_ptr<CharacterDynamicModel> record) override {
        // The id has to be read before the record is moved into the character on the next line.
        journal.push_back("make character " + record->id);
        return std::make_shared<Character>(std::move(definition), std::move(record));
    }
};
// Does nothing but note the refresh, which lets the test check that it comes after the last
// warehouse is filled.
struct FakeSales : ISalesSystem {
    explicit FakeSales(Journal& j) : journal(j) {}
    Journal& journal;
    void RefreshWarehouses() override { journal.push_back("refresh sales"); }
};

class TaskInitWarehousesTest : public datatest::StaticModelFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // half-loaded data.
        ASSERT_TRUE(Apply(datatest::FixtureBundleText()));
        datatest::Reply reply;
        // The reply gets the fixture's own model before the text is read, so the login data lands
        // in the very object that is bound below and that the tests query for records.
        reply.dynamicData = dynamicModel;
        ASSERT_TRUE(json->PopulateObject(datatest::FixtureReplyText("Login.json"), reply));

        auto& c = *container;
        c.BindInstance<IGameStaticModel>(model);
        // The one binding here made under a name; the smaller container in the last test repeats
        // the same name.
        c.BindInstance<IGameDynamicModel>(dynamicModel, "localplayer");
        c.BindInstance<IWarehouse<Building>>(buildings);
        c.BindInstance<IWarehouse<Character>>(characters);
        c.BindInstance<IWarehouse<Inventory>>(inventories);
        c.BindInstance<IWarehouse<Item>>(items);
        c.BindInstance<IWarehouse<Player>>(players);
        c.BindInstance<IWarehouse<Arena>>(arenas);
        c.BindInstance<IWarehouse<IIncrementalSale>>(incrementalSales);
        c.BindInstance<IWarehouse<ChestModel>>(chests);
        c.BindInstance<ISalesSystem>(std::make_shared<FakeSales>(journal));
        c.BindInstance<IFactory<IIncrementalSale>>(std::make_shared<IncrementalSaleFactory>());
        c.BindInstance<IFactory<ChestModel>>(std::make_shared<FakeChestFactory>());
        c.BindInstance<ICharacterFactory>(std::make_shared<FakeCharacterFactory>(journal));
        // These kinds are bound as types and not as instances, so that each record can get an
        // entity of its own. Characters, chests and incremental sales come from the factories
        // bound above.
        c.Bind<Building>();
        c.Bind<Item>();
        c.Bind<Inventory>();
        c.Bind<Player>();

        scene = engine.CreateScene("Start");
        // The task is only created here. Each test calls Inject and then DoStart itself, so it can
        // choose the container and the journal is still empty when it begins.
        task = scene->CreateRoot("TaskInitWarehouses")->AddComponent<game::TaskInitWarehouses>();
    }

    platform::Engine engine{testsupport::ContentRoot()};
    platform::Scene* scene = nullptr;
    game::TaskInitWarehouses* task = nullptr;
    std::shared_ptr<kernel::DiContainer> container = std::make_shared<kernel::DiContainer>();
    std::shared_ptr<GameDynamicModel<>> dynamicModel = std::make_shared<GameDynamicModel<>>(json);
    // Members are built in the order they are declared, and the warehouses below take a reference
    // to the journal, so it stays above them.
    Journal journal;
    std::shared_ptr<Journaled<BuildingWarehouse>> buildings =
        std::make_shared<Journaled<BuildingWarehouse>>("buildings", journal);
    std::shared_ptr<Journaled<CharacterWarehouse>> characters =
        std::make_shared<Journaled<CharacterWarehouse>>("characters", journal);
    std::shared_ptr<Journaled<ItemWarehouse>> items =
        std::make_shared<Journaled<ItemWarehouse>>("items", journal);
    // Takes the item warehouse as its base's argument, so items must be declared first; otherwise
    // an empty pointer would be passed on. The players depend on the characters in the same way.
    std::shared_ptr<Journaled<InventoryWarehouse>> inventories =
        std::make_shared<Journaled<InventoryWarehouse>>("inventories", journal, items);
    std::shared_ptr<Journaled<PlayerWarehouse>> players =
        std::make_shared<Journaled<PlayerWarehouse>>("players", journal, characters);
    std::shared_ptr<Journaled<ArenasWarehouse>> arenas =
        std::make_shared<Journaled<ArenasWarehouse>>("arenas", journal);
    std::shared_ptr<Journaled<DataWarehouse<IIncrementalSale>>> incrementalSales =
        std::make_shared<Journaled<DataWarehouse<IIncrementalSale>>>("incrementalSales", journal);
    std::shared_ptr<Journaled<ChestWarehouse>> chests =
        std::make_shared<Journaled<ChestWarehouse>>("chests", journal);
};

}  // namespace

TEST_F(TaskInitWarehousesTest, FillsTheWarehousesKindByKindResolvingEachBeforeTheNext) {
    task->Inject(*container);
    task->DoStart();
    EXPECT_TRUE(task->completed) << "completes within its start";
    // The whole list is compared, so an extra, missing or swapped call fails. Items come before
    // the inventories and characters before the players that refer to them. The characters are not
    // cleared with the other kinds at the top but right before they are made. ARENA_2 ahead of
    // ARENA_1 shows that ids are not sorted.
    const Journal expected{"clear buildings",
                           "clear inventories",
                           "clear items",
                           "clear players",
                           "clear arenas",
                           "clear incrementalSales",
                           "clear chests",
                           "register buildings B1",
                           "register buildings B2",
                           "resolve buildings",
                           "register items IT_HOE",
                           "register items IT_SEED",
                           "resolve items",
                           "register inventories INV_1",
                           "resolve inventories",
                           "clear characters",
                           "make character C_FARMER",
                           "register characters C_FARMER",
                           "make character T_MASTER",
                           "register characters T_MASTER",
                           "make character MAIN_PLAYER-U1",
                           "register characters MAIN_PLAYER-U1",
                           "resolve characters",
                           "register players P1",
                           "resolve players",
                           "register arenas ARENA_2",
                           "register arenas ARENA_1",
                           "resolve all arenas",
                           "register incrementalSales INC_1",
                           "resolve incrementalSales",
                           "register chests CH_1",
                           "register chests CH_SHARED",
                           "register chests CH_SHARED",
                           "resolve chests",
                           "refresh sales"};
    EXPECT_EQ(journal, expected);
}

// Comparing shared pointers compares addresses, so these checks ask for the same record or entity
// and not for an equal copy.
TEST_F(TaskInitWarehousesTest, EntitiesJoinTheirRecordsAndPointAtTheOnesBuiltBefore) {
    task->Inject(*container);
    task->DoStart();
    auto main = characters->Find("MAIN_PLAYER-U1");
    ASSERT_NE(main, nullptr) << "the main character is registered under its record's id";
    EXPECT_EQ(characters->Find("MAIN_PLAYER"), nullptr);
    EXPECT_EQ(main->Data, dynamicModel->GetMainCharacter());
    // The target is held weakly, so it must be locked to compare it. In the journal T_MASTER is
    // registered before MAIN_PLAYER-U1, and no character is left unresolved.
    EXPECT_EQ(main->EvolutionTarget.lock(), characters->Find("T_MASTER"));
    EXPECT_EQ(characters->FailedElements.Count(), 0);

    auto hoe = items->Find("IT_HOE");
    ASSERT_NE(hoe, nullptr);
    EXPECT_EQ(hoe->Data, dynamicModel->GetItem("IT_HOE")) << "the record itself, shared";
    EXPECT_EQ(hoe->Template, model->GetItem("I_HOE"));
    // An entity's id and its definition's id are separate: INV_1 is built from INV_BAG, while
    // ARENA_1 happens to share its id with its definition.
    EXPECT_EQ(inventories->Find("INV_1")->Template->id, "INV_BAG");
    EXPECT_EQ(arenas->Find("ARENA_1")->Template->id, "ARENA_1");
    auto sale = incrementalSales->Find("INC_1");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->Data(), dynamicModel->GetIncrementalSale("INC_1"));
}

TEST_F(TaskInitWarehousesTest, WhatHasNoDefinitionIsReportedAndSkippedButABuildingIsBuiltWithoutOne) {
    task->Inject(*container);
    task->DoStart();
    ASSERT_NE(buildings->Find("B2"), nullptr);
    // Code that reads a building's Template has to expect null, since a missing definition does
    // not stop the building from being registered.
    EXPECT_EQ(buildings->Find("B2")->Template, nullptr);
    EXPECT_EQ(items->Find("IT_LOST"), nullptr);
    EXPECT_EQ(characters->Find("C_GHOST"), nullptr);
    EXPECT_EQ(chests->Find("CH_ODD"), nullptr);
    std::vector<std::string> reported;
    for (const auto& e : analytics->errors) reported.push_back(e.Name + ": " + e.Message);
    // Each message names the missing definition and not the record: B2 leads to B_MISSING, IT_LOST
    // to I_MISSING. The order is that of filling, and the list is exact, so the building is
    // reported even though it is built, and the player left pending in the next test adds no error
    // here.
    EXPECT_EQ(reported,
              (std::vector<std::string>{"MISSING_STATIC: Missing static of type Building with id B_MISSING",
                                        "MISSING_STATIC: Missing static of type Item with id I_MISSING",
                                        "MISSING_STATIC: Missing static of type Character with id T_MISSING",
                                        "MISSING_STATIC: Missing static of type Chest with id C_MISSING"}));
}

TEST_F(TaskInitWarehousesTest, APlayerOwningAMissingCharacterStaysPendingAndTheTaskStillCompletes) {
    task->Inject(*container);
    task->DoStart();
    auto player = players->Find("P1");
    ASSERT_NE(player, nullptr);
    // Being counted as failed does not remove the player: Find still returns it, with the owned
    // characters that could be resolved.
    EXPECT_EQ(players->FailedElements.Count(), 1);
    // Registering and the later resolve step both go through the owned ids, so C_FARMER must not
    // be added a second time. The size is asserted first because the next line reads element 0.
    ASSERT_EQ(player->OwnedCharacters.size(), 1u) << "listed once although it was tried twice";
    EXPECT_EQ(player->OwnedCharacters[0], characters->Find("C_FARMER"));
    EXPECT_TRUE(task->completed);
}

TEST_F(TaskInitWarehousesTest, AChestIdTwiceKeepsTheFirstAndRunningAgainRebuildsWithoutWarnings) {
    task->Inject(*container);
    task->DoStart();
    EXPECT_EQ(chests->Find("CH_SHARED")->data, dynamicModel->GetPlayerChest("CH_SHARED"))
        << "the player chest stays";
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "#Warehouse# Model element with id CH_SHARED is already in warehouse "
                        "ChestWarehouse"),
              1u);
    // Holding on to the first item keeps its memory in use, so the rebuilt one cannot get the same
    // address and the comparison below means something.
    auto firstHoe = items->Find("IT_HOE");
    // Drops the first run's warning, so the count below belongs to the second run alone.
    log.Clear();
    task->DoStart();
    // The second run clears the warehouses before filling them, so ids from the first run do not
    // collide. Without that, every repeated id would add its own warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is already in warehouse"), 1u)
        << "only the shared chest id again";
    EXPECT_NE(items->Find("IT_HOE"), firstHoe) << "the entities are built anew";
    EXPECT_EQ(incrementalSales->Count(), 1);
}

TEST_F(TaskInitWarehousesTest, WithoutItsCollaboratorsTheTaskLogsAndStaysOpen) {
    // Injecting from a container without bindings must not throw; the lack of collaborators only
    // shows once the task starts, as a logged error and a task that is not completed.
    kernel::DiContainer empty;
    task->Inject(empty);  // no data models
    task->DoStart();
    EXPECT_FALSE(task->completed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was not given its collaborators"));
}

TEST_F(TaskInitWarehousesTest, KindsTheGameBindsNoWarehouseOrFactoryForAreLeftOut) {
    // A second container with fewer bindings, used in place of the fixture's. It reuses the
    // fixture's warehouses, so their calls still reach the same journal.
    kernel::DiContainer c;
    c.BindInstance<IGameStaticModel>(model);
    c.BindInstance<IGameDynamicModel>(dynamicModel, "localplayer");
    c.BindInstance<IWarehouse<Item>>(items);
    c.BindInstance<IWarehouse<Inventory>>(inventories);
    c.BindInstance<IWarehouse<Character>>(characters);  // without a character factory
    c.BindInstance<IWarehouse<ChestModel>>(chests);      // without a chest factory
    c.Bind<Item>();
    c.Bind<Inventory>();
    task->Inject(c);
    task->DoStart();
    EXPECT_TRUE(task->completed);
    // The chests are cleared with the other kinds but get nothing without a factory. The
    // characters do not appear at all, because their clearing belongs to the filling step that is
    // left out. With no sales system bound there is no refresh at the end either.
    const Journal expected{"clear inventories", "clear items",         "clear chests",
                           "register items IT_HOE", "register items IT_SEED", "resolve items",
                           "register inventories INV_1", "resolve inventories"};
    EXPECT_EQ(journal, expected);
}
