// The account against orchard-server on loopback: the platform link
// (CheckLink, 1902, UpdateLink), the push token, and buying from the premium
// resource, each through the real calls, the call engine and libcurl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallTestSupport.h"
#include "LocalServerFixture.h"
#include "server/account/AuthenticationSystem.h"
#include "server/account/PlatformAccountLink.h"
#include "server/account/PushTokenRequestService.h"
#include "server/account/view/UserController.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"

using nlohmann::ordered_json;
using namespace server;

namespace {

// The fixture game data prices ancient seeds in gems by interpolation: 10 seeds cost 3 gems.
class FixturePrice : public IBuildingSystem {
public:
    // Any other request costs 1000, more than the player can pay, which the refused purchase at
    // the end relies on.
    int32_t GetPremiumForResource(const std::string& resource, int32_t amount) override {
        return resource == "ancient_seeds" && amount == 10 ? 3 : 1000;
    }
};

// Wires the account classes to a real call engine through a container. Every test starts with a
// newly registered account, and the events of its calls collect in rig.trace, whose contents and
// length the tests compare or wait for.
class AccountFlowTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        Step();  // the engine starts its send loop
        // The empty deleter makes this a borrowed pointer: the container can share the engine but
        // never deletes it.
        container.BindInstance<IWebCallEngine>(std::shared_ptr<IWebCallEngine>(rig.callEngine, [](IWebCallEngine*) {}));
        container.BindInstance<kernel::IMessageBusGlobalSubscriber>(rig.bus);
        container.BindInstance(settings);
        container.BindInstance(rig.clock);
        container.BindInstance(rig.kernelSettings);
        container.BindInstance<kernel::IAnalyticsProvider>(rig.analytics);
        // The same object that Register fills and the tests read, so a reply applied to the local
        // player shows up in the checks.
        container.BindInstance(account, "localplayer");
        container.BindInstance(factory);
        // Nothing else here fills the factory, so the creators are made after it is bound and are
        // held in the vector for the whole test.
        Keep<CallCheckLink>();
        Keep<CallUpdateLink>();
        Keep<CallUserConvertResource>();
        Keep<CallUserUpdateToken>();
        Register();
    }
    // A fresh account: its session for the calls, its player record in the account.
    void Register() {
        ordered_json body = RegisterAccount();
        // A reply without a result reads as 0 and fails here, with the whole body printed.
        ASSERT_EQ(body.value("result", 0), 1) << body.dump();
        ASSERT_TRUE(rig.json->PopulateTree(body["player"], *account));
        ASSERT_GE(account->id_user.size(), 13u);
    }
    template <typename T>
    void Keep() {
        creators.push_back(container.Instantiate<typename T::Factory>());
    }
    // Waiting on the transport gives the loopback reply time to arrive instead of spinning through
    // frames, and the limit keeps a lost reply from hanging the test.
    bool StepUntil(const std::function<bool()>& done) {
        return testsupport::StepUntil(engine, done, [&] { transport.WaitForActivity(20); }, 30);
    }
    // A path the server has not counted gives 0, so a call that was never sent compares as a plain
    // number.
    int Seen(const std::string& path) { return Requests().value(path, 0); }

    // Must stay above rig, which takes it when constructed. The deleter is empty because the
    // fixture owns the transport.
    std::shared_ptr<platform::IHttpTransport> sharedTransport{&transport, [](platform::IHttpTransport*) {}};
    testsupport::CallEngineRig rig{engine, sharedTransport, settings};
    kernel::DiContainer container;
    std::shared_ptr<UserModel> account = std::make_shared<UserModel>();
    std::shared_ptr<CallFactory> factory = std::make_shared<CallFactory>();
    std::vector<std::shared_ptr<ICallCreator>> creators;
};

}  // namespace

