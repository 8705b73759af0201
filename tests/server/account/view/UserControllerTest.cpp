/*
 * Tests the controller through which the game reads and changes the shown account. Most readings
 * depend on Show having supplied a UserModel; before that they return neutral values. Amounts live
 * in observables inside the account, so a local change and a server reply reach the same
 * subscribers. Converting resources changes the account first and sends the call afterwards, and a
 * refusal is answered with a SyncErrorEvent instead of a rollback.
 */
#include "server/account/view/UserController.h"

#include <gtest/gtest.h>

#include "AccountCallsRig.h"
#include "ExpectMisuse.h"
#include "TestSupport.h"
#include "data/DataWarehouse.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/json/JsonSystem.h"

using server::UserController;
using server::UserModel;
using server::UserView;

namespace {

// Quotes a price chosen by the test and records the questions, so a test can check both what was
// asked and how the answer was used.
class FixedPrice : public server::IBuildingSystem {
public:
    int32_t GetPremiumForResource(const std::string& resource, int32_t amount) override {
        asked.push_back(resource + " " + std::to_string(amount));
        return price;
    }
    int32_t price = 0;
    std::vector<std::string> asked;
};

class UserControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* object = engine.CreateScene("Account")->CreateRoot("User");
        view = object->AddComponent<UserView>();
        controller = object->AddComponent<UserController>();
        // The controller gets its view and price source before Initialize, as no container
        // supplies them here.
        controller->view = view;
        controller->_buildingSystem = price;
        controller->Initialize();
        // The account is filled but not shown, so a test that needs it has to call ShowAccount
        // first. A failure here ends the test before its body runs.
        ASSERT_TRUE(json.PopulateObject(R"({"id_user":"U1","resources":{"gems":10,"gold":5}})", *account));
    }
    void ShowAccount() { controller->Show(account); }

    kernel::JsonSystem json;
    std::shared_ptr<UserModel> account = std::make_shared<UserModel>();
    std::shared_ptr<FixedPrice> price = std::make_shared<FixedPrice>();
    UserView* view = nullptr;
    UserController* controller = nullptr;
};

}  // namespace

TEST_F(UserControllerTest, BeforeAnAccountIsShownAmountsReadAsZero) {
    EXPECT_EQ(controller->GetResourceAmount("gems"), 0);
    EXPECT_EQ(controller->AddResourceAmount("gems", 5), 0);
    // A null subscription signals that there is nothing to observe; callers have to allow for it.
    EXPECT_EQ(controller->SubscribeLocal("gems", [](int) {}), nullptr);
    EXPECT_EQ(controller->GetUserCurrentLevel(), -1);
}

TEST_F(UserControllerTest, AddingAndSpendingTellSubscribersAndHaveNoFloor) {
    ShowAccount();
    EXPECT_EQ(view->Model, account);
    std::vector<int> told;
    auto subscription = controller->SubscribeLocal("gems", [&](int v) { told.push_back(v); });
    ASSERT_NE(subscription, nullptr);
    EXPECT_EQ(controller->AddResourceAmount("gems", 5), 15);
    // Spending does not check the balance: 15 less 35 gives -20, and subscribers are told so. A
    // caller that wants a limit must test it beforehand.
    EXPECT_EQ(controller->SpendResource("gems", 35), -20);
    // The leading 10 is the report made on subscribing, before a change took place.
    EXPECT_EQ(told, (std::vector<int>{10, 15, -20}));
    // For an unknown resource the returned 0 is not a balance, since the 5 is not added anywhere.
    EXPECT_EQ(controller->AddResourceAmount("stone", 5), 0);
    EXPECT_EQ(controller->SpendResource("stone", 5), 0);
    EXPECT_FALSE(account->resources().contains("stone")) << "an unknown name creates nothing";
    EXPECT_EQ(controller->SubscribeLocal("stone", [](int) {}), nullptr);
}

