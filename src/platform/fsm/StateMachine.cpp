/*
 * Builds a graph of states from JSON and runs it one state at a time. Loading gathers all its
 * errors first and installs the states only when there are none. At run time, events and SetState
 * go through Request and Start through Update, and they meet in SwitchTo, which exits the old
 * state, enters the new one and follows further switches in a loop. While a hook runs, hookDepth_
 * is above zero and requests are only parked in pending_ or stopPending_; the code that called the
 * hook carries them out afterwards, so a state is not left while its actions are being walked.
 */
#include "platform/fsm/StateMachine.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/scene/SceneFields.h"

namespace platform {

namespace {

constexpr const char* kTag = "#Fsm# ";

// The graph's states with their actions, or the reasons it is refused.
struct GraphReader {
    const FsmActionRegistry& registry;
    std::vector<std::string> errors;

    void Error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    std::unique_ptr<FsmAction> ReadAction(const nlohmann::ordered_json& node, const std::string& where) {
        if (!node.is_object() || !node.contains("class") || !node["class"].is_string()) {
            Error(where, "an action needs a \"class\"");
            return nullptr;
        }
        const std::string type = node["class"].get<std::string>();
        std::unique_ptr<FsmAction> action = registry.Create(type);
        if (!action) {
            Error(where, "no action class \"" + type + "\"");
            return nullptr;
        }
        // Defaults have to be set before Parameters runs, since a member missing from the node
        // leaves its variable untouched.
        action->Reset();
        FsmParameters parameters(node);
        action->Parameters(parameters);
        parameters.CheckUnknown();
        for (const auto& e : parameters.errors()) Error(where + " (" + type + ")", e);
        return action;
    }

    std::unique_ptr<FsmState> ReadState(const nlohmann::ordered_json& node, size_t index) {
        // The index identifies the state in errors until its name is known to be usable.
        const std::string where = "state " + std::to_string(index);
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string() ||
            node["name"].get<std::string>().empty()) {
            Error(where, "a state needs a \"name\"");
            return nullptr;
        }
        auto state = std::make_unique<FsmState>();
        state->name = node["name"].get<std::string>();
        const std::string named = "state \"" + state->name + "\"";
        if (auto actions = node.find("actions"); actions != node.end()) {
            if (!actions->is_array()) Error(named, "\"actions\" must be a list");
            else
                for (size_t a = 0; a < actions->size(); ++a)
                    if (auto action = ReadAction((*actions)[a], named + " action " + std::to_string(a)))
                        state->actions.push_back(std::move(action));
        }
        if (auto transitions = node.find("transitions"); transitions != node.end()) {
            if (!transitions->is_object()) Error(named, "\"transitions\" must map events to states");
            else
                for (const auto& [event, to] : transitions->items()) {
                    if (!to.is_string()) Error(named, "the transition on \"" + event + "\" must name a state");
                    else state->transitions.push_back({event, to.get<std::string>(), nullptr});
                }
        }
        return state;
    }
};

}  // namespace

const FsmState::Transition* FsmState::FindTransition(const std::string& event) const {
    for (const auto& t : transitions)
        if (t.event == event) return &t;
    return nullptr;
}

Fsm::~Fsm() = default;

bool Fsm::LoadFile(const std::string& contentRoot, const std::string& relativePath, const FsmActionRegistry& registry) {
    std::optional<std::string> text = Content::ReadText(contentRoot, relativePath);
    if (!text) {
        if (running_) Stop();
        states_.clear();
        origin_ = relativePath;
        Log::Error(std::string(kTag) + relativePath + ": the graph file cannot be read");
        return false;
    }
    return Load(*text, relativePath, registry);
}

