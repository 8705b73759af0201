/*
 * Exercises the two start-up tasks of the account: one looks up the country and then registers or
 * logs in, the other offers the platform sign-in and links the account after the login. The tasks
 * run against fakes that share a container and a message bus, and the fakes' calls and the bus
 * events land in one trace. LoginOkEvent is what joins the two tasks: the first announces it, and
 * the second waits for it before it sends link calls. Tests of the second task raise the event by
 * hand.
 */
#include "server/account/LoginTasks.h"

#include "LoginFakes.h"
#include "LoginTestSupport.h"
#include "TestSupport.h"
#include "server/protocol/ErrorCodes.h"

using namespace server;
using Strings = std::vector<std::string>;

namespace {

using testsupport::FakeGeoIp;
using testsupport::FakeUserController;

class LoginTasksTest : public testsupport::EngineFixture {
protected:
    LoginTasksTest() {
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<platform::IPreferenceStore>(prefs);
        c.BindInstance<ICallGeoIp>(geoIp);
        c.BindInstance<ICallUserController>(users);
        c.BindInstance<IAuthenticationSystem>(signIn);
        // The player is bound under a name, so it is resolved by that name as well as by its type.
        c.BindInstance(player, "localplayer");
        // This engine keeps the calls instead of sending them, which lets Answer supply the reply
        // later.
        c.BindInstance<IWebCallEngine>(kept);
        c.BindInstance(std::make_shared<CoreServerSettings>());
        c.BindInstance(std::make_shared<ServerTimeController>(bus));
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        c.Bind<CallFactory>().AsSingle().NonLazy();
        c.Bind<CallCheckLink::Factory>().AsSingle().NonLazy();
        c.Bind<CallUpdateLink::Factory>().AsSingle().NonLazy();
        corebase::DIGameDataInstaller().InstallBindings(c);
        c.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        c.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        // The container starts once all bindings are in place, since the NonLazy ones are created
        // without waiting for somebody to resolve them.
        c.Start();
        bus->Subscribe<LoginOkEvent>(kernel::BusHandler::Callable<LoginOkEvent>(&onOk));
        bus->Subscribe<LoginErrorEvent>(kernel::BusHandler::Callable<LoginErrorEvent>(&onError));
    }
    // The container is declared before the objects below it and is therefore destroyed after them,
    // and it shares ownership of the engine. Emptying the list here releases the calls while the
    // whole fixture is still alive.
    ~LoginTasksTest() override { kept->calls.clear(); }
    // Returns a task that is injected but not started, so a test decides when DoStart runs. The
    // counter gives the scenes distinct names, and the task belongs to its scene's object, not to
    // the caller.
    template <typename T>
    T* MakeTask() {
        auto* task = engine.CreateScene("Tasks" + std::to_string(++scenes))->CreateRoot("Task")->AddComponent<T>();
        task->Inject(c);
        return task;
    }
    void Answer(size_t i, const std::string& reply) {
        // The reply has to be read into the call before ProcessResult, which acts on the result
        // and error code. A failing ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(kept->calls.at(i)->PopulateReply(json, reply).ok());
        kept->calls.at(i)->ProcessResult();
    }

    int scenes = 0;
    kernel::DiContainer c;
    kernel::JsonSystem json;
    Strings trace;
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<FakeGeoIp> geoIp = std::make_shared<FakeGeoIp>();
    // The fake writes to the fixture's trace through this pointer, so its entries and the bus
    // events appear in one sequence.
    std::shared_ptr<FakeUserController> users = std::make_shared<FakeUserController>(&trace);
    std::shared_ptr<testsupport::FakeSignIn> signIn = std::make_shared<testsupport::FakeSignIn>();
    std::shared_ptr<UserModel> player = std::make_shared<UserModel>();
    std::shared_ptr<testsupport::KeptCallsEngine> kept = std::make_shared<testsupport::KeptCallsEngine>();
    std::function<void(const LoginOkEvent&)> onOk = [this](const LoginOkEvent&) { trace.push_back("LoginOkEvent"); };
    std::function<void(const LoginErrorEvent&)> onError = [this](const LoginErrorEvent& e) {
        trace.push_back("LoginErrorEvent " + std::to_string(e.result) + " " + std::to_string(e.errorCode));
    };
};

}  // namespace

TEST_F(LoginTasksTest, ANewDeviceRegistersAStoredPlayerLogsIn) {
    auto* task = MakeTask<TaskLoginOrRegister>();
    // The fakes answer at once, so the task has completed by the time DoStart returns.
    task->DoStart();
    EXPECT_TRUE(task->completed);
    // A stored "lpid" is what turns the second run from a registration into a login.
    prefs->SetString("lpid", "ORC1234567890");
    geoIp->answer = false;  // a failed lookup goes on with the defaults
    auto* again = MakeTask<TaskLoginOrRegister>();
    again->DoStart();
    EXPECT_TRUE(again->completed);
    // "ES" is the country from the lookup that succeeded and "ND" the default after the one that
    // failed.
    EXPECT_EQ(trace, (Strings{"register ES", "LoginOkEvent", "login ND", "LoginOkEvent"}));
}

