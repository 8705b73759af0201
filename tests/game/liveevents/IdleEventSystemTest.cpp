/*
 * Checks the calendar, rewards, medals and save handling of timed events at two levels. The first
 * fixture puts fakes around an IdleEventSystem: tests move the clock, edit the account or the fake
 * saves and read the answers, and a claim is held until the test answers it. The second joins the
 * system to a real SaveSystem and GameController in a temporary folder and follows one trip into
 * an event and back. In both, a mode change is asked for first and takes effect at the next
 * Initialize, so the tests call that themselves where the game would restart.
 */
#include "game/liveevents/IdleEventSystem.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "TestSupport.h"
#include "game/GameController.h"
#include "game/calls/ClaimRewardCall.h"
#include "game/liveevents/ILiveEventAccount.h"
#include "game/model/GameStaticModel.h"
#include "game/save/CommonSaveModel.h"
#include "game/save/SaveSystem.h"
#include "kernel/json/JsonSystem.h"
#include "platform/core/RandomSource.h"
#include "server/engine/IWebCallEngine.h"

namespace {

using namespace gametest;
using std::chrono::seconds;
using std::chrono::system_clock;

constexpr int kDay = 86400;
constexpr int kStart = 1'800'000'000;  // day D, 00:00 UTC
// The last second of the seventh day, because an event still runs at its end date: kStart +
// 604,800 - 1.
constexpr int kEnd = kStart + 7 * kDay - 1;

// Serves a claim on both sides: the event system reads it through the interface, and Visit lets
// the reply's player object overwrite the same fields. The keys in Visit have to match those in
// the reply text.
struct TestAccount : ILiveEventAccount {
    std::string eventId, rewardId;
    int rewardTime = 0;
    std::map<std::string, int> resources;
    std::string live_event_id() const override { return eventId; }
    std::string live_event_reward_id() const override { return rewardId; }
    int live_event_reward_time() const override { return rewardTime; }
    template <typename V>
    void Visit(V& v) {
        v("live_event_id", eventId);
        v("live_event_reward_id", rewardId);
        v("live_event_reward_time", rewardTime);
        v("resources", resources);
    }
};

// Receives the dynamicData object of a claim reply, so a reply with BOLT_2 at 1 leaves
// items["BOLT_2"] at 1.
struct TestDynamicData {
    std::map<std::string, int> items;
    template <typename V>
    void Visit(V& v) {
        v("items", items);
    }
};

using TestClaimCall = ClaimRewardCallOf<TestAccount, TestDynamicData>;

// Keeps the calls handed to it; the test answers them.
struct HeldCalls : server::IWebCallEngine {
    // Answered calls stay in the list, so its size counts the calls sent so far and back() is the
    // latest.
    std::vector<std::shared_ptr<server::CallBase>> calls;
    void AddNewCall(std::shared_ptr<server::CallBase> call) override { calls.push_back(std::move(call)); }
    void InitEngine() override {}
    void Stop() override {}
};

// Takes the dates in Unix seconds and the countdown in days before the start. The evolution of 2
// and the money of 750 come back in the starter save checks as the farm's level and the save's
// money.
std::shared_ptr<IdleEventStaticModel> Event(const std::string& id, int start, int end, int countdown) {
    auto e = std::make_shared<IdleEventStaticModel>();
    e->id = id;
    e->farm_id = id + "_FARM";
    e->days_countdown = countdown;
    e->start_date = system_clock::time_point(seconds(start));
    e->end_date = system_clock::time_point(seconds(end));
    e->initial_evolution = 2;
    e->initial_money = 750;
    return e;
}

// Without a medal id the reward raises no medal, as with R100 and W10 below.
std::shared_ptr<IdleEventRewardStaticModel> Reward(const std::string& id, const std::string& eventId, double objective,
                                                   const std::string& medal = "") {
    auto r = std::make_shared<IdleEventRewardStaticModel>();
    r->id = id;
    r->event_id = eventId;
    r->objective = objective;
    r->medal_id = medal;
    return r;
}

class IdleEventSystemTest : public testsupport::EngineFixture {
protected:
    // The calendar holds HARVEST and, 30 days after its end, WINTER. Two of the three HARVEST
    // rewards raise the same medal, so the tests can tell rewards claimed from medals earned.
    IdleEventSystemTest() {
        data.events.emplace("HARVEST", Event("HARVEST", kStart, kEnd, 3));
        data.events.emplace("WINTER", Event("WINTER", kEnd + 30 * kDay, kEnd + 37 * kDay, 3));
        for (auto r : {Reward("R100", "HARVEST", 100), Reward("R500", "HARVEST", 500, "MEDAL_HARVEST"),
                       Reward("R2000", "HARVEST", 2000, "MEDAL_HARVEST"), Reward("W10", "WINTER", 10)})
            data.eventRewards.emplace(r->id, r);
        auto medal = std::make_shared<MedalStaticModel>();
        medal->id = "MEDAL_HARVEST";
        medal->event_id = "HARVEST";
        medal->improvement_type = ResearchStaticModel::eResearchType::FRUIT_VALUE_MULT;
        // Indexed by the medal's level: level 2 gives 0.2, and level 0 gives no bonus.
        medal->improvement_values = {0, 0.1f, 0.2f, 0.3f};
        data.medals.emplace(medal->id, medal);

        // One day into HARVEST, so a test that leaves the clock alone has an active event.
        clock.now = kStart + kDay;
        account->eventId = "HARVEST";
        IdleEventSystem::Collaborators c;
        c.gameStaticModel = &data;
        c.configuration = [this] { return config; };
        c.serverTime = &clock;
        c.account = account.get();
        c.saveSystem = &saves;
        c.preferences = &preferences;
        c.random = &random;
        // The save count is read at the moment of the call, which makes the order visible: if the
        // first restart came before its save, the trace would read "saves 0".
        c.restart = [this] { trace.push_back("restart (saves " + std::to_string(saves.saves) + ")"); };
        c.makeClaimCall = [this] {
            // The call shares these two objects with the fixture, so a test can read the merged
            // reply straight from them.
            auto call = std::make_shared<TestClaimCall>(account, dynamicData);
            // The call holds a shared_ptr, but the engine is a member of the fixture, so the
            // deleter must do nothing; the default one would try to delete a member.
            call->callEngine = std::shared_ptr<server::IWebCallEngine>(&engineCalls, [](server::IWebCallEngine*) {});
            call->_serverTimeController = serverClock;
            return call;
        };
        c.setCustomDimension = [this](int index, const std::string& value) {
            trace.push_back("dimension " + std::to_string(index) + " " + value);
        };
        events.Setup(c);
        controller.model = std::make_shared<GameModel>();
        // Medals from a claim are put into this controller's model, so the controller needs a
        // model before any claim is answered.
        events.SetGameController(&controller);
    }