bool Fsm::Load(const std::string& jsonText, const std::string& origin, const FsmActionRegistry& registry) {
    if (running_) Stop();
    states_.clear();
    active_ = nullptr;
    origin_ = origin;
    // The last argument turns exceptions off; malformed text gives a discarded value, tested
    // below.
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    GraphReader reader{registry, {}};
    std::vector<std::unique_ptr<FsmState>> states;
    if (root.is_discarded() || !root.is_object() || !root.contains("states") || !root["states"].is_array()) {
        reader.errors.push_back("the graph must be a JSON object with a list \"states\"");
    } else {
        const auto& list = root["states"];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto state = reader.ReadState(list[i], i)) {
                for (const auto& other : states)
                    if (other->name == state->name) reader.Error("state \"" + state->name + "\"", "a second state of that name");
                states.push_back(std::move(state));
            }
        // The targets are raw pointers to states held by unique_ptr, so they stay valid when the
        // vector is moved into states_.
        for (auto& state : states)
            for (auto& t : state->transitions) {
                for (auto& candidate : states)
                    if (candidate->name == t.to) t.target = candidate.get();
                if (!t.target)
                    reader.Error("state \"" + state->name + "\"", "the transition on \"" + t.event +
                                                                      "\" goes to no state \"" + t.to + "\"");
            }
    }
    // The new states are still in a local vector here, so a refusal destroys them and leaves the
    // graph empty.
    if (!reader.errors.empty()) {
        for (const auto& e : reader.errors) Log::Error(std::string(kTag) + origin + ": " + e);
        return false;
    }
    states_ = std::move(states);
    // Set only once the graph is accepted: during Reset and Parameters an action's fsm() and
    // owner() are still null.
    for (auto& state : states_)
        for (auto& action : state->actions) action->fsm_ = this;
    return true;
}

