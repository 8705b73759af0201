// Registration and login of a device against orchard-server: the session,
// the clock, the account, and the game data from the cache, the download or
// the server, with the bus events in their order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"
#include "LoginServices.h"
#include "RecordingAnalytics.h"
#include "data/DataInstallers.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/assets/TextResources.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/PreferenceStore.h"
#include "server/DICoreServerInstaller.h"
#include "server/account/CallUserController.h"
#include "server/account/LoginTasks.h"
#include "server/calls/CallEvents.h"
#include "server/engine/GenericDownloader.h"
#include "server/engine/WebCallJsonEngine.h"

using namespace server;
using Strings = std::vector<std::string>;

namespace {

// One start of the game: its own scene and container over the device's preferences and cache files.
class GameStart {
public:
    // The order matters. The cache is put into services before Install, because Install binds
    // whatever services.cache holds at that moment. The container is started before the task
    // resolves anything through Inject. Listening begins before anyone calls DoStart, so the trace
    // misses no event of the login.
    GameStart(platform::Engine& engine, const std::string& name, std::shared_ptr<CoreServerSettings> settings,
              std::shared_ptr<platform::IPreferenceStore> prefs, std::shared_ptr<platform::MemoryCacheFiles> cache,
              platform::IHttpTransport& transport) {
        services.cache = std::move(cache);
        auto* object = services.Install(c, engine, name, std::move(settings), std::move(prefs), transport);
        c.Start();
        task = object->AddComponent<TaskLoginOrRegister>();
        task->Inject(c);
        Listen();
    }
    // The subscriptions carry this object's address, so they are removed here, while the bus
    // member is still alive: members are destroyed only after this body has run.
    ~GameStart() { Unlisten(); }

    std::shared_ptr<corebase::GameStaticModel<>> staticModel() { return c.Resolve<corebase::GameStaticModel<>>(); }
    // The player is bound under the id "localplayer", so resolving UserModel without that id would
    // not ask for the same binding.
    std::shared_ptr<UserModel> player() { return c.Resolve<UserModel>("localplayer"); }