    // Answers the last call with the reply text.
    void Answer(const std::string& reply) {
        // When an assertion fails here it ends this helper only; the calling test carries on with
        // its own checks.
        ASSERT_FALSE(engineCalls.calls.empty());
        auto call = engineCalls.calls.back();
        // The reply must be parsed before ProcessResult, which acts on it and leads to the claim's
        // callbacks.
        ASSERT_TRUE(call->PopulateReply(json, reply));
        call->ProcessResult();
    }

    GameStaticModel data;
    std::shared_ptr<corebase::ConfigurationStaticModel> config = std::make_shared<corebase::ConfigurationStaticModel>();
    FakeClock clock;
    std::shared_ptr<TestAccount> account = std::make_shared<TestAccount>();
    std::shared_ptr<TestDynamicData> dynamicData = std::make_shared<TestDynamicData>();
    FakeSaveSystem saves;
    FakePreferences preferences;
    platform::ScriptedRandomSource random;
    HeldCalls engineCalls;
    // Has to stay above serverClock: members are initialized in declaration order, and
    // serverClock's initializer copies this pointer.
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<server::ServerTimeController> serverClock = std::make_shared<server::ServerTimeController>(bus);
    kernel::JsonSystem json;
    std::vector<std::string> trace;
    GameController controller;
    // Declared last and so destroyed first, while the clock, saves, preferences and model it was
    // given pointers to are still alive.
    IdleEventSystem events;
};

TEST_F(IdleEventSystemTest, AnEventIsAnnouncedFromItsCountdownAndRunsBetweenItsDatesBothIncluded) {
    // With a countdown of 3 days, HARVEST is announced from kStart - 259,200 up to and including
    // kStart, and runs from kStart up to and including kEnd, so at kStart it is both. WINTER
    // starts 30 days after kEnd and is therefore announced from kEnd + 27 days.
    struct Case {
        int time;
        const char* announced;
        const char* running;
    } cases[] = {
        {kStart - 3 * kDay - 1, "", ""},
        {kStart - 3 * kDay, "HARVEST", ""},
        {kStart - 1, "HARVEST", ""},
        {kStart, "HARVEST", "HARVEST"},
        {kEnd, "", "HARVEST"},
        {kEnd + 1, "", ""},
        {kEnd + 27 * kDay, "WINTER", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time - kStart);
        clock.now = c.time;
        auto announced = events.GetCurrentIdleEventAd();
        auto running = events.GetCurrentIdleEventActive();
        // The conditional yields a std::string, so ids are compared as text although the table
        // holds char pointers.
        EXPECT_EQ(announced ? announced->id : "", c.announced);
        EXPECT_EQ(running ? running->id : "", c.running);
        // The farm id follows the running event alone: during the countdown it is still empty.
        EXPECT_EQ(events.GetCurrentEventFarmId(), running ? running->farm_id : "");
        auto current = events.GetCurrentIdleEvent();
        // A running event goes first; the announced one counts while nothing runs.
        EXPECT_EQ(current ? current->id : "", *c.running ? c.running : c.announced);
    }
}

TEST_F(IdleEventSystemTest, TimeLeftCountsToTheEndOrTheStartAndIsTheSmallestSpanWithoutAnEvent) {
    clock.now = kEnd - 90;
    EXPECT_EQ(events.GetTimeLeftForCurrentActiveEvent().TotalSeconds(), 90);
    // This late HARVEST is no longer announced, and the span is then the lowest 64-bit value
    // instead of zero, which keeps "no event" apart from "no time left".
    EXPECT_EQ(events.GetTimeLeftForCurrentActiveEventForAd().Ticks(), std::numeric_limits<int64_t>::min());
    // A minute before the start the two swap: the announcement has 60 seconds left and no event
    // runs yet.
    clock.now = kStart - 60;
    EXPECT_EQ(events.GetTimeLeftForCurrentActiveEventForAd().TotalSeconds(), 60);
    EXPECT_EQ(events.GetTimeLeftForCurrentActiveEvent().Ticks(), std::numeric_limits<int64_t>::min());
}

TEST_F(IdleEventSystemTest, TheABSwitchHidesEventsByTheConfigurationAndTheStoredGroup) {
    // With the test off, events show whatever the group. With it on, group 0 hides them, while
    // group 1 and an undrawn group show them. A forced side overrides the stored group, and when
    // both are forced, A wins and hides them.
    struct Case {
        bool testAB, forceA, forceB;
        int group;  // -1: not drawn
        bool shown;
    } cases[] = {
        {false, false, false, 0, true}, {true, false, false, 0, false}, {true, false, false, 1, true},
        {true, false, false, -1, true}, {true, true, false, 1, false},  {true, false, true, 0, true},
        {true, true, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.testAB << c.forceA << c.forceB << " group " << c.group);
        config->eventTestAB = c.testAB;
        config->eventTestABForceA = c.forceA;
        config->eventTestABForceB = c.forceB;
        preferences.values["TEST_AB_EVENTS"] = c.group;
        EXPECT_EQ(events.IsIdleEventActive(), c.shown);
        EXPECT_EQ(events.AreEventsDisabledByTestAB(), !c.shown);
    }
    // The last case left force B on and group 1 stored, so force A is again what hides the event.
    // The clock is moved into the countdown because the announcement must obey the switch as well.
    config->eventTestAB = config->eventTestABForceA = true;
    clock.now = kStart - kDay;
    EXPECT_FALSE(events.IsIdleEventActiveForAd());
}

TEST_F(IdleEventSystemTest, TheGroupIsDrawnOnceAndReportedAsACustomDimension) {
    // Two different draws are queued: if the second Initialize drew again, the stored group would
    // turn from 0 into 1.
    random.QueueRange(0);
    random.QueueRange(1);
    EXPECT_FALSE(events.HasBeenTestABInitlialized());
    events.Initialize();
    events.Initialize();
    // The default of -5 is no possible group here, so a missing entry could not pass for a drawn
    // one.
    EXPECT_EQ(preferences.GetInt("TEST_AB_EVENTS", -5), 0);
    // The draw happens once, but the group is reported at every Initialize.
    EXPECT_EQ(trace, (std::vector<std::string>{"dimension 1 IdleEventsDisabled", "dimension 1 IdleEventsDisabled"}));
    // A group that is already stored is reported as it is, without another draw.
    preferences.values["TEST_AB_EVENTS"] = 1;
    trace.clear();
    events.InitTestAB();
    EXPECT_EQ(trace, std::vector<std::string>{"dimension 1 IdleEventsEnabled"});
}

TEST_F(IdleEventSystemTest, SwitchingModesSavesThenRestartsAndPlaysTheEventSlotOnlyAfterTheRestart) {
    EXPECT_EQ(events.GetCurrentMode(), SaveType::Normal);
    EXPECT_TRUE(events.IsNormalSceneModeActive());

    // Entering saves and asks for the restart, but the current mode stays Normal until Initialize
    // runs. The reward check already answers for the mode that was asked for.
    events.EnterIdleEventMode();
    EXPECT_EQ(trace, std::vector<std::string>{"restart (saves 1)"});
    EXPECT_EQ(events.GetCurrentMode(), SaveType::Normal);
    EXPECT_FALSE(events.IsIdleEventModeActive());
    EXPECT_TRUE(events.ShouldCheckIdleEventRewards());

    events.Initialize();  // the restart's start-up
    EXPECT_EQ(events.GetCurrentMode(), SaveType::Event);
    EXPECT_TRUE(events.IsIdleEventModeActive());
    // Past the end date two answers part: GetCurrentMode, which names the save slot to play, falls
    // back to Normal, while IsIdleEventModeActive keeps the chosen mode until someone leaves it.
    clock.now = kEnd + 1;
    EXPECT_EQ(events.GetCurrentMode(), SaveType::Normal) << "the calendar ends the event slot";
    EXPECT_TRUE(events.IsIdleEventModeActive()) << "the mode itself does not look at the calendar";

    // Leaving follows the same order, a second save and then the restart, even though the event is
    // already over.
    events.EnterNormalMode();
    EXPECT_EQ(trace.back(), "restart (saves 2)");
    EXPECT_FALSE(events.ShouldCheckIdleEventRewards());
    EXPECT_TRUE(events.IsNormalSceneModeActive());
    events.Initialize();
    EXPECT_EQ(events.GetCurrentMode(), SaveType::Normal);
}

TEST_F(IdleEventSystemTest, TheRewardReadyIsTheFirstUnclaimedOneThatTheProductsSoldReach) {
    // The last claim marks how far the player got, provided it names a known reward of this event
    // and was made after the event's start; otherwise the search begins at R100. Then the next
    // reward alone is weighed: after R500, 2500 sold reaches R2000 but 1999 does not. With nothing
    // claimed, 2500 sold gives R100 and not the highest reward within reach.
    struct Case {
        const char* name;
        std::string eventId, rewardId;
        int rewardTime;
        double sold;
        const char* ready;
    } cases[] = {
        {"last claim 500 in this event", "HARVEST", "R500", kStart + 10, 2500, "R2000"},
        {"last claim 500, not enough sold", "HARVEST", "R500", kStart + 10, 1999, ""},
        {"claim made before the event's start", "HARVEST", "R500", kStart - 10, 2500, "R100"},
        {"claim of another event", "WINTER", "W10", kStart + 10, 2500, "R100"},
        {"claim naming no reward", "HARVEST", "GONE", kStart + 10, 2500, "R100"},
        {"nothing sold", "", "", 0, 99, ""},
        {"everything claimed", "HARVEST", "R2000", kStart + 10, 1e9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        account->eventId = c.eventId;
        account->rewardId = c.rewardId;
        account->rewardTime = c.rewardTime;
        auto ready = events.GetRewardReadyToBeClaimed(c.sold);
        EXPECT_EQ(ready ? ready->id : "", c.ready);
        // The yes-or-no form has to agree with the search in every case.
        EXPECT_EQ(events.IsAnyRewardReadyToBeClaimed(c.sold), ready != nullptr);
    }
    // The account still holds the R2000 claim of the last case, yet once the event is over there
    // is neither a reward to claim nor a medal to count.
    clock.now = kEnd + 1;
    EXPECT_EQ(events.GetRewardReadyToBeClaimed(1e9), nullptr);
    EXPECT_EQ(events.GetMedalsClaimedInCurrentEvent(), 0);
}

TEST_F(IdleEventSystemTest, MedalsClaimedCountTheClaimedRewardsWithAMedal) {
    // A claim time after the start places the claim in this event; the fixture has already set the
    // account's event to HARVEST.
    account->rewardTime = kStart + 10;
    account->rewardId = "R500";
    // Claiming R500 implies R100 before it, but R100 carries no medal, so the count is 1. Up to
    // R2000 two rewards carry one, even though it is the same medal.
    EXPECT_EQ(events.GetMedalsClaimedInCurrentEvent(), 1);
    account->rewardId = "R2000";
    EXPECT_EQ(events.GetMedalsClaimedInCurrentEvent(), 2);
    EXPECT_EQ(events.GetMedalTemplateForEvent("HARVEST")->id, "MEDAL_HARVEST");
    EXPECT_EQ(events.GetMedalTemplateForEvent("WINTER"), nullptr);
    // W10 belongs to WINTER and is left out.
    EXPECT_EQ(events.GetIdleEventRewardsForEvent("HARVEST").size(), 3u);
}

TEST_F(IdleEventSystemTest, AClaimSendsTheRewardMergesTheReplyRaisesTheMedalAndSaves) {
    platform::CapturingLogSink logSink;
    // This is the held event record, with the medal at level 1, so one more medal has to bring it
    // to 2.
    saves.remote = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Event));
    (*saves.remote->medalsLevel)["MEDAL_HARVEST"] = 1;
    int succeeded = 0, failed = 0;
    events.ClaimEventReward(data.GetEventReward("R500"), [&] { ++succeeded; }, [&] { ++failed; });
    // This claim is dropped without running either callback, which is why the totals below are one
    // success and no failure.
    events.ClaimEventReward(data.GetEventReward("R100"), [&] { ++succeeded; }, [&] { ++failed; });
    ASSERT_EQ(engineCalls.calls.size(), 1u) << "a second claim while one is under way is ignored";
    auto& call = *engineCalls.calls[0];
    EXPECT_EQ(call.command(), "/LiveEvent/ClaimReward");
    EXPECT_NE(call.callParameters.TextForm().ToJson().find("\"live_event_id\":\"HARVEST\""), std::string::npos);
    EXPECT_NE(call.callParameters.TextForm().ToJson().find("\"live_reward_id\":\"R500\""), std::string::npos);
    EXPECT_TRUE(events.isClaimingInProcess());

