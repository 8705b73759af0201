// The save tasks against orchard-server: the storage download of the player's
// copy, "/User/LoadData" and "/User/SaveData", every branch of the load task
// with its log lines, and the choice between the fetched copy and the local file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "CallTestSupport.h"
#include "Database.h"
#include "GameFakes.h"
#include "LocalServerFixture.h"
#include "save/SaveTestSupport.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/save/CommonSaveModel.h"
#include "game/save/SaveSystem.h"
#include "game/tasks/TaskLoadSave.h"
#include "platform/device/AtomicFile.h"
#include "server/account/LoginEvents.h"

using namespace quorvanta;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = savetest::kSaveUser;
// Written into the database by SeededFolder and sent by the client from the settings; the server
// knows the session only because both use this constant.
constexpr const char* kSession = "session-of-the-save-test";
constexpr platform::LogLevel kInfo = platform::LogLevel::Info;

using Account = savetest::FakeSaveAccount;

// A folder of its own with the server's database, holding the test's account and session.
struct SeededFolder {
    // Process id and counter give every folder its own name, so parallel runs and successive tests
    // never share a database. The Database object is local and gone when the constructor returns,
    // before the server process is started on the file. The second account is for the test with an
    // id too short for a storage path.
    SeededFolder() {
        static int counter = 0;
        root = (fs::temp_directory_path() /
                ("orchard-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                   .string();
        fs::create_directories(root);
        localserver::Database database;
        std::string error;
        if (!database.Open(root + "/server.db", &error)) ADD_FAILURE() << error;
        database.CreateAccount(kUser, "test-device", 1);
        database.CreateSession(kSession, kUser, 1);
        database.CreateAccount("short-id", "test-device", 1);
        database.CreateSession("session-of-short-id", "short-id", 1);
    }
    // Uses the overload with an error code, because an exception must not leave a destructor.
    ~SeededFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string root;
};

class SaveLoadingTest : public testsupport::LocalServerFixture {
protected:
    // The folder is seeded while the base's argument is evaluated, so account and session are in
    // the database before the server starts. The body then connects the save system and both tasks
    // to the same account, mode and bus.
    SaveLoadingTest() : LocalServerFixture(Options(Folder())) {
        settings->SetSession(kSession);
        settings->_S3BucketURL = server.baseUrl() + "storage/";
        auto* scene = engine.CreateScene("Save");
        saves = scene->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        SaveSystem::Collaborators c;
        c.dataFolder = Folder().root + "/data";
        c.json = rig.json.get();
        c.serverTime = rig.clock.get();
        // The tests steer the tasks through this object: savedTime, offline and id are changed
        // directly between runs.
        c.account = &account;
        c.settings = settings;
        c.transport = &transport;
        // Every call the save system makes is wired to the rig, whose trace WaitForUploads reads.
        c.wireCall = [this](server::CallBase& call) { rig.Wire(call); };
        saves->Setup(c);
        loadTask = scene->CreateRoot("TaskLoadSave")->AddComponent<TaskLoadSave>();
        eventTask = scene->CreateRoot("TaskResetIdleEventModel")->AddComponent<TaskResetIdleEventModel>();
        // The casts give both pointers the common base type; a braced list of two different
        // pointer types would not compile in this loop.
        for (SaveLoadTask* task : {static_cast<SaveLoadTask*>(loadTask), static_cast<SaveLoadTask*>(eventTask)})
            task->Setup({saves, &mode, &account, rig.bus.get()});
        rig.bus->Subscribe<server::LoginErrorEvent, &SaveLoadingTest::OnLoginError>(this);
    }
    // The subscription holds this object's address and has to go before the members do. The common
    // save model is static, so it is cleared to keep one test's saves out of the next.
    ~SaveLoadingTest() override {
        rig.bus->UnSubscribe<server::LoginErrorEvent, &SaveLoadingTest::OnLoginError>(this);
        CommonSaveModel::Clear();
    }
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        Step();  // the call engine starts its send loop
    }

    // The first call in a test creates the folder and later calls return the same one, until
    // TearDown lowers the flag. The previous test's folder is deleted when the next one replaces
    // it. It is static because the constructor needs it before the base class exists.
    static SeededFolder& Folder() {
        static thread_local std::unique_ptr<SeededFolder> folder;
        if (!folder || !current_) {
            folder = std::make_unique<SeededFolder>();
            current_ = true;
        }
        return *folder;
    }
    static testsupport::LocalServer::Options Options(const SeededFolder& folder) {
        testsupport::LocalServer::Options options;
        options.extraArguments = {"--db", folder.root + "/server.db"};
        return options;
    }
    // After this, a call to Folder() would seed a new folder, so nothing that runs later, such as
    // the destructor, may use it or the path helpers.
    void TearDown() override { current_ = false; }

    // Kept as pairs of result and error code; a non-empty list also ends the wait in Run.
    void OnLoginError(const server::LoginErrorEvent& e) { loginErrors.emplace_back(e.result, e.errorCode); }

    // A record as a starter save with some values of its own.
    static SaveModel Record(double seeds, std::vector<int> levels, int medals, int timestamp,
                            SaveType type = SaveType::Normal) {
        SaveModel s = savetest::SaveRecord(seeds, levels, medals, timestamp, type);
        // Each farm gets exactly one crop, at the farm's own level, so the levels {3, 5} give two
        // farms with the crop levels {3} and {5}.
        for (SaveFarmModel& f : *s.farms) f.cropLevels = {f.level};
        return s;
    }
    // Saves are compared as text from the same serializer the save system is given, which covers
    // every serialized field at once.
    std::string Text(const SaveModel& save) { return rig.json->SerializeObject(save); }

    // Stores a server copy with a signed "/User/SaveData" of its own.
    void StoreRemote(const std::string& body, const std::string& name = "Save") {
        // The copy time 100 is what the tests put into account.savedTime. It is separate from the
        // timestamp inside the body, which is often 90.
        ordered_json data = {{"session", kSession}, {"data_time", "100"}, {"data_name", name}, {"body", body}};
        auto reply = ordered_json::parse(Call("/User/SaveData", data.dump()).body, nullptr, false);
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_EQ(reply.value("result", 0), 1) << reply.dump();
    }
    // Where the save system downloads the copy from, under the server's storage/
    // (its folder is the build's: test_user_data in a debug build, user_data in a release one).
    std::string StoragePath(const std::string& name = "Save") const {
        const std::optional<std::string> url = saves->GetLoadUrl(name == "EventSave" ? SaveType::Event : SaveType::Normal);
        // Cuts the server's address off, so the result can be used as a fault path, as a key in
        // the request counts and as a suffix to the base address.
        const size_t storage = url ? url->find("storage/quorvanta/") : std::string::npos;
        EXPECT_NE(storage, std::string::npos) << url.value_or("no storage address");
        return storage == std::string::npos ? std::string() : url->substr(storage);
    }
    // This GET is counted by the server like a client's download, so tests that count requests
    // have to include it.
    platform::HttpResponse GetStorage(const std::string& name = "Save") {
        return Send(platform::HttpRequest::Get(server.baseUrl() + StoragePath(name)));
    }
    // Has to agree with the data folder given to the save system in the constructor: the normal
    // save is "data/Save/Save.bytes" under the test's root.
    std::string LocalPath(const std::string& name = "Save") const {
        return Folder().root + "/data/Save/" + name + ".bytes";
    }
    std::string LocalText(const std::string& name = "Save") const {
        // The marker is not JSON, so a missing file can never be equal to an expected save.
        return platform::AtomicFile::ReadText(LocalPath(name)).value_or("<missing>");
    }
    void WriteLocal(const std::string& text, const std::string& name = "Save") const {
        // The folder may not exist yet if the save system has written nothing. The stream is a
        // temporary, so the file is closed before the task reads it.
        fs::create_directories(Folder().root + "/data/Save");
        std::ofstream(LocalPath(name), std::ios::binary) << text;
    }
    // Starts the task and steps until it completes or reports a login error (bounded).
    bool Run(SaveLoadTask& task) {
        // Clearing the log limits TaskLines to this run.
        log.Clear();
        task.completed = false;  // as the task manager's restart leaves it
        task.DoStart();
        // The result is true for a login error too, so a test that cares checks completed. Errors
        // from earlier runs are not cleared here and would end a later run's wait at once.
        return testsupport::StepUntil(
            engine, [&] { return task.completed || !loginErrors.empty(); },
            [&] { transport.WaitForActivity(20); }, 30);
    }
    // Steps until the uploads queued so far have been answered (bounded).
    void WaitForUploads(size_t count) {
        // Counts over the whole trace of the test, not from the moment of the call. Success,
        // server error and client error all count as answered, so tests check the stored text
        // afterwards.
        auto answered = [&] {
            size_t n = 0;
            for (const auto& line : rig.trace)
                n += line == "success /User/SaveData" || line.rfind("server error /User/SaveData", 0) == 0 ||
                     line == "client error /User/SaveData";
            return n >= count;
        };
        EXPECT_TRUE(testsupport::StepUntil(engine, answered, [&] { transport.WaitForActivity(20); }, 30));
    }
    // The task's log lines in order.
    std::vector<std::string> TaskLines() const {
        std::vector<std::string> lines;
        // Keeps only lines that begin with one of three prefixes. Reasons such as "NO LOCAL SAVE"
        // are left out, and tests look for them with log.Contains.
        for (const auto& line : log.Lines(kInfo))
            if (line.rfind("#TASK SAVE#", 0) == 0 || line.rfind("#SAVE MODEL# I NEED", 0) == 0 ||
                line.rfind("errorCode: ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    Account account;
    gametest::FakeIdleEvents mode;  // the normal game
    // The deleter does nothing because the fixture owns the transport. It is declared before the
    // rig, which is built from it.
    std::shared_ptr<platform::IHttpTransport> sharedTransport{&transport, [](platform::IHttpTransport*) {}};
    testsupport::CallEngineRig rig{engine, sharedTransport, settings};
    SaveSystem* saves = nullptr;
    TaskLoadSave* loadTask = nullptr;
    TaskResetIdleEventModel* eventTask = nullptr;
    std::vector<std::pair<int, int>> loginErrors;

private:
    static thread_local bool current_;
};

thread_local bool SaveLoadingTest::current_ = false;

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SaveLoadingTest, WithoutAServerCopyTheLocalFileIsPlayedOrAStarterIsWrittenAndUploaded) {
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave INITIAL SAVE NO LOCAL"}));
    const std::string starter = Text(SaveModel::CreateStarterSave(SaveType::Normal));
    EXPECT_EQ(LocalText(), starter);
    WaitForUploads(1);
    EXPECT_EQ(GetStorage().body, starter);
    EXPECT_GT(account.savedTime, 0);
    EXPECT_EQ(Requests().value(StoragePath(), 0), 1);  // only the check above: no download

    // The upload has moved the copy time above zero, which would send the task to the download.
    // Zero takes the local path again, this time with a file present.
    account.savedTime = 0;
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave INITIAL SAVE LOCAL"}));

    // Offline, the local path is taken whatever the account's copy time.
    account.offline = true;
    account.savedTime = 500;
    // Without the file the offline run has to write a starter again, although the account claims a
    // copy from time 500.
    fs::remove(LocalPath());
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave INITIAL SAVE NO LOCAL"}));
    EXPECT_EQ(LocalText(), starter);
}

TEST_F(SaveLoadingTest, ARemoteCopyAloneIsDownloadedAndKeptUnderItsOwnSlot) {
    StoreRemote(Text(Record(5, {2}, 0, 90)));
    // An event copy with different seeds lies beside the normal one; the normal task has to come
    // back with 5, not 7.
    StoreRemote(Text(Record(7, {1}, 0, 95, SaveType::Event)), "EventSave");
    account.savedTime = 100;
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD SUCCESS"}));
    ASSERT_TRUE(saves->GetLastSaveModel(SaveType::Normal));
    EXPECT_DOUBLE_EQ(saves->GetLastSaveModel(SaveType::Normal)->infinitySeeds, 5);
    // A download is kept in memory only; the local file is not written by it, so the remote copy
    // wins against null below.
    EXPECT_FALSE(saves->LoadLocalSave(SaveType::Normal));
    EXPECT_TRUE(saves->IsRemoteSaveBetter(saves->GetLastSaveModel(SaveType::Normal).get(), nullptr));
    EXPECT_TRUE(log.Contains(kInfo, "NO LOCAL SAVE"));

    // A copy whose own type is the event fills the event entry, whatever slot was asked.
    StoreRemote(Text(Record(9, {1}, 0, 99, SaveType::Event)));
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_DOUBLE_EQ(saves->GetLastSaveModel(SaveType::Event)->infinitySeeds, 9);
    EXPECT_DOUBLE_EQ(saves->GetLastSaveModel(SaveType::Normal)->infinitySeeds, 5);
}

TEST_F(SaveLoadingTest, WithBothTheChoiceRulesPickTheBetterOne) {
    account.savedTime = 100;
    // The rules apply in order: infinity seeds, number of farms, level per farm, medals,
    // timestamp. In the first case the remote's 5 seeds beat 4 although the local save has more
    // farms, levels and medals and is newer. With levels {4, 6} against {4, 5} farm 0 ties and
    // farm 1 decides. Equal timestamps go to the remote.
    const struct {
        SaveModel remote, local;
        bool remoteWins;
        const char* reason;
    } cases[] = {
        {Record(5, {0}, 0, 10), Record(4, {9, 9}, 3, 90), true, "REMOTE MORE INFINITY SEEDS"},
        {Record(4, {9, 9}, 3, 90), Record(5, {0}, 0, 10), false, "LOCAL MORE INFINITY SEEDS"},
        {Record(1, {0, 0}, 0, 10), Record(1, {9}, 0, 90), true, "REMOTE MORE FARMS"},
        {Record(1, {9}, 0, 90), Record(1, {0, 0}, 0, 10), false, "LOCAL MORE FARMS"},
        {Record(1, {3, 5}, 0, 90), Record(1, {4, 5}, 0, 10), false, "LOCAL HIGHER LEVEL FRUIT 0"},
        {Record(1, {4, 6}, 0, 10), Record(1, {4, 5}, 0, 90), true, "REMOTE HIGHER LEVEL FRUIT 1"},
        {Record(1, {3}, 1, 90), Record(1, {3}, 2, 10), false, "LOCAL HAS MORE MEDALS"},
        {Record(1, {3}, 0, -1), Record(1, {3}, 0, -1), true, "REMOVE MORE OR EQUALLY RECENT"},
        {Record(1, {3}, 0, 50), Record(1, {3}, 0, 60), false, "LOCAL MORE RECENT"},
    };
    // Both copies are overwritten for each case, so every choice is made on that case's pair
    // alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        StoreRemote(Text(c.remote));
        WriteLocal(Text(c.local));
        ASSERT_TRUE(Run(*loadTask));
        EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD SUCCESS"}));
        auto remote = saves->GetLastSaveModel(SaveType::Normal);
        auto local = saves->LoadLocalSave(SaveType::Normal);
        ASSERT_TRUE(remote && local);
        EXPECT_EQ(saves->IsRemoteSaveBetter(remote.get(), local.get()), c.remoteWins);
        EXPECT_TRUE(log.Contains(kInfo, c.reason));
        // The winner is serialized again and compared with the table, which shows that neither the
        // server nor the file changed the save on its way.
        EXPECT_EQ(Text(c.remoteWins ? *remote : *local), Text(c.remoteWins ? c.remote : c.local));
    }
}

TEST_F(SaveLoadingTest, AFailedDownloadFallsBackToTheLocalFile) {
    StoreRemote(Text(Record(5, {2}, 0, 90)));
    WriteLocal(Text(Record(1, {1}, 0, 80)));
    account.savedTime = 100;
    // The 503 hits only the storage path. As a local file exists, the task stops there and does
    // not ask "/User/LoadData", which would have left a second log line.
    SetFault({{"kind", "status"}, {"status", "503"}, {"path", StoragePath()}});
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD FAIL LOCAL"}));
    // Nothing was fetched, so the remote side of the choice is null and the local save wins.
    EXPECT_FALSE(saves->GetLastSaveModel(SaveType::Normal));
    EXPECT_FALSE(saves->IsRemoteSaveBetter(nullptr, saves->LoadLocalSave(SaveType::Normal).get()));
    EXPECT_TRUE(log.Contains(kInfo, "NO REMOTE SAVE"));
}

TEST_F(SaveLoadingTest, ACorruptLocalFileIsKeptAsideAndTheServerCopyOrAStarterIsPlayed) {
    StoreRemote(Text(Record(5, {2}, 0, 90)));
    // Valid JSON, but not accepted as a save, so the check goes beyond mere parsing.
    WriteLocal(R"({"type":7})");
    account.savedTime = 100;
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD SUCCESS"}));
    EXPECT_FALSE(saves->LoadLocalSave(SaveType::Normal));
    EXPECT_EQ(platform::AtomicFile::ReadText(LocalPath() + ".corrupt"), R"({"type":7})");

    // No copy anywhere: the storage answers 404, the server confirms it has none, a starter is uploaded.
    WriteLocal("{\"farms\":[");
    // The broken text was written to the normal slot, while this task works on "EventSave". It
    // therefore finds no local file of its own and leaves the normal slot's set-aside copy as it
    // was.
    ASSERT_TRUE(Run(*eventTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskResetIdleEventMode LOAD FAIL NO LOCAL TRY SERVER LOAD",
                                  "#TASK SAVE#TaskResetIdleEventMode SERVER LOAD FAIL CREATE SAVE"}));
    const std::string starter = Text(SaveModel::CreateStarterSave(SaveType::Event));
    EXPECT_EQ(LocalText("EventSave"), starter);
    WaitForUploads(1);
    EXPECT_EQ(GetStorage("EventSave").body, starter);
    EXPECT_EQ(platform::AtomicFile::ReadText(LocalPath() + ".corrupt"), R"({"type":7})");  // untouched
}

// The stored text breaks off in the middle, so the download succeeds but cannot be parsed. The
// player gets a starter as a local file, while the server keeps its damaged text because the
// starter is not uploaded.
TEST_F(SaveLoadingTest, ACorruptServerCopyIsNeverReplacedByAnUploadedStarter) {
    StoreRemote("{\"type\":0,\"farms\":[{\"lev");
    account.savedTime = 100;
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD FAIL NO LOCAL JSON ERROR",
                                  "#TASK SAVE#TaskLoadSave SERVER LOAD FAIL CREATE SAVE"}));
    EXPECT_EQ(Requests().value("User/LoadData", 0), 1);  // the server was asked first
    EXPECT_EQ(LocalText(), Text(SaveModel::CreateStarterSave(SaveType::Normal)));
    // Gives an upload queued by mistake the time to go out; without these steps the two checks
    // below could pass too early.
    Step(30);
    EXPECT_EQ(GetStorage().body, "{\"type\":0,\"farms\":[{\"lev");
    EXPECT_EQ(Requests().value("User/SaveData", 0), 1);  // only the test's own
}

