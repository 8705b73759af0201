/*
 * Checks a state machine loaded from JSON, whose states hold actions and map event names to other
 * states. Recording actions write each hook call to a shared journal, and the tests compare it
 * with the expected order of entries, updates and exits. A state whose actions have all finished
 * raises FINISHED, which may lead through several states within one call. Later tests cover
 * parameter reading, refused graphs, the stock Wait action and the component that runs a graph
 * inside an engine.
 */
#include "platform/fsm/StateMachine.h"

#include "TestSupport.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/FsmStockActions.h"
#include "platform/scene/ComponentRegistry.h"

using namespace platform;

namespace {

// Every hook of every recording action, in order: "<label>.<hook>".
std::vector<std::string> journal;

// Records its hooks; finishes on entry, after `frames` updates, or never
// (frames < 0); may send an event or stop the graph from its entry.
struct Record : FsmAction {
    std::string label;
    int frames = 0;
    std::string sendOnEnter;
    // An int used as a flag: anything but 0 stops the graph on entry.
    int stopOnEnter = 0;
    // Updates since the last entry, not over the whole life of the action.
    int updates = 0;
    // Ties each JSON field to a member. A field that is not named here makes the whole graph fail
    // to load as an unknown parameter.
    void Parameters(FsmParameters& p) override {
        p.Text("label", label);
        p.Int("frames", frames);
        p.Text("sendOnEnter", sendOnEnter);
        p.Int("stopOnEnter", stopOnEnter);
    }
    // Journals before doing anything else, so that the entry stands ahead of whatever the event,
    // the stop or the finish sets off. The counter restarts because the same object is entered
    // again when its state comes round.
    void OnEnter() override {
        journal.push_back(label + ".enter");
        updates = 0;
        if (!sendOnEnter.empty()) fsm()->SendEvent(sendOnEnter);
        if (stopOnEnter) fsm()->Stop();
        if (frames == 0) Finish();
    }
    void OnUpdate() override {
        journal.push_back(label + ".update");
        // With frames = 2 the first update counts to 1 and goes on, the second reaches 2 and
        // finishes. A negative value never gets as far as counting.
        if (frames > 0 && ++updates >= frames) Finish();
    }
    void OnExit() override { journal.push_back(label + ".exit"); }
};

enum class Side { LEFT, RIGHT };

}  // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a namespace
// that encloses platform. It also has to come before Typed, whose Parameters uses the names.
template <>
struct platform::EnumNames<Side> {
    // In the order of the enumerators, since a name's place in the array gives the value: "RIGHT"
    // at index 1 is Side::RIGHT.
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};

namespace {

// One parameter of every kind, with defaults set by Reset.
struct Typed : FsmAction {
    std::string text;
    int number = 0;
    float ratio = 0;
    Vector3 where;
    Side side = Side::LEFT;
    std::vector<std::string> names;
    int resets = 0;
    // Runs before the JSON fields are read, so these values remain wherever the graph names no
    // field. The counter lets a test see that it ran just once.
    void Reset() override {
        ++resets;
        text = "default";
        number = 7;
    }
    void Parameters(FsmParameters& p) override {
        p.Text("text", text);
        p.Int("number", number);
        p.Float("ratio", ratio);
        p.Vector("where", where);
        p.Enum("side", side);
        p.TextList("names", names);
    }
};

class StateMachineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The journal is a global and would otherwise still hold the entries of the test before.
        journal.clear();
        registry.Register<Record>("Record");
        registry.Register<Typed>("Typed");
    }
    // The name "test.json" is no real file; it only appears as the place in error messages.
    bool Load(const std::string& text) { return fsm.Load(text, "test.json", registry); }
    // Updates the graph alone. Engine time stands still, which is enough for actions that count
    // frames but not for Wait.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fsm.Update();
    }

    FsmActionRegistry registry;
    Fsm fsm;
};

// Three states for three ways of lasting: A finishes on entry, B on its second update, C never.
// Skip leaves B early, and Back closes the circle from C to A.
constexpr const char* kChain = R"({"states": [
  {"name": "A", "actions": [{"class": "Record", "label": "a1"}, {"class": "Record", "label": "a2"}],
   "transitions": {"FINISHED": "B"}},
  {"name": "B", "actions": [{"class": "Record", "label": "b", "frames": 2}],
   "transitions": {"FINISHED": "C", "Skip": "C"}},
  {"name": "C", "actions": [{"class": "Record", "label": "c", "frames": -1}],
   "transitions": {"Back": "A"}}
]})";

}  // namespace

