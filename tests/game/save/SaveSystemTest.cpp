/*
 * Drives the save system through the game harness: records go to one file per slot in a temporary
 * folder, and uploads land in a recording engine instead of a network. A test saves or plays
 * frames, then checks the file text, the queued calls and the account's saved time; ending a
 * recorded call by hand plays the server's answer. The fixture's constructor wires the
 * collaborators, but a running game is attached only by StartFullGame. Values shared between slots
 * are static, so they are cleared around each test.
 */
#include "game/save/SaveSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "SaveTestSupport.h"
#include "game/calls/SaveCalls.h"
#include "game/model/FarmSystem.h"
#include "game/save/CommonSaveModel.h"
#include "platform/device/AtomicFile.h"
#include "platform/input/Keyboard.h"
#include "server/protocol/ErrorCodes.h"
#include "server/ServerTimeController.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

using savetest::FakeSaveAccount;

// Keeps the calls it is given; the test ends them.
struct RecordingCallEngine : server::IWebCallEngine {
    // Kept in the order they were added, so the index of a call is also the order in which the
    // slots were uploaded.
    std::vector<std::shared_ptr<server::CallBase>> calls;
    void AddNewCall(std::shared_ptr<server::CallBase> call) override { calls.push_back(std::move(call)); }
    void InitEngine() override {}
    void Stop() override {}
};

std::string Parameter(const server::CallBase& call, const std::string& name) {
    const auto* value = call.callParameters.Find(name);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<none>";
}

// The outcome must be set before ProcessResult, which acts on it. The tests pass result 1 for an
// answered call and 2 for a refused one.
void End(server::CallBase& call, int result, int errorCode) {
    call.result = result;
    call.errorCode = errorCode;
    call.ProcessResult();
}

class SaveSystemTest : public GameHarness {
protected:
    SaveSystemTest() {
        CommonSaveModel::Clear();
        saveSystem = scene->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        settings->SetSession("the-session");
        settings->_S3BucketURL = "http://bucket.test/";
        SaveSystem::Collaborators c;
        c.dataFolder = folder.root();
        c.json = &json;
        c.serverTime = &clock;
        c.account = &saveAccount;
        c.settings = settings;
        c.gameStaticModel = &data;
        c.wireCall = [this](server::CallBase& call) {
            // The engine is a member of the fixture, so the shared pointer gets a deleter that
            // does nothing; the default one would call delete on a member.
            call.callEngine = std::shared_ptr<server::IWebCallEngine>(&calls, [](server::IWebCallEngine*) {});
            call._serverTimeController = serverClock;
        };
        saveSystem->Setup(c);
    }
    ~SaveSystemTest() override { CommonSaveModel::Clear(); }

    std::string SlotPath(const std::string& name) const { return folder.root() + "/Save/" + name + ".bytes"; }
    // Gives <missing> when there is nothing to read, so the absence of a file can be compared like
    // any text.
    std::string FileText(const std::string& name) const {
        return platform::AtomicFile::ReadText(SlotPath(name)).value_or("<missing>");
    }
    // Puts text in a slot without going through the save system, for files it would not write
    // itself. Binary mode keeps the bytes equal to the text, which the checks on moved files
    // compare.
    void WriteSlot(const std::string& name, const std::string& text) const {
        fs::create_directories(folder.root() + "/Save");
        std::ofstream(SlotPath(name), std::ios::binary) << text;
    }
    // A running game of three farms with researches, medals, boosters and a quest.
    void StartFullGame() {
        // The save below gives R_FRUIT level 3 and R_SPEED level 0; the second is there to show
        // that a research at level 0 is left out when the game is saved.
        AddResearch(TestResearch("R_FRUIT", eResearchType::FRUITS_MULT, 0, 0.1));
        AddResearch(TestResearch("R_SPEED", eResearchType::FRUITS_MULT, 0, 0.1));
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::vector<SaveFarmModel>{TestSaveFarm({1, 2}, {1}, {0, 1}, 12.5), TestSaveFarm({0}, {0}, {0}),
                                                TestSaveFarm({2}, {2, 2}, {1}, 4)};
        (*save.farms)[0].level = 2;
        (*save.farms)[0].researchLevels = std::map<std::string, int>{{"R_FRUIT", 3}, {"R_SPEED", 0}};
        save.money = 1234.5;
        save.infinitySeeds = 17;
        save.totalMoneyEarned = 99999;
        save.totalProductSold = 321;
        save.dronesCatched = 4;
        save.prestigeDoneCount = 2;
        save.videoPrizeToCollect = true;
        // The harness clock starts at 1'000'000, so this end and both booster ends below lie ahead
        // of it, while the last idle event lies behind.
        save.finishVideoPowerUpTimestamp = 1'000'500;
        save.lastIdleEventCreation = 900'000;
        (*save.tutorialProgress)["MAIN"] = 100000;
        (*save.boosterEndTimestamps)[eBoosterId::BOLT_2] = 1'000'100;
        (*save.boosterEndTimestamps)[eBoosterId::TIME_MACHINE] = 1'000'200;
        auto medal = std::make_shared<MedalStaticModel>();
        medal->id = "MEDAL_A";
        medal->improvement_values = {0.1f, 0.2f};
        events.medalTemplates.insert_or_assign("MEDAL_A", medal);
        // Level 2 matches the two improvement values of the template, the highest level such a
        // medal can have in a save that still reads.
        events.medalLevels = {{"MEDAL_A", 2}};
        Start(std::move(save));
        // Comes after Start, so the system is handed a game that already runs. Until this call a
        // pause save queues no upload.
        saveSystem->SetReferences(game, &farmSystem, &events);
    }

