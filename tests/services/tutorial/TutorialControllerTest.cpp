/*
 * Drives the tutorial controller over a small state graph and checks where it starts, what it
 * stores and reports, and how it ends. Enable picks a start state from the stored progress, the
 * graph's actions then change progress, input filter and flags, and FinishTutorial or Disable ends
 * the run. Progress goes out as a server call, while the local record changes only when a test
 * calls Store in the server's place. Enable therefore sees new progress only after such a Store.
 */
#include "services/tutorial/TutorialController.h"

#include "AccountCallsRig.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/GameDynamicModel.h"
#include "kernel/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "presentation/FilteredInputModule.h"
#include "services/tutorial/TutorialSteps.h"
#include "services/tutorial/TutorialTasks.h"

namespace {

using services::TutorialController;

// A step that waits until the graph moves on.
struct Hold : platform::FsmAction {};

// Resume points R1 (step 1, up to 10), R1b (step 1 again), R2 (step 2, up to
// 20); "Mixed" starts with an earlier resume step but holds another action.
constexpr const char* kGraph = R"({"states": [
  {"name": "Intro", "actions": [{"class": "Hold"}]},
  {"name": "Mixed", "actions": [{"class": "ProgressResumeStep", "tutorialStep": 0, "maxProgressLevel": 100},
                                {"class": "Hold"}]},
  {"name": "R1", "actions": [{"class": "ProgressResumeStep", "tutorialStep": 1, "maxProgressLevel": 10}],
   "transitions": {"FINISHED": "S1"}},
  {"name": "R1b", "actions": [{"class": "ProgressResumeStep", "tutorialStep": 1, "maxProgressLevel": 10}],
   "transitions": {"FINISHED": "End"}},
  {"name": "S1", "actions": [{"class": "FilterInput"}, {"class": "Hold"}], "transitions": {"OnTouchUnhandled": "R2"}},
  {"name": "R2", "actions": [{"class": "ProgressResumeStep", "tutorialStep": 2, "maxProgressLevel": 20}],
   "transitions": {"FINISHED": "S2"}},
  {"name": "S2", "actions": [{"class": "SetTutorialProgress", "progressLevel": 15}, {"class": "Hold"}],
   "transitions": {"Next": "End"}},
  {"name": "End", "actions": [{"class": "FinishTutorial"}]}
]})";

// Holds one controller and its state machine on the same object, with recorders for server calls
// and analytics.
class TutorialControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The graph names its actions by class, so both registrations must come before Load.
        services::RegisterTutorialSteps(actions);
        actions.Register<Hold>("Hold");
        rig.container.BindInstance<corebase::IGameDynamicModel>(dynamic, "localplayer");
        rig.container.BindInstance<kernel::IAnalyticsProvider>(analytics);
        rig.container.BindInstance(settings);
        auto* events = engine.CreateScene("Main")->CreateRoot("EventSystem");
        input = events->AddComponent<presentation::FilteredInputModule>();
        // The scene owns the input module; the container gets the existing instance, so the tests
        // look at the same module the tutorial changes.
        rig.container.Bind<presentation::FilteredInputModule>().FromInstance(input);
        auto* owner = engine.GetSceneByName("Main")->CreateRoot("Tutorial");
        machine = owner->AddComponent<platform::StateMachine>();
        ASSERT_TRUE(machine->fsm().Load(kGraph, "graph.json", actions));
        tutorial = owner->AddComponent<TutorialController>();
        // The id forms the keys of the stored records: "Main" gives tutorial_Main for progress and
        // tutorial_track_Main for tracking.
        tutorial->tutorialId = "Main";
        Step();  // wakes the components: the controller finds its graph
        // This fixture installs no injector, so the dependencies are handed over by hand, after
        // the step that wakes the controller.
        tutorial->Inject(rig.container);
        // Counts calls of the finish hook. Enable also calls it when there is nothing to run, so
        // the count can exceed the completions reported.
        tutorial->finishCallback = [this] { ++finished; };
    }

    // Writes the record straight into the model, as a server reply would. It makes no server call
    // and can set any level, even a lower one.
    void Store(const std::string& id, int level) {
        auto record = std::make_shared<corebase::ProgressDynamicModel>();
        record->id = id;
        record->currentLevel = level;
        dynamic->SetProgress(id, record);
    }
    std::string State() const { return machine->fsm().activeStateName(); }
    // The recorder keeps type names, so completions are counted by comparing with the event's
    // typeid name.
    size_t Completions() const {
        return std::count(analytics->kinds.begin(), analytics->kinds.end(),
                          typeid(kernel::TutorialCompletionEvent).name());
    }

    platform::FsmActionRegistry actions;
    testsupport::AccountCallsRig rig;
    std::shared_ptr<corebase::GameDynamicModel<>> dynamic = std::make_shared<corebase::GameDynamicModel<>>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<corebase::GameSettings> settings = std::make_shared<corebase::GameSettings>();
    presentation::FilteredInputModule* input = nullptr;
    platform::StateMachine* machine = nullptr;
    TutorialController* tutorial = nullptr;
    int finished = 0;
};

}  // namespace

