/*
 * Checks the game's server calls from both ends without a network. Calls are made by the
 * container, which supplies the session and the models that replies merge into. One test sends
 * them to a recording engine and compares path and body; the other feeds reply texts to
 * PopulateReply and reads the shared account and dynamic data. The replies build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "AccountCallsRig.h"
#include "game/calls/GameCalls.h"
#include "game/model/GameDynamicModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/time/WallClock.h"

using namespace quorvanta;
using server::CallBase;

namespace {

// The calls made as the scene's container makes them, kept instead of sent.
class GameCallsTest : public ::testing::Test {
protected:
    // Bound before any call is made, and bound to the same object the tests read, so what a reply
    // merges can be seen through dynamicData.
    GameCallsTest() {
        rig.container.BindInstance(
            std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicData)), "dynamicData");
    }
    template <typename T>
    std::shared_ptr<T> Make() {
        return rig.container.Instantiate<T>();
    }

    // Member order matters here: the clock must exist before the scope that installs it, and both
    // come before the rig so that it is built under the fixed time.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000),
                                    platform::TimeSpan(0, 0, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    testsupport::AccountCallsRig rig;
    // An alias for the rig's own pointer and not a copy, so it has to be declared after the rig.
    std::shared_ptr<server::UserModel>& player = rig.account;
    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<GameDynamicModel> dynamicData = std::make_shared<GameDynamicModel>(json);
};

}  // namespace

TEST_F(GameCallsTest, EachCallHasItsPathAndSendsTheSessionOfItsCreationAndItsParameters) {
    auto claim = Make<CallClaimInapp>();
    claim->inApp("GEMS_PACK_1");
    auto boost = Make<CallConsumeBoost>();
    boost->boostId(BoosterStaticModel::eBoosterId::TIME_MACHINE);
    auto premium = Make<CallLevelUpPremium>();
    premium->templateId("CHEF_1").time(1'700'000'123);
    struct Row {
        std::shared_ptr<CallBase> call;
        const char* path;
        const char* sent;
    };
    // The bodies are compared as exact text, so the order of the fields counts as well. The boost
    // goes out by its enum name, and the time, though set as a number, as a quoted string.
    std::vector<Row> rows = {
        {claim, "/User/ClaimInapp", R"({"session":"S-1","inApp":"GEMS_PACK_1"})"},
        {Make<CallClaimVideoPrize>(), "/User/ClaimVideoPrize", R"({"session":"S-1"})"},
        {boost, "/User/ConsumeBoost", R"({"session":"S-1","boostId":"TIME_MACHINE"})"},
        {premium, "/Research/LevelUpPremium",
         R"({"session":"S-1","templateId":"CHEF_1","time":"1700000123"})"},
        {Make<CallMultiplyEarnings>(), "/User/MultiplyEarnings", R"({"session":"S-1"})"},
        {Make<CallDroneKill>(), "/User/DroneKill", R"({"session":"S-1"})"},
        {Make<CallDroneClaim>(), "/User/DroneClaim", R"({"session":"S-1"})"},
    };
    // Set between creating the calls and sending them, so the S-1 in each body shows that the
    // session was taken at creation.
    rig.settings->SetSession("S-2");  // a later login does not change calls already made
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].path);
        EXPECT_EQ(rows[i].call->command(), rows[i].path);
        rows[i].call->Call(nullptr, nullptr);
        // The i-th recorded request belongs to the i-th row, because the rows are sent in order
        // and each sends once; the count after the loop confirms it.
        EXPECT_EQ(rig.Sent(i), rows[i].sent);
    }
    EXPECT_EQ(rig.engine->calls.size(), rows.size());
    EXPECT_THROW(premium->Set("time", "soon"), std::invalid_argument);  // an integer only
}

TEST_F(GameCallsTest, RepliesMergeIntoTheAccountAndTheGamesPlayerState) {
    auto premium = Make<CallLevelUpPremium>();
    // The reply has a player part and a dynamicData part, and one call fills both models.
    ASSERT_TRUE(premium
                    ->PopulateReply(*json, R"({"result":1,"errorCode":99,"player":{"resources":{"gems":30}},
        "dynamicData":{"premiumResearches":{"CHEF_1":{"id":0,"templateId":"CHEF_1","level":2}}}})")
                    .ok());
    EXPECT_EQ(player->ResourceAmount("gems"), 30);
    ASSERT_TRUE(dynamicData->GetPremiumResearch("CHEF_1"));
    EXPECT_EQ(dynamicData->GetPremiumResearch("CHEF_1")->level, 2);

    auto boost = Make<CallConsumeBoost>();
    ASSERT_TRUE(boost
                    ->PopulateReply(*json, R"({"result":1,"errorCode":99,"player":{"resources":{"gems":30}},
        "dynamicData":{"items":{"BOLT_2":{"id":"BOLT_2","templateId":"BOLT_2","quantity":1}}}})")
                    .ok());
    ASSERT_TRUE(dynamicData->GetItemByTemplateId("BOLT_2"));
    EXPECT_EQ(dynamicData->GetItemByTemplateId("BOLT_2")->quantity, 1);
    EXPECT_TRUE(dynamicData->GetPremiumResearch("CHEF_1"));  // the earlier reply's records stay

    auto claim = Make<CallClaimInapp>();
    // 130 is the balance after the prize: the 30 from before plus 100. The prize is only listed on
    // the call; adding it to the account as well would give 230.
    ASSERT_TRUE(claim
                    ->PopulateReply(*json, R"({"result":1,"errorCode":99,"player":{"resources":{"gems":130}},
        "dynamicData":{},"prizes":[{"type":"RESOURCES","json":"gems","value":100}]})")
                    .ok());
    EXPECT_EQ(player->ResourceAmount("gems"), 130);
    ASSERT_EQ(claim->prizes.size(), 1u);
    EXPECT_EQ(claim->prizes[0].Type(), corebase::GachaType::RESOURCES);

    auto video = Make<CallClaimVideoPrize>();
    // This reply has no dynamicData part and is still accepted.
    ASSERT_TRUE(video
                    ->PopulateReply(*json, R"({"result":1,"errorCode":99,
        "player":{"video_reward_time":1700000100,"video_reward_steps":3,"resources":{"gems":145}}})")
                    .ok());
    EXPECT_EQ(player->video_reward_steps, 3);
    EXPECT_EQ(player->ResourceAmount("gems"), 145);

    auto kill = Make<CallDroneKill>();
    // With no player part in the reply, the gems won are read from the call itself.
    ASSERT_TRUE(kill->PopulateReply(*json, R"({"result":1,"errorCode":99,"prizeGems":7})").ok());
    EXPECT_EQ(kill->prizeGems, 7);
}