    testsupport::TempContent folder;
    FakeSaveAccount saveAccount;
    RecordingCallEngine calls;
    // Declared before serverClock, whose initializer takes it; members are initialized in order of
    // declaration, so swapping the two would pass on a pointer not yet constructed.
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<server::ServerTimeController> serverClock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    // A plain pointer to the component added to the scene's object; the fixture does not delete
    // it.
    SaveSystem* saveSystem = nullptr;
};

}  // namespace

TEST_F(SaveSystemTest, AStarterSaveIsWrittenToItsSlotFileAndUploadedWithTheSameText) {
    saveSystem->Save(std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal)));
    const std::string expected =
        R"({"type":0,"farms":[{"level":0,"extractorLevel":0,"plants":0.0,"cropLevels":[0],"vehicleLevels":[0],)"
        R"("truckLevels":[0],"researchLevels":null,"fruitLevelDiscovered":0}],"money":0.0,"silos":1,)"
        R"("infinitySeeds":0.0,"totalMoneyEarned":0.0,"totalProductSold":0.0,"finishVideoPowerUpTimestamp":0,)"
        R"("videoPrizeToCollect":false,"timestamp":-1,"lastIdleEventCreation":0,"dronesCatched":0,)"
        R"("prestigeDoneCount":0,"currentQuest":null,"tutorialProgress":{},"boosterEndTimestamps":{},)"
        R"("currentLocalChallenges":{},"medalsLevel":{}})";
    EXPECT_EQ(FileText("Save"), expected);
    EXPECT_FALSE(fs::exists(SlotPath("Save") + ".tmp"));
    ASSERT_EQ(calls.calls.size(), 1u);
    const server::CallBase& upload = *calls.calls[0];
    EXPECT_EQ(upload.command(), "/User/SaveData");
    EXPECT_EQ(Parameter(upload, "session"), "the-session");
    // The upload's time comes from the clock, while the record keeps its own timestamp of -1, as
    // the check on the last save shows.
    EXPECT_EQ(Parameter(upload, "data_time"), "1000000");
    EXPECT_EQ(Parameter(upload, "data_name"), "Save");
    EXPECT_EQ(Parameter(upload, "body"), expected);
    EXPECT_EQ(saveSystem->GetLastSaveModel(SaveType::Normal)->timestamp, -1);
    EXPECT_FALSE(saveSystem->GetLastSaveModel(SaveType::Event));

    // False holds back the upload and nothing else: the file is still written, to the slot named
    // by the record's type.
    saveSystem->Save(std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Event)), false);
    EXPECT_NE(FileText("EventSave").find(R"({"type":1,)"), std::string::npos);
    EXPECT_EQ(calls.calls.size(), 1u);  // kept local
}

