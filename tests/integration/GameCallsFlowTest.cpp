// The farm game's own calls against orchard-server on loopback, through the
// call engine and libcurl: a verified store purchase claimed once, a premium
// research paid from it and answered again by the next login, the drone
// prize, the premium multiply and the limit on repeated calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "CallTestSupport.h"
#include "GameCalls.h"
#include "GameServer.h"
#include "LocalServerFixture.h"
#include "game/calls/GameCalls.h"
#include "game/model/GameDynamicModel.h"
#include "server/protocol/ErrorCodes.h"

using nlohmann::ordered_json;
using namespace quorvanta;

namespace {

// Runs the game's calls one at a time against a freshly registered account. Replies change two
// client objects, account and dynamicData, both bound in the container under their names; the
// tests read gems and researches from them and compare result codes.
class GameCallsFlowTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        Step();  // the engine starts its send loop
        // Borrowed from the rig: the empty deleter keeps the container from deleting the engine.
        container.BindInstance<server::IWebCallEngine>(
            std::shared_ptr<server::IWebCallEngine>(rig.callEngine, [](server::IWebCallEngine*) {}));
        container.BindInstance<kernel::IMessageBusGlobalSubscriber>(rig.bus);
        container.BindInstance(settings);
        container.BindInstance(rig.clock);
        container.BindInstance(account, "localplayer");
        // Wraps the same model that the tests hold, so research data arriving in a reply can be
        // read through dynamicData.
        container.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicData)),
                               "dynamicData");
        ordered_json body = RegisterAccount();
        ASSERT_EQ(body.value("result", 0), 1) << body.dump();
        ASSERT_TRUE(rig.json->PopulateTree(body["player"], *account));
    }
    // Sends the call and steps the engine until one of its actions ran; its result code (0 when OK).
    template <typename T>
    int Run(const std::shared_ptr<T>& call) {
        // Means no answer yet. Success writes 0 and failure writes the call's error code, so a
        // call that never answers fails the wait and returns -1.
        int code = -1;
        call->Call([&](server::CallBase&) { code = 0; }, [&](server::CallBase& c) { code = c.errorCode; });
        EXPECT_TRUE(testsupport::StepUntil(
            engine, [&] { return code != -1; }, [&] { transport.WaitForActivity(20); }, 30))
            << call->command();
        return code;
    }
    template <typename T>
    std::shared_ptr<T> Make() {
        return container.Instantiate<T>();
    }
    // Marks a purchase as verified for this account through the server's control address, and
    // returns the reply's text for the test to compare.
    std::string Verify(const std::string& inApp) {
        return Send(platform::HttpRequest::Post(server.baseUrl() + "control/purchase",
                                                {{"id_user", account->id_user}, {"inApp", inApp}}))
            .body;
    }
    int Gems() const { return account->ResourceAmount("gems"); }

    // The order of these members matters: rig is built from sharedTransport, and dynamicData
    // further down from rig.json.
    std::shared_ptr<platform::IHttpTransport> sharedTransport{&transport, [](platform::IHttpTransport*) {}};
    testsupport::CallEngineRig rig{engine, sharedTransport, settings};
    kernel::DiContainer container;
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    std::shared_ptr<GameDynamicModel> dynamicData = std::make_shared<GameDynamicModel>(rig.json);
};

}  // namespace

