#pragma once
// The frame loop and the engine services the game relies on: time, routines,
// scenes (single or additive, immediate or asynchronous), object destruction
// and the application lifecycle. One Engine is current at a time; tests make
// their own and drive it with a fixed frame time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/LiveComponents.h"
#include "platform/core/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

class ComponentRegistry;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

class Engine {
    friend class SceneLoader;

public:
    explicit Engine(std::string contentRoot = "content");
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame: start pending components, input, Update, frame routines,
    // tweens, LateUpdate, end-of-frame routines, then deferred work (destroys,
    // scene activations).
    void Step(float dt);
    // Runs `seconds` of game time at `stepsPerSecond`.
    void Run(double seconds, int stepsPerSecond = 60);

    // Time, in seconds. Game time is scaled by timeScale; unscaled and real
    // time are not. Real time follows the frame steps unless a source is set.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const;
    float deltaTime() const { return deltaTime_; }
    long long frameCount() const { return frameCount_; }
    float timeScale = 1.0f;
    void SetRealTimeSource(std::function<double()> source) { realTimeSource_ = std::move(source); }

    const std::string& contentRoot() const { return contentRoot_; }
    ComponentRegistry& registry() { return *registry_; }

    // Scenes.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Builds a scene from JSON text, as a file would (used by tests and tools).
    Scene* LoadSceneFromText(const std::string& name, const std::string& json, LoadSceneMode mode);
    Scene* CreateScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetActiveScene() const { return activeScene_; }
    std::string ActiveSceneName() const { return activeScene_ ? activeScene_->name() : std::string(); }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    std::vector<Scene*> LoadedScenes() const;
    int asyncLoadFrames = 4;  // frames an asynchronous load takes

    // Keeps a root object alive across single-mode loads.
    void DontDestroyOnLoad(GameObject* object);

    // First active object of that name in any loaded scene.
    GameObject* Find(const std::string& name) const;
    // Every live component that is a T, in the order they were attached; from
    // a list kept per type, not a walk over every object.
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        return live_.OfType<T>();
    }
    const LiveComponents& liveComponents() const { return live_; }

    // Destroy at the end of the frame, or at once (reads as absent at once;
    // memory is released at the end of the frame either way).
    void Destroy(GameObject* object);
    void DestroyImmediate(GameObject* object);
    void DestroyComponent(Component* component);

    // A copy of an object built from a scene file, with its components and
    // children as the file describes them, under `parent` (or a root of the
    // original's scene). References inside the original point into the copy.
    // The copy is woken but not injected. Null (logged) for other objects.
    // A copy of a template (see Templates.h) without a parent goes to the
    // active scene.
    GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
    // The same, with `prepare` called on the built copy before it wakes (to
    // inject it first, as for objects built with their scene).
    GameObject* Instantiate(GameObject* original, GameObject* parent,
                            const std::function<void(GameObject&)>& prepare);

    // Fixed points of the frame where the engine's own services run: Input
    // before the components' Update, Tweens right after the frame routines,
    // FrameEnd once the frame's deferred work is done (what the frame changed
    // goes to the disk there).
    enum class FramePhase { Input, Tweens, FrameEnd };
    int AddFrameCallback(FramePhase phase, std::function<void()> callback);
    void RemoveFrameCallback(int id);

    // One instance of T per engine (pointer input, tweens, UI state), made on
    // first use and destroyed with the engine, after its scenes.
    template <typename T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Called once a scene's objects exist and their references are resolved,
    // before Awake; the composition root injects the new components here. Without
    // an injector only OnInject is called.
    using Injector = std::function<void(Scene&, const std::vector<Component*>&)>;
    void SetInjector(Injector injector) { injector_ = std::move(injector); }

    // Application lifecycle, as the device reports it.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Unused assets and garbage collection map onto nothing here; counted for tests.
    void UnloadUnusedAssets() { ++unloadUnusedAssetsCount_; }
    int unloadUnusedAssetsCount() const { return unloadUnusedAssetsCount_; }

    // Internal hooks used by GameObject, Component and the routines.
    void RegisterComponent(Component* c);
    void OnComponentAttached(Component* c);
    void StartRoutine(const std::shared_ptr<RoutineState>& state);
    void Resume(RoutineState& state);
    void AfterSceneBuilt(Scene& scene, const std::vector<GameObject*>& roots);
    void AwakeAll(const std::vector<Component*>& added);
    long long EndOfFrameTarget() const { return inStep_ && !inEndOfFrame_ ? frameCount_ : frameCount_ + 1; }
    bool building() const { return buildDepth_ > 0; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
        bool unload;
    };

    void StartPendingComponents();
    void ResumeRoutines(bool endOfFrame);
    void ProcessPendingLoads();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    // Disable and destroy hooks of one component, which then reads as destroyed.
    void TearDown(Component* component);
    void UnloadScene(Scene* scene);
    void CallForAll(const std::function<void(Component&)>& f);
    void RunFrameCallbacks(FramePhase phase);
    // A scene loaded in this engine, or the one kept across loads.
    bool HoldsScene(const Scene* scene) const;

    struct FrameCallback {
        int id;
        FramePhase phase;
        std::function<void()> callback;
    };

    std::string contentRoot_;
    std::unique_ptr<ComponentRegistry> registry_;
    mutable LiveComponents live_;  // first: the components it holds go before it
    double time_ = 0, unscaledTime_ = 0, realTime_ = 0;
    float deltaTime_ = 0;
    long long frameCount_ = 0;
    bool inEndOfFrame_ = false;
    bool inStep_ = false;
    int buildDepth_ = 0;
    int inertDepth_ = 0;  // building templates: their components never run
    std::function<double()> realTimeSource_;
    double realTimeOrigin_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<PendingLoad> pendingLoads_;
    Injector injector_;
    bool quitRequested_ = false;
    int unloadUnusedAssetsCount_ = 0;
    Engine* previous_ = nullptr;
    std::vector<FrameCallback> frameCallbacks_;
    int nextFrameCallbackId_ = 1;
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace platform