TEST_F(SaveSystemTest, AFullSaveOfTheRunningGameReadsBackToTheSameGame) {
    StartFullGame();
    // Moved by 42 from the start, so the stamp found in the model and in the file can only come
    // from this save.
    clock.now = 1'000'042;
    saveSystem->Save();
    EXPECT_EQ(Model().timestamp, 1'000'042);
    const std::string text = FileText("Save");
    auto local = saveSystem->LoadLocalSave(SaveType::Normal);
    ASSERT_TRUE(local);
    // Going from file to record and back to the same text shows that reading drops nothing that
    // was written.
    EXPECT_EQ(json.SerializeObject(*local), text);
    EXPECT_EQ(local->timestamp, 1'000'042);
    ASSERT_TRUE(local->farms);
    ASSERT_EQ(local->farms->size(), 3u);
    EXPECT_EQ((*local->farms)[0].researchLevels, (std::map<std::string, int>{{"R_FRUIT", 3}}));  // level 0 left out
    EXPECT_EQ((*local->farms)[0].cropLevels, (std::vector<int>{1, 2}));
    EXPECT_EQ((*local->farms)[2].vehicleLevels, (std::vector<int>{2, 2}));
    EXPECT_EQ(*local->medalsLevel, (MedalLevels{{"MEDAL_A", 2}}));
    EXPECT_NE(text.find(R"("boosterEndTimestamps":{"BOLT_2":1000100,"TIME_MACHINE":1000200})"), std::string::npos);
    EXPECT_NE(text.find(R"("tutorialProgress":{"MAIN":100000})"), std::string::npos);
    // The record shares the game model's dictionaries; farms and medals are its own.
    EXPECT_EQ(saveSystem->GetLastSaveModel(SaveType::Normal)->tutorialProgress, Model().tutorialProgress);

    // A second game enabled on it saves the same text.
    SaveModel back = *local;
    game->LoadSaveModel(back);
    // The clock has not moved since the first save, so the stamp is 1'000'042 again; otherwise the
    // two texts could not be equal.
    saveSystem->Save();
    EXPECT_EQ(FileText("Save"), text);
}