TEST_F(LoginTasksTest, AFailedLoginAnnouncesOnceStaysOpenAndTriesAgainFromTheLookup) {
    prefs->SetString("lpid", "ORC1234567890");
    users->succeed = false;
    auto* task = MakeTask<TaskLoginOrRegister>();
    task->DoStart();
    // The task stays uncompleted after a failure, which is what allows the same object to be
    // started again below.
    EXPECT_FALSE(task->completed);
    EXPECT_EQ(trace, (Strings{"login ES", "LoginErrorEvent 2 400"}));
    users->succeed = true;
    task->DoStart();
    EXPECT_TRUE(task->completed);
    // Two lookups show that the retry starts from the beginning instead of reusing the first
    // country.
    EXPECT_EQ(geoIp->lookups, 2);
    EXPECT_EQ(trace.back(), "LoginOkEvent");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "login ES"), 2);  // never a registration
}

TEST_F(LoginTasksTest, TheSignInIsOfferedOncePerInstallationUnlessItLastSucceeded) {
    signIn->succeed = false;
    auto* first = MakeTask<TaskAuthenticate>();
    first->DoStart();
    EXPECT_TRUE(first->completed);
    EXPECT_EQ(signIn->authenticateCount, 1);
    EXPECT_TRUE(prefs->GetBool("HasTriedAuthentication"));

    // The mark for this run is static and outlives the task objects, so a new start of the game
    // has to be imitated by resetting it. The mark in the preferences stays.
    TaskAuthenticate::SetTriedAuthentication(false);  // the next start of the game
    auto* second = MakeTask<TaskAuthenticate>();
    second->DoStart();
    EXPECT_TRUE(second->completed);
    EXPECT_EQ(signIn->authenticateCount, 1);  // already offered on this device

    prefs->SetBool("HasBeenAuthenticated", true);  // the last sign-in succeeded: again at every start
    auto* third = MakeTask<TaskAuthenticate>();
    third->DoStart();
    // The count rises although HasTriedAuthentication is still set: a sign-in that succeeded last
    // time outweighs the mark of an earlier offer.
    EXPECT_EQ(signIn->authenticateCount, 2);

    // Offered in this run, then the preferences cleared: nothing more to try, and the list goes on.
    prefs->DeleteAll();
    MakeTask<TaskAuthenticate>()->DoStart();
    EXPECT_EQ(signIn->authenticateCount, 3);
    // The sign-in was offered just above with cleared preferences, raising the count to 3.
    // Clearing them again leaves it at 3, so what now prevents the offer is the mark held in
    // memory.
    prefs->DeleteAll();
    auto* again = MakeTask<TaskAuthenticate>();
    again->DoStart();
    EXPECT_TRUE(again->completed);
    EXPECT_EQ(signIn->authenticateCount, 3);
}

TEST_F(LoginTasksTest, AfterTheLoginAnUnlinkedAccountIsLinkedWhenTheServerKnowsNoLink) {
    struct Case {
        const char* name;
        bool linked;
        int checkCode;  // the CheckLink failure; 0: success
        size_t calls;   // CheckLink and UpdateLink sent
    };
    // A CheckLink failure leads to UpdateLink for the missing-link code alone. Another failure or
    // a success ends after one call, and an account that already has a link sends none.
    const std::vector<Case> cases = {{"link missing", false, ErrorCodes::SocialNetworkLinkDoesNotExist, 2},
                                     {"other failure", false, 1900, 1},
                                     {"linked on the server", false, 0, 1},
                                     {"linked already", true, 0, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        kept->calls.clear();
        prefs->DeleteAll();
        // The static mark is set by the previous pass and would keep this pass from signing in.
        TaskAuthenticate::SetTriedAuthentication(false);
        player->id_user = "ORC1234567890";
        player->social_network_data.clear();
        if (test.linked) player->social_network_data["Editor"] = {};
        // Tasks of earlier passes are not destroyed and still share this bus, so the call counts
        // below also show that they do not react to later logins.
        auto* task = MakeTask<TaskAuthenticate>();
        task->DoStart();
        ASSERT_TRUE(task->completed);
        EXPECT_TRUE(kept->calls.empty());  // nothing before the login
        bus->Notify(LoginOkEvent{});
        if (test.calls == 0) {
            EXPECT_TRUE(kept->calls.empty());
            continue;
        }
        ASSERT_GE(kept->calls.size(), 1u);
        EXPECT_EQ(kept->calls[0]->command(), "User/CheckLink");
        EXPECT_EQ(std::get<std::string>(*kept->calls[0]->callParameters.Find("id")), "platform-7");
        // A checkCode of 0 stands for a successful check, which means that the server already
        // knows the link.
        Answer(0, test.checkCode ? R"({"result":2,"errorCode":)" + std::to_string(test.checkCode) + "}"
                                 : std::string(R"({"result":1,"errorCode":99})"));
        ASSERT_EQ(kept->calls.size(), test.calls);
        if (test.calls == 2) {
            EXPECT_EQ(kept->calls[1]->command(), "User/UpdateLink");
            EXPECT_EQ(std::get<std::string>(*kept->calls[1]->callParameters.Find("idUser")), "ORC1234567890");
            EXPECT_EQ(std::get<std::string>(*kept->calls[1]->callParameters.Find("socialNetwork")), "Editor");
        }
        bus->Notify(LoginOkEvent{});  // once per successful sign-in
        EXPECT_EQ(kept->calls.size(), test.calls);
    }
}
