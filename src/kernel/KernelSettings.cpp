#include "kernel/KernelSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/scenes/LoadingScreen.h"
#include "kernel/scenes/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/text/JsonText.h"
#include "platform/ui/UiElement.h"

namespace kernel {

const char* LanguageCodeName(LANGUAGE_CODE code) {
    static const char* names[] = {"DISABLED", "ES", "EN", "DE", "PT", "RU", "IT", "FR", "ZH", "ZH_TW"};
    auto i = static_cast<size_t>(code);
    return i < std::size(names) ? names[i] : "DISABLED";
}

SceneController* SceneModel::sceneController() const {
    if (sceneControllerName.empty()) return nullptr;
    auto* engine = platform::Engine::TryCurrent();
    auto* object = engine ? engine->Find(sceneControllerName) : nullptr;
    return object ? object->GetComponent<SceneController>() : nullptr;
}

SceneModel* KernelSettings::GetSceneById(int id) {
    for (auto& s : scenes)
        if (s.id == id) return &s;
    return nullptr;
}

SceneModel* KernelSettings::GetSceneByName(const std::string& sceneName) {
    for (auto& s : scenes)
        if (s.sceneName == sceneName) return &s;
    return nullptr;
}

int KernelSettings::GetSceneIndexById(int id) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].id == id) return static_cast<int>(i);
    return 0;
}

LoadingScreen* KernelSettings::defaultLoadingScreen() const {
    for (auto* element : platform::UiManager::GetElements(defaultLoadingScreenName))
        if (auto* screen = element->gameObject()->GetComponent<LoadingScreen>()) return screen;
    return nullptr;
}

namespace {

template <typename T>
void Read(const nlohmann::ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        if (it->is_number()) out = it->template get<T>();
    }
}

template <typename E>
void ReadEnum(const nlohmann::ordered_json& j, const char* key, E& out, const std::vector<std::string>& names) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v < static_cast<int>(names.size())) out = static_cast<E>(v);
    } else if (it->is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == it->get<std::string>()) out = static_cast<E>(i);
    }
}

}  // namespace

KernelSettings KernelSettings::FromJson(const nlohmann::ordered_json& j) {
    KernelSettings s;
    if (!j.is_object()) return s;
    if (auto it = j.find("scenes"); it != j.end() && it->is_array()) {
        for (const auto& row : *it) {
            if (!row.is_object()) continue;
            SceneModel m;
            Read(row, "sceneName", m.sceneName);
            Read(row, "id", m.id);
            Read(row, "sceneControllerName", m.sceneControllerName);
            ReadEnum(row, "loadType", m.loadType, {"SYNC", "ADDITIVE_SYNC", "ASYNC", "ADDITIVE_ASYNC"});
            s.scenes.push_back(m);
        }
    }
    Read(j, "initialSceneId", s.initialSceneId);
    Read(j, "defaultLoadingScreenName", s.defaultLoadingScreenName);
    Read(j, "maxMinimizedDuration", s.maxMinimizedDuration);
    Read(j, "maxInactivityDuration", s.maxInactivityDuration);
    Read(j, "blockCallOnInvalidSession", s.blockCallOnInvalidSession);
    if (auto depth = platform::JsonText::ReadMaxDepth(j)) s.jsonMaxDepth = *depth;
    ReadEnum(j, "forcedLanguage", s.forcedLanguage, {"DISABLED", "ES", "EN", "DE", "PT", "RU", "IT", "FR", "ZH", "ZH_TW"});
    return s;
}

}  // namespace kernel