TEST_F(SaveSystemTest, SavingTheEventSlotCarriesTheSharedValuesIntoTheNormalFile) {
    // Seeds the normal slot with values of its own. Money 500 and BOLT_4 at 12 must survive the
    // event save, infinity seeds 1 must give way to the event's 17, and TIME_MACHINE at 11 must
    // hold against the event's 1'000'200.
    SaveModel normal = SaveModel::CreateStarterSave(SaveType::Normal);
    normal.money = 500;
    normal.infinitySeeds = 1;
    (*normal.boosterEndTimestamps)[eBoosterId::TIME_MACHINE] = 11;
    (*normal.boosterEndTimestamps)[eBoosterId::BOLT_4] = 12;
    saveSystem->Save(std::make_shared<SaveModel>(normal), false);

    events.mode = SaveType::Event;
    StartFullGame();
    // StartFullGame builds its save as Normal, so the model is switched to the event slot by hand
    // before saving.
    Model().type = SaveType::Event;
    clock.now = 1'000'077;
    // One call leaves two files written and two uploads queued, EventSave ahead of Save.
    saveSystem->Save();

    auto written = saveSystem->LoadLocalSave(SaveType::Normal);
    ASSERT_TRUE(written);
    EXPECT_DOUBLE_EQ(written->money, 500);  // the normal game's own
    EXPECT_EQ(written->farms->size(), 1u);
    EXPECT_DOUBLE_EQ(written->infinitySeeds, 17);  // the event's
    EXPECT_EQ(written->timestamp, 1'000'077);
    EXPECT_EQ(written->lastIdleEventCreation, 900'000);
    EXPECT_EQ(*written->medalsLevel, (MedalLevels{{"MEDAL_A", 2}}));
    EXPECT_EQ(written->boosterEndTimestamps->at(eBoosterId::BOLT_2), 1'000'100);
    // The event game has no BOLT_4 entry, and a booster missing from the source leaves the
    // destination's value in place.
    EXPECT_EQ(written->boosterEndTimestamps->at(eBoosterId::BOLT_4), 12);
    EXPECT_EQ(written->boosterEndTimestamps->at(eBoosterId::TIME_MACHINE), 11);  // never carried
    EXPECT_DOUBLE_EQ(saveSystem->LoadLocalSave(SaveType::Event)->money, 1234.5);
    ASSERT_EQ(calls.calls.size(), 2u);  // both slots uploaded
    EXPECT_EQ(Parameter(*calls.calls[0], "data_name"), "EventSave");
    EXPECT_EQ(Parameter(*calls.calls[1], "data_name"), "Save");
}

TEST_F(SaveSystemTest, ThePauseSaveMarksACopyAndOnlyALaterUploadRaisesItsTime) {
    saveSystem->ApplicationPauseSave();  // inert before the game is enabled, but the mark is set
    EXPECT_EQ(saveAccount.savedTime, 1);
    EXPECT_TRUE(calls.calls.empty());

    StartFullGame();
    // Set ahead of the clock's 1400, so that a successful upload would lower it if the time were
    // simply assigned.
    saveAccount.savedTime = 1500;
    clock.now = 1400;
    saveSystem->OnApplicationPause(false);  // a resume saves nothing
    EXPECT_TRUE(calls.calls.empty());
    saveSystem->OnApplicationPause(true);
    ASSERT_EQ(calls.calls.size(), 1u);
    End(*calls.calls[0], 1, 99);
    EXPECT_EQ(saveAccount.savedTime, 1500);  // never lowered

    clock.now = 2000;
    saveSystem->OnApplicationQuit();
    ASSERT_EQ(calls.calls.size(), 2u);
    // The clock's 2000 is later than 1500, yet a refused upload leaves the account's time alone
    // and logs its code.
    End(*calls.calls[1], 2, 3);
    EXPECT_EQ(saveAccount.savedTime, 1500);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ERROR SAVING errorCode: 3"));
    EXPECT_NE(FileText("Save").find(R"("timestamp":2000)"), std::string::npos);  // written anyway

    // The clock still reads 2000, so the success of this call is the one thing that differs from
    // the refused one, and it raises the time.
    saveSystem->Save();
    End(*calls.calls[2], 1, 99);
    EXPECT_EQ(saveAccount.savedTime, 2000);
}

#ifndef NDEBUG
TEST_F(SaveSystemTest, LeftShiftWithSSavesOnceInDebugBuilds) {
    StartFullGame();
    auto& keys = engine.Service<platform::Keyboard>();
    // Each row is one frame, and the upload count runs on across rows. Shift has to be held in the
    // very frame in which S goes down, which happens in the third row alone.
    const struct {
        bool shift;
        bool pressS;
        size_t uploads;  // after the frame
    } frames[] = {
        {false, true, 0},  // S alone
        {true, false, 0},  // Shift held, S still down from before: not a new press
        {true, true, 1},   // Shift held, S goes down
        {true, false, 1},  // both held: no repeat
    };
    for (const auto& f : frames) {
        // Starts the frame before the keys change, so a press made in the row before no longer
        // counts as new.
        keys.NewFrame();
        if (f.shift) keys.Press(platform::KeyCode::LeftShift);
        else keys.Release(platform::KeyCode::LeftShift);
        if (f.pressS) {
            // S may still be down from an earlier row, so it is released first to make the press a
            // new one.
            keys.Release(platform::KeyCode::S);
            keys.Press(platform::KeyCode::S);
        }
        Step();
        EXPECT_EQ(calls.calls.size(), f.uploads);
    }
}
#endif

TEST_F(SaveSystemTest, AnOfflineAccountWritesTheFileWithoutUploading) {
    saveAccount.offline = true;
    StartFullGame();
    saveSystem->Save();
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(saveSystem->IsLocalSaveAvailable(SaveType::Normal));
    // Availability is told per slot: saving the normal game does not make an event save appear.
    EXPECT_FALSE(saveSystem->IsLocalSaveAvailable(SaveType::Event));
}

TEST_F(SaveSystemTest, AnUnsoundLocalFileIsMovedAsideAndKept) {
    // Each farm is acceptable by itself; their number, five, is what makes the record unsound.
    const std::string farms5 =
        R"({"type":0,"farms":[{"level":0},{"level":0},{"level":0},{"level":0},{"level":0}]})";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"type\":0,\"farms\":[{\"lev"},
        {"null", "null"},
        {"slot type 2", R"({"type":2})"},
        {"more farms than farm types", farms5},
        {"negative fruit level", R"({"farms":[{"level":-1}]})"},
        {"negative truck level", R"({"farms":[{"truckLevels":[0,-2]}]})"},
        {"negative research level", R"({"farms":[{"researchLevels":{"R":-1}}]})"},
        {"negative medal level", R"({"medalsLevel":{"M":-3}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file kept by the previous case. With it still there, the next one would be
        // named .corrupt.1 and the check on .corrupt would compare the wrong text.
        fs::remove_all(folder.root() + "/Save");
        WriteSlot("Save", c.text);
        EXPECT_FALSE(saveSystem->LoadLocalSave(SaveType::Normal));
        EXPECT_FALSE(saveSystem->IsLocalSaveAvailable(SaveType::Normal));
        EXPECT_EQ(platform::AtomicFile::ReadText(SlotPath("Save") + ".corrupt"), c.text);
    }
    // A second unsound file does not replace the first one kept.
    WriteSlot("Save", "garbage");
    // The .corrupt file of the last case is still in the folder, so this one takes the next free
    // name.
    EXPECT_FALSE(saveSystem->LoadLocalSave(SaveType::Normal));
    EXPECT_EQ(platform::AtomicFile::ReadText(SlotPath("Save") + ".corrupt.1"), "garbage");
    EXPECT_TRUE(fs::exists(SlotPath("Save") + ".corrupt"));

    // An empty file is no record, and is left where it is.
    WriteSlot("EventSave", "");
    EXPECT_FALSE(saveSystem->LoadLocalSave(SaveType::Event));
    // A slot counts as available even though its empty file gives no record, so a caller must
    // still handle a null load.
    EXPECT_TRUE(saveSystem->IsLocalSaveAvailable(SaveType::Event));
}