TEST_F(StateMachineTest, StartEntersTheFirstStateOnTheNextFrameAndFinishedStatesMoveOn) {
    ASSERT_TRUE(Load(kChain));
    fsm.Start();
    EXPECT_TRUE(fsm.isRunning());
    EXPECT_EQ(fsm.activeState(), nullptr);
    EXPECT_TRUE(journal.empty());

    Frames(1);  // A's actions finish on entry: FINISHED takes it on to B at once
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.enter", "a2.enter", "a1.exit", "a2.exit", "b.enter"}));
    EXPECT_EQ(fsm.activeStateName(), "B");

    journal.clear();
    // The second update finishes b, and the same call leaves B and enters C. c gets its first
    // update only on the next frame, so no "c.update" appears yet.
    Frames(2);  // b finishes on its second update
    EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "b.update", "b.exit", "c.enter"}));
    EXPECT_EQ(fsm.activeStateName(), "C");

    journal.clear();
    Frames(3);  // c never finishes; C has no FINISHED transition anyway
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(fsm.activeStateName(), "C");
}

TEST_F(StateMachineTest, EventsTakeTheActiveStatesTransitionsOnly) {
    ASSERT_TRUE(Load(kChain));
    fsm.Start();
    Frames(1);
    fsm.SendEvent("Back");  // B has no transition on it
    EXPECT_EQ(fsm.activeStateName(), "B");
    fsm.SendEvent("Skip");
    EXPECT_EQ(fsm.activeStateName(), "C");
    journal.clear();
    fsm.SendEvent("Back");  // back to A, which finishes and goes on to B in the same call
    EXPECT_EQ(journal, (std::vector<std::string>{"c.exit", "a1.enter", "a2.enter", "a1.exit", "a2.exit", "b.enter"}));
    EXPECT_EQ(fsm.activeStateName(), "B");
}

TEST_F(StateMachineTest, SetStateBeforeTheFirstFrameSkipsTheFirstState) {
    ASSERT_TRUE(Load(kChain));
    fsm.Start();
    // Enters C at once, without waiting for a frame, and cancels the pending entry into A. The
    // frame that follows would otherwise move the graph back to the first state.
    EXPECT_TRUE(fsm.SetState("C"));
    EXPECT_EQ(journal, std::vector<std::string>{"c.enter"});
    Frames(1);
    EXPECT_EQ(fsm.activeStateName(), "C");
    // An unknown name is logged and answered with false, and the active state is not left.
    EXPECT_FALSE(fsm.SetState("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state \"Nowhere\""));
    EXPECT_EQ(fsm.activeStateName(), "C");
}

TEST_F(StateMachineTest, StopLeavesTheStateAndAStoppedGraphIgnoresEventsAndFrames) {
    ASSERT_TRUE(Load(kChain));
    fsm.Start();
    Frames(1);
    journal.clear();
    fsm.Stop();
    EXPECT_EQ(journal, std::vector<std::string>{"b.exit"});
    EXPECT_FALSE(fsm.isRunning());
    fsm.SendEvent("Skip");
    Frames(3);
    // Still only "b.exit": neither the event nor the three frames reached an action.
    EXPECT_EQ(journal.size(), 1u);
    fsm.Start();  // starts again from the first state
    Frames(1);
    EXPECT_EQ(fsm.activeStateName(), "B");
}

TEST_F(StateMachineTest, AnEventOrAStopFromAnEntryTakesEffectWhenTheEntryReturns) {
    // Both requests are made while a state is still being entered. The switch or stop waits until
    // the running OnEnter has returned, then the remaining actions of that state are passed over.
    // Only actions that were entered get an exit, so the journal never shows an exit without its
    // entry.
    ASSERT_TRUE(Load(R"({"states": [
      {"name": "A", "actions": [{"class": "Record", "label": "a1", "frames": -1, "sendOnEnter": "Go"},
                                {"class": "Record", "label": "a2"}],
       "transitions": {"Go": "B"}},
      {"name": "B", "actions": [{"class": "Record", "label": "b", "frames": -1, "stopOnEnter": 1},
                                {"class": "Record", "label": "b2"}]}
    ]})"));
    fsm.Start();
    Frames(1);
    // a2 is never entered (nor left); b stops the graph, and b2 is not entered either.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.enter", "a1.exit", "b.enter", "b.exit"}));
    EXPECT_FALSE(fsm.isRunning());
    EXPECT_EQ(fsm.activeState(), nullptr);
}