    // The result of 1 marks success. The player object goes into the account and dynamicData into
    // the items; the reward time equals kStart + 90,000, which lies inside the event.
    Answer(R"({"result":1,"errorCode":0,"player":{"live_event_id":"HARVEST","live_event_reward_id":"R500",)"
           R"("live_event_reward_time":1800090000,"resources":{"gems":20}},"dynamicData":{"items":{"BOLT_2":1}}})");
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(events.isClaimingInProcess());
    EXPECT_EQ(saves.saves, 1);
    EXPECT_EQ(account->rewardId, "R500");
    EXPECT_EQ(account->resources["gems"], 20);
    EXPECT_EQ(dynamicData->items["BOLT_2"], 1);
    // The medal rises from 1 to 2 in the held record, and the running game's model, which had no
    // medals, receives it at the same level.
    EXPECT_EQ((*saves.remote->medalsLevel)["MEDAL_HARVEST"], 2);
    ASSERT_EQ(controller.model->medals.size(), 1u);
    EXPECT_EQ(controller.model->medals[0].level(), 2);
    EXPECT_TRUE(logSink.Contains(platform::LogLevel::Info, "#CLAIM REWARD#Claiming event R500"));
    EXPECT_TRUE(logSink.Contains(platform::LogLevel::Info, "#CLAIM REWARD# reward R500 claimed"));
}