TEST_F(SaveSystemTest, ACrashBetweenWriteAndRenameLosesNothing) {
    StartFullGame();
    saveSystem->Save();
    const std::string before = FileText("Save");
    // What a crash after writing the temporary file and before the rename leaves behind.
    std::ofstream(SlotPath("Save") + ".tmp", std::ios::binary) << before.substr(0, before.size() / 2);

    // The half-written temporary file lies beside the slot file and must not be read in its place,
    // nor make the good one count as unsound.
    auto survivor = saveSystem->LoadLocalSave(SaveType::Normal);
    ASSERT_TRUE(survivor);
    EXPECT_EQ(json.SerializeObject(*survivor), before);

    // The model's currentMoney is what the record writes as money, so 7 proves that the new save
    // reached the slot file.
    Model().currentMoney = 7;
    saveSystem->Save();
    EXPECT_NE(FileText("Save").find(R"("money":7.0)"), std::string::npos);
    EXPECT_FALSE(fs::exists(SlotPath("Save") + ".tmp"));
    EXPECT_TRUE(saveSystem->LoadLocalSave(SaveType::Normal));
}

TEST_F(SaveSystemTest, TheChoiceRulesApplyInOrderAndLogTheirReason) {
    // SaveRecord makes one farm per entry of levels, so {3, 5} is two farms with fruit levels 3
    // and 5.
    auto record = [](double seeds, std::vector<int> levels, int medals, int timestamp) {
        return std::make_shared<SaveModel>(savetest::SaveRecord(seeds, levels, medals, timestamp));
    };
    // NaN compares false with any number, so neither side has more seeds and the farm count
    // decides: two farms against one gives the remote save the win.
    const double nan = std::nan("");
    // Several rows let later rules favour the loser, so a changed order flips them: 5 seeds beat 4
    // despite fewer farms, fewer medals and an older time. Fruit levels are compared from the last
    // farm down: {3, 6} beats {4, 5} on farm 1 before farm 0 is looked at, and {3, 5} against {4,
    // 5} ties on farm 1 and is lost on farm 0.
    const struct {
        std::shared_ptr<SaveModel> remote, local;
        // Equal times go to the remote save, as the row with -1 on both sides shows. Its extra
        // medal there gives no reason of its own; the decision falls through to the timestamps.
        bool remoteWins;
        const char* reason;
    } cases[] = {
        {nullptr, record(0, {0}, 0, 0), false, "NO REMOTE SAVE"},
        {record(0, {0}, 0, 0), nullptr, true, "NO LOCAL SAVE"},
        {record(5, {0}, 0, 1), record(4, {9, 9}, 3, 9), true, "REMOTE MORE INFINITY SEEDS"},
        {record(4, {9, 9}, 3, 9), record(5, {0}, 0, 1), false, "LOCAL MORE INFINITY SEEDS"},
        {record(nan, {0, 0}, 0, 0), record(1, {9}, 0, 9), true, "REMOTE MORE FARMS"},
        {record(1, {9}, 0, 9), record(1, {0, 0}, 0, 0), false, "LOCAL MORE FARMS"},
        {record(1, {3, 5}, 0, 9), record(1, {4, 5}, 0, 1), false, "LOCAL HIGHER LEVEL FRUIT 0"},
        {record(1, {3, 6}, 0, 1), record(1, {4, 5}, 0, 9), true, "REMOTE HIGHER LEVEL FRUIT 1"},
        {record(1, {3}, 1, 9), record(1, {3}, 2, 1), false, "LOCAL HAS MORE MEDALS"},
        {record(1, {3}, 2, -1), record(1, {3}, 1, -1), true, "REMOVE MORE OR EQUALLY RECENT"},
        {record(1, {3}, 0, 5), record(1, {3}, 0, 6), false, "LOCAL MORE RECENT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Cleared for each row, so a reason logged by an earlier one cannot satisfy the check.
        log.Clear();
        EXPECT_EQ(saveSystem->IsRemoteSaveBetter(c.remote.get(), c.local.get()), c.remoteWins);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, c.reason));
    }
}