TEST_F(StateMachineTest, ParametersOfEveryKindOverTheResetDefaults) {
    // The first action leaves out "number" and the second leaves out nearly everything, so that
    // defaults and given values can be told apart.
    ASSERT_TRUE(Load(R"({"states": [
      {"name": "All", "actions": [{"class": "Typed", "text": "hello", "ratio": 0.5, "where": [1, 2.5, -3],
                                   "side": "RIGHT", "names": ["x", "y"]},
                                  {"class": "Typed", "number": 3, "side": 0}]}
    ]})"));
    const auto& actions = fsm.states().front()->actions;
    const auto& a = dynamic_cast<const Typed&>(*actions[0]);
    const auto& b = dynamic_cast<const Typed&>(*actions[1]);
    EXPECT_EQ(a.typeName(), "Typed");
    EXPECT_EQ(a.resets, 1);
    EXPECT_EQ(a.text, "hello");
    EXPECT_EQ(a.number, 7);  // the default Reset set
    EXPECT_FLOAT_EQ(a.ratio, 0.5f);
    EXPECT_FLOAT_EQ(a.where.y, 2.5f);
    EXPECT_FLOAT_EQ(a.where.z, -3);
    EXPECT_EQ(a.side, Side::RIGHT);
    EXPECT_EQ(a.names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(b.text, "default");
    EXPECT_EQ(b.number, 3);
    // The graph gives the number 0 here, so an enum can be written as an index as well as by name.
    EXPECT_EQ(b.side, Side::LEFT);
    EXPECT_TRUE(b.names.empty());
}

TEST_F(StateMachineTest, ABadGraphIsRefusedWholeWithItsPlaceNamed) {
    struct Case {
        const char* graph;
        // Part of the expected message, enough to tell which check refused the graph and where.
        const char* error;
    };
    const Case cases[] = {
        {"{not json", "must be a JSON object with a list \"states\""},
        {R"({"states": [{"name": "A", "actions": [{"class": "Nope"}]}]})", "state \"A\" action 0: no action class \"Nope\""},
        {R"({"states": [{"name": "A", "actions": [{"label": "x"}]}]})", "an action needs a \"class\""},
        {R"({"states": [{"name": "A", "actions": [{"class": "Typed", "number": "3"}]}]})",
         "(Typed): parameter \"number\" must be an integer"},
        {R"({"states": [{"name": "A", "actions": [{"class": "Typed", "side": "UP"}]}]})",
         "parameter \"side\" must be one of LEFT, RIGHT"},
        {R"({"states": [{"name": "A", "actions": [{"class": "Typed", "where": [1, 2]}]}]})",
         "parameter \"where\" must be a vector"},
        {R"({"states": [{"name": "A", "actions": [{"class": "Typed", "names": ["a", 1]}]}]})",
         "parameter \"names\" must be a list of texts"},
        {R"({"states": [{"name": "A", "actions": [{"class": "Typed", "txet": "x"}]}]})", "unknown parameter \"txet\""},
        {R"({"states": [{"name": "A", "transitions": {"FINISHED": "B"}}]})", "goes to no state \"B\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state of that name"},
        {R"({"states": [{"actions": []}]})", "state 0: a state needs a \"name\""},
    };
    // A good graph is loaded first, so the empty state list after the first failure shows that a
    // refused load also drops what was there before.
    ASSERT_TRUE(Load(kChain));
    for (const auto& c : cases) {
        // Without this, a message left from an earlier case could satisfy the checks of this one.
        log.Clear();
        EXPECT_FALSE(Load(c.graph)) << c.graph;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.graph;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "#Fsm# test.json: ")) << c.graph;
        EXPECT_TRUE(fsm.states().empty());
        // With no states to enter, Start has no effect.
        fsm.Start();
        EXPECT_FALSE(fsm.isRunning());
    }
}

