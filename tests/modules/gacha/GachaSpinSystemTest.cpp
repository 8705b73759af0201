/*
 * Launches spins against a static model with six test spins and watches what comes out. LaunchSpin
 * first checks the spin locally and refuses through the failure action; otherwise it sends a call,
 * and a good reply leads to the prize action and to an event on the global bus. The fixture
 * records the actions in trace and the event's prizes in published.
 */
#include "modules/gacha/GachaSpinSystem.h"

#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "modules/gacha/GachaInstallers.h"
#include "server/calls/CallRecords.h"
#include "server/protocol/ErrorCodes.h"

using server::ErrorCodes;

namespace {

// The server time is 1,700,000,000; the account holds 10 gems.
constexpr const char* kSpins = R"({"gameData": {"spins": {
  "DAILY": {"id": "DAILY", "active": true, "start_date": 1699990000, "end_date": 1700090000,
            "gacha": "G", "resource": "gems", "amount": 10},
  "OFF": {"id": "OFF", "active": false, "start_date": 1699990000, "end_date": 1700090000,
          "gacha": "G", "resource": "gems", "amount": 1},
  "ENDED": {"id": "ENDED", "active": true, "start_date": 1699990000, "end_date": 1700000000,
            "gacha": "G", "resource": "gems", "amount": 1},
  "LATER": {"id": "LATER", "active": true, "start_date": 1700000001, "end_date": 1700090000,
            "gacha": "G", "resource": "gems", "amount": 1},
  "STARTS": {"id": "STARTS", "active": true, "start_date": 1700000000, "end_date": 1700090000,
             "gacha": "G", "resource": "gems", "amount": 1},
  "DEAR": {"id": "DEAR", "active": true, "start_date": 1699990000, "end_date": 1700090000,
           "gacha": "G", "resource": "gems", "amount": 11}
}}})";

class GachaSpinSystemTest : public modulestest::ModulesFixture {
protected:
    // The spins are added to the static model before the system is resolved. EXPECT is used
    // because the ASSERT macros return from the function in a way a constructor does not allow.
    GachaSpinSystemTest() {
        modulestest::StaticDocument s{staticModel};
        EXPECT_TRUE(json->PopulateObject(kSpins, s).ok());
        modules::DIGachaInstaller().InstallBindings(*container);
        spins = container->Resolve<modules::GachaSpinSystem>();
        bus->SubscribeToGlobalBus<server::EventGachaCallSuccessful, &GachaSpinSystemTest::OnPrizes>(this);
    }
    // Mirrors the subscription with the same handler and object, so that the bus is not left
    // calling a destroyed fixture.
    ~GachaSpinSystemTest() override {
        bus->UnSubscribeFromGlobalBus<server::EventGachaCallSuccessful, &GachaSpinSystemTest::OnPrizes>(this);
    }

public:
    // Counts prizes, not events: one event with two prizes adds 2.
    void OnPrizes(const server::EventGachaCallSuccessful& e) { published += static_cast<int>(e.prizes.size()); }

protected:
    // Both outcomes go to one list, so a test also notices an action that runs twice, or both of
    // them running.
    void Launch(const std::string& id) {
        spins->LaunchSpin(
            id, [this](const auto& prizes) { trace.push_back("prizes " + std::to_string(prizes.size())); },
            [this](int code) { trace.push_back("error " + std::to_string(code)); });
    }

    std::shared_ptr<modules::GachaSpinSystem> spins;
    std::vector<std::string> trace;
    int published = 0;
};

TEST_F(GachaSpinSystemTest, RefusalsSendNothing) {
    // ENDED ends exactly at the server time, which shows that the end is exclusive; LATER starts
    // one second after it, and DEAR costs 11 against the 10 gems held.
    struct Case {
        const char* id;
        int code;
    } cases[] = {{"NONE", ErrorCodes::SpinNotFound},
                 {"OFF", ErrorCodes::SpinNotActive},
                 {"ENDED", ErrorCodes::SpinInvalidDate},
                 {"LATER", ErrorCodes::SpinInvalidDate},
                 {"DEAR", ErrorCodes::SpinNotEnoughResources}};
    for (const auto& c : cases) {
        trace.clear();
        Launch(c.id);
        EXPECT_EQ(trace, std::vector<std::string>{"error " + std::to_string(c.code)}) << c.id;
    }
    EXPECT_TRUE(engine->calls.empty());
    spins->LaunchSpin("NONE", nullptr, nullptr);  // no actions: nothing to run
}

TEST_F(GachaSpinSystemTest, ALaunchAsksTheServerAndHandsOverItsPrizes) {
    Launch("STARTS");
    EXPECT_EQ(Sent(), R"(/Spin/Launch {"session":"S-1","spin":"STARTS"})") << "a spin starting now is on";
    Launch("DAILY");
    EXPECT_EQ(Gems(), 10) << "the server charges";
    Reply(R"({"result":1,"errorCode":0,"player":{"resources":{"gems":0}},
              "prizes":[{"type":"RESOURCES","json":"gold","value":50,"highlight":false},
                        {"type":"ITEMS","json":"SWORD","value":1,"highlight":true}]})");
    // Two launches were sent and one was answered, so there is a single entry.
    EXPECT_EQ(trace, std::vector<std::string>{"prizes 2"});
    EXPECT_EQ(published, 2);
    EXPECT_EQ(Gems(), 0) << "the reply's account";

    Launch("DAILY");
    Reply(R"({"result":2,"errorCode":704})");
    // The 704 of the reply does not reach the failure action, which gets 2.
    EXPECT_EQ(trace.back(), "error 2") << "a failed call, whatever the server answered";
}

}  // namespace
