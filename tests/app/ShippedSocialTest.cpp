// The social live operations of the shipped game, bound at the start-up scene,
// against orchard-server on loopback: the ranking "elo" is refreshed into the
// rankings cache, the season of the shipped game data runs on the server's
// calendar and rewards the player's place in it, and every friend call goes
// to the server, whose own records decide (requests, friendships, one gift a
// day), while the replies' friend lists reach the player state; the clans'
// rules are checked by the game first and by the server from its own records,
// the creation is paid, leaving and being expelled keep a player out for a
// while, and clan data is answered from the cache while it is fresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "game/model/GameDynamicModel.h"
#include "liveops/clans/ClanSystem.h"
#include "liveops/friends/FriendsSystem.h"
#include "liveops/inbox/CoreInBoxSystem.h"
#include "liveops/ranking/RankingController.h"
#include "liveops/seasons/SeasonSystem.h"
#include "server/account/UserModel.h"
#include "server/security/CallSecuritySigner.h"

namespace {

using nlohmann::ordered_json;

// Sets one real game against accounts that exist only as signed requests. The game is driven
// through its own systems, while the other player, Bob, acts by calls sent straight to the server,
// so the game learns of them only when it asks.
class ShippedSocialTest : public apptest::ShippedGameTest {
protected:
    // The base sets up the clocks and the server first; pinning here gives every test of the
    // fixture the same calendar day.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();  // 2027-01-15 08:00 UTC, a Friday
    }
    // A call signed with the secret the game ships with, of another account
    // (or of the game's, by its session).
    ordered_json CallAs(const std::string& session, const std::string& path, ordered_json parameters) {
        // Registration has no session yet, so an empty one leaves the key out instead of sending
        // an empty value.
        if (!session.empty()) parameters["session"] = session;
        // Serialised once: the signature is made over exactly the text that is sent, and a second
        // dump after a change would no longer match it.
        const std::string data = parameters.dump();
        // The signer wants a shared pointer but the settings belong to the game. Aliasing an empty
        // pointer gives one that owns nothing and deletes nothing, so it is valid only as long as
        // the game lives.
        server::CallSecuritySigner shipped(std::shared_ptr<server::CoreServerSettings>(
            std::shared_ptr<server::CoreServerSettings>(), &game->ServerSettings()));
        auto reply = Send(platform::HttpRequest::Post(settings->serverURL() + path,
                                                      {{"data", data}, {"data2", shipped.Sign(data)}}));
        // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
        // throwing here.
        return ordered_json::parse(reply.body, nullptr, false);
    }
    // A second account: its session.
    std::string Register() {
        // Goes out without a session and brings one back, which the later calls as this account
        // pass to CallAs.
        ordered_json reply = CallAs("", "User/Register", {{"device", "test device"}, {"lang", "EN"}, {"country", "ES"},
                                                          {"version", 1.2}, {"protocol_version", 2}, {"os", "ANDROID"},
                                                          {"time_zone_diff", 0}});
        // EXPECT and not ASSERT, because googletest's fatal assertions return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_EQ(reply.value("result", 0), 1) << reply.dump();
        return reply.value("session", "");
    }
    // Not owned: it points to the GameStart local to the test body. A test must set it before its
    // first CallAs or Register, since both take the settings for signing from it.
    apptest::GameStart* game = nullptr;
    // Runs one friend operation and steps until it answered: 0 for success, else the failure's code.
    int Answer(apptest::GameStart& start, const std::function<void(corebase::IFriendsSystem::Success,
                                                                   corebase::IFriendsSystem::Failure)>& operation) {
        // Empty until a callback runs, which works whether the answer comes during the call or
        // many frames later. Both callbacks write to this local by reference, so the wait has to
        // be over before the method returns.
        std::optional<int> code;
        operation([&] { code = 0; }, [&](int error) { code = error; });
        EXPECT_TRUE(start.StepUntil([&] { return code.has_value(); })) << LogTail();
        // If no answer came, -100 is returned, so silence cannot be taken for the 0 of success.
        return code.value_or(-100);
    }
};

}  // namespace