TEST_F(SaveLoadingTest, AServerErrorWithoutALocalFileAsksTheLoginScreensForARetry) {
    account.savedTime = 100;
    SetFault({{"kind", "status"}, {"status", "500"}, {"path", StoragePath()}});
    // Error 3 is not the 5 with which the server says that it has no copy. The task therefore
    // cannot conclude that the player has no save, and it creates no starter.
    SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", "3"}, {"path", "User/LoadData"}});
    // True here because of the login error, not because the task completed, as the next line
    // checks. The error announced is 4, not the server's 3.
    EXPECT_TRUE(Run(*loadTask));
    EXPECT_FALSE(loadTask->completed);
    EXPECT_EQ(loginErrors, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD FAIL NO LOCAL TRY SERVER LOAD",
                                  std::string("errorCode: 4, userId: ") + kUser}));
    EXPECT_FALSE(fs::exists(LocalPath()));
}

TEST_F(SaveLoadingTest, ADownloadPastItsTimeOutIsAnErrorAndTheServerIsAsked) {
    StoreRemote(Text(Record(3, {1}, 0, 90)));
    account.savedTime = 100;
    // The limit of 0.3 seconds is a tenth of the 3000 ms delay, so the download is sure to run out
    // of time. The delay is tied to the storage path and does not slow the server load that
    // follows.
    settings->_requestTimeoutSeconds = 0.3;
    SetFault({{"kind", "delay"}, {"ms", "3000"}, {"path", StoragePath()}});
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave LOAD FAIL NO LOCAL TRY SERVER LOAD",
                                  "#TASK SAVE#TaskLoadSave SERVER LOAD SUCCESS"}));
    EXPECT_DOUBLE_EQ(saves->GetLastSaveModel(SaveType::Normal)->infinitySeeds, 3);
}