TEST_F(UserControllerTest, SubscriptionsEndOneByOneOrAllTogether) {
    ShowAccount();
    int gems = 0, gold = 0, elo = 0;
    auto a = controller->SubscribeLocal("gems", [&](int) { ++gems; });
    auto b = controller->SubscribeLocal("gold", [&](int) { ++gold; });
    auto c = controller->SubscribeElo([&](int) { ++elo; });
    // Elo subscriptions are kept in the same list as those on resources, so UnSubscribeLocalAll
    // ends them too.
    EXPECT_EQ(controller->localSubscriptions.size(), 3u);
    controller->UnSubscribeLocal(a);
    EXPECT_EQ(controller->localSubscriptions.size(), 2u);
    controller->AddResourceAmount("gems", 1);
    EXPECT_EQ(gems, 1) << "only the first report";
    controller->UnSubscribeLocalAll();
    EXPECT_TRUE(controller->localSubscriptions.empty());
    controller->AddResourceAmount("gold", 1);
    account->elo.SetValue(3);
    // The count of 1 is the report made on subscribing; the change after UnSubscribeLocalAll was
    // not heard. The same holds for elo.
    EXPECT_EQ(gold, 1);
    EXPECT_EQ(elo, 1);
    controller->UnSubscribeLocal(a);  // disposing twice is harmless
}

TEST_F(UserControllerTest, AReplyThatCarriesResourcesKeepsTheObservablesSubscribedTo) {
    ShowAccount();
    std::vector<int> told;
    auto subscription = controller->SubscribeLocal("gems", [&](int v) { told.push_back(v); });
    ASSERT_TRUE(json.PopulateObject(R"({"resources":{"gems":3,"wood":1}})", *account));
    // The subscription made before the reply still hears the 3, so the observable was updated and
    // not replaced.
    EXPECT_EQ(told, (std::vector<int>{10, 3}));
    EXPECT_EQ(controller->GetResourceAmount("gold"), 5) << "names the reply leaves out stay";
    EXPECT_EQ(controller->GetResourceAmount("wood"), 1);
}

TEST_F(UserControllerTest, AccountReadings) {
    ASSERT_TRUE(json.PopulateObject(
        R"({"nick":"Ann","elo":7,"shield_until":"s","last_attack_recieved":"l",
            "social_network_data":{"GooglePlay":{"id":"G1","social_network":"GooglePlay"}}})",
        *account));
    ShowAccount();
    EXPECT_EQ(controller->GetIdUser(), "U1");
    EXPECT_EQ(controller->GetNick(), "Ann");
    EXPECT_EQ(controller->GetElo(), 7);
    EXPECT_EQ(controller->GetShieldUntil(), "s");
    EXPECT_EQ(controller->GetLastAttackRecieved(), "l");
    EXPECT_EQ(controller->GetSocialNetworkData().size(), 1u);
    EXPECT_EQ(controller->GetSocialNetworkDataByName("GooglePlay")->id, "G1");
    // A network without a link gives an empty result, so it has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(controller->GetSocialNetworkDataByName("GameCenter"));
}

TEST_F(UserControllerTest, TheLevelIsTheMainCharacters) {
    ShowAccount();
    auto warehouse = std::make_shared<corebase::DataWarehouse<corebase::Character>>();
    controller->_characterWarehouse = warehouse;
    // An empty warehouse gives the same -1 as an account that was never shown, so the value does
    // not tell the two apart.
    EXPECT_EQ(controller->GetUserCurrentLevel(), -1) << "no main character";
    auto record = std::make_shared<corebase::CharacterDynamicModel>();
    record->level.SetValue(4);
    auto character = std::make_shared<corebase::Character>();
    character->Data = record;
    // The main character is found by a key made of "MAIN_PLAYER-" and the account's id_user, here
    // "U1". A different prefix or id would leave the level at -1.
    warehouse->Register("MAIN_PLAYER-U1", character);
    EXPECT_EQ(controller->GetUserCurrentLevel(), 4);
}

TEST_F(UserControllerTest, TheInstallerBindsTheControllerAndItsView) {
    auto* object = engine.CreateScene("Installers")->CreateRoot("Installer");
    auto* installer = object->AddComponent<server::DIUserControllerInstaller>();
    // The installer is given just the controller; the view it binds is the one the controller
    // already refers to.
    installer->userController = controller;
    kernel::DiContainer container;
    installer->InstallBindings(container);
    EXPECT_EQ(container.Resolve<UserController>().get(), controller);
    // The cast back from the interface shows that both bindings lead to the same object and not to
    // a second controller.
    EXPECT_EQ(dynamic_cast<UserController*>(container.Resolve<presentation::IController>().get()), controller);
    EXPECT_EQ(container.Resolve<UserView>("localUserView").get(), view);
}

