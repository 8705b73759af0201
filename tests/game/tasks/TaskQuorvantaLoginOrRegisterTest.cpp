/*
 * Checks how the login task picks between registering and logging in, and how it handles the
 * account files kept for offline play. On DoStart it clears old offline files once, asks the
 * location lookup for a country, calls the server, and announces the outcome on the bus. The fake
 * user controller and the bus handlers write to one trace, so the tests can compare the order of
 * calls and events. A separate test saves the three models and loads them back, from the data
 * folder and from packaged texts.
 */
#include "game/tasks/TaskQuorvantaLoginOrRegister.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LoginFakes.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "game/DIGameProjectInstaller.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "kernel/json/JsonModelRef.h"
#include "platform/assets/Content.h"
#include "platform/core/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/time/WallClock.h"

using namespace quorvanta;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Records each account it is told to show, so a test can check both how often that happened and
// that it was the player's own object.
struct ShownAccounts : server::IUserController {
    std::vector<std::shared_ptr<server::UserModel>> shown;
    void ShowAccount(std::shared_ptr<server::UserModel> model) override { shown.push_back(std::move(model)); }
};

class TaskQuorvantaLoginOrRegisterTest : public testsupport::EngineFixture {
protected:
    // The data path is pointed at the temporary folder first, so the offline files land there and
    // not in a real data folder. The handlers are passed to the bus by address, so onOk and
    // onError have to stay where they are while the bus can still call them.
    TaskQuorvantaLoginOrRegisterTest() {
        platform::Application::Current().persistentDataPath = folder.root();
        DIGameProjectInstaller().InstallBindings(c);
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<platform::IPreferenceStore>(prefs);
        c.BindInstance<platform::ITextResources>(packaged);
        c.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        c.BindInstance<server::ICallGeoIp>(geoIp);
        c.BindInstance<server::ICallUserController>(users);
        c.BindInstance<server::IUserController>(shown);
        c.BindInstance(std::make_shared<server::CoreServerSettings>());
        c.BindInstance(clock);
        c.BindInstance(player, "localplayer");
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        c.Start();
        bus->Subscribe<server::LoginOkEvent>(kernel::BusHandler::Callable<server::LoginOkEvent>(&onOk));
        bus->Subscribe<server::LoginErrorEvent>(kernel::BusHandler::Callable<server::LoginErrorEvent>(&onError));
    }

    // Each task gets a scene of its own, Login1, Login2 and so on, and starts out not completed.
    // All of them share the container, so the preferences and the player carry over from one to
    // the next.
    TaskQuorvantaLoginOrRegister* MakeTask() {
        auto* task = engine.CreateScene("Login" + std::to_string(++scenes))
                         ->CreateRoot("Task")
                         ->AddComponent<TaskQuorvantaLoginOrRegister>();
        task->Inject(c);
        return task;
    }
    std::string OfflineFile(const std::string& name) const { return folder.root() + "/Data/" + name + ".bytes"; }
    void WriteOfflineFiles(const Strings& names) const {
        for (const auto& name : names) ASSERT_TRUE(platform::AtomicFile::WriteText(OfflineFile(name), "{}"));
    }

    // Fixes the device's time for as long as the scope below lives, which gives the offline load
    // an exact time to be checked against.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000)};
    platform::WallClock::Scope useDevice{device};
    testsupport::TempContent folder;
    int scenes = 0;
    kernel::DiContainer c;
    // Declared before users, which takes its address while the members are being initialised.
    Strings trace;
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::MemoryTextResources> packaged = std::make_shared<platform::MemoryTextResources>();
    std::shared_ptr<testsupport::FakeGeoIp> geoIp = std::make_shared<testsupport::FakeGeoIp>();
    std::shared_ptr<testsupport::FakeUserController> users = std::make_shared<testsupport::FakeUserController>(&trace);
    std::shared_ptr<ShownAccounts> shown = std::make_shared<ShownAccounts>();
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::UserModel> player = std::make_shared<server::UserModel>();
    // Reads isOffline at the moment the event arrives, so the trace shows the state a listener
    // would find and not the one after the task is done.
    std::function<void(const server::LoginOkEvent&)> onOk = [this](const server::LoginOkEvent&) {
        trace.push_back(std::string("LoginOkEvent") + (player->isOffline ? " offline" : ""));
    };
    std::function<void(const server::LoginErrorEvent&)> onError = [this](const server::LoginErrorEvent& e) {
        trace.push_back("LoginErrorEvent " + std::to_string(e.result) + " " + std::to_string(e.errorCode));
    };
};

}  // namespace

// The first task finds no OfflineDataRemove flag, deletes the files and sets it; the second finds
// it set and leaves the new file alone. The stored lpid is what turns the second start from a
// registration into a login.
TEST_F(TaskQuorvantaLoginOrRegisterTest, TheFirstStartRemovesTheOfflineFilesAndRegistersTheSecondLogsInAndKeepsThem) {
    WriteOfflineFiles({"UserModel", "GameDynamicModel"});  // no GameStaticModel: a missing file is no error
    // Set on purpose: the first LoginOkEvent would be traced with " offline" if the task announced
    // the login before clearing this.
    player->isOffline = true;
    auto* first = MakeTask();
    first->DoStart();
    EXPECT_TRUE(first->completed);
    EXPECT_TRUE(prefs->GetBool("OfflineDataRemove"));
    EXPECT_FALSE(fs::exists(OfflineFile("UserModel")));
    EXPECT_FALSE(fs::exists(OfflineFile("GameDynamicModel")));
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());

    WriteOfflineFiles({"UserModel"});
    prefs->SetString("lpid", "ORC1234567890");
    auto* second = MakeTask();
    second->DoStart();
    EXPECT_TRUE(second->completed);
    EXPECT_TRUE(fs::exists(OfflineFile("UserModel")));
    // The account is online before anybody hears of the login.
    EXPECT_EQ(trace, (Strings{"register ES", "LoginOkEvent", "login ES", "LoginOkEvent"}));
}

