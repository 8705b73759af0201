/*
 * Resolves what the settings hold only as ids and names: rows of the scene table, and the live
 * scene controller and loading screen. Table searches run front to back and stop at the first
 * match, so a duplicate id or name hides the later rows. Live objects are not cached, so a result
 * may change between calls and null must be expected.
 */
#include "kernel/KernelSettings.h"

#include "kernel/json/SettingsReader.h"
#include "kernel/scenes/LoadingScreen.h"
#include "kernel/scenes/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/text/JsonText.h"
#include "platform/ui/UiElement.h"

namespace kernel {

const char* LanguageCodeName(LANGUAGE_CODE code) {
    std::string_view name = platform::EnumName(code);
    return name.empty() ? "DISABLED" : name.data();  // the names are literals
}

SceneController* SceneModel::sceneController() const {
    if (sceneControllerName.empty()) return nullptr;
    auto* engine = platform::Engine::TryCurrent();
    auto* object = engine ? engine->Find(sceneControllerName) : nullptr;
    return object ? object->GetComponent<SceneController>() : nullptr;
}

// The pointer aims into the scenes vector, so adding or removing rows can invalidate it.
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
    // The first row also has index 0; use GetSceneById to detect a missing id.
    return 0;
}

LoadingScreen* KernelSettings::defaultLoadingScreen() const {
    for (auto* element : platform::UiManager::GetElements(defaultLoadingScreenName))
        if (auto* screen = element->gameObject()->GetComponent<LoadingScreen>()) return screen;
    return nullptr;
}

KernelSettings KernelSettings::FromJson(const nlohmann::ordered_json& j) { return ReadSettings<KernelSettings>(j); }

}  // namespace kernel