TEST_F(IdleEventSystemTest, ARefusedClaimRunsOnFailedAndAddsOrSavesNothing) {
    platform::CapturingLogSink logSink;
    int succeeded = 0, failed = 0;
    // The model and the fake saves start out empty, so a medal or a save found afterwards could
    // only come from the refused claim.
    events.ClaimEventReward(data.GetEventReward("R2000"), [&] { ++succeeded; }, [&] { ++failed; });
    Answer(R"({"result":2,"errorCode":700})");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(saves.saves, 0);
    EXPECT_TRUE(controller.model->medals.empty());
    EXPECT_FALSE(events.isClaimingInProcess());
    EXPECT_TRUE(logSink.Contains(platform::LogLevel::Info, "#CLAIM REWARD# reward R2000 failed"));
    // Nobody answers this call, so the null callbacks are not run here. The count of 2 includes
    // the refused call, which stays in the list.
    events.ClaimEventReward(data.GetEventReward("R2000"), nullptr, nullptr);
    EXPECT_EQ(engineCalls.calls.size(), 2u) << "after a failure the next claim goes out";
}

TEST_F(IdleEventSystemTest, MedalsWithoutAHeldEventRecordComeFromTheEventFileOrTheRunningGame) {
    // The event file.
    saves.local = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Event));
    (*saves.local->medalsLevel)["MEDAL_HARVEST"] = 2;
    // No event record is held in saves.remote, so the level is taken from the event file: 2
    // becomes 3, and the result goes into the running game.
    events.AddRewardMedals(*data.GetEventReward("R500"));
    ASSERT_EQ(controller.model->medals.size(), 1u);
    EXPECT_EQ(controller.model->medals[0].level(), 3);

    // No file either: the running game's medals.
    saves.local.reset();
    // R2000 raises the same medal as R500, so the level of 3 left in the model by the step before
    // becomes 4.
    events.AddRewardMedals(*data.GetEventReward("R2000"));
    EXPECT_EQ(controller.model->medals[0].level(), 4);

    // Nothing at all: a first level.
    controller.model->medals.clear();
    events.AddRewardMedals(*data.GetEventReward("R2000"));
    ASSERT_EQ(controller.model->medals.size(), 1u);
    EXPECT_EQ(controller.model->medals[0].level(), 1);
}

