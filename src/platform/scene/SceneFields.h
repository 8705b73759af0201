#pragma once
// The serialized fields of one component in a scene file. Plain values are read
// at once; references to other objects ("Path/To/Object", or a name) are resolved
// once every object of the scene exists.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class SceneFields {
public:
    using Resolver = std::function<GameObject*(const std::string&)>;
    SceneFields(const nlohmann::ordered_json& fields, std::vector<std::function<void(const Resolver&)>>& deferred)
        : fields_(fields), deferred_(deferred) {}

    bool Has(const std::string& key) const;
    float Float(const std::string& key, float fallback) const;
    double Double(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, const std::string& fallback = {}) const;
    std::vector<std::string> Strings(const std::string& key) const;
    // [x, y, z]; the fallback for anything else.
    Vector3 Vector3Field(const std::string& key, Vector3 fallback) const;
    // The raw value, or null when absent.
    const nlohmann::ordered_json* Raw(const std::string& key) const;

    // A reference to an object, resolved after the scene is built (null when not found).
    void Object(const std::string& key, std::function<void(GameObject*)> assign);
    void Objects(const std::string& key, std::function<void(std::vector<GameObject*>)> assign);
    // A reference given as text (for references nested in a field's value).
    void Reference(const std::string& ref, std::function<void(GameObject*)> assign);

    // A component of type T on the object, or the object itself for T = GameObject.
    template <typename T>
    void Ref(const std::string& key, platform::Ref<T>& out) {
        if constexpr (std::is_same_v<T, GameObject>)
            Object(key, [&out](GameObject* o) { out = o; });
        else
            Object(key, [&out](GameObject* o) { out = o ? o->GetComponent<T>() : nullptr; });
    }
    // The components of type T on the objects (the objects themselves for T = GameObject).
    template <typename T>
    void RefList(const std::string& key, std::vector<platform::Ref<T>>& out) {
        Objects(key, [&out](std::vector<GameObject*> objects) {
            out.clear();
            for (auto* o : objects) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    if (o) out.emplace_back(o);
                } else if (T* t = o ? o->GetComponent<T>() : nullptr) {
                    out.emplace_back(t);
                }
            }
        });
    }

private:
    const nlohmann::ordered_json& fields_;
    std::vector<std::function<void(const Resolver&)>>& deferred_;
};

}  // namespace platform
