#pragma once
// The kernel's settings asset: the scene table and the switches of the scene
// flow and of the restart manager.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace kernel {

class LoadingScreen;
class SceneController;

enum class LOAD_TYPE { SYNC = 0, ADDITIVE_SYNC = 1, ASYNC = 2, ADDITIVE_ASYNC = 3 };

enum class LANGUAGE_CODE { DISABLED = 0, ES, EN, DE, PT, RU, IT, FR, ZH, ZH_TW };
const char* LanguageCodeName(LANGUAGE_CODE code);

// One row of the scene table.
struct SceneModel {
    std::string sceneName;
    int id = 0;
    std::string sceneControllerName;
    LOAD_TYPE loadType = LOAD_TYPE::ASYNC;
    float loadProgress = 0;

    bool isAsync() const { return loadType == LOAD_TYPE::ASYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }
    bool isAdditive() const { return loadType == LOAD_TYPE::ADDITIVE_SYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }
    // The SceneController of the active object named sceneControllerName, looked up at every read.
    SceneController* sceneController() const;
};

struct KernelSettings {
    std::vector<SceneModel> scenes;
    int initialSceneId = 0;
    std::string defaultLoadingScreenName;
    float maxMinimizedDuration = 60;
    float maxInactivityDuration = 60;
    bool blockCallOnInvalidSession = true;
    LANGUAGE_CODE forcedLanguage = LANGUAGE_CODE::DISABLED;
    // The deepest nesting accepted in any JSON text from outside (replies,
    // requests, files), for the whole process: platform::JsonText.
    int jsonMaxDepth = 512;

    SceneModel* GetSceneById(int id);
    SceneModel* GetSceneByName(const std::string& sceneName);
    // Position of the first scene with that id; 0 when there is none.
    int GetSceneIndexById(int id) const;
    // The first UI element named defaultLoadingScreenName that carries a loading screen.
    LoadingScreen* defaultLoadingScreen() const;
    bool autoStartTasks() const { return true; }
    bool BlockCallOnInvalidSession() const { return blockCallOnInvalidSession; }

    // Unknown or malformed members keep their defaults.
    static KernelSettings FromJson(const nlohmann::ordered_json& json);
};

}  // namespace kernel
