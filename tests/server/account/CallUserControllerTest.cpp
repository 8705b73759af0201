/*
 * Checks which parameters the user controller's operations send and in what order their results
 * are reported. A test starts one or more operations, reads the held calls by index through
 * Parameter or Sent, and then hands a call its reply through Answer. Outcomes are collected in
 * lists, and EventUserLoaded joins the shared trace, so a comparison covers order as well as
 * content.
 */
#include "server/account/CallUserController.h"

#include "LoginTestSupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/AdvertisingId.h"

using namespace server;
using Strings = std::vector<std::string>;

namespace {

class CallUserControllerTest : public testsupport::LoginFixture {
protected:
    CallUserControllerTest() {
        // With the bundle packaged under this name, a reply that carries its MD5 finds the game
        // data locally and can finish without a download.
        packaged->texts["Bundles/GameData_3.json"] = kBundle;
        // The handler receives the address of onLoaded, so that member has to stay in place while
        // the subscription lives. It is already initialised here, since default member
        // initialisers run before the constructor body.
        bus->Subscribe<EventUserLoaded>(kernel::BusHandler::Callable<EventUserLoaded>(&onLoaded));
    }
    std::string Parameter(size_t call, const std::string& name) {
        const auto* v = Sent(call).callParameters.Find(name);
        return v ? std::get<std::string>(*v) : "<none>";
    }
    GeoIpResult geo;
    Strings trace;
    std::function<void(const EventUserLoaded&)> onLoaded = [this](const EventUserLoaded&) {
        trace.push_back("EventUserLoaded");
    };
};

}  // namespace

TEST_F(CallUserControllerTest, RegisterSendsItsParametersThenAnalyticsCompletedAndLoaded) {
    geo.geoplugin_countryCode = "FR";
    localization->language = platform::LanguageCode::PT_BR;
    platform::FixedAdvertisingId phone({"38400000-8cf0-11bd-b23e-10b96e40000d", false}, "Pixel 7");
    platform::AdvertisingId::Scope usePhone(phone);
    controller()->Register([this] { trace.push_back("completed"); }, nullptr, geo);
    EXPECT_EQ(Parameter(0, "IDFA"), "38400000-8cf0-11bd-b23e-10b96e40000d");
    // PT_BR goes out as "PT": the region is dropped.
    EXPECT_EQ(Parameter(0, "lang"), "PT");
    EXPECT_EQ(Parameter(0, "country"), "FR");
    EXPECT_EQ(Parameter(0, "chats"), "[]");
    EXPECT_EQ(Parameter(0, "socialNetworkId"), "<none>");  // not signed in
    EXPECT_EQ(Parameter(0, "socialNetwork"), "<none>");
    EXPECT_EQ(Parameter(0, "debug"), "<none>");
    Answer(0, LoginReply(platform::Crypto::Md5Hex(kBundle)));
    // The caller's completion action runs before the event reaches the bus subscribers.
    EXPECT_EQ(trace, (Strings{"completed", "EventUserLoaded"}));
    // START for each held resource above 0, in the game data's order, then the registration.
    ASSERT_EQ(analytics->kinds.size(), 3u);
    EXPECT_EQ(analytics->kinds[0], typeid(kernel::ResourceEvent).name());
    EXPECT_EQ(analytics->kinds[1], typeid(kernel::ResourceEvent).name());
    EXPECT_EQ(analytics->kinds[2], typeid(kernel::CompleteRegistrationEvent).name());
}

TEST_F(CallUserControllerTest, ASignedInRegistrationSendsThePlatformIdentity) {
    signIn->signedIn = true;
    controller()->Register(nullptr, nullptr, geo);
    EXPECT_EQ(Parameter(0, "socialNetworkId"), "platform-7");
    EXPECT_EQ(Parameter(0, "socialNetwork"), "GooglePlay");
    EXPECT_EQ(Parameter(0, "country"), "ND");  // the geo answer's default
}

TEST_F(CallUserControllerTest, LoginSendsTheLanguageAndNoPlatformData) {
    signIn->signedIn = true;
    localization->language = platform::LanguageCode::ES;
    std::vector<std::pair<int, int>> failures;
    // The flag is true here, where the registration test passes false, and that alone turns the
    // IDFA from the id into the model name.
    platform::FixedAdvertisingId limited({"38400000-8cf0-11bd-b23e-10b96e40000d", true}, "Pixel 7");
    platform::AdvertisingId::Scope usePhone(limited);
    controller()->Login(nullptr, [&](int r, int code) { failures.emplace_back(r, code); }, geo);
    EXPECT_EQ(Sent(0).command(), "User/Login");
    EXPECT_EQ(Parameter(0, "IDFA"), "Pixel 7") << "the device model while ad tracking is limited";
    EXPECT_EQ(Parameter(0, "lang"), "ES");
    EXPECT_EQ(Parameter(0, "socialNetworkId"), "<none>");
    Answer(0, R"({"result":2,"errorCode":400})");
    EXPECT_EQ(failures, (std::vector<std::pair<int, int>>{{2, 400}}));
    // A refused login must not announce a loaded user.
    EXPECT_TRUE(trace.empty());
}

TEST_F(CallUserControllerTest, AccountOperationsMapTheirOutcome) {
    std::vector<std::string> outcomes;
    // The three calls are all sent before a reply arrives, so indexes 0, 1 and 2 follow the order
    // of these lines.
    controller()->ChangeAvatar("avatar_3", [&] { outcomes.push_back("avatar ok"); }, nullptr);
    controller()->ConvertResource("gold", 50, nullptr, [&](int code) { outcomes.push_back("convert " + std::to_string(code)); });
    controller()->FillWarehouse("wood", nullptr, nullptr);
    EXPECT_EQ(Sent(0).callParameters.ToJson().find(R"("avatar":"avatar_3")") != std::string::npos, true);
    // No percentage was given, so the parameter has to be missing rather than sent as an empty
    // value.
    EXPECT_EQ(Sent(2).callParameters.Find("percentage"), nullptr);
    Answer(0, R"({"result":1,"errorCode":99})");
    Answer(1, R"({"result":2,"errorCode":904})");
    EXPECT_EQ(outcomes, (Strings{"avatar ok", "convert 904"}));
    ASSERT_FALSE(analytics->designs.empty());
    EXPECT_EQ(analytics->designs.back().Name, "PLAYER:AVATAR_CHANGE");
    EXPECT_EQ(controller()->GetSolcialNetwork(), "GooglePlay");
}
