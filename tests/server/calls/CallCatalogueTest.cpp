/*
 * Checks the concrete calls against a table of paths and session rules, then their parameter names
 * and kinds, the parameters they fill themselves, and how replies reach the shared models. Calls
 * are made by a container holding the session, clock, player and models, and are handed to an
 * engine that just records them. Replies are therefore fed by hand: a test runs PopulateReply and
 * then, where the actions matter, ProcessResult. A session set before Make and changed before Call
 * shows at which moment a call read it.
 */
#include "server/calls/CallCatalogue.h"

#include <gtest/gtest.h>

#include "kernel/bus/MessageBus.h"
#include "kernel/json/JsonSystem.h"
#include "platform/time/WallClock.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/BuildingCalls.h"
#include "server/calls/ChestCalls.h"
#include "server/calls/ItemCalls.h"
#include "server/calls/SocialCalls.h"
#include "server/calls/StoreCalls.h"

using namespace server;

namespace {

// Keeps the calls handed to it instead of sending them.
struct RecordingEngine : IWebCallEngine {
    // Shared ownership keeps the sent calls alive and lets a test count them.
    std::vector<std::shared_ptr<CallBase>> calls;
    void AddNewCall(std::shared_ptr<CallBase> call) override { calls.push_back(std::move(call)); }
    void InitEngine() override {}
    void Stop() override {}
};

// A shared model a reply member refers to.
struct Shared {
    int n = 0;
    std::string keep = "kept";
    // Names the members for the JSON reader and writer. A reply that lacks one of these names
    // leaves that member as it was.
    template <typename V>
    void Visit(V& v) {
        v("n", n);
        v("keep", keep);
    }
};

class CallCatalogueTest : public ::testing::Test {
protected:
    CallCatalogueTest() {
        // The session must be set before a test makes its calls, because many of them copy it when
        // they are created.
        settings->SetSession("S-1");
        player->id_user = "U1234567890123";
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<IWebCallEngine>(engine);
        c.BindInstance(settings);
        c.BindInstance(clock);
        c.BindInstance(player, "localplayer");
        // Both model references have the same type, so the container can tell them apart only by
        // the name they are bound under.
        c.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicData)), "dynamicData");
        c.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(gameData)), "gameData");
        clock->SetServerReferenceTime(1'700'000'000);
    }
    // Engine and calls own each other through shared pointers, so without this clear the cycle
    // would keep both from being freed.
    ~CallCatalogueTest() override { engine->calls.clear(); }  // they hold the engine
    template <typename T>
    std::shared_ptr<T> Make() {
        return c.Instantiate<T>();
    }
    // The parameters sent, without the four common ones.
    static std::string Sent(const CallBase& call) {
        // Works on a copy, so the call keeps its common parameters. It also serves calls not sent
        // yet, where those four names are still absent and there is nothing to remove.
        CallParameters p = call.callParameters;
        for (auto* name : {"version", "protocol_version", "os", "time_zone_diff"}) p.Remove(name);
        return p.ToJson();
    }

    // The device clock stands still at the same second as the first server time, with no offset.
    // It is declared before the other members so that it is in force while they are built and
    // until they are destroyed.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000), platform::TimeSpan(0, 0, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    kernel::DiContainer c;
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    std::shared_ptr<CoreServerSettings> settings = std::make_shared<CoreServerSettings>();
    // Built from the bus, which must therefore stay declared above it: members are initialized in
    // the order of their declaration.
    std::shared_ptr<ServerTimeController> clock = std::make_shared<ServerTimeController>(bus);
    std::shared_ptr<UserModel> player = std::make_shared<UserModel>();
    std::shared_ptr<Shared> dynamicData = std::make_shared<Shared>();
    std::shared_ptr<Shared> gameData = std::make_shared<Shared>();
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(CallCatalogueTest, EveryCallHasItsPathAndTakesTheSessionByItsRule) {
    struct Row {
        std::shared_ptr<CallBase> call;
        const char* path;
        // AtCreation means the session is copied when the call is made, AtSend when Call runs, and
        // Never that none is added.
        SessionRule rule;
    };
    using R = SessionRule;
    // The paths are compared exactly as written, with or without a leading slash, so adding or
    // dropping one in a call fails its row.
    std::vector<Row> rows = {
        {Make<CallCreate>(), "BuildingService/Create", R::AtCreation},
        {Make<CallCollect>(), "/BuildingService/Collect", R::AtCreation},
        {Make<CallBoost>(), "/BuildingService/Boost", R::AtCreation},
        {Make<CallCraftItem>(), "Item/Craft", R::AtCreation},
        {Make<CallCharacterEvolve>(), "/CharacterService/EvolveCharacter", R::AtCreation},
        {Make<CallMove>(), "/InventoryService/Move", R::AtCreation},
        {Make<inventoryService::CallRemove>(), "/InventoryService/Remove", R::AtCreation},
        {Make<CallFinishOpenFree>(), "/FreeChestsService/FinishOpen", R::AtCreation},
        {Make<CallSpinLaunch>(), "/Spin/Launch", R::AtCreation},
        {Make<CallInApp>(), "Buy/InApp", R::AtCreation},
        {Make<CallPurchaseSale>(), "Sales/Purchase", R::AtCreation},
        {Make<CallInGame>(), "Buy/InGame", R::AtSend},
        {Make<CallQuestsClaim>(), "/Quests/Claim", R::AtCreation},
        {Make<CallInBoxDelete>(), "/InBox/Delete", R::AtCreation},
        {Make<friends::CallRemove>(), "Friends/Delete", R::AtCreation},
        {Make<CallGetHistory>(), "/ChatService/GetHistory", R::AtCreation},
        {Make<CallCreateClan>(), "Clan/CreateClan", R::AtSend},
        {Make<CallFindClan>(), "Clan/FindClan", R::AtSend},
        {Make<CallUpdateClanDetails>(), "Clan/UpdateClanVisuals", R::AtSend},
        {Make<CallRefreshCombatLog>(), "CombatLog/RefreshData", R::AtCreation},
        {Make<CallRefreshRanking>(), "/User/RefreshRanking", R::AtCreation},
        {Make<CallUserConvertResource>(), "User/ConvertResource", R::AtSend},
        {Make<CallUserFillWarehouse>(), "User/FillWarehouse", R::AtSend},
        {Make<CallProgressSet>(), "Progress/Set", R::AtSend},
        {Make<CallGameDataRefresh>(), "GameData/Refresh", R::AtCreation},
        {Make<CallEcho>(), "echo", R::Never},
    };
    // The change separates the rules: a call holding "S-1" read the session when it was made, one
    // holding "S-2" when it was sent.
    settings->SetSession("S-2");  // the login answered after the calls were made
    for (auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(row.call->command(), row.path);
        // Looked at before Call: the session must already be the first parameter for AtCreation,
        // and must not be for the other rules. The size test keeps begin() from being read on a
        // call without parameters.
        bool firstIsSession = row.call->callParameters.size() > 0 &&
                              row.call->callParameters.begin()->first == "session";
        EXPECT_EQ(firstIsSession, row.rule == R::AtCreation);
        row.call->Call(nullptr, nullptr);
        const auto* session = row.call->callParameters.Find("session");
        if (row.rule == R::Never) {
            EXPECT_EQ(session, nullptr);
        } else {
            // An assertion rather than an expectation, because the next line dereferences the
            // pointer.
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(std::get<std::string>(*session), row.rule == R::AtSend ? "S-2" : "S-1");
        }
    }
    EXPECT_EQ(engine->calls.size(), rows.size());
}