TEST_F(SaveLoadingTest, AUserIdThatCannotNameAStorageFolderIsFetchedFromTheServer) {
    // The storage path is built from what follows the id's ninth character. This id has only
    // eight, so there is no address to download from.
    account.id = "short-id";
    settings->SetSession("session-of-short-id");
    ordered_json data = {{"session", "session-of-short-id"}, {"data_time", "100"}, {"data_name", "Save"},
                         {"body", Text(Record(4, {1}, 0, 90))}};
    // Sent directly, because StoreRemote uses the session of the other account.
    ASSERT_NE(Call("/User/SaveData", data.dump()).body.find("\"result\":1"), std::string::npos);
    account.savedTime = 100;
    ASSERT_TRUE(Run(*loadTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskLoadSave NO STORAGE ADDRESS TRY SERVER LOAD",
                                  "#TASK SAVE#TaskLoadSave SERVER LOAD SUCCESS"}));
    EXPECT_DOUBLE_EQ(saves->GetLastSaveModel(SaveType::Normal)->infinitySeeds, 4);
    const ordered_json requests = Requests();
    // No storage path was even tried; the save came through "/User/LoadData" alone.
    for (const auto& [path, count] : requests.items()) EXPECT_EQ(path.rfind("storage/", 0), std::string::npos);
}