TEST_F(IdleEventSystemTest, MedalsMoveBetweenTheGameModelAndTheSaveRecordWithTheirBonus) {
    SaveModel save;
    (*save.medalsLevel)["MEDAL_HARVEST"] = 2;
    (*save.medalsLevel)["UNKNOWN"] = 5;
    GameModel model;
    // UNKNOWN has no medal template and is dropped, which leaves one medal. At level 2 it gives
    // improvement_values[2], and a bonus type without a medal reads 0.
    events.AddMedalsIntoGameModel(model, save);
    ASSERT_EQ(model.medals.size(), 1u);
    EXPECT_FLOAT_EQ(events.GetMedalBonus(model, ResearchStaticModel::eResearchType::FRUIT_VALUE_MULT), 0.2f);
    EXPECT_FLOAT_EQ(events.GetMedalBonus(model, ResearchStaticModel::eResearchType::FRUITS_MULT), 0);

    // Level 0 means the medal is not owned, so it gets no entry in the record; the next step shows
    // the same medal written again at level 3.
    model.medals[0].SetLevel(0);
    SaveModel out;
    events.AddMedalsIntoSaveModel(out, model);
    EXPECT_TRUE(out.medalsLevel->empty()) << "a medal at level 0 is not saved";
    model.medals[0].SetLevel(3);
    events.AddMedalsIntoSaveModel(out, model);
    EXPECT_EQ(*out.medalsLevel, (MedalLevels{{"MEDAL_HARVEST", 3}}));

    // A record without a medal map counts as having no medals: the model's level drops from 3 to 0
    // and the old value does not linger.
    save.medalsLevel.reset();
    events.AddMedalsIntoGameModel(model, save);
    EXPECT_EQ(model.medals[0].level(), 0);
}

