#pragma once
// What every screen does with its scene references: read them (a reference
// to an object itself, or to one of its components), switch an object (or
// the object of a component) on or off, and write a label; and its texts of
// a localisation sheet ("UI" unless named). An absent reference is skipped.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "platform/ui/Graphic.h"

namespace quorvanta::widgets {

template <typename T>
void Bind(platform::SceneFields& fields, const std::string& key, platform::Ref<T>& out) {
    if constexpr (std::is_same_v<T, platform::GameObject>)
        fields.Object(key, [&out](platform::GameObject* o) { out = o; });
    else
        fields.Ref(key, out);
}

inline void SetActive(platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

template <typename T>
void SetActive(const platform::Ref<T>& ref, bool active) {
    T* target = ref.Get();
    if (!target) return;
    if constexpr (std::is_base_of_v<platform::GameObject, T>)
        target->SetActive(active);
    else
        target->gameObject()->SetActive(active);
}

inline void SetText(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// A number and its unit, joined with a blank when the unit is not empty.
inline std::string WithUnit(const std::string& number, const std::string& unit) {
    return unit.empty() ? number : number + " " + unit;
}

inline std::string Text(const std::string& key, const char* sheet, const std::vector<std::string>& args = {}) {
    return platform::LocalizationService::Get().GetText(key, sheet, args);
}
inline std::string UiText(const std::string& key, const std::vector<std::string>& args = {}) {
    return Text(key, "UI", args);
}

}  // namespace quorvanta::widgets