TEST_F(SaveLoadingTest, AnEventSaveOlderThanTheEventIsReplacedByTheEventsStarter) {
    StoreRemote(Text(Record(2, {4}, 0, 90, SaveType::Event)), "EventSave");
    account.savedTime = 100;
    bool reset = true;
    // The first hook tells whether the event save has to be reset, the second adjusts the new
    // starter. The flag is captured by reference, so changing it later affects the hook already
    // installed.
    eventTask->SetEventHooks({[&] { return reset; }, [](SaveModel& save) { save.money = 250; }});
    ASSERT_TRUE(Run(*eventTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskResetIdleEventMode LOAD SUCCESS",
                                  "#SAVE MODEL# I NEED TO RESET THE EVENT MODEL"}));
    auto event = saves->LoadLocalSave(SaveType::Event);
    ASSERT_TRUE(event);
    EXPECT_DOUBLE_EQ(event->money, 250);
    // The starter carries the timestamp -1, which sets it apart from the downloaded record with
    // 90.
    EXPECT_EQ(event->timestamp, -1);
    // The reset replaces the copy in memory as well as the file, so a later choice cannot bring
    // the old event save back.
    EXPECT_EQ(saves->GetLastSaveModel(SaveType::Event)->money, 250);

    reset = false;
    // With the flag lowered the same task only loads and logs no reset.
    ASSERT_TRUE(Run(*eventTask));
    EXPECT_EQ(TaskLines(), (Lines{"#TASK SAVE#TaskResetIdleEventMode LOAD SUCCESS"}));
}

