/*
 * Checks creating, joining, finding and caching clans, with server calls recorded and answered by
 * hand. A reply's "dynamicData" is written into a player state that can hold clans, and the clan
 * system reads its clans from there. Refusals that can be decided locally run the action at once
 * and send no call. Results are collected as short texts of clan id and error code, so a test can
 * compare a whole sequence.
 */
#include "liveops/clans/ClanSystem.h"

#include <gtest/gtest.h>

#include "../QuestsRig.h"
#include "data/Character.h"
#include "data/Warehouses.h"
#include "liveops/ClanMember.h"
#include "server/calls/SocialCalls.h"

using namespace corebase;

namespace {

// A player state that holds clan records.
struct ClansModel : liveopstest::DynamicModel, IClansContainer {
    using liveopstest::DynamicModel::DynamicModel;
    IdMap<std::shared_ptr<ClanDynamicModel>> clans;
    std::vector<std::string> Clans() const override { return clans.Keys(); }
    std::shared_ptr<ClanDynamicModel> GetClan(const std::string& id) const override { return FindRecord(clans, id); }
    template <typename V>
    void Visit(V& v) {
        // Visits the base fields first and then adds "clans", the key under which a reply's clan
        // records reach this map.
        liveopstest::DynamicModel::Visit(v);
        v("clans", clans);
    }
};

class ClanSystemTest : public liveopstest::QuestsRig {
protected:
    void SetUp() override {
        json = std::make_shared<kernel::JsonSystem>(
            std::make_shared<ClanMemberJsonCreationConverter>(std::make_shared<ClanMemberFactory>()));  // the replies' members
        container.BindInstance<IGameDynamicModel>(model, "localplayer");
        container.BindInstance<kernel::JsonModelRef>(
            std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(model)), "dynamicData");
        container.BindInstance(account, "localplayer");
        container.BindInstance<kernel::ITimeProvider>(clock);
        // The account has 30 gems while creation costs 50, so by default it is refused for
        // resources.
        ShowAccount(R"({"gems": 30})");
        LoadStatic(R"({"config": {"config": {"clan_creation_resource": "gems", "clan_creation_resource_amount": 50,
            "clan_creation_min_level": 3, "clan_join_min_hours": 24, "clan_expel_min_hours": 12}}})");
        DiClanSystemInstaller().InstallBindings(container);
        Keep<server::CallFindClan>();
        Keep<server::CallGetClanInfo>();
        Keep<server::CallJoinClan>();
        container.Start();
        clans = container.Resolve<ClanSystem>();
    }
    std::shared_ptr<ClansModel> model = std::make_shared<ClansModel>(json);
    std::shared_ptr<ClanSystem> clans;
    std::vector<std::string> trace;
    // Makes an action that appends a line such as "C1 NONE". A failed operation passes no clan,
    // which is written as "null".
    IClanSystem::ClanAction Note() {
        return [this](std::shared_ptr<IClan> clan, EClanOperationError code) {
            trace.push_back((clan ? clan->Id() : "null") + " " + ClanOperationErrorText(code));
        };
    }
    // Lists two ids but carries a record for C1 alone, so C2 cannot be turned into a clan.
    static constexpr const char* kClanReply = R"({"result": 1, "dynamicData": {"clans": {"C1": {"id": "C1",
        "name": "Pears", "leaderId": "U9", "members": {"U9": {"Id": "U9", "nick": "Cy"}}}}}, "clanIds": ["C1", "C2"]})";
};

}  // namespace

// Both conditions fail here, and the resource error shows which is checked first. With no resource
// named, creation costs nothing and the level check is reached: 0 is below the required 3.
TEST_F(ClanSystemTest, CreationIsRefusedLocallyForResourcesFirstThenLevel) {
    EXPECT_FALSE(clans->Create("Pears", "", {}, Note()));
    account->clanId = "none";
    EXPECT_FALSE(clans->IsMember());
    EXPECT_TRUE(engineCalls->calls.empty());
    EXPECT_EQ(trace, std::vector<std::string>{"null NOT_ENOUGH_RESOURCES"});
    ASSERT_EQ(analytics->errors.size(), 1u);
    EXPECT_EQ(analytics->errors[0].Name, "CLAN_CREATION_FAILED");
    EXPECT_EQ(analytics->errors[0].Message, "Failed to create clan with error NotEnoughResources");
    EXPECT_EQ(analytics->errors[0].Severity, kernel::ErrorEvent::ESeverity::Debug);
    staticModel->GetConfiguration()->clan_creation_resource = "";
    EXPECT_FALSE(clans->Create("Pears", "", {}, Note()));
    EXPECT_EQ(trace.back(), "null NOT_ENOUGH_LEVEL") << "free, but the main character is missing (level 0)";
}

