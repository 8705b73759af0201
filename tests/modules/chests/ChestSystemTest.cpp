/*
 * Checks the rules for starting, finishing and buying open chests against a fake server and a
 * settable clock. The constructor loads static and dynamic chest data, binds the call factories,
 * fills the warehouse with chest models and then resolves the system under test. A test calls the
 * system, compares the request sent, feeds in a reply and reads the callbacks from a trace.
 * Refusals reach the error callback without a request, while records and models change only once a
 * successful reply has arrived.
 */
#include "modules/chests/ChestSystem.h"

#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "data/Warehouses.h"
#include "modules/chests/ChestInstallers.h"
#include "server/calls/CallRecords.h"
#include "server/calls/ChestCalls.h"
#include "server/protocol/ErrorCodes.h"

using server::ErrorCodes;

namespace {

// Now is 1,700,000,000. SILVER opens in an hour; time costs 1 gem per 10 s.
// closed (key "k-closed") has not started; opening (key "k-opening") runs
// from 100 s ago for 100 s more; "twin" is both a free chest, due now, and a
// player chest still opening.
constexpr const char* kChestData = R"({"gameData": {
  "resources": {
    "gems": {"id": "gems", "resource": "gems", "premium": true},
    "time": {"id": "time", "resource": "time", "interpolate_conversion": true,
             "premium_conversion_range": [0, 10], "premium_conversion_value": [0, 1]}},
  "chests": {"SILVER": {"id": "SILVER", "gacha": "G", "time_to_open": 3600, "icon": "", "name": "Silver"}}}})";
// Player chests have keys that differ from their ids, so a mix-up of the two shows. The free chest
// uses "twin" for both.
constexpr const char* kChestState = R"({"dynamicData": {
  "playerChests": {
    "k-closed": {"id": "closed", "templateId": "SILVER", "isOpening": false, "startOpenTime": 0, "finishOpenTime": 0},
    "k-opening": {"id": "opening", "templateId": "SILVER", "isOpening": true,
                  "startOpenTime": 1699999900, "finishOpenTime": 1700000100},
    "k-twin": {"id": "twin", "templateId": "SILVER", "isOpening": true,
               "startOpenTime": 1699999900, "finishOpenTime": 1700003500}},
  "freeChests": {
    "twin": {"id": "twin", "templateId": "SILVER", "isOpening": true,
             "startOpenTime": 1699996400, "finishOpenTime": 1700000000}}}})";

// A successful reply with a single prize, which the trace records as "prizes 1".
constexpr const char* kPrizes = R"({"result":1,"errorCode":0,
  "prizes":[{"type":"RESOURCES","json":"gold","value":50,"highlight":false}]})";

class ChestSystemTest : public modulestest::ModulesFixture {
protected:
    // Order matters here: the documents are loaded before models are built from their records, and
    // the bindings are made before the eager instances are created.
    ChestSystemTest() {
        modulestest::StaticDocument s{staticModel};
        EXPECT_TRUE(json->PopulateObject(kChestData, s).ok());
        modulestest::DynamicDocument d{dynamicModel};
        EXPECT_TRUE(json->PopulateObject(kChestState, d).ok());
        auto& c = *container;
        // The test and the system share this one warehouse, so a model the system removes is gone
        // from the test's view too.
        c.BindInstance<corebase::IWarehouse<corebase::ChestModel>>(warehouse);
        c.Bind<server::CallStartOpen::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallOpenInstantly::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallFinishOpen::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallFinishOpenFree::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallFinishOpenInstantly::Factory>().AsSingle().NonLazy();
        modules::DIChestInstaller().InstallBindings(c);
        c.CreateEagerInstances();
        // The chest models as the warehouse task builds them: one per record, by record id.
        auto factory = c.Resolve<corebase::IFactory<corebase::ChestModel>>();
        for (auto ids : {dynamicModel->PlayerChests(), dynamicModel->FreeChests()})
            for (const auto& key : ids) {
                // The loop mixes keys of both kinds. "twin" is no player key, as that record sits
                // under "k-twin", so it falls through to the free chests.
                auto record = dynamicModel->GetPlayerChest(key);
                if (!record) record = dynamicModel->GetFreeChest(key);
                auto chest = factory->Create();
                chest->Init(record, staticModel->GetChest(record->templateId));
                // Player chests come first, so the id "twin" gets the player chest's model. The
                // free chest's model finds the id taken and is not registered.
                if (!warehouse->Find(record->id)) warehouse->Register(record->id, chest);
            }
        warehouse->ResolvePending();
        chests = c.Resolve<modules::ChestSystem>();
    }