TEST_F(SaveLoadingTest, TheSaveCallsCheckTheSessionAndTheSlot) {
    // The order of the rows matters: the load that expects error 5 has to run before the save of
    // "{}", and the last row reads back what that save stored. An unknown session gives 100, while
    // a missing session or a slot such as "../x" gives 11.
    const struct {
        ordered_json data;
        const char* command;
        const char* reply;
    } cases[] = {
        {{{"session", "nobody"}, {"data_name", "Save"}}, "/User/LoadData", R"({"result":2,"errorCode":100})"},
        {{{"data_name", "Save"}}, "/User/LoadData", R"({"result":2,"errorCode":11})"},
        {{{"session", kSession}, {"data_name", "../x"}}, "/User/LoadData", R"({"result":2,"errorCode":11})"},
        {{{"session", kSession}, {"data_name", "Save"}}, "/User/LoadData", R"({"result":2,"errorCode":5})"},
        {{{"session", "nobody"}, {"data_name", "Save"}, {"data_time", "1"}, {"body", "{}"}}, "/User/SaveData",
         R"({"result":2,"errorCode":100})"},
        {{{"session", kSession}, {"data_name", "Save"}, {"data_time", "soon"}, {"body", "{}"}}, "/User/SaveData",
         R"({"result":2,"errorCode":11,"message":"the parameter \"data_time\" must be whole seconds"})"},
        {{{"session", kSession}, {"data_name", "Save"}, {"data_time", "1"}, {"body", "{}"}}, "/User/SaveData",
         R"({"result":1,"errorCode":99})"},
        {{{"session", kSession}, {"data_name", "Save"}}, "/User/LoadData", R"({"result":1,"errorCode":99,"body":"{}"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // Replies are compared as exact text, so the order of their fields counts too.
        EXPECT_EQ(Call(c.command, c.data.dump()).body, c.reply);
    }
    // What "/User/SaveData" stored is also what the storage address serves.
    EXPECT_EQ(GetStorage().body, "{}");
    EXPECT_EQ(Send(platform::HttpRequest::Get(server.baseUrl() + "storage/quorvanta/user_data/1/12/123/1234/" +
                                              kUser + "/Other"))
                  .status,
              404);
}