TEST_F(SaveSystemTest, TheStorageAddressNeedsAUserIdThatCanNameAFolder) {
    // Sets the system up again with test storage off. No data folder, JSON system or clock is
    // given, as building an address needs just the account and the settings.
    saveSystem->Setup([&] {
        SaveSystem::Collaborators c;
        c.account = &saveAccount;
        c.settings = settings;
        c.testStorage = false;
        return c;
    }());
    // Four folders come from the id: its first nine characters are skipped, and the next four are
    // used as growing prefixes. For 0123456781234xyz these are 1, 12, 123 and 1234, followed by
    // the whole id and the slot name.
    EXPECT_EQ(saveSystem->GetLoadUrl(SaveType::Normal),
              "http://bucket.test/quorvanta/user_data/1/12/123/1234/0123456781234xyz/Save");
    EXPECT_EQ(saveSystem->GetLoadUrl(SaveType::Event),
              "http://bucket.test/quorvanta/user_data/1/12/123/1234/0123456781234xyz/EventSave");
    // The empty id and the one with 12 characters are too short, since the fourth prefix needs 13.
    // The others are long enough but hold a slash, dot, space or percent sign, which could alter
    // the path.
    for (const char* id : {"", "012345678123", "0123456781234/../x", "0123456781234 xyz", "0123456781234%2F"}) {
        saveAccount.id = id;
        EXPECT_FALSE(saveSystem->GetLoadUrl(SaveType::Normal)) << id;
    }
    // Letters, digits, underscore and hyphen are accepted, also within the prefixes: after nine
    // characters come _, A, - and 9.
    saveAccount.id = "abcdefghi_A-9z";
    EXPECT_EQ(saveSystem->GetLoadUrl(SaveType::Normal),
              "http://bucket.test/quorvanta/user_data/_/_A/_A-/_A-9/abcdefghi_A-9z/Save");
}