    // Only the number of prizes goes into the trace, enough to tell that the success callback ran
    // and with how many.
    modules::ChestSystem::OnChestSuccess Prizes() {
        return [this](const auto& prizes) { trace.push_back("prizes " + std::to_string(prizes.size())); };
    }
    modules::ChestSystem::OnChestError Error() {
        return [this](int code) { trace.push_back("error " + std::to_string(code)); };
    }
    // Reading empties the trace, so each expectation covers only the callbacks since the previous
    // read.
    std::vector<std::string> Trace() {
        auto out = trace;
        trace.clear();
        return out;
    }
    void SetNow(int64_t unix) {
        device.SetUtc(platform::DateTime::FromUnixSeconds(unix));
    }
    using Strings = std::vector<std::string>;

    // Member initializers run before the constructor's body, so the warehouse already exists when
    // the body binds it.
    std::shared_ptr<corebase::ChestWarehouse> warehouse = std::make_shared<corebase::ChestWarehouse>();
    std::shared_ptr<modules::ChestSystem> chests;
    std::vector<std::string> trace;
};

// An unknown id gives 1813 and a chest already opening gives 1816, both before a request is made.
// The request carries the current time as a string.
TEST_F(ChestSystemTest, StartingToOpen) {
    chests->StartOpen("nowhere", nullptr, Error());
    chests->StartOpen("opening", nullptr, Error());
    EXPECT_EQ(Trace(), (Strings{"error 1813", "error 1816"}));
    EXPECT_TRUE(engine->calls.empty());
    chests->StartOpen("closed", [this] { trace.push_back("started"); }, Error());
    EXPECT_EQ(Sent(), R"(/ChestsService/StartOpen {"session":"S-1","id":"closed","time":"1700000000"})");
    Reply(R"({"result":1,"errorCode":0})");
    EXPECT_EQ(Trace(), Strings{"started"});
    EXPECT_TRUE(dynamicModel->GetPlayerChest("k-closed")) << "a started chest stays";
}