// A resume point serves up to and including its maxProgressLevel. Level 10 still fits R1 and runs
// on to S1; 15 is past R1 but within R2's 20 and lands in S2. Choosing R1b in place of R1 would
// lead to End and finish the tutorial at once.
TEST_F(TutorialControllerTest, ResumesAtTheEarliestResumePointTheProgressAllows) {
    struct Case {
        int progress;  // -1: none stored
        const char* state;
    };
    for (const Case c : {Case{-1, "S1"}, Case{10, "S1"}, Case{15, "S2"}, Case{20, "S2"}}) {
        SCOPED_TRACE(c.progress);
        // The case with nothing stored must come first, because a stored record stays for the
        // cases after it.
        if (c.progress >= 0) Store("tutorial_Main", c.progress);
        // Ends the run of the case before, so each Enable starts from a stopped tutorial.
        tutorial->Disable();
        tutorial->Enable(false);
        EXPECT_TRUE(tutorial->isRunning);
        EXPECT_TRUE(machine->enabled());
        EXPECT_EQ(State(), c.state) << "the mixed state is never a resume point; of two equal steps the first wins";
        EXPECT_TRUE(rig.account->isTutorialRunning);
        EXPECT_EQ(rig.account->currentTutorialId, "Main");
        EXPECT_TRUE(rig.account->wasMainTutorialShownThisSession);
    }
    // Resuming sends nothing. S2 sets progress 15, but the cases that reach it have 15 or 20
    // stored, which is no growth.
    EXPECT_TRUE(rig.engine->calls.empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(TutorialControllerTest, WithNoResumePointLeftTheTutorialCountsAsFinished) {
    // 25 is past both resume points, 10 and 20. Mixed allows up to 100 but also holds another
    // action, so it does not count.
    Store("tutorial_Main", 25);
    tutorial->Enable(false);
    EXPECT_FALSE(tutorial->isRunning);
    EXPECT_FALSE(machine->fsm().isRunning());
    EXPECT_FALSE(rig.account->isTutorialRunning);
    // The finish is one server call that stores level 100000, with one completion event and one
    // call of the hook.
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(rig.Command(0), "Progress/Set");
    EXPECT_NE(rig.Sent(0).find(R"("chapter":"tutorial_Main")"), std::string::npos) << rig.Sent(0);
    EXPECT_NE(rig.Sent(0).find(R"("current_level":100000)"), std::string::npos) << rig.Sent(0);
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(finished, 1);

    // Once the server holds the finish, Enable only calls the hook; force still starts at the first state.
    Store("tutorial_Main", 100000);
    EXPECT_FALSE(tutorial->CanBeEnabled());
    EXPECT_TRUE(tutorial->IsTutorialCompleted());
    tutorial->Enable(false);
    EXPECT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(finished, 2);
    // Force skips both the finished check and the search for a resume point, and so starts in
    // Intro, which no stored level leads to.
    tutorial->Enable(true);
    EXPECT_TRUE(tutorial->isRunning);
    EXPECT_EQ(State(), "Intro");
}

// A level must be above the stored one to be sent: with 7 stored, 5 and 7 are refused, 9 and
// 100000 go out.
TEST_F(TutorialControllerTest, ProgressOnlyGrowsAndAFinishIsFinal) {
    Store("tutorial_Main", 7);
    EXPECT_FALSE(tutorial->SetProgress(5));
    EXPECT_FALSE(tutorial->SetProgress(7));
    EXPECT_TRUE(rig.engine->calls.empty());
    EXPECT_TRUE(tutorial->SetProgress(9));
    EXPECT_TRUE(tutorial->SetProgress(100000));
    EXPECT_EQ(rig.engine->calls.size(), 2u);
    EXPECT_EQ(dynamic->GetProgressLevel("tutorial_Main"), 7) << "the record follows the server's reply";
    Store("tutorial_Main", 100000);
    EXPECT_FALSE(tutorial->SetProgress(100000));
    // Higher than the stored level and still refused: once 100000 is stored, growth no longer
    // counts.
    EXPECT_FALSE(tutorial->SetProgress(200000));
    EXPECT_EQ(rig.engine->calls.size(), 2u);
}

TEST_F(TutorialControllerTest, TrackingReportsEveryStepNumberNotReportedYet) {
    // A step of a graph on the controller's object finds the controller there.
    auto track = [&](int step) {
        platform::Fsm probe(machine->gameObject());
        const std::string graph = R"({"states": [{"name": "T", "actions": [{"class": "TrackTutorialStep", "tutorialStep": )" +
                                  std::to_string(step) + "}]}]}";
        ASSERT_TRUE(probe.Load(graph, "track.json", actions));
        probe.Start();
        probe.Update();
    };
    // With no tracking record, step 0 counts as not reported yet and gives exactly one event.
    track(0);
    ASSERT_EQ(analytics->designs.size(), 1u);
    EXPECT_EQ(analytics->designs[0].Name, "0");
    EXPECT_EQ(analytics->designs[0].Categories, (std::vector<std::string>{"Tutorial", "Main"}));
    EXPECT_EQ(analytics->designs[0].Value, 0.0f);
    analytics->designs.clear();
    Store("tutorial_track_Main", 2);
    // Drops the calls made so far, so the count below belongs to the next track alone.
    rig.engine->calls.clear();
    // With 2 stored, reaching step 5 reports the skipped numbers too: 3, 4 and 5 as three events,
    // but a single server call with the last one.
    track(5);
    ASSERT_EQ(analytics->designs.size(), 3u);
    EXPECT_EQ(analytics->designs[0].Name, "3");
    EXPECT_EQ(analytics->designs[2].Name, "5");
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_NE(rig.Sent(0).find(R"("chapter":"tutorial_track_Main")"), std::string::npos) << rig.Sent(0);
    EXPECT_NE(rig.Sent(0).find(R"("current_level":5)"), std::string::npos) << rig.Sent(0);
    analytics->designs.clear();
    track(2);  // already reported
    EXPECT_TRUE(analytics->designs.empty());
}

TEST_F(TutorialControllerTest, TheDefaultFilterSwallowsEveryTapAndTheFinishGivesTheGameBack) {
    tutorial->Enable(false);
    ASSERT_EQ(State(), "S1");
    // Must hold before the next line reads the value. A filter set to kNoObject matches no object,
    // whereas an empty one means no filter at all.
    ASSERT_TRUE(input->clickableObject);
    EXPECT_EQ(*input->clickableObject, services::FilterInput::kNoObject);
    platform::GameObject* anything = engine.Find("EventSystem");
    EXPECT_FALSE(input->IsClickable(anything, false, true).clickable);
    // The refused tap becomes the graph's OnTouchUnhandled event, which leads from S1 through R2
    // to S2.
    input->OnTapUnhandled(anything);  // what the event system does with a refused tap
    EXPECT_EQ(State(), "S2");
    Store("tutorial_Main", 15);  // as the server answers the progress call
    // Next leads to End, whose single action finishes the tutorial during this call, so no engine
    // step is needed before the checks.
    machine->fsm().SendEvent("Next");

    // FinishTutorial: filter and flags cleared, the finish stored and reported, the graph stopped.
    EXPECT_FALSE(input->clickableObject);
    EXPECT_FALSE(input->onTouchUnhandled);
    EXPECT_FALSE(rig.account->isTutorialRunning);
    EXPECT_TRUE(rig.account->currentTutorialId.empty());
    // Looks at the last call because S2 has already sent its own progress of 15.
    EXPECT_NE(rig.Sent(rig.engine->calls.size() - 1).find(R"("current_level":100000)"), std::string::npos);
    EXPECT_EQ(Completions(), 1u);
    EXPECT_FALSE(tutorial->isRunning);
    EXPECT_FALSE(machine->fsm().isRunning());
    EXPECT_FALSE(machine->enabled());
    EXPECT_EQ(finished, 1);
}

// The start task completes when the tutorial finishes, not when it is stopped, and it keeps
// waiting over later runs.
TEST_F(TutorialControllerTest, DisableStopsWithoutTheFinishAndTheTasksFollowTheTutorial) {
    auto* tasks = engine.GetSceneByName("Main")->CreateRoot("Tasks");
    auto* init = tasks->AddComponent<services::TaskInitTutorial>();
    // The task needs its tutorial before DoStart, which enables it.
    init->tutorial = tutorial;
    init->DoStart();
    EXPECT_TRUE(tutorial->isRunning);
    EXPECT_FALSE(init->completed);
    tutorial->Disable();
    EXPECT_FALSE(tutorial->isRunning);
    EXPECT_FALSE(rig.account->isTutorialRunning);
    EXPECT_FALSE(machine->fsm().isRunning());
    EXPECT_FALSE(init->completed) << "a stop is no finish";

    tutorial->Enable(false);
    tasks->AddComponent<services::TaskStopAllTutorials>()->DoStart();
    EXPECT_FALSE(tutorial->isRunning);

    // The first task has not been started again, yet this third run completes it. With no progress
    // stored the run begins in S1, and the two events take it through S2 to End.
    tutorial->Enable(false);
    machine->fsm().SendEvent("OnTouchUnhandled");
    machine->fsm().SendEvent("Next");
    EXPECT_TRUE(init->completed) << "the task completes with the tutorial's end";

    // A development build's switch, or a finished tutorial: the task completes at once.
    settings->TUTORIAL_DISABLED = platform::Application::Current().isDevelopmentBuild;
    auto* second = tasks->AddComponent<services::TaskInitTutorial>();
    second->tutorial = tutorial;
    // The switch is on only in a development build; the stored finish gives the same result in the
    // others.
    Store("tutorial_Main", 100000);
    second->DoStart();
    EXPECT_TRUE(second->completed);
}

TEST_F(TutorialControllerTest, AGraphThatCouldNotBeReadNeitherRunsNorFinishes) {
    // The failed load replaces the graph read in SetUp, so no states are left to start from.
    EXPECT_FALSE(machine->fsm().Load("{}", "broken.json", actions));
    EXPECT_FALSE(tutorial->CanBeEnabled());
    tutorial->Enable(false);
    EXPECT_FALSE(tutorial->isRunning);
    EXPECT_TRUE(rig.engine->calls.empty()) << "nothing stored";
    EXPECT_EQ(Completions(), 0u);
    // The hook is still called once although nothing ran, was stored or was reported, so a call of
    // it does not prove a finish.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "its graph broken.json has no states"));
}