TEST_F(CallCatalogueTest, ParametersTakeTheirKindAndTheirOnceRule) {
    auto craft = Make<CallCraftItem>();
    // Set takes the member's name, which can differ from the name sent: DynamicItemId goes out as
    // dynamic_id and TargetInventory as craft_inventory. The integer Time is sent as the text
    // "1700000123", while quantity stays a number.
    craft->Set("Time", 1'700'000'123).Set("DynamicItemId", "d1").Set("item", "sword").Set("quantity", 2);
    craft->Set("TargetInventory", "bag").Set("DynamicItemId", "d2");  // with replacement: keeps its place
    EXPECT_EQ(Sent(*craft),
              R"({"session":"S-1","Time":"1700000123","dynamic_id":"d2","item":"sword","quantity":2,"craft_inventory":"bag"})");

    auto fill = Make<CallUserFillWarehouse>();
    fill->Set("resource", "gold").Set("percentage", 0.25f);
    EXPECT_THROW(fill->Set("resource", "gems"), std::invalid_argument);  // once
    // This call takes its session at sending, so the session comes after resource and percentage
    // instead of first.
    fill->Call(nullptr, nullptr);
    EXPECT_EQ(Sent(*fill), R"({"resource":"gold","percentage":0.25,"session":"S-1"})");

    auto clan = Make<CallCreateClan>();
    // Passes if Set accepts a map for this parameter; a refusal would throw and fail the test.
    clan->Set("ClanVisuals", std::map<std::string, std::string>{{"flag", "red"}});
    auto remove = Make<friends::CallRemove>();
    remove->Set("FriendsNicks", std::vector<std::string>{"a#1", "b#2"});
    EXPECT_EQ(Sent(*remove), R"({"session":"S-1","nicks":["a#1","b#2"]})");

    EXPECT_THROW(Make<CallUpdateLink>()->Set("forceOverride", "yes"), std::invalid_argument);  // wrong kind
    EXPECT_THROW(Make<CallUpdateLink>()->Set("nothing", "x"), std::invalid_argument);         // unknown
}

TEST_F(CallCatalogueTest, CallsThatFillTheirOwnParameters) {
    // Server time moves 500 seconds ahead of the fixed device clock, so the time of 1700000500
    // below can only come from the server clock.
    clock->SetServerReferenceTime(1'700'000'500);
    EXPECT_EQ(Sent(*Make<CallRefreshCombatLog>()), R"({"session":"S-1","id_user":"U1234567890123","time":1700000500})");
    auto token = Make<CallUserUpdateToken>();
    token->Set("token", "T").Set("language", "English");
    EXPECT_EQ(Sent(*token),
              R"({"id_user":"U1234567890123","session":"S-1","platform":"ANDROID","token":"T","language":"English"})");
    // The call has already filled in its platform, and a caller cannot change it through Set.
    EXPECT_THROW(token->Set("platform", "IOS"), std::invalid_argument);
}

TEST_F(CallCatalogueTest, RepliesFillTheSharedModelsInPlace) {
    auto chest = Make<CallFinishOpen>();
    // The reply mixes the cases: a model with one of its two members, a model given as null, a
    // player with a nested resource, and a prize list that lands in the call itself.
    ASSERT_TRUE(chest->PopulateReply(json, R"({"result":1,"errorCode":99,"dynamicData":{"n":3},"gameData":null,
        "player":{"nick":"Ann","resources":{"gems":7}},"prizes":[{"type":"ITEMS","json":"sword","value":1}]})")
                    .ok());
    EXPECT_EQ(dynamicData->n, 3);
    EXPECT_EQ(dynamicData->keep, "kept");
    EXPECT_EQ(gameData->keep, "kept");  // null leaves the model as it is
    EXPECT_EQ(player->nick.Value(), "Ann");
    EXPECT_EQ(player->ResourceAmount("gems"), 7);
    ASSERT_EQ(chest->prizes.size(), 1u);
    EXPECT_EQ(chest->prizes[0].Type(), corebase::GachaType::ITEMS);
}

TEST_F(CallCatalogueTest, PrizeCallsPublishThePrizesBeforeTheOkAction) {
    std::vector<std::string> trace;
    // The bus handler and the ok action write to one trace, so its order shows which ran first.
    // The handler is registered by address, so the lambda has to live until the last event is
    // published.
    auto onPrizes = [&](const EventGachaCallSuccessful& e) { trace.push_back("prizes " + std::to_string(e.prizes.size())); };
    bus->Subscribe<EventGachaCallSuccessful>(kernel::BusHandler::Callable<EventGachaCallSuccessful>(&onPrizes));
    // Both calls get the same reply with one prize. CallSpinLaunch publishes it and then runs the
    // ok action; CallStartOpen runs the ok action alone, which leaves three entries in all.
    for (bool withPrizes : {true, false}) {
        std::shared_ptr<CallBase> call;
        if (withPrizes) call = Make<CallSpinLaunch>();
        else call = Make<CallStartOpen>();
        // The recording engine sends nothing, so Call just stores the actions that ProcessResult
        // runs later.
        call->Call([&](CallBase&) { trace.push_back("ok"); }, nullptr);
        ASSERT_TRUE(call->PopulateReply(json, R"({"result":1,"prizes":[{"type":"RESOURCES","json":"gold","value":5}]})").ok());
        call->ProcessResult();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"prizes 1", "ok", "ok"}));
}