// Leaving blocks for 24 hours and being expelled for 12. Left 2 hours ago gives 24 - 2 = 22; left
// 30 and expelled 2 hours ago gives 12 - 2 = 10, as the first wait is over. When both have run out
// the result is 0, not a negative time.
TEST_F(ClanSystemTest, TheWaitToJoinIsTheLongerOfTheLeaveAndExpelDelays) {
    struct Case {
        int64_t leftAgo, expelledAgo, remaining;
    };
    const Case cases[] = {
        {2 * 3600, -1, 22 * 3600},       // never expelled (date 0)
        {30 * 3600, 2 * 3600, 10 * 3600},
        {25 * 3600, 13 * 3600, 0},
        {0, 12 * 3600 - 24 * 3600, 24 * 3600},  // both end at the same second
    };
    for (const auto& c : cases) {
        account->clanLeaveDate = static_cast<int32_t>(kNow - c.leftAgo);
        account->clanExpelDate = c.expelledAgo < 0 ? 0 : static_cast<int32_t>(kNow - c.expelledAgo);
        EXPECT_EQ(clans->CalculateRemainigTimeToJoin(), c.remaining) << c.leftAgo;
    }
    // One hour after leaving, 23 hours remain, so Join returns false and reports the delay to its
    // action.
    account->clanLeaveDate = static_cast<int32_t>(kNow - 3600);
    account->clanExpelDate = 0;
    EXPECT_FALSE(clans->CanJoin());
    EXPECT_FALSE(clans->Join("C1", Note()));
    EXPECT_EQ(trace, std::vector<std::string>{"null EXIT_DELAY_NOT_EXPIRED"});
}

// Follows C1 through the cache: found by search, it is still partial and needs a call; once
// answered, it is served without one; 60 seconds later it has expired and is asked for again.
TEST_F(ClanSystemTest, AClanFoundIsPartialSoGettingItAsksTheServerWhichThenCachesIt) {
    std::vector<std::string> found;
    clans->Find("pe", [&](auto list, EClanOperationError) {
        for (auto& clan : list) found.push_back(clan->Id());
    });
    Answer(0, kClanReply);
    EXPECT_EQ(found, std::vector<std::string>{"C1"}) << "C2 is no registered clan";
    EXPECT_EQ(Sent(0, "fuzzyName"), "pe");
    EXPECT_TRUE(clans->GetClan("C1", Note()));
    ASSERT_EQ(engineCalls->calls.size(), 2u) << "a partial entry";
    Answer(1, kClanReply);
    clans->GetClan("C1", Note());
    EXPECT_EQ(engineCalls->calls.size(), 2u) << "complete and fresh";
    clock->SetServerReferenceTime(kNow + 60);
    clans->GetClan("C1", Note());
    EXPECT_EQ(engineCalls->calls.size(), 3u) << "expired";
    // The action gets the general UNKNOWN_ERROR, while the analytics message keeps the server's
    // own code 4.
    Answer(2, R"({"result": 2, "errorCode": 4})");
    EXPECT_EQ(trace, (std::vector<std::string>{"C1 NONE", "C1 NONE", "null UNKNOWN_ERROR"}));
    ASSERT_FALSE(analytics->errors.empty());
    EXPECT_EQ(analytics->errors.back().Message, "Failed to get info of a clan with error 4");
    // The failed update did not remove C1: its leader and members can still be read from the
    // earlier reply.
    EXPECT_TRUE(clans->IsLeader("U9", "C1"));
    EXPECT_FALSE(clans->IsMember("U1", "C1"));
    EXPECT_EQ(ClanOperationErrorText(static_cast<EClanOperationError>(-1)), "SERVER_UNKOWN_ERROR");
    EXPECT_EQ(ClanOperationErrorText(static_cast<EClanOperationError>(42)), "UNKNOWN_ERROR");
}