TEST_F(AccountFlowTest, ASignedInPlayerIsLinkedOnceThroughTheMissingLinkAnswer) {
    auto signIn = std::make_shared<EditorAuthenticationSystem>();
    signIn->_forceEditorSocial = true;
    std::string platformId;
    signIn->Authenticate([&](const std::string& id) { platformId = id; }, nullptr);
    // Checked without a single step in between: the sign-in callback has to run before
    // Authenticate returns.
    ASSERT_EQ(platformId, "forcedSocialUserId000001");

    int linked = 0;
    ASSERT_TRUE(LinkPlatformAccount(signIn, account, factory, [&](CallBase&) { ++linked; }, nullptr));
    ASSERT_TRUE(StepUntil([&] { return linked == 1; })) << ::testing::PrintToString(rig.trace);
    // The check fails with 1902, and that answer leads to the update. The success action runs only
    // for the update, so linked reaches 1 once and not twice.
    EXPECT_EQ(rig.trace, (std::vector<std::string>{"started User/CheckLink", "server error User/CheckLink "
                                                   "SocialNetworkLinkDoesNotExist 1902",
                                                   "started User/UpdateLink", "base ok User/UpdateLink",
                                                   "success User/UpdateLink"}));
    // Asserted rather than expected, because at() below throws when the entry is missing.
    ASSERT_TRUE(account->IsUserModelLinked()) << "the reply's player carries the link";
    EXPECT_EQ(account->social_network_data.at("Editor").id, "forcedSocialUserId000001");

    EXPECT_FALSE(LinkPlatformAccount(signIn, account, factory)) << "a linked account sends nothing more";
    EXPECT_EQ(Seen("User/CheckLink"), 1);
    EXPECT_EQ(Seen("User/UpdateLink"), 1);
}

TEST_F(AccountFlowTest, TheServerKnowsTheLinkAfterwards) {
    auto signIn = std::make_shared<EditorAuthenticationSystem>();
    signIn->_forceEditorSocial = true;
    signIn->Authenticate(nullptr, nullptr);
    int linked = 0;
    LinkPlatformAccount(signIn, account, factory, [&](CallBase&) { ++linked; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return linked == 1; }));
    // Only the local copy is wiped; the server keeps the link made above, so this time the check
    // succeeds and no update follows.
    account->social_network_data.clear();  // as on a device that has not heard of the link
    rig.trace.clear();
    ASSERT_TRUE(LinkPlatformAccount(signIn, account, factory));
    // No success action is passed here, so the wait counts trace events: started, base ok and
    // success make three.
    ASSERT_TRUE(StepUntil([&] { return rig.trace.size() >= 3; }));
    EXPECT_EQ(rig.trace, (std::vector<std::string>{"started User/CheckLink", "base ok User/CheckLink",
                                                   "success User/CheckLink"}));
    EXPECT_TRUE(account->IsUserModelLinked()) << "the check's player";
    // Still the one update from the first linking, as the server's counts are not reset with the
    // trace.
    EXPECT_EQ(Seen("User/UpdateLink"), 1);
}

TEST_F(AccountFlowTest, ARegisteredTokenIsKept) {
    auto preferences = std::make_shared<platform::MemoryPreferenceStore>();
    auto* service = engine.CreateScene("Push")->CreateRoot("Push")->AddComponent<PushTokenRRequestService>();
    service->callFactory = factory;
    service->preferences = preferences;
    service->SendTokenToServer("push-token-1");
    // The stored token is the signal to wait for, since SendTokenToServer is given no callback.
    ASSERT_TRUE(StepUntil([&] { return preferences->HasKey("last_token"); })) << ::testing::PrintToString(rig.trace);
    EXPECT_EQ(preferences->GetString("last_token"), "push-token-1");
    EXPECT_EQ(Seen("User/UpdateToken"), 1);
}

TEST_F(AccountFlowTest, BuyingFromThePremiumResourceIsConfirmedByTheServer) {
    auto* controller = engine.CreateScene("Account")->CreateRoot("User")->AddComponent<UserController>();
    controller->view = controller->gameObject()->AddComponent<UserView>();
    controller->Initialize();
    controller->_callFactory = factory;
    controller->_buildingSystem = std::make_shared<FixturePrice>();
    controller->dispatcher = rig.bus;
    controller->Show(account);
    // Read before buying, so the checks hold for whatever the account starts with.
    int gems = controller->GetResourceAmount("gems");
    ASSERT_GT(gems, 3);
    ASSERT_TRUE(controller->ConvertResourcesFromPremium("gems", "ancient_seeds", 10));
    // The price is taken before any reply arrives. An account with 20 gems shows 17 now and must
    // still show 17 afterwards: the reply may not charge a second time.
    EXPECT_EQ(controller->GetResourceAmount("gems"), gems - 3) << "at once";
    ASSERT_TRUE(StepUntil([&] { return rig.trace.size() >= 3; }));
    EXPECT_EQ(rig.trace.back(), "success User/ConvertResource");
    EXPECT_EQ(controller->GetResourceAmount("gems"), gems - 3) << "the server's price is the same";
    EXPECT_EQ(controller->GetResourceAmount("ancient_seeds"), 10);

    rig.trace.clear();
    ASSERT_FALSE(controller->ConvertResourcesFromPremium("gems", "ancient_seeds", 999)) << "priced at 1000";
    // The refusal is local: not even a "started" event appears, so the server is never asked.
    EXPECT_TRUE(rig.trace.empty());
}