TEST_F(UserControllerTest, ConvertingFromThePremiumResourceNeedsMoreThanThePrice) {
    testsupport::AccountCallsRig rig;
    controller->_callFactory = rig.factory;
    controller->dispatcher = rig.bus;
    ShowAccount();
    price->price = 10;
    // The comparison is strict: 10 is not more than 10, so the conversion is refused before
    // anything changes or is sent.
    EXPECT_FALSE(controller->ConvertResourcesFromPremium("gems", "gold", 50)) << "10 gems for a price of 10";
    EXPECT_TRUE(rig.engine->calls.empty());
    EXPECT_EQ(controller->GetResourceAmount("gems"), 10);
    // The price is asked for the resource to be gained and its amount, not for the premium one.
    EXPECT_EQ(price->asked, (std::vector<std::string>{"gold 50"}));

    price->price = 9;
    std::vector<int> gold;
    auto subscription = controller->SubscribeLocal("gold", [&](int v) { gold.push_back(v); });
    EXPECT_TRUE(controller->ConvertResourcesFromPremium("gems", "gold", 50));
    // The price of 9 comes off the 10 gems and leaves 1, while gold goes from 5 to 55.
    EXPECT_EQ(controller->GetResourceAmount("gems"), 1);
    EXPECT_EQ(gold, (std::vector<int>{5, 55})) << "changed at once, before the reply";
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(rig.Command(0), "User/ConvertResource");
    // The call names the resource and the amount wanted; the price worked out locally is not sent.
    EXPECT_EQ(rig.Sent(0), R"({"amount":50,"resource":"gold","session":"S-1"})") << "the session at send time";
    // A premium resource that the account lacks is reported as misuse, whereas a balance that is
    // too small just returns false.
    EXPECT_MISUSE(controller->ConvertResourcesFromPremium("rubies", "gold", 1), "the account has no resource .rubies.");
}

TEST_F(UserControllerTest, AConversionTheServerRefusesRestartsTheGame) {
    testsupport::AccountCallsRig rig;
    controller->_callFactory = rig.factory;
    controller->dispatcher = rig.bus;
    ShowAccount();
    struct Listener {
        int syncErrors = 0;
        void OnSync(const kernel::SyncErrorEvent&) { ++syncErrors; }
    } listener;
    // The listener is a local object registered by address, so it has to be unsubscribed before
    // the test ends.
    rig.bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &Listener::OnSync>(&listener);
    // The price is still 0 here, so 10 gems are more than enough and stay at 10 for the second
    // conversion as well.
    ASSERT_TRUE(controller->ConvertResourcesFromPremium("gems", "gold", 1));
    rig.Answer(0, 1, 99);
    EXPECT_EQ(listener.syncErrors, 0);
    ASSERT_TRUE(controller->ConvertResourcesFromPremium("gems", "gold", 1));
    rig.Answer(1, 2, 904);
    EXPECT_EQ(listener.syncErrors, 1);
    // Gold started at 5 and both conversions added 1. The refused one keeps its share, so the
    // account no longer agrees with the server until the game has started afresh.
    EXPECT_EQ(controller->GetResourceAmount("gold"), 7) << "the local change is not undone";
    rig.bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &Listener::OnSync>(&listener);
}

TEST_F(UserControllerTest, TheLoginShowsItsAccountThroughTheInstalledContract) {
    auto* installer = engine.CreateScene("Login")->CreateRoot("Installer")->AddComponent<server::DIUserControllerInstaller>();
    installer->userController = controller;
    kernel::DiContainer container;
    installer->InstallBindings(container);
    // The login knows the controller by this interface alone, and ShowAccount has to have the same
    // effect as calling Show on the controller directly.
    container.Resolve<server::IUserController>()->ShowAccount(account);
    EXPECT_EQ(view->Model, account);
    EXPECT_EQ(controller->GetResourceAmount("gems"), 10);
}