TEST_F(IdleEventSystemTest, AnEventSaveMadeBeforeTheAnnouncementIsReset) {
    // The line is drawn at the first moment of the countdown, not at the start: a save made one
    // second earlier belongs to a former event, and one made exactly then is kept.
    const int announced = kStart - 3 * kDay;
    saves.lastIdleEventCreation = announced - 1;
    EXPECT_TRUE(events.ShouldResetEventSaveModel());
    saves.lastIdleEventCreation = announced;
    EXPECT_FALSE(events.ShouldResetEventSaveModel());
    saves.remote = std::make_shared<SaveModel>();  // the normal record held wins over the shared value
    // The shared value still says "keep", so the answer can only come from the held record.
    saves.remote->lastIdleEventCreation = announced - 1;
    EXPECT_TRUE(events.ShouldResetEventSaveModel());
    clock.now = kEnd + 1;
    EXPECT_FALSE(events.ShouldResetEventSaveModel()) << "no current event";
}

TEST_F(IdleEventSystemTest, TheEventStarterSaveTakesTheSharedValuesTheEventsStartAndTheCreationTime) {
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Event);
    // The creation time goes into the save, the shared value and the running model together.
    // ShouldResetEventSaveModel compares it with the announcement, so a place left with an old
    // time could get the new save thrown away.
    events.ModifyInitialSaveModelForCurrentEvent(save);
    EXPECT_EQ(saves.commonLoads, 1);
    EXPECT_EQ(save.lastIdleEventCreation, clock.now);
    EXPECT_EQ(saves.lastIdleEventCreation, clock.now);
    EXPECT_EQ(controller.model->lastIdleEventCreation, clock.now);
    EXPECT_EQ(save.farms->front().level, 2);
    EXPECT_EQ(save.money, 750);

    // Without an event the save is left as it was, so the money stays at the starter's 0 and not
    // 750.
    clock.now = kEnd + 1;
    SaveModel untouched = SaveModel::CreateStarterSave(SaveType::Event);
    events.ModifyInitialSaveModelForCurrentEvent(untouched);
    EXPECT_EQ(untouched.money, 0);
}

