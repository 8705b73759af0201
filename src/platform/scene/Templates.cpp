/*
 * Checks and names template copies, and reads template values from component fields. Copying goes
 * through the engine, with the new name set in the callback that runs before the copy wakes. A
 * value may be a reference string, which is queued with the scene's other references, or an object
 * with a "template" path, which is loaded from the built-in resources at once.
 */
#include "platform/scene/Templates.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace platform {

GameObject* Templates::Instantiate(GameObject* original, GameObject* parent,
                                   const std::function<void(GameObject&)>& prepare) {
    if (!original || !original->IsAlive()) {
        Log::Error("A template copy was asked for without a template");
        return nullptr;
    }
    GameObject* copy = Engine::Current().Instantiate(original, parent, [&](GameObject& built) {
        // Renaming comes first, so `prepare` sees "Crate(Clone)" for "Crate" and may still change
        // it.
        built.SetName(original->name() + "(Clone)");
        if (prepare) prepare(built);
    });
    return copy;
}

void Templates::Read(SceneFields& fields, const std::string& key, std::function<void(GameObject*)> assign) {
    if (const auto* value = fields.Raw(key)) ReadValue(fields, *value, std::move(assign));
}

// For a template path `assign` runs before this returns, with null if loading fails. For a value
// of another shape, or an empty string, it is never called.
void Templates::ReadValue(SceneFields& fields, const nlohmann::ordered_json& value,
                          std::function<void(GameObject*)> assign) {
    if (value.is_string()) {
        fields.Reference(value.get<std::string>(), std::move(assign));
    } else if (value.is_object() && value.contains("template") && value["template"].is_string()) {
        std::string path = value["template"].get<std::string>();
        GameObject* t = Resources::Current().Load<GameObject>(path);
        if (!t) Log::Error("No template '" + path + "' among the built-in resources");
        assign(t);
    }
}

}  // namespace platform
