#pragma once
// The kernel's settings asset: the scene table and the switches of the scene
// flow and of the restart manager.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"

namespace kernel {

class LoadingScreen;
class SceneController;

enum class LOAD_TYPE { SYNC = 0, ADDITIVE_SYNC = 1, ASYNC = 2, ADDITIVE_ASYNC = 3 };

enum class LANGUAGE_CODE { DISABLED = 0, ES, EN, DE, PT, RU, IT, FR, ZH, ZH_TW };
const char* LanguageCodeName(LANGUAGE_CODE code);

}  // namespace kernel

template <>
struct platform::EnumNames<kernel::LOAD_TYPE> {
    static constexpr std::array<std::string_view, 4> names{"SYNC", "ADDITIVE_SYNC", "ASYNC", "ADDITIVE_ASYNC"};
};
template <>
struct platform::EnumNames<kernel::LANGUAGE_CODE> {
    static constexpr std::array<std::string_view, 10> names{"DISABLED", "ES", "EN", "DE", "PT",
                                                            "RU",       "IT", "FR", "ZH", "ZH_TW"};
};

namespace kernel {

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

    template <typename V>
    void Visit(V& v) {
        v("sceneName", sceneName);
        v("id", id);
        v("sceneControllerName", sceneControllerName);
        v("loadType", loadType);
    }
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

    template <typename V>
    void Visit(V& v) {
        v("scenes", scenes);
        v("initialSceneId", initialSceneId);
        v("defaultLoadingScreenName", defaultLoadingScreenName);
        v("maxMinimizedDuration", maxMinimizedDuration);
        v("maxInactivityDuration", maxInactivityDuration);
        v("blockCallOnInvalidSession", blockCallOnInvalidSession);
        v.Property(
            "jsonMaxDepth", [this] { return static_cast<int64_t>(jsonMaxDepth); },
            [this](int64_t depth) {
                if (depth >= 1 && depth <= 1'000'000) jsonMaxDepth = static_cast<int>(depth);
            });
        v("forcedLanguage", forcedLanguage);
    }
};

}  // namespace kernel