TEST_F(IdleEventSystemTest, TheActiveEventSaveIsTheEventFileElseTheHeldRecordAndNoneWithoutAnEvent) {
    saves.remote = std::make_shared<SaveModel>();
    EXPECT_EQ(events.GetActiveEventSaveModel(), saves.remote);
    // With both present the file goes before the held record.
    saves.local = std::make_shared<SaveModel>();
    EXPECT_EQ(events.GetActiveEventSaveModel(), saves.local);
    // HARVEST is announced at this moment but not yet running, and that is not enough to have an
    // active save.
    clock.now = kStart - 1;
    EXPECT_EQ(events.GetActiveEventSaveModel(), nullptr);
}

}  // namespace

// ---- the mode switch over the real save files -------------------------------

namespace {

using namespace gametest;

// An account without a connection. It ignores the saved time it is given, so DataSavedTime stays 0
// throughout.
struct OfflineAccount : ISaveAccount {
    std::string UserId() const override { return "0123456781234xyz"; }
    bool IsOffline() const override { return true; }
    int32_t DataSavedTime() const override { return 0; }
    void SetDataSavedTime(int32_t) override {}
};

class IdleEventModeSwitchTest : public GameHarness {
protected:
    IdleEventModeSwitchTest() {
        // The shared values outlive a single fixture, so they are cleared here and again in the
        // destructor; otherwise seeds or medals could leak from one test into another.
        CommonSaveModel::Clear();
        data.farms.insert_or_assign("pumpkin", TestFarm("pumpkin", 0));
        auto event = Event("HARVEST", clock.now - kDay, clock.now + kDay, 3);
        // Replaces the id built by Event, HARVEST_FARM, with that of the farm added above, because
        // the event's game has to find its farm in the static data.
        event->farm_id = "pumpkin";
        data.events.insert_or_assign(event->id, event);
        data.eventRewards.insert_or_assign("R500", Reward("R500", "HARVEST", 500, "MEDAL_HARVEST"));
        auto medal = std::make_shared<MedalStaticModel>();
        medal->id = "MEDAL_HARVEST";
        medal->event_id = "HARVEST";
        medal->improvement_values = {0, 0.1f};
        data.medals.insert_or_assign(medal->id, medal);

        saveSystem = scene->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        SaveSystem::Collaborators s;
        s.dataFolder = folder.root();
        s.json = &json;
        s.serverTime = &clock;
        s.account = &offline;
        s.gameStaticModel = &data;
        saveSystem->Setup(s);

        IdleEventSystem::Collaborators e;
        e.gameStaticModel = &data;
        e.serverTime = &clock;
        e.saveSystem = saveSystem;
        e.preferences = &preferences;
        // Only counts the requests. The test calls Restart itself and can look at the files in
        // between.
        e.restart = [this] { ++restarts; };
        idleEvents.Setup(e);

        Wire();
        // Wire fills in the collaborators first; this copy keeps them and swaps in the event
        // system and the real save system before the controller is set up again.
        GameController::Collaborators g = game->collaborators();
        g.idleEventSystem = &idleEvents;
        g.saveSystem = saveSystem;
        game->Setup(g);
    }
    ~IdleEventModeSwitchTest() override { CommonSaveModel::Clear(); }

