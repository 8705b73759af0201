/*
 * Keeps an ordered list of method calls read from scene data or added in code, and runs them by
 * name through the component registry. Read stores each call first and fills in its target through
 * a callback; Invoke then looks at the target anew on each run.
 */
#include "platform/ui/SceneCalls.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"

namespace platform {

// Appends to the calls already held. A missing or null field adds none, and a malformed entry is
// logged without stopping the rest.
void SceneCalls::Read(SceneFields& fields, const std::string& key) {
    const auto* list = fields.Raw(key);
    if (!list || list->is_null()) return;
    if (!list->is_array()) {
        Log::Error("Event field '" + key + "' is not a list of calls");
        return;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            Log::Error("Event field '" + key + "' holds a call without a method: " + entry.dump());
            continue;
        }
        Call call;
        call.targetName = entry.value("target", "");
        call.method = entry["method"].get<std::string>();
        // An argument that is not a string counts as absent, so the one passed to Invoke is used.
        if (auto it = entry.find("argument"); it != entry.end() && it->is_string()) call.argument = it->get<std::string>();
        calls_.push_back(std::move(call));
        size_t index = calls_.size() - 1;
        // The callback finds its call by index because later push_backs may move the elements. It
        // also captures this, so the SceneCalls must stay at its address until the callback has
        // run.
        fields.Reference(calls_[index].targetName, [this, index](GameObject* o) { calls_[index].target = o; });
    }
}

void SceneCalls::Add(GameObject* target, std::string method, std::optional<std::string> argument) {
    calls_.push_back({target ? target->name() : std::string(), target, std::move(method), std::move(argument)});
}

void SceneCalls::Invoke(const std::string* argument) const {
    auto* engine = Engine::TryCurrent();
    if (!engine) return;
    auto calls = calls_;  // a call may change this list's owner
    for (const auto& call : calls) {
        // Read just before each call, so a target destroyed by an earlier call in the list is
        // reported and skipped.
        GameObject* target = call.target.Get();
        if (!target) {
            Log::Error("Event call '" + call.method + "' has no target object '" + call.targetName + "'");
            continue;
        }
        const std::string* arg = call.argument ? &*call.argument : argument;
        if (!engine->registry().InvokeMethod(*target, call.method, arg))
            Log::Error("No component on '" + target->name() + "' has a method '" + call.method + "'");
    }
}

}  // namespace platform