TEST_F(TaskQuorvantaLoginOrRegisterTest, AFileThatCannotBeRemovedIsLoggedAndTheOthersAreStillRemoved) {
    WriteOfflineFiles({"GameDynamicModel"});
    // A folder with a file in it cannot be removed as a file.
    ASSERT_TRUE(platform::AtomicFile::WriteText(OfflineFile("GameStaticModel") + "/held", "{}"));
    // The failure stays in the log: the remaining file is still deleted and the login goes on to
    // its event.
    MakeTask()->DoStart();
    EXPECT_TRUE(fs::exists(folder.root() + "/Data/GameStaticModel.bytes"));
    EXPECT_FALSE(fs::exists(OfflineFile("GameDynamicModel")));
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), Strings{"CAN'T REMOVE GameStaticModel"});
    EXPECT_EQ(trace.back(), "LoginOkEvent");
}

// A stored lpid means login, none means register. The lookup only supplies the country, ES when it
// answers and ND when it does not, so a silent lookup does not stop the registration. A refusal by
// the server is announced as an error carrying failCode 13, and the task stays incomplete.
TEST_F(TaskQuorvantaLoginOrRegisterTest, TheLookupAndTheServerDecideBetweenRegisterLoginAndAnError) {
    struct Case {
        const char* name;
        bool storedPlayer, lookupAnswers, serverAccepts;
        Strings trace;
        bool completed;
    };
    const std::vector<Case> cases = {
        {"no lookup answer", false, false, true, {"register ND", "LoginOkEvent"}, true},
        {"refused login", true, true, false, {"login ES", "LoginErrorEvent 2 13"}, false},
        {"refused registration", false, true, false, {"register ES", "LoginErrorEvent 2 13"}, false},
    };
    users->failCode = 13;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        trace.clear();
        // Also drops the lpid of the case before, without which the third case would log in
        // instead of registering.
        prefs->DeleteAll();
        if (test.storedPlayer) prefs->SetString("lpid", "ORC1234567890");
        geoIp->answer = test.lookupAnswers;
        users->succeed = test.serverAccepts;
        auto* task = MakeTask();
        task->DoStart();
        EXPECT_EQ(trace, test.trace);
        EXPECT_EQ(task->completed, test.completed);
    }
}

TEST_F(TaskQuorvantaLoginOrRegisterTest, TheOfflineModeSavesAndLoadsTheAccountAndMarksItOffline) {
    auto json = c.Resolve<kernel::IJsonSystem>();
    auto shipped = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(c.Resolve<GameStaticModel>()->Apply(*json, *shipped));
    player->id_user = "ORC1234567890";
    player->wasMainTutorialShownThisSession = true;
    // The models are passed in, and the call writes one file for each under the folder's Data
    // directory.
    ASSERT_TRUE(TaskQuorvantaLoginOrRegister::SaveLoginData(*json, *player, *c.Resolve<kernel::JsonModelRef>("gameData"),
                                                            *c.Resolve<kernel::JsonModelRef>("dynamicData"),
                                                            folder.root()));
    // Holds the texts in the order of the names: 0 the user, 1 the static data, 2 the dynamic
    // data. The packaged copies below are built from 1 and 2.
    Strings saved;
    for (const char* name : {"UserModel", "GameStaticModel", "GameDynamicModel"}) {
        auto text = platform::AtomicFile::ReadText(OfflineFile(name));
        ASSERT_TRUE(text) << name;
        saved.push_back(*text);
    }

    // Changed in memory after the save, so only a real read from the file can bring the old id
    // back.
    player->id_user = "changed";
    auto* task = MakeTask();
    ASSERT_TRUE(task->LoadLoginData()) << testing::PrintToString(log.Lines(platform::LogLevel::Error));
    EXPECT_EQ(player->id_user, "ORC1234567890");
    EXPECT_TRUE(player->isOffline);
    // It was true when the account was saved, yet it ends up false: the mark belongs to one
    // session and does not survive a load.
    EXPECT_FALSE(player->wasMainTutorialShownThisSession);
    EXPECT_EQ(clock->ServerReferenceTime(), 1'700'000'000);  // the device's clock
    ASSERT_EQ(shown->shown.size(), 1u);
    // The same pointer, so the load filled the player that everybody already holds and did not put
    // a new one in its place.
    EXPECT_EQ(shown->shown[0], player);

    // The packaged copies: none, or a container that does not read, change and show nothing.
    player->isOffline = false;
    EXPECT_FALSE(task->LoadRegisterData());
    // The user text is readable by itself, but the static data is an array and not an object. The
    // id must not become PACKAGED, so one bad text has to hold back all three.
    packaged->texts = {{"Data/UserModel", R"({"id_user":"PACKAGED"})"},
                       {"Data/GameStaticModel", "[1]"},
                       {"Data/GameDynamicModel", saved[2]}};
    EXPECT_FALSE(task->LoadRegisterData());
    EXPECT_EQ(player->id_user, "ORC1234567890");
    EXPECT_FALSE(player->isOffline);
    EXPECT_EQ(shown->shown.size(), 1u);
    // Only the bad text is replaced, which shows that it alone made the call before fail.
    packaged->texts["Data/GameStaticModel"] = saved[1];
    ASSERT_TRUE(task->LoadRegisterData());
    EXPECT_EQ(player->id_user, "PACKAGED");
    EXPECT_TRUE(player->isOffline);
}