TEST_F(ShippedSocialTest, TheRankingIsRefreshedAndTheWeeklySeasonRewardsThePlayersPlace) {
    apptest::GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto& c = start.boot().container();
    auto rankings = c.Resolve<corebase::IRankingController>();
    const std::string me = c.Resolve<server::UserModel>("localplayer")->id_user;
    // Nothing has been fetched yet, so the cache reports the ranking as expired; after the refresh
    // the same question is answered with false.
    EXPECT_TRUE(rankings->IsRankingExpired("elo"));
    bool refreshed = false;
    rankings->RefreshRanking("elo", [&] { refreshed = true; }, [] { FAIL() << "the server answers"; });
    ASSERT_TRUE(start.StepUntil([&] { return refreshed; })) << LogTail();
    auto elo = rankings->GetRanking("elo");
    ASSERT_TRUE(elo);
    // The game's account is the only one on this test's server, so the ranking has a single entry
    // and the player must be in it.
    ASSERT_EQ(elo->GetRankingCount(), 1);
    EXPECT_EQ(elo->GetRankingItem(0).Id(), me);
    EXPECT_FALSE(rankings->IsRankingExpired("elo"));

    auto seasons = c.Resolve<corebase::SeasonSystem>();
    auto season = seasons->GetFirstNotFinishedSeason();
    ASSERT_TRUE(season) << "the shipped game data's season is registered at the login";
    EXPECT_EQ(season->Id(), "WEEKLY_LEAGUE");
    EXPECT_EQ(season->RewardCount(), 3);
    // The week began on Monday 2027-01-11 00:00 UTC, its pre-season an hour long.
    EXPECT_TRUE(seasons->HasStarted("WEEKLY_LEAGUE"));
    EXPECT_FALSE(seasons->IsPreSeason("WEEKLY_LEAGUE"));
    // From Monday 00:00 to Friday 08:00 is 4 * 86400 + 8 * 3600 = 374400 s, with the pre-season
    // hour counted in. The remaining time is the rest of the week: 604800 - 374400 = 230400 s.
    EXPECT_EQ(seasons->CalculateSecondsElapsed("WEEKLY_LEAGUE", true), kServerStart - 1799625600);
    EXPECT_EQ(seasons->CalculateSecondsRemaining("WEEKLY_LEAGUE"), 1799625600 + 7 * 86400 - kServerStart);
    auto chosen = seasons->SelectRewards(me, "WEEKLY_LEAGUE");
    // Of the season's three rewards, one is chosen for the player's place.
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_TRUE(chosen[0]);
    EXPECT_EQ(chosen[0]->Id(), "WEEKLY_LEAGUE_FIRST") << "the only player holds the first place";
}

TEST_F(ShippedSocialTest, EveryFriendCallIsDecidedByTheServerAndItsListsReachThePlayerState) {
    apptest::GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    // Set before the first direct call, as CallAs signs with this game's settings.
    game = &start;
    auto& c = start.boot().container();
    auto friends = c.Resolve<corebase::IFriendsSystem>();
    auto dynamic = c.Resolve<quorvanta::GameDynamicModel>("localplayer");
    // With the game's own session a direct call acts as the player. It is used to give the account
    // a nick, because friend calls address players by nick.
    const std::string mine = start.ServerSettings().session();
    const ordered_json named = CallAs(mine, "User/UpdateNick", {{"nick", "Ann"}});
    ASSERT_EQ(named["result"], 1) << named.dump();
    const std::string bob = Register();
    ASSERT_EQ(CallAs(bob, "User/UpdateNick", {{"nick", "Bob"}})["result"], 1);

    using S = corebase::IFriendsSystem::Success;
    using F = corebase::IFriendsSystem::Failure;
    // The game hands the server's refusal on as the failure code: 1500 here for a nick nobody has,
    // 1506 for a gift to someone who is not a friend.
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->InviteFriend("Nobody", s, f); }), 1500);
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->SendGift("Bob", s, f); }), 1506) << "no friend yet";
    // Bob asks; the request reaches the player's inbox.
    ASSERT_EQ(CallAs(bob, "Friends/Invite", {{"nick", "Ann"}})["result"], 1);
    // Bob's request is still open on the server, so an invitation in the other direction is
    // refused too.
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->InviteFriend("Bob", s, f); }), 1503) << "already pending";
    auto inbox = c.Resolve<corebase::CoreInBoxSystem>();
    bool read = false;
    // Bob's request was made on the server, so the game has to refresh its inbox before the
    // message and its id can be found.
    inbox->Refresh([&](server::CallInBoxRefresh&) { read = true; }, {});
    ASSERT_TRUE(start.StepUntil([&] { return read; })) << LogTail();
    std::string request;
    for (const auto& id : inbox->GetMessagesIds())
        if (inbox->GetMessage(id)->GetType() == corebase::Message::MessageType::FRIEND_REQUEST) request = id;
    ASSERT_FALSE(request.empty());

    // An id that matches no request is refused, and the real request survives it: the acceptance
    // that follows still succeeds.
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->CancelFriend("Bob", "FRIEND_REQUEST_forged", s, f); }), 1504);
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->AcceptFriend("Bob", request, s, f); }), 0);
    // No refresh was made in between: the list in the player state comes from the reply to the
    // acceptance.
    ASSERT_TRUE(dynamic->friends);
    ASSERT_TRUE(dynamic->friends->GetFriendByNick("Bob"));
    EXPECT_FALSE(dynamic->friends->GetFriendByNick("Bob")->todayGifted);
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->AcceptFriend("Bob", request, s, f); }), 1504) << "used up";

    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->SendGift("Bob", s, f); }), 0);
    EXPECT_TRUE(dynamic->friends->GetFriendByNick("Bob")->todayGifted);
    // The clock is pinned, so this is still the same day and the second gift must be refused.
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->SendGift("Bob", s, f); }), 429) << "one gift a day";
    const ordered_json bobsInbox = CallAs(bob, "InBox/Refresh", ordered_json::object());
    EXPECT_EQ(bobsInbox["dynamicData"]["inbox"]["message_count"], 1) << "the gift waits in Bob's inbox";

    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->RefreshFriends(s, f); }), 0);
    EXPECT_EQ(dynamic->friends->friendsCount(), 1);
    // Nobody is not a friend, so the whole call fails and Bob stays. The next call, which names
    // Bob alone, succeeds because of that.
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->DeleteFriends({"Bob", "Nobody"}, s, f); }), 1506)
        << "all or none";
    EXPECT_EQ(Answer(start, [&](S s, F f) { friends->DeleteFriends({"Bob"}, s, f); }), 0);
    EXPECT_FALSE(dynamic->friends->GetFriendByNick("Bob"));
    ASSERT_TRUE(dynamic->suggested_friends);
    EXPECT_EQ(dynamic->suggested_friends->friends.count("Bob"), 1u) << "no friend, so suggested";
    // The requests are counted where they arrive, so Bob's direct Friends/Invite is among them;
    // the other five paths are called by the game alone.
    for (const char* path : {"Friends/Invite", "Friends/Accept", "Friends/Cancel", "Friends/Delete", "Friends/Refresh",
                             "Friends/SendGift"})
        EXPECT_GE(RequestsOf(path), 1) << path;
}

