#pragma once
// A state machine over a graph read from a JSON file of the content:
//
//   {"states": [
//     {"name": "Hello", "actions": [{"class": "ShowDialog", "dialogKey": "HELLO"}],
//      "transitions": {"OnTouchUnhandled": "Tap", "FINISHED": "Tap"}},
//     {"name": "Tap", "actions": [...]}
//   ]}
//
// States are ordered (the first is where Start begins); each holds ordered
// actions (FsmAction.h) made from the engine's action registry by their
// "class" with the other members as parameters, and transitions from a named
// event to another state. Entering a state enters its actions in order;
// while it is active its unfinished actions are updated once a frame; when
// all of them have finished the state raises FINISHED. An event the active
// state has no transition for is ignored.
//
// An event, SetState or Stop raised from inside an action's hook takes effect
// as soon as that hook returns: the actions after it in the state are not
// entered. A graph that keeps switching without waiting stops after
// kMaxSwitchesPerStep switches in one go, with an error.
//
// A graph that cannot be read (a file missing or malformed, an unknown action
// class, a parameter of the wrong kind, a transition to no state) is refused
// whole, with an error naming the file and the place; it then has no states
// and Start does nothing.
//
// StateMachine is the component that carries a graph on an object ("graph":
// the file's path under the content root); it updates the graph while it is
// enabled. Nothing starts by itself: the owner calls Start.
#include <memory>
#include <string>
#include <vector>

#include "platform/fsm/FsmAction.h"
#include "platform/scene/Component.h"

namespace platform {

class FsmActionRegistry;

struct FsmState {
    struct Transition {
        std::string event;
        std::string to;
        FsmState* target = nullptr;
    };
    std::string name;
    std::vector<std::unique_ptr<FsmAction>> actions;
    std::vector<Transition> transitions;

    const Transition* FindTransition(const std::string& event) const;
};

class Fsm {
public:
    static constexpr const char* FINISHED = "FINISHED";
    static constexpr int kMaxSwitchesPerStep = 256;

    explicit Fsm(GameObject* owner = nullptr) : owner_(owner) {}
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;
    ~Fsm();

    // Replaces the graph (stopping a running one). False, with the graph
    // left empty and the reasons logged, when the text is refused; `origin`
    // names the text in those lines.
    bool Load(const std::string& jsonText, const std::string& origin, const FsmActionRegistry& registry);
    bool LoadFile(const std::string& contentRoot, const std::string& relativePath, const FsmActionRegistry& registry);

    // Runs the graph: its first state is entered on the next Update, unless
    // SetState names another one first. Nothing when already running.
    void Start();
    // Leaves the active state (its entered actions exit) and stops.
    void Stop();
    // Leaves the active state and enters the named one (starting the graph
    // when it was not running). False, logged, for a name no state has.
    bool SetState(const std::string& stateName);
    // Takes the active state's transition for the event, if it has one.
    void SendEvent(const std::string& eventName);
    // One frame: enters the first state of a new start, updates the active
    // state's unfinished actions, raises FINISHED once they are all done.
    void Update();

    bool isRunning() const { return running_; }
    const std::vector<std::unique_ptr<FsmState>>& states() const { return states_; }
    FsmState* FindState(const std::string& name) const;
    const FsmState* activeState() const { return active_; }
    std::string activeStateName() const { return active_ ? active_->name : std::string(); }
    GameObject* owner() const { return owner_; }
    void SetOwner(GameObject* owner) { owner_ = owner; }
    const std::string& origin() const { return origin_; }

private:
    void Request(FsmState* target);
    void SwitchTo(FsmState* target);
    void EnterActive();
    void ExitActive();
    // Runs one hook, then whatever the hook asked for; false when the caller
    // must not go on with the active state's actions.
    template <typename Hook>
    bool RunHook(FsmAction& action, Hook hook);
    bool AllFinished() const;
    void Settle();

    GameObject* owner_ = nullptr;
    std::string origin_;
    std::vector<std::unique_ptr<FsmState>> states_;
    FsmState* active_ = nullptr;
    bool running_ = false;
    bool startPending_ = false;
    bool finishedRaised_ = false;
    int hookDepth_ = 0;
    bool stopPending_ = false;
    FsmState* pending_ = nullptr;
};

class StateMachine : public Component {
public:
    // The graph file, relative to the content root.
    std::string graph;

    StateMachine() : fsm_(nullptr) {}
    void Deserialize(SceneFields& fields) override;
    // Reads the graph file with the current engine's action registry.
    void Awake() override;
    void Update() override;

    Fsm& fsm() { return fsm_; }
    const Fsm& fsm() const { return fsm_; }

private:
    Fsm fsm_;
};

}  // namespace platform