    // What the restart's start-up and the game scene do again.
    void Restart() {
        game->Disable();
        // Has to come between the two: Initialize makes the requested mode current, and Enable
        // then loads the save of that mode.
        idleEvents.Initialize();
        game->Enable();
    }

    testsupport::TempContent folder;
    OfflineAccount offline;
    SaveSystem* saveSystem = nullptr;
    IdleEventSystem idleEvents;
    int restarts = 0;
};

TEST_F(IdleEventModeSwitchTest, LeavingTheEventCarriesTheSharedValuesIntoTheNormalFile) {
    // The level, money and time machine end differ from what the event will set, so any event
    // value that slipped into the normal file would show.
    auto normal = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal));
    (*normal->farms)[0].level = 3;
    normal->money = 1000;
    normal->infinitySeeds = 5;
    (*normal->boosterEndTimestamps)[eBoosterId::TIME_MACHINE] = 200;
    saveSystem->Save(normal);
    game->Enable();
    ASSERT_EQ(Model().type, SaveType::Normal);

    // Into the event: the normal game is saved, the restart plays the event's starter save.
    idleEvents.EnterIdleEventMode();
    EXPECT_EQ(restarts, 1);
    // The event file must exist before Restart loads it. The shared seeds come along from the
    // normal game just saved, while level 2 and money 750 come from the event.
    auto starter = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Event));
    idleEvents.ModifyInitialSaveModelForCurrentEvent(*starter);
    saveSystem->Save(starter);
    Restart();
    ASSERT_EQ(Model().type, SaveType::Event);
    EXPECT_EQ(Model().currentMoney, 750);
    EXPECT_EQ(Model().infinitySeeds, 5) << "the seeds are shared";
    EXPECT_EQ(Farm(0).dynamicModel->level, 2);
    EXPECT_EQ(Farm(0).staticModel->id, "pumpkin");

    // Progress in the event.
    Model().infinitySeeds += 7;
    idleEvents.AddRewardMedals(*data.GetEventReward("R500"));
    SetBoosterEnd(eBoosterId::BOLT_4, 5000);
    SetBoosterEnd(eBoosterId::TIME_MACHINE, 9999);
    // A minute passes so that the timestamp checked below shows the normal file was written on
    // leaving, not on entering.
    clock.now += 60;

    // Back to the game: the event is saved, and the normal file takes its shared values.
    idleEvents.EnterNormalMode();
    EXPECT_EQ(restarts, 2);
    // Read before Restart, so these checks see what EnterNormalMode itself wrote. Seeds are 5 + 7
    // = 12 and BOLT_4 is carried over, while the time machine keeps 200 instead of 9999 and money
    // keeps 1000.
    auto file = saveSystem->LoadLocalSave(SaveType::Normal);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->type, SaveType::Normal);
    EXPECT_EQ(file->infinitySeeds, 12);
    EXPECT_EQ(*file->medalsLevel, (MedalLevels{{"MEDAL_HARVEST", 1}}));
    EXPECT_EQ((*file->boosterEndTimestamps)[eBoosterId::BOLT_4], 5000);
    EXPECT_EQ((*file->boosterEndTimestamps)[eBoosterId::TIME_MACHINE], 200) << "the time machine is not shared";
    EXPECT_EQ(file->money, 1000);
    EXPECT_EQ((*file->farms)[0].level, 3);
    EXPECT_EQ(file->timestamp, clock.now);
    ASSERT_NE(saveSystem->LoadLocalSave(SaveType::Event), nullptr);
    EXPECT_EQ(saveSystem->LoadLocalSave(SaveType::Event)->infinitySeeds, 12);

    // The normal game is now loaded from that file, so the running model must show the shared and
    // the private values together.
    Restart();
    ASSERT_EQ(Model().type, SaveType::Normal);
    EXPECT_EQ(Model().infinitySeeds, 12);
    EXPECT_EQ(Model().currentMoney, 1000);
    ASSERT_NE(Model().GetMedalByTemplateId("MEDAL_HARVEST"), nullptr);
    EXPECT_EQ(Model().GetMedalByTemplateId("MEDAL_HARVEST")->level(), 1);
}

}  // namespace
