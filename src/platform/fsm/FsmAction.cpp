/*
 * Copies values out of one JSON node into an action's own variables, gathering errors as text
 * instead of throwing or stopping at the first. Each typed reader looks its name up through
 * Member, which also notes the name as known; an absent member leaves the variable alone, and one
 * of the wrong kind adds an error and leaves it alone too. CheckUnknown relies on those noted
 * names, so it has to run after the action has listed its parameters.
 */
#include "platform/fsm/FsmAction.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/fsm/StateMachine.h"

namespace platform {

GameObject* FsmAction::owner() const { return fsm_ ? fsm_->owner() : nullptr; }

FsmParameters::FsmParameters(const nlohmann::ordered_json& node) : node_(node) {}

const nlohmann::ordered_json* FsmParameters::Member(std::string_view name) {
    // Noted before the lookup, so a listed name counts as known whatever its value turns out to
    // be. The pointer returned points into the caller's node, which must outlive this reader.
    listed_.emplace_back(name);
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(std::string(name));
    return it == node_.end() ? nullptr : &*it;
}

void FsmParameters::Fail(std::string_view name, std::string_view expected) {
    errors_.push_back("parameter \"" + std::string(name) + "\" must be " + std::string(expected));
}

void FsmParameters::Text(std::string_view name, std::string& value) {
    const auto* m = Member(name);
    if (!m) return;
    if (m->is_string()) value = m->get<std::string>();
    else Fail(name, "a text");
}

void FsmParameters::Int(std::string_view name, int& value) {
    const auto* m = Member(name);
    if (!m) return;
    // A number written as 3.0 is stored as floating point and is refused here, while Float takes
    // both 3 and 3.0.
    if (m->is_number_integer()) value = m->get<int>();
    else Fail(name, "an integer");
}

void FsmParameters::Float(std::string_view name, float& value) {
    const auto* m = Member(name);
    if (!m) return;
    if (m->is_number()) value = m->get<float>();
    else Fail(name, "a number");
}

void FsmParameters::Vector(std::string_view name, Vector3& value) {
    const auto* m = Member(name);
    if (!m) return;
    // Size and element kinds are checked before anything is written, so [1, 2] or [1, 2, "3"]
    // leaves the whole default in place.
    const bool ok = m->is_array() && m->size() == 3 &&
                    std::all_of(m->begin(), m->end(), [](const auto& v) { return v.is_number(); });
    if (!ok) {
        Fail(name, "a vector [x, y, z]");
        return;
    }
    value = Vector3{(*m)[0].get<float>(), (*m)[1].get<float>(), (*m)[2].get<float>()};
}

void FsmParameters::TextList(std::string_view name, std::vector<std::string>& value) {
    const auto* m = Member(name);
    if (!m) return;
    const bool ok = m->is_array() && std::all_of(m->begin(), m->end(), [](const auto& v) { return v.is_string(); });
    if (!ok) {
        Fail(name, "a list of texts");
        return;
    }
    // The graph's list replaces the default list rather than adding to it; an empty list gives an
    // empty result.
    value.clear();
    for (const auto& v : *m) value.push_back(v.get<std::string>());
}

// With the names LEFT and RIGHT, both 1 and "RIGHT" give 1. A number outside the table, a text not
// in it or another kind of value falls through to the error, which reads "one of LEFT, RIGHT".
std::optional<int> FsmParameters::EnumValue(std::string_view name, const std::string_view* names, size_t count) {
    const auto* m = Member(name);
    if (!m) return std::nullopt;
    if (m->is_number_integer()) {
        const int n = m->get<int>();
        if (n >= 0 && static_cast<size_t>(n) < count) return n;
    } else if (m->is_string()) {
        const std::string text = m->get<std::string>();
        for (size_t i = 0; i < count; ++i)
            if (names[i] == text) return static_cast<int>(i);
    }
    std::string expected = "one of";
    for (size_t i = 0; i < count; ++i) expected += (i ? ", " : " ") + std::string(names[i]);
    Fail(name, expected);
    return std::nullopt;
}

void FsmParameters::CheckUnknown() {
    if (!node_.is_object()) return;
    for (const auto& [key, value] : node_.items()) {
        // "class" is exempt because it picks the action's type and is not a parameter.
        if (key == "class" || std::find(listed_.begin(), listed_.end(), key) != listed_.end()) continue;
        errors_.push_back("unknown parameter \"" + key + "\"");
    }
}

}  // namespace platform