// Hostile values in a save are refused the same way in a local file (moved
// aside, not loaded) and in a server copy (treated as one that does not
// parse, so no starter save is uploaded over it); a record at every maximum
// of the data still reads.
TEST_F(SaveSystemTest, HostileValuesAreRefusedInALocalFileAndInAServerCopyAlike) {
    // The last argument is the research's maximum level, so 10 still reads and 11 is refused.
    AddResearch(TestResearch("R_FRUIT", eResearchType::FRUITS_MULT, 0, 0.1, 10));
    auto medal = std::make_shared<MedalStaticModel>();
    medal->id = "MEDAL_A";
    medal->improvement_values = {0.1f, 0.2f};
    // Goes into the static data that Setup was given, because this test starts no game that could
    // supply the medal.
    data.medals.insert_or_assign("MEDAL_A", medal);
    using nlohmann::ordered_json;
    const ordered_json starter = ordered_json::parse(json.SerializeObject(SaveModel::CreateStarterSave(SaveType::Normal)));
    // Copies the starter save, applies a change and dumps it. Each hostile text below thus differs
    // from a valid save in one member, which must be the cause of its refusal.
    auto with = [&starter](const std::function<void(ordered_json&)>& change) {
        ordered_json save = starter;
        change(save);
        return save.dump();
    };
    auto top = [&with](const char* member, ordered_json value) {
        return with([&](ordered_json& s) { s[member] = value; });
    };
    auto farm = [&with](const char* member, ordered_json value) {
        return with([&](ordered_json& s) { s["farms"][0][member] = value; });
    };
    // Sound as it stands; withQuest replaces one member, so a refusal points at that value and not
    // at the rest of the quest.
    const ordered_json quest = {{"id", "Q"}, {"templateId", "Q"}, {"serializedType", "FARM_PLANTS"},
                                {"progressValue", 1.0}, {"highestProgressValue", 1.0}, {"tier", 0}};
    auto withQuest = [&](const char* member, ordered_json value) {
        ordered_json q = quest;
        q[member] = value;
        return q;
    };
    // NaN and the infinities are given as strings because JSON has no number for them; dumping a
    // real NaN with this library would write null and test something else.
    const struct {
        const char* what;
        std::string text;
    } hostile[] = {
        {"money NaN", top("money", "NaN")},
        {"money Infinity", top("money", "Infinity")},
        {"money -1e308", top("money", -1e308)},
        {"money -1", top("money", -1.0)},
        {"infinity seeds NaN", top("infinitySeeds", "NaN")},
        {"infinity seeds -Infinity", top("infinitySeeds", "-Infinity")},
        {"lifetime money NaN", top("totalMoneyEarned", "NaN")},
        {"products sold -3", top("totalProductSold", -3.0)},
        {"plants NaN", farm("plants", "NaN")},
        {"plants -5", farm("plants", -5.0)},
        {"fruit level 99999999", farm("level", 99999999)},
        {"fruit level one past the last fruit value", farm("level", 4)},
        {"discovered fruit level 99999999", farm("fruitLevelDiscovered", 99999999)},
        {"extractor level 99999999", farm("extractorLevel", 99999999)},
        {"crop level 99999999", farm("cropLevels", {0, 99999999})},
        {"robot level 99999999", farm("vehicleLevels", {99999999})},
        {"truck level 99999999", farm("truckLevels", {99999999})},
        {"research level 99999999", farm("researchLevels", {{"R_FRUIT", 99999999}})},
        {"research level over its maximum", farm("researchLevels", {{"R_FRUIT", 11}})},
        {"medal level 99999999", top("medalsLevel", {{"MEDAL_A", 99999999}})},
        {"silos 99999999", top("silos", 99999999)},
        {"silos -1", top("silos", -1)},
        {"drones caught -1", top("dronesCatched", -1)},
        {"prestiges -1", top("prestigeDoneCount", -1)},
        {"quest progress NaN", top("currentQuest", withQuest("progressValue", "NaN"))},
        {"challenge progress -1", top("currentLocalChallenges", {{"3", withQuest("highestProgressValue", -1.0)}})},
    };
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.what);
        // A local file.
        fs::remove_all(folder.root() + "/Save");
        WriteSlot("Save", c.text);
        EXPECT_FALSE(saveSystem->LoadLocalSave(SaveType::Normal));
        EXPECT_EQ(platform::AtomicFile::ReadText(SlotPath("Save") + ".corrupt"), c.text);
        // The server's copy.
        int code = 0;
        bool unreadable = false, loaded = false;
        // This only queues a call. The callbacks write to locals of this pass through the loop, so
        // the call has to be ended within it.
        saveSystem->ServerLoad(
            SaveType::Normal, [&](std::shared_ptr<SaveModel>) { loaded = true; },
            [&](int errorCode, bool unreadableCopy) {
                code = errorCode;
                unreadable = unreadableCopy;
            });
        ASSERT_FALSE(calls.calls.empty());
        // Plays the server's reply by setting the body before the call ends. The cast relies on
        // the newest call being the load queued just above.
        static_cast<CallLoadData&>(*calls.calls.back()).body = c.text;
        // Ended as answered, so the failure reported next comes from the body and not from the
        // call.
        End(*calls.calls.back(), 1, 99);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(code, server::ErrorCodes::ErrorDownloadingGameData);
        EXPECT_TRUE(unreadable);
        // A refused record, local or remote, must not be kept as the last save of its slot.
        EXPECT_FALSE(saveSystem->GetLastSaveModel(SaveType::Normal));
    }

    // The counterpart of the hostile list: fruit level 3 reads where 4 was refused, and research
    // 10 where 11 was. A research that the data does not know has no maximum to break and does not
    // spoil the record, and 1e300 is huge but finite.
    const std::string atTheMaxima = with([](ordered_json& s) {
        s["farms"][0]["level"] = 3;
        s["farms"][0]["fruitLevelDiscovered"] = 3;
        s["farms"][0]["extractorLevel"] = FarmSystem::MAX_EXTRACTOR_LEVEL;
        s["farms"][0]["cropLevels"] = {2, 2};
        s["farms"][0]["researchLevels"] = {{"R_FRUIT", 10}, {"NOT_IN_THE_DATA", 3}};
        s["medalsLevel"] = {{"MEDAL_A", 2}};
        s["silos"] = 10;
        s["money"] = 1e300;
    });
    fs::remove_all(folder.root() + "/Save");
    WriteSlot("Save", atTheMaxima);
    EXPECT_TRUE(saveSystem->LoadLocalSave(SaveType::Normal)) << log.Entries().back().text;
}