TEST_F(StateMachineTest, AGraphThatNeverWaitsStopsWithAnError) {
    // A finishes on entry and B, having no actions, is finished as soon as it is entered. Each
    // leads to the other, so a single Update would never return if the machine did not limit the
    // switches made within a frame.
    ASSERT_TRUE(Load(R"({"states": [
      {"name": "A", "actions": [{"class": "Record", "label": "a"}], "transitions": {"FINISHED": "B"}},
      {"name": "B", "transitions": {"FINISHED": "A"}}
    ]})"));
    fsm.Start();
    Frames(1);
    EXPECT_FALSE(fsm.isRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "switches without a frame between them"));
}

TEST_F(StateMachineTest, TheStockWaitFinishesAfterItsSecondsOfGameTime) {
    RegisterStockActions(registry);
    ASSERT_TRUE(Load(R"({"states": [
      {"name": "Hold", "actions": [{"class": "Wait", "time": 0.5}], "transitions": {"FINISHED": "Now"}},
      {"name": "Now", "actions": [{"class": "Wait", "time": 0}], "transitions": {"FINISHED": "End"}},
      {"name": "End", "actions": [{"class": "Record", "label": "end", "frames": -1}]}
    ]})"));
    fsm.Start();
    // The engine steps first so that game time has moved on by the time the graph looks at it.
    auto frame = [&] {
        engine.Step(testsupport::kFrame);
        fsm.Update();
    };
    frame();
    // The first frame enters Hold, and these 28 bring the count to 29: 29 / 60 = 0.483 s, still
    // short of 0.5. The two frames after them make 30 since the entry, which is half a second.
    // Hold then finishes, and Now, with its wait of 0, passes straight on to End in the same
    // update.
    for (int i = 0; i < 28; ++i) frame();
    EXPECT_EQ(fsm.activeStateName(), "Hold") << "29 frames of 1/60 s are under half a second";
    frame();
    frame();
    EXPECT_EQ(fsm.activeStateName(), "End") << "past it, and a wait of nothing finishes on entry";
}

TEST(StateMachineComponentTest, ReadsItsGraphFileAndRunsWhileEnabled) {
    journal.clear();
    CapturingLogSink log;
    testsupport::TempContent content;
    content.Write("tutorials/Test.json", kChain);
    Engine local(content.root());
    // Both registrations have to come before the scene is loaded: loading creates the component by
    // its type name and reads the graph, which needs the action class.
    local.Service<FsmActionRegistry>().Register<Record>("Record");
    local.registry().Register<StateMachine>("StateMachine");
    local.LoadSceneFromText("S", R"({"objects": [{"name": "Owner",
        "components": [{"type": "StateMachine", "graph": "tutorials/Test.json"}]}]})", LoadSceneMode::Single);
    auto* machine = local.Find("Owner")->GetComponent<StateMachine>();
    ASSERT_NE(machine, nullptr);
    ASSERT_EQ(machine->fsm().states().size(), 3u);
    EXPECT_EQ(machine->fsm().owner(), local.Find("Owner"));
    local.Step(testsupport::kFrame);
    EXPECT_EQ(machine->fsm().activeState(), nullptr);  // nothing starts by itself
    machine->fsm().Start();
    local.Step(testsupport::kFrame);
    EXPECT_EQ(machine->fsm().activeStateName(), "B");
    machine->SetEnabled(false);
    // Five steps are more than the two updates b needs, so staying in B shows that a disabled
    // component does not update its graph.
    for (int i = 0; i < 5; ++i) local.Step(testsupport::kFrame);
    EXPECT_EQ(machine->fsm().activeStateName(), "B");
    machine->SetEnabled(true);
    // b had no update before the pause, so it takes both of these steps to finish and move on to
    // C.
    local.Step(testsupport::kFrame);
    local.Step(testsupport::kFrame);
    EXPECT_EQ(machine->fsm().activeStateName(), "C");

    log.Clear();
    EXPECT_FALSE(machine->fsm().LoadFile(content.root(), "tutorials/Missing.json", local.Service<FsmActionRegistry>()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tutorials/Missing.json: the graph file cannot be read"));
}