// A chest that was not started gives 1816. One finishing at 1,700,000,100 gives 1850 a second
// earlier and is accepted at that very second.
TEST_F(ChestSystemTest, FinishingIsAcceptedFromTheFinishTimeOnAndRemovesByKeyAndId) {
    chests->FinishOpen("closed", "k-closed", Prizes(), Error());
    SetNow(1'700'000'099);
    chests->FinishOpen("opening", "k-opening", Prizes(), Error());
    EXPECT_EQ(Trace(), (Strings{"error 1816", "error 1850"}));
    SetNow(1'700'000'100);
    chests->FinishOpen("opening", "k-opening", Prizes(), Error());
    EXPECT_EQ(Sent(), R"(/ChestsService/FinishOpen {"session":"S-1","id":"opening","time":"1700000100"})");
    // The model stays while the call is under way. The reply then removes the record by its key
    // and the model by its id.
    ASSERT_TRUE(warehouse->Find("opening"));
    Reply(kPrizes);
    EXPECT_EQ(Trace(), Strings{"prizes 1"});
    EXPECT_FALSE(dynamicModel->GetPlayerChest("k-opening"));
    EXPECT_FALSE(warehouse->Find("opening"));
}

TEST_F(ChestSystemTest, AFreeChestCountsBeforeAChestModelOfTheSameId) {
    // The player chest "twin" is not due, the free one is.
    chests->FinishOpen("twin", "twin", Prizes(), Error());
    // Judged by the player chest, which runs until 1,700,003,500, this would have been refused.
    // The free record is due now, so the request goes out, still to the ordinary chest service.
    EXPECT_EQ(Sent(), R"(/ChestsService/FinishOpen {"session":"S-1","id":"twin","time":"1700000000"})");
    Reply(kPrizes);
    EXPECT_FALSE(dynamicModel->GetFreeChest("twin")) << "removed from the free chests";
    EXPECT_TRUE(dynamicModel->GetPlayerChest("k-twin"));
    EXPECT_FALSE(warehouse->Find("twin")) << "the model of that id is let go";
    // The free record is gone by now, and the player chest that shares the id does not stand in
    // for it.
    chests->FinishOpenFree("twin", Prizes(), Error());
    EXPECT_EQ(Trace(), (Strings{"prizes 1", "error 1813"}));
}

TEST_F(ChestSystemTest, FinishingFreeChestsGoesThroughTheirOwnService) {
    chests->FinishOpenFree("twin", Prizes(), Error());
    EXPECT_EQ(Sent(), R"(/FreeChestsService/FinishOpen {"session":"S-1","id":"twin","time":"1700000000"})");
    Reply(kPrizes);
    EXPECT_EQ(Trace(), Strings{"prizes 1"});
    EXPECT_FALSE(dynamicModel->GetFreeChest("twin"));
}

TEST_F(ChestSystemTest, FinishingInstantlyIsForRunningChestsThatTheAccountCanPayFor) {
    chests->FinishOpenInstantly("twin", "twin", Prizes(), Error());  // due: finished with FinishOpen
    chests->FinishOpenInstantly("closed", "k-closed", Prizes(), Error());
    // The price equals the balance exactly, and that is enough: no error is traced and the request
    // is sent.
    chests->FinishOpenInstantly("opening", "k-opening", Prizes(), Error());  // 100 s for 10 gems; 10 held
    EXPECT_EQ(Trace(), (Strings{"error 1850", "error 1816"}));
    EXPECT_EQ(Sent(), R"(/ChestsService/FinishOpenInstantly {"session":"S-1","id":"opening","time":"1700000000"})");
    // One gem short of the 10 needed.
    account->SetResources({{"gems", 9}});
    chests->FinishOpenInstantly("opening", "k-opening", Prizes(), Error());
    EXPECT_EQ(Trace(), Strings{"error 1801"});
    // One second before the chest's start time. The 100 gems rule out the price as the reason for
    // the refusal.
    SetNow(1'699'999'899);
    account->SetResources({{"gems", 100}});
    chests->FinishOpenInstantly("opening", "k-opening", Prizes(), Error());
    EXPECT_EQ(Trace(), Strings{"error 1850"}) << "before it started";
}

TEST_F(ChestSystemTest, OpeningInstantlyPricesAClosedChestByItsTimeToOpen) {
    // At 1 gem per 10 s the full 3600 s cost 360, far above the 10 gems held. The running chest is
    // refused for its state instead.
    chests->OpenInstantly("closed", "k-closed", Prizes(), Error());
    chests->OpenInstantly("opening", "k-opening", Prizes(), Error());
    EXPECT_EQ(Trace(), (Strings{"error 1801", "error 1816"})) << "an hour costs 360 gems";
    EXPECT_TRUE(engine->calls.empty());
    account->SetResources({{"gems", 360}});
    chests->OpenInstantly("closed", "k-closed", Prizes(), Error());
    EXPECT_EQ(Sent(), R"(/ChestsService/OpenInstantly {"session":"S-1","id":"closed","time":"1700000000"})");
    EXPECT_EQ(Gems(), 360) << "the server charges";
    Reply(R"({"result":2,"errorCode":1801})");
    // The callback receives the reply's result, 2, and not its errorCode, 1801.
    EXPECT_EQ(Trace(), Strings{"error 2"});
    EXPECT_TRUE(dynamicModel->GetPlayerChest("k-closed")) << "nothing changes on a failed call";
}

TEST_F(ChestSystemTest, PricesAndTimesLeft) {
    auto model = warehouse->Find("closed");
    ASSERT_TRUE(model);
    // The pair holds seconds and gems. A closed chest counts its whole opening time, a running one
    // only what is left.
    EXPECT_EQ(chests->GetOpenInstantlyPriceQuantity(*model), (std::pair<int64_t, int>{3600, 360}));
    EXPECT_EQ(chests->GetOpenInstantlyPriceQuantity(*dynamicModel->GetPlayerChest("k-opening")),
              (std::pair<int64_t, int>{100, 10}));
    SetNow(1'700'000'500);
    // The time left is not held at zero: 1,700,000,100 - 1,700,000,500 = -400. Only the price is.
    EXPECT_EQ(chests->GetOpenInstantlyPriceQuantity(*dynamicModel->GetPlayerChest("k-opening")),
              (std::pair<int64_t, int>{-400, 0})) << "an overdue chest costs nothing";
    EXPECT_EQ(chests->GetOpenInstantlyPriceResource(), "gems");
}

}  // namespace