FsmState* Fsm::FindState(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

void Fsm::Start() {
    if (running_) return;
    if (states_.empty()) {
        Log::Error(std::string(kTag) + origin_ + ": a graph without states cannot start");
        return;
    }
    // Only flags change here. No hook runs until Update enters the first state, so a SetState in
    // between can choose another one.
    running_ = true;
    stopPending_ = false;
    startPending_ = true;
}

void Fsm::Stop() {
    if (!running_ && !active_) return;
    running_ = false;
    startPending_ = false;
    pending_ = nullptr;
    // Called from inside a hook, the stop waits for Settle, but running_ is already false, so
    // later events are ignored. A SetState in the same hook cancels the stop.
    if (hookDepth_ > 0) {
        stopPending_ = true;  // the active state is left once the hook returns
        return;
    }
    ExitActive();
    active_ = nullptr;
}

bool Fsm::SetState(const std::string& stateName) {
    FsmState* target = FindState(stateName);
    if (!target) {
        Log::Error(std::string(kTag) + origin_ + ": no state \"" + stateName + "\" to switch to");
        return false;
    }
    running_ = true;
    stopPending_ = false;
    startPending_ = false;
    Request(target);
    return true;
}

void Fsm::SendEvent(const std::string& eventName) {
    if (!running_ || !active_ || stopPending_) return;
    // A parked switch counts as already made. If A goes to B on "x" and B goes to C on "y", a hook
    // in A that sends both ends up in C, and B is never entered.
    const FsmState* from = pending_ ? pending_ : active_;
    if (const auto* t = from->FindTransition(eventName)) Request(t->target);
}

void Fsm::Request(FsmState* target) {
    // A later request in the same hook replaces the earlier one.
    if (hookDepth_ > 0) {
        pending_ = target;
        return;
    }
    SwitchTo(target);
}

template <typename Hook>
bool Fsm::RunHook(FsmAction& action, Hook hook) {
    const FsmState* state = active_;
    ++hookDepth_;
    hook(action);
    --hookDepth_;
    // At the outermost level, false tells the caller to leave the remaining actions alone.
    // pending_ is tested as well as active_ because a request, even one back to the same state,
    // does not change active_ until the hook is over.
    return hookDepth_ > 0 || (!stopPending_ && !pending_ && active_ == state);
}

void Fsm::ExitActive() {
    if (!active_) return;
    for (auto& action : active_->actions) {
        // Actions skipped by an early switch were not entered and get no OnExit. The flag is
        // cleared before the hook so that one entry gives one exit.
        if (!action->entered_) continue;
        action->entered_ = false;
        ++hookDepth_;
        action->OnExit();
        --hookDepth_;
    }
}

void Fsm::EnterActive() {
    finishedRaised_ = false;
    // Both flags are cleared across the state before the first OnEnter, so a return visit starts
    // with nothing entered or finished.
    for (auto& action : active_->actions) {
        action->finished_ = false;
        action->entered_ = false;
    }
    for (auto& action : active_->actions) {
        // Set before the hook, so an action whose OnEnter asks for a switch still gets its OnExit.
        action->entered_ = true;
        if (!RunHook(*action, [](FsmAction& a) { a.OnEnter(); })) return;
    }
}

// A state with no actions counts as finished, so it passes straight on if it has a FINISHED
// transition.
bool Fsm::AllFinished() const {
    for (const auto& action : active_->actions)
        if (!action->finished_) return false;
    return true;
}

void Fsm::SwitchTo(FsmState* target) {
    int switches = 0;
    while (target) {
        // The count covers one call. Two states without actions that send FINISHED to each other
        // make 256 switches; the 257th is refused and the graph stops.
        if (++switches > kMaxSwitchesPerStep) {
            Log::Error(std::string(kTag) + origin_ + ": more than " + std::to_string(kMaxSwitchesPerStep) +
                       " switches without a frame between them (last at \"" + target->name + "\"); the graph stops");
            Stop();
            return;
        }
        ExitActive();
        // Cleared after the exits, so a switch asked for by an OnExit gives way to the one under
        // way.
        pending_ = nullptr;
        active_ = target;
        running_ = true;
        EnterActive();
        target = nullptr;
        // A stop is settled before pending_ is read; if it emptied active_, there is nothing left
        // to switch from.
        Settle();
        if (!active_) return;
        target = pending_;
        pending_ = nullptr;
        // A switch asked for by a hook takes precedence over FINISHED.
        if (!target && AllFinished() && !finishedRaised_) {
            finishedRaised_ = true;
            if (const auto* t = active_->FindTransition(FINISHED)) target = t->target;
        }
    }
}

// Carries out a stop that a hook asked for.
void Fsm::Settle() {
    if (!stopPending_) return;
    stopPending_ = false;
    ExitActive();
    active_ = nullptr;
    pending_ = nullptr;
}

void Fsm::Update() {
    if (!running_) return;
    // The first state is entered in this frame, and its actions get their first OnUpdate in the
    // next one.
    if (startPending_ && !active_) {
        startPending_ = false;
        SwitchTo(states_.front().get());
        return;
    }
    if (!active_) return;
    FsmState* state = active_;
    for (auto& action : state->actions) {
        if (!action->entered_ || action->finished_) continue;
        // A stop or switch request ends the walk, and the remaining actions miss this frame's
        // update.
        if (!RunHook(*action, [](FsmAction& a) { a.OnUpdate(); })) break;
    }
    Settle();
    if (!active_) return;
    if (pending_) {
        FsmState* target = pending_;
        pending_ = nullptr;
        SwitchTo(target);
        return;
    }
    // finishedRaised_ limits this to once per entry, so a finished state without a FINISHED
    // transition just stays active and waits for an event.
    if (AllFinished() && !finishedRaised_) {
        finishedRaised_ = true;
        if (const auto* t = active_->FindTransition(FINISHED)) SwitchTo(t->target);
    }
}

void StateMachine::Deserialize(SceneFields& fields) { graph = fields.String("graph"); }

void StateMachine::Awake() {
    // Actions reach their object through the graph's owner, so it is set before anything can
    // start. An empty path leaves the graph without states.
    fsm_.SetOwner(gameObject());
    if (graph.empty()) return;
    Engine& engine = Engine::Current();
    fsm_.LoadFile(engine.contentRoot(), graph, engine.Service<FsmActionRegistry>());
}

void StateMachine::Update() { fsm_.Update(); }

}  // namespace platform