    kernel::DiContainer c;
    testsupport::LoginServices services;
    // The three pointers here share the objects created inside services. Members are initialised
    // in declaration order, so services has to stay above them.
    std::shared_ptr<kernel::MessageBusController> bus = services.bus;
    std::shared_ptr<platform::MemoryTextResources> packaged = services.packaged;
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = services.analytics;
    // Not owned here: the scene object creates the component through AddComponent, and this class
    // never deletes it.
    TaskLoginOrRegister* task = nullptr;
    // One line per event in the order of delivery, which lets a test compare a whole login with a
    // single equality check.
    Strings trace;

private:
    void Started(const CallStartedEvent& e) { trace.push_back("started " + e.Call->command()); }
    void Success(const CallSuccessEvent& e) { trace.push_back("success " + e.Call->command()); }
    // The code is appended to the command, so a refused refresh reads "server error
    // GameData/Refresh 100".
    void ServerError(const CallServerErrorEvent& e) {
        trace.push_back("server error " + e.Call->command() + " " + std::to_string(e.ErrorCode));
    }
    void BaseOk(const OnCallBaseOk& e) { trace.push_back("base ok " + e.CallObject->command()); }
    void LoginOk(const LoginOkEvent&) { trace.push_back("LoginOkEvent"); }
    // Start looks for the prefix "LoginErrorEvent" in the trace to notice a failed login, so this
    // text and that check have to change together.
    void LoginError(const LoginErrorEvent& e) {
        trace.push_back("LoginErrorEvent " + std::to_string(e.result) + " " + std::to_string(e.errorCode));
    }
    void UserLoaded(const EventUserLoaded&) { trace.push_back("EventUserLoaded"); }
    // Events about single calls are taken from the global bus, those about the login as a whole
    // through plain Subscribe. Each line needs its counterpart in Unlisten, with the same event,
    // handler and kind of bus.
    void Listen() {
        bus->SubscribeToGlobalBus<CallStartedEvent, &GameStart::Started>(this);
        bus->SubscribeToGlobalBus<CallSuccessEvent, &GameStart::Success>(this);
        bus->SubscribeToGlobalBus<CallServerErrorEvent, &GameStart::ServerError>(this);
        bus->SubscribeToGlobalBus<OnCallBaseOk, &GameStart::BaseOk>(this);
        bus->Subscribe<LoginOkEvent, &GameStart::LoginOk>(this);
        bus->Subscribe<LoginErrorEvent, &GameStart::LoginError>(this);
        bus->Subscribe<EventUserLoaded, &GameStart::UserLoaded>(this);
    }
    void Unlisten() {
        bus->UnSubscribeFromGlobalBus<CallStartedEvent, &GameStart::Started>(this);
        bus->UnSubscribeFromGlobalBus<CallSuccessEvent, &GameStart::Success>(this);
        bus->UnSubscribeFromGlobalBus<CallServerErrorEvent, &GameStart::ServerError>(this);
        bus->UnSubscribeFromGlobalBus<OnCallBaseOk, &GameStart::BaseOk>(this);
        bus->UnSubscribe<LoginOkEvent, &GameStart::LoginOk>(this);
        bus->UnSubscribe<LoginErrorEvent, &GameStart::LoginError>(this);
        bus->UnSubscribe<EventUserLoaded, &GameStart::UserLoaded>(this);
    }
};

class LoginFlowTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        // The address ends in a slash because the bundle's file name is appended to it directly,
        // as the error text expected in the failing login test shows.
        settings->_S3BucketURL = server.baseUrl() + "storage/";
        bundle = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json").value_or("");
        // An unreadable file has become an empty string through value_or; stopping here keeps the
        // later MD5 comparison from being made against nothing.
        ASSERT_FALSE(bundle.empty());
    }
    // A start of the game on this device; it runs its login task and steps until the task
    // completed or announced a failure (bounded).
    std::unique_ptr<GameStart> Start() {
        // Each start gets its own scene name, "Start1", "Start2" and so on, while settings,
        // preferences and cache files are the fixture's. That sharing is what makes a second start
        // behave like the same device.
        auto start = std::make_unique<GameStart>(engine, "Start" + std::to_string(++starts), settings, prefs, cache,
                                                 transport);
        Step();  // the call engine starts its send loop
        start->task->DoStart();
        auto* s = start.get();
        // A login ends in one of two ways: the task sets completed, or a login error reaches the
        // trace. Checking completed alone would make every failing login run to the limit.
        bool done = testsupport::StepUntil(
            engine,
            [s] {
                return s->task->completed ||
                       std::find_if(s->trace.begin(), s->trace.end(), [](const std::string& t) {
                           return t.starts_with("LoginErrorEvent");
                       }) != s->trace.end();
            },
            [&] { transport.WaitForActivity(20); }, 30);
        // A non-fatal check, since gtest's ASSERT macros need a function that returns void. The
        // start is returned even after a time-out, so callers check completed themselves.
        EXPECT_TRUE(done) << "the login did not end";
        return start;
    }
    // Paths are written without a leading slash, as in "User/Register". A path that was never
    // requested is missing from the server's list and counts as 0.
    int Count(const std::string& path) { return Requests().value(path, 0); }

    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::MemoryCacheFiles> cache = std::make_shared<platform::MemoryCacheFiles>();
    std::string bundle;
    int starts = 0;
};

}  // namespace

// With no "lpid" in the preferences the task registers. The reply's success event comes before
// "base ok" here, because the login can finish only once the bundle has been downloaded.
TEST_F(LoginFlowTest, AFreshInstallRegistersAndTakesTheGameDataFromTheDownload) {
    auto start = Start();
    ASSERT_TRUE(start->task->completed);
    std::string id = prefs->GetString("lpid");
    EXPECT_GE(id.size(), 13u);
    EXPECT_EQ(start->player()->id_user, id);
    EXPECT_TRUE(start->player()->isfirstSessionOfDay);
    EXPECT_EQ(start->player()->ResourceAmount("gems"), 20);  // the game data's initial amount
    EXPECT_EQ(settings->session().size(), 32u);
    auto now = static_cast<int64_t>(std::time(nullptr));
    // Both values are in seconds; the margin of five covers the time the login itself takes and
    // rounding to whole seconds.
    EXPECT_NEAR(static_cast<double>(start->c.Resolve<ServerTimeController>()->ServerReferenceTime()),
                static_cast<double>(now), 5.0);
    EXPECT_EQ(start->staticModel()->GetPremiumResourceId(), std::optional<std::string>("gems"));
    EXPECT_EQ(prefs->GetString("gdbn"), "GameData.json");
    // The stored checksum is the MD5 of the bundle's exact text, so it also shows that the
    // download arrived unchanged.
    EXPECT_EQ(prefs->GetString("gdc"), platform::Crypto::Md5Hex(bundle));
    EXPECT_EQ(Count("storage/GameData.json"), 1);
    EXPECT_EQ(start->trace, (Strings{"started User/Register", "success User/Register", "base ok User/Register",
                                     "LoginOkEvent", "EventUserLoaded"}));
    EXPECT_EQ(start->analytics->kinds.back(), typeid(kernel::CompleteRegistrationEvent).name());
}