TEST_F(GameCallsFlowTest, AVerifiedPurchasePaysForAPremiumResearchThatTheNextLoginStillHolds) {
    // The balance to follow: 20 at the start, 120 once the pack is claimed, 40 after the research.
    ASSERT_EQ(Gems(), 20);
    // Builds a new call for each attempt, so no attempt carries over the result of an earlier one.
    auto claim = [&] {
        auto call = Make<CallClaimInapp>();
        call->inApp("GEMS_PACK_1");
        return call;
    };
    // Nothing has been verified yet, so the claim is refused and the balance stays at 20.
    EXPECT_EQ(Run(claim()), server::ErrorCodes::InAppInvalidReceipt);
    EXPECT_EQ(Verify("GEMS_PACK_1"), "ok");
    EXPECT_EQ(Verify("NO_SUCH_PACK"), "no in-app product NO_SUCH_PACK in the game data");
    auto claimed = claim();
    ASSERT_EQ(Run(claimed), 0);
    EXPECT_EQ(Gems(), 120);
    ASSERT_EQ(claimed->prizes.size(), 1u);
    EXPECT_EQ(claimed->prizes[0].Type(), corebase::GachaType::RESOURCES);
    // One verification pays for one claim; the successful claim above has used it up.
    EXPECT_EQ(Run(claim()), server::ErrorCodes::InAppInvalidReceipt) << "claimed once";

    auto research = Make<CallLevelUpPremium>();
    research->templateId("CHEF_1").time(static_cast<int>(rig.clock->GetServerTimestamp()));
    ASSERT_EQ(Run(research), 0);
    EXPECT_EQ(Gems(), 40);  // its first level costs 80
    // Asserted first because the next line dereferences the entry.
    ASSERT_TRUE(dynamicData->GetPremiumResearch("CHEF_1"));
    EXPECT_EQ(dynamicData->GetPremiumResearch("CHEF_1")->level, 1);

    // Sent directly and parsed as plain JSON, so these values come from the server and not from
    // the client's own models.
    auto login =
        ordered_json::parse(Call("User/Login", ordered_json{{"id_user", account->id_user}}.dump()).body);
    EXPECT_EQ(login["player"]["resources"]["gems"], 40);
    EXPECT_EQ(login["dynamicData"]["premiumResearches"]["CHEF_1"]["level"], 1);
}

TEST_F(GameCallsFlowTest, DronePrizesTheMultiplyAndTheLimitOnRepeatedCalls) {
    auto kill = Make<CallDroneKill>();
    ASSERT_EQ(Run(kill), 0);
    EXPECT_EQ(kill->prizeGems, localserver::GameCallSettings{}.droneGemPrize);
    // Catching the drone only announces the prize; the gems arrive with the claim that follows.
    EXPECT_EQ(Gems(), 20);
    ASSERT_EQ(Run(Make<CallDroneClaim>()), 0);
    EXPECT_EQ(Gems(), 20 + kill->prizeGems);
    EXPECT_EQ(Run(Make<CallDroneClaim>()), server::ErrorCodes::BadParameters) << "one claim per caught drone";

    ASSERT_EQ(Run(Make<CallMultiplyEarnings>()), 0);
    // The sum is 20 plus the prize minus 20, which leaves exactly the prize. That is too little
    // for a second multiply, so the next call is refused for lack of gems.
    EXPECT_EQ(Gems(), kill->prizeGems);  // the premium multiply costs 20
    EXPECT_EQ(Run(Make<CallMultiplyEarnings>()), server::ErrorCodes::UserFillWarehouseInsufficientPremium);

    // Together with the catch at the top these make three accepted calls, and the fourth is
    // refused as too frequent.
    ASSERT_EQ(Run(Make<CallDroneKill>()), 0);
    ASSERT_EQ(Run(Make<CallDroneKill>()), 0);
    EXPECT_EQ(Run(Make<CallDroneKill>()), localserver::kCalledTooOften);

    ASSERT_EQ(Run(Make<CallClaimVideoPrize>()), 0);
    EXPECT_EQ(account->video_reward_steps, 1);
    EXPECT_EQ(Gems(), kill->prizeGems + 5);  // the game data's base amount
    EXPECT_EQ(Run(Make<CallClaimVideoPrize>()), localserver::kCalledTooOften) << "the next one waits a day";
}

TEST_F(GameCallsFlowTest, WithoutTheControlSwitchNoPurchaseCanBeVerified) {
    // A second server, started beside the fixture's own with the control switch left off.
    localserver::ServerOptions options;
    options.contentRoot = testsupport::ContentRoot();
    options.secret = testsupport::LocalServer::kSecret;
    localserver::GameServer plain(options);  // no --control
    std::string error;
    ASSERT_TRUE(plain.Start(&error)) << error;
    // Run keeps its thread busy until Stop, so it gets one of its own. Start comes first, as the
    // request needs the port.
    std::thread serving([&] { plain.Run(); });
    auto reply = Send(
        platform::HttpRequest::Post("http://127.0.0.1:" + std::to_string(plain.port()) + "/control/purchase",
                                    {{"id_user", account->id_user}, {"inApp", "GEMS_PACK_1"}}));
    plain.Stop();
    // Joined before the status is checked: a std::thread destroyed while still joinable ends the
    // whole process.
    serving.join();
    // Without the switch the address does not exist at all, so the answer is 404 and not a refusal
    // in the body.
    EXPECT_EQ(reply.status, 404);
}