// The running game reaches its local file every localSaveIntervalSeconds of
// play (30 by default), with no upload; paused or stopped play does not count.
TEST_F(SaveSystemTest, ThePlayingGameIsWrittenLocallyEveryIntervalWithoutAnUpload) {
    StartFullGame();
    ASSERT_TRUE(game->isEnabled);
    EXPECT_DOUBLE_EQ(saveSystem->localSaveIntervalSeconds, 30);
    // Step counts frames, 60 to a second: after 29 seconds there is no file yet, and two more
    // seconds cross the mark of 30.
    Step(29 * 60);
    EXPECT_EQ(FileText("Save"), "<missing>");
    Step(2 * 60);
    const std::string written = FileText("Save");
    EXPECT_TRUE(saveSystem->LoadLocalSave(SaveType::Normal)) << written;
    EXPECT_TRUE(calls.calls.empty()) << "uploads stay at the save points";

    game->isDebugPaused = true;
    // Forty seconds exceed the interval, so a timer that kept running would have come due during
    // the pause.
    Step(40 * 60);
    EXPECT_EQ(FileText("Save"), written) << "paused play does not count";
    game->isDebugPaused = false;

    // Gives the next save a new timestamp, so its text must differ from the timed one.
    clock.now += 100;
    saveSystem->Save();  // a save point starts the interval again
    ASSERT_EQ(calls.calls.size(), 1u);
    const std::string saved = FileText("Save");
    EXPECT_NE(saved, written);
    // About one second of play had passed since the timed write. Had the save point not restarted
    // the interval, 29 more seconds would bring it to 30 and a write could follow.
    Step(29 * 60);
    EXPECT_EQ(FileText("Save"), saved);

    // Zero turns the timed save off instead of making it due on every frame; the sixty seconds
    // below would cover two default intervals.
    saveSystem->localSaveIntervalSeconds = 0;  // never
    Step(60 * 60);
    EXPECT_EQ(FileText("Save"), saved);
    EXPECT_EQ(calls.calls.size(), 1u);
}

// A save folder holding what a killed write left is cleared when the save
// system is set up at the start of a run; the slot files stay.
TEST_F(SaveSystemTest, TheTemporaryFilesOfAKilledWriteGoAtTheStart) {
    WriteSlot("Save", R"({"type":0})");
    WriteSlot("EventSave", "");
    std::ofstream(SlotPath("Save") + ".tmp") << "{\"ty";
    // An empty temporary file has to go just like the half-written one, so clearing does not
    // depend on what it holds.
    std::ofstream(SlotPath("EventSave") + ".tmp") << "";
    SaveSystem::Collaborators c;
    c.dataFolder = folder.root();
    c.json = &json;
    // The constructor already set the system up on a folder without leftovers; this second call
    // stands for the start of a new run. No account or game is given, since clearing needs
    // neither.
    saveSystem->Setup(c);
    EXPECT_FALSE(fs::exists(SlotPath("Save") + ".tmp"));
    EXPECT_FALSE(fs::exists(SlotPath("EventSave") + ".tmp"));
    // The slot file keeps its text to the byte, so clearing goes by the temporary name and leaves
    // the records alone.
    EXPECT_EQ(FileText("Save"), R"({"type":0})");
}