TEST_F(LoginFlowTest, ASecondStartLogsInAndUsesTheCache) {
    auto first = Start();
    std::string id = prefs->GetString("lpid");
    // Copied before the next login, which puts a new session into the same shared settings object.
    std::string firstSession = settings->session();
    // Ends the first start's subscriptions and container before the second begins. What the device
    // remembers survives in the fixture's members.
    first.reset();

    auto second = Start();
    ASSERT_TRUE(second->task->completed);
    EXPECT_EQ(prefs->GetString("lpid"), id);  // the same account, not a new one
    EXPECT_EQ(second->player()->id_user, id);
    EXPECT_NE(settings->session(), firstSession);
    EXPECT_FALSE(second->player()->isfirstSessionOfDay);  // registered earlier today
    EXPECT_EQ(Count("storage/GameData.json"), 1);          // the cache, no second download
    // Counted over both starts: the one registration is the first start's.
    EXPECT_EQ(Count("User/Register"), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Using GameData from cache! GameData.json"));
    // The cached game data finishes the login within the reply's handling, before its success event.
    EXPECT_EQ(second->trace, (Strings{"started User/Login", "base ok User/Login", "LoginOkEvent", "EventUserLoaded",
                                      "success User/Login"}));
}

// Whatever goes wrong with the download, the task turns to "GameData/Refresh" and the login still
// completes. The three cases cover a body with the wrong checksum, an HTTP error and a dropped
// connection, and all have to give the same trace.
TEST_F(LoginFlowTest, EachBadBundleRouteTakesTheNextSource) {
    struct Case {
        const char* name;
        platform::FormFields fault;  // on the bundle download
    };
    const std::vector<Case> cases = {
        {"wrong crc", {{"kind", "reply"}, {"result", "1"}, {"errorCode", "99"}}},  // another body: its MD5 differs
        {"HTTP 404", {{"kind", "status"}, {"status", "404"}}},
        {"dead route", {{"kind", "drop"}, {"times", "3"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        prefs->DeleteAll();  // a fresh install each time: no cache
        platform::FormFields fault = test.fault;
        // The path limits the fault to the bundle download; the registration and the refresh are
        // answered normally.
        fault.emplace_back("path", "storage/GameData.json");
        SetFault(fault);
        auto start = Start();
        ASSERT_TRUE(start->task->completed);
        // The registration's "base ok" waits for the game data, so it falls inside the handling of
        // the refresh reply. That is why the success event of the refresh comes last.
        EXPECT_EQ(start->trace, (Strings{"started User/Register", "success User/Register", "started GameData/Refresh",
                                         "base ok GameData/Refresh", "base ok User/Register", "LoginOkEvent",
                                         "EventUserLoaded", "success GameData/Refresh"}));
        EXPECT_EQ(start->staticModel()->GetPremiumResourceId(), std::optional<std::string>("gems"));
        EXPECT_EQ(prefs->GetString("gdc"), "");  // only a checked download is kept
        Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", platform::FormFields{}));
    }
}

// Both sources are closed: the download answers 404 and the refresh is refused with 100. The login
// error carries 5 instead of the server's 100, which appears only in the call's own event, after
// the login has already been given up.
TEST_F(LoginFlowTest, WithoutAnyRouteToTheGameDataTheLoginFails) {
    SetFault({{"kind", "status"}, {"status", "404"}, {"path", "storage/GameData.json"}});
    SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", "100"}, {"path", "GameData/Refresh"}});
    auto start = Start();
    EXPECT_FALSE(start->task->completed);
    EXPECT_EQ(start->trace, (Strings{"started User/Register", "success User/Register", "started GameData/Refresh",
                                     "LoginErrorEvent 2 5", "server error GameData/Refresh 100"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FATAL ERROR: Unable to download gameData bundle " +
                                                             settings->_S3BucketURL +
                                                             "GameData.json error code 404 and unable to get from server"));
}

// A stored id alone decides for "User/Login", even if the server does not know it. Here the
// server's 400 is passed on unchanged in the login error, and no new account takes the place of
// the stored one.
TEST_F(LoginFlowTest, AnUnknownStoredAccountFailsTheLoginAndNeverRegisters) {
    prefs->SetString("lpid", "ORC00000000000000000000");
    auto start = Start();
    EXPECT_FALSE(start->task->completed);
    EXPECT_EQ(start->trace, (Strings{"started User/Login", "LoginErrorEvent 2 400", "server error User/Login 400"}));
    EXPECT_EQ(Count("User/Register"), 0);
}