// Follows one clan from creation to leaving. The same clan object is checked throughout, so the
// test also shows when the game's copy changes: after its own operations, or after a fetch once
// the cached entry is too old.
TEST_F(ShippedSocialTest, ClansAreRuledByTheServersRecordsAndCachedByTheGame) {
    apptest::GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    game = &start;
    auto& c = start.boot().container();
    auto clans = c.Resolve<corebase::IClanSystem>();
    auto account = c.Resolve<server::UserModel>("localplayer");
    using corebase::EClanOperationError;
    using Result = std::pair<std::shared_ptr<corebase::IClan>, EClanOperationError>;
    // Turns an operation with a callback into a value. The operation's own bool is ignored,
    // because a refusal also arrives through the callback, even one decided without the server. If
    // nothing arrives, the result is a null clan with ServerUnknownError.
    auto clanCall = [&](const std::function<bool(corebase::IClanSystem::ClanAction)>& operation) {
        std::optional<Result> result;
        operation([&](std::shared_ptr<corebase::IClan> clan, EClanOperationError code) { result = Result{clan, code}; });
        EXPECT_TRUE(start.StepUntil([&] { return result.has_value(); })) << LogTail();
        return result.value_or(Result{nullptr, EClanOperationError::ServerUnknownError});
    };
    // The same for operations that answer with a code and no clan.
    auto codeCall = [&](const std::function<bool(corebase::IClanSystem::CodeAction)>& operation) {
        std::optional<EClanOperationError> code;
        operation([&](EClanOperationError c2) { code = c2; });
        EXPECT_TRUE(start.StepUntil([&] { return code.has_value(); })) << LogTail();
        return code.value_or(EClanOperationError::ServerUnknownError);
    };
    ASSERT_EQ(CallAs(start.ServerSettings().session(), "User/UpdateNick", {{"nick", "Ann"}})["result"], 1);
    EXPECT_FALSE(clans->IsMember());
    EXPECT_TRUE(clans->CanCreate());
    EXPECT_EQ(codeCall([&](auto a) { return clans->Leave("CLAN_X", a); }), EClanOperationError::NotInClan);

    // Read before the creation, which costs 10 gems.
    const int gems = account->ResourceAmount("gems");
    auto [created, code] = clanCall([&](auto a) { return clans->Create("Orchard League", "We grow", {{"flag", "pear"}}, a); });
    ASSERT_EQ(code, EClanOperationError::None);
    ASSERT_TRUE(created);
    EXPECT_EQ(account->ResourceAmount("gems"), gems - 10) << "the server charged the creation";
    EXPECT_EQ(account->clanId, created->Id());
    EXPECT_TRUE(clans->IsMember());
    EXPECT_TRUE(clans->IsLeader());
    EXPECT_EQ(created->GetVisualValue("flag"), "pear");
    // The game already knows it is in a clan and refuses by itself, which the unchanged request
    // count confirms.
    EXPECT_EQ(clanCall([&](auto a) { return clans->Create("Second", "", {}, a); }).second,
              EClanOperationError::AlreadyInClan);
    EXPECT_EQ(RequestsOf("Clan/CreateClan"), 1) << "refused before any call";

    // Bob joins through the server; the game asks for the clan again only once its cache entry expired.
    const std::string bob = Register();
    // Clan members are addressed by account id, not by nick, so Bob's id is taken from this reply.
    const std::string bobId = CallAs(bob, "User/UpdateNick", {{"nick", "Bob"}})["player"]["id_user"];
    EXPECT_EQ(CallAs(bob, "Clan/CreateClan", {{"clanId", created->Id()}, {"name", "Thieves"}})["errorCode"], 11)
        << "a clan id of another account's";
    // Sent past the game, which therefore still counts one member until it fetches the clan again.
    ASSERT_EQ(CallAs(bob, "Clan/JoinClan", {{"clanId", created->Id()}})["result"], 1);
    EXPECT_EQ(CallAs(bob, "Clan/KickPlayer", {{"clanId", created->Id()}, {"memberId", account->id_user}})["errorCode"],
              1708) << "only the leader kicks";
    EXPECT_EQ(clanCall([&](auto a) { return clans->GetClan(created->Id(), a); }).first, created);
    EXPECT_EQ(RequestsOf("Clan/GetClanInfo"), 0) << "fresh in the cache";
    EXPECT_EQ(created->MembersCount(), 1);
    // Moves the device's clock past the cache entry's lifetime while the server's clock stays, so
    // from here on the game is 61 s ahead. The waiting time after leaving depends on this gap.
    deviceClock.AdvanceSeconds(61);
    EXPECT_EQ(clanCall([&](auto a) { return clans->GetClan(created->Id(), a); }).second, EClanOperationError::None);
    EXPECT_EQ(RequestsOf("Clan/GetClanInfo"), 1);
    // Read from the pointer obtained at the creation: the fetch updated the existing object
    // instead of replacing it.
    EXPECT_EQ(created->MembersCount(), 2);
    EXPECT_TRUE(clans->IsMember(bobId, created->Id()));

    // The optional tells no answer yet from an empty list. The lower-case word finds "Orchard
    // League", so the search matches part of a name regardless of case, and the result is the
    // object already held.
    auto found = std::optional<std::vector<std::shared_ptr<corebase::IClan>>>();
    clans->Find("league", [&](auto list, EClanOperationError) { found = list; });
    ASSERT_TRUE(start.StepUntil([&] { return found.has_value(); }));
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front(), created);

    EXPECT_EQ(clanCall([&](auto a) { return clans->UpdateDescription("We grow pears", a); }).second,
              EClanOperationError::None);
    EXPECT_EQ(created->Description(), "We grow pears");
    EXPECT_EQ(created->GetVisualValue("flag"), "pear") << "the visuals were not sent";
    EXPECT_EQ(codeCall([&](auto a) { return clans->KickPlayer(created->Id(), bobId, a); }), EClanOperationError::None);
    // No fetch is needed here: after the game's own successful kick its copy of the clan no longer
    // lists Bob.
    EXPECT_FALSE(clans->IsMember(bobId, created->Id()));
    // The expulsion is held in the server's records, so it also stops a direct call.
    EXPECT_EQ(CallAs(bob, "Clan/JoinClan", {{"clanId", created->Id()}})["errorCode"], 1706) << "expelled a while";

    EXPECT_EQ(codeCall([&](auto a) { return clans->Leave(created->Id(), a); }), EClanOperationError::None);
    EXPECT_EQ(account->clanId, "none");
    EXPECT_FALSE(clans->IsMember());
    // A day of 86400 s counted from the server's leaving time, of which the game's clock has
    // already passed 61 s: 86339 s remain.
    EXPECT_EQ(clans->CalculateRemainigTimeToJoin(), 24 * 3600 - 61) << "left at the server's time, 61 s behind the game's";
    EXPECT_EQ(clanCall([&](auto a) { return clans->Join(created->Id(), a); }).second,
              EClanOperationError::ExitDelayNotExpired);
    EXPECT_EQ(RequestsOf("Clan/JoinClan"), 2) << "Bob's two; the game's was refused before sending";
}
