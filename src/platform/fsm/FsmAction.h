#pragma once
// One action of a state-machine graph (see StateMachine.h): a class made from
// the action registry by its class name, with typed parameters stored in the
// graph. The runner calls its hooks: Reset when the action is placed in the
// graph (it sets the parameters' defaults, before the graph's values are
// read), OnEnter when its state is entered, OnUpdate every frame while its
// state is active and it has not finished, OnExit when the state is left.
// An action that has done its work calls Finish; once every action of the
// state has finished, the state raises the event FINISHED.
//
//   class ShowHint : public platform::FsmAction {
//   public:
//       std::string key;
//       int seconds = 3;
//       void Parameters(platform::FsmParameters& p) override {
//           p.Text("key", key);
//           p.Int("seconds", seconds);
//       }
//       void OnEnter() override { ...; Finish(); }
//   };
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/math/Vector3.h"

namespace platform {

class Fsm;
class GameObject;

// Reads the parameters an action lists from its node of the graph. A member
// the node leaves out keeps its default; a member of the wrong kind, or one
// the action does not list, is an error of the graph.
class FsmParameters {
public:
    explicit FsmParameters(const nlohmann::ordered_json& node);

    void Text(std::string_view name, std::string& value);
    void Int(std::string_view name, int& value);
    void Float(std::string_view name, float& value);
    void Vector(std::string_view name, Vector3& value);
    void TextList(std::string_view name, std::vector<std::string>& value);
    // An enumeration by its name ("RIGHT") or its number (1).
    template <NamedEnum E>
    void Enum(std::string_view name, E& value) {
        std::optional<int> number = EnumValue(name, EnumNames<E>::names.data(), EnumNames<E>::names.size());
        if (number) value = static_cast<E>(*number);
    }

    // What went wrong, one line each; empty when every parameter read.
    const std::vector<std::string>& errors() const { return errors_; }
    // Adds an error for every member of the node that no parameter named.
    void CheckUnknown();

private:
    const nlohmann::ordered_json* Member(std::string_view name);
    std::optional<int> EnumValue(std::string_view name, const std::string_view* names, size_t count);
    void Fail(std::string_view name, std::string_view expected);

    const nlohmann::ordered_json& node_;
    std::vector<std::string> listed_;
    std::vector<std::string> errors_;
};

class FsmAction {
public:
    virtual ~FsmAction() = default;

    virtual void Parameters(FsmParameters& /*parameters*/) {}
    virtual void Reset() {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    void Finish() { finished_ = true; }
    bool isFinished() const { return finished_; }
    // The graph that holds it and the object that carries the graph.
    Fsm* fsm() const { return fsm_; }
    GameObject* owner() const;
    // The class name the registry made it by.
    const std::string& typeName() const { return typeName_; }

private:
    friend class Fsm;
    friend class FsmActionRegistry;
    Fsm* fsm_ = nullptr;
    std::string typeName_;
    bool finished_ = false;
    bool entered_ = false;
};

}  // namespace platform
