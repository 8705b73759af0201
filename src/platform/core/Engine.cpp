/*
 * Runs the frame loop and owns the scenes, routines and services behind it. Step advances the
 * clocks, then drives components, pending loads, routines and frame callbacks in a fixed order,
 * and finishes by carrying out the destructions requested meanwhile. Components enter live_ when
 * attached, are injected and woken once their scene is built, and start at the beginning of a
 * later step. Destruction has two stages: hooks run and handles are released first, while the
 * memory waits in the graveyards until FlushDestroyed, so code still running on a destroyed object
 * keeps valid storage.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
// Summed frame times can land just short of a deadline: a clock at 0.9999995 counts as having
// reached 1.0.
constexpr double kTimeEpsilon = 1e-6;
const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

// Engines nest: the new one becomes current and remembers the one before, which its destructor
// puts back. They must therefore be destroyed in reverse order of creation.
Engine::Engine(std::string contentRoot)
    : contentRoot_(std::move(contentRoot)), registry_(std::make_unique<ComponentRegistry>()) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Tear down every scene with its hooks, then release memory.
    ++buildDepth_;  // no Awake while tearing down
    // A copied list, because UnloadScene erases from scenes_ while this loop runs.
    auto scenes = LoadedScenes();
    for (auto* s : scenes) UnloadScene(s);
    if (persistentScene_) UnloadScene(persistentScene_);
    --buildDepth_;
    // Services go after the scenes, so that OnDisable and OnDestroy hooks can still reach them;
    // g_current is put back last for the same reason.
    services_.clear();
    frameCallbacks_.clear();
    routines_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    scenes_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        // Nothing can stand in for the engine: release builds throw as before.
        constexpr const char* kWhat = "No Engine exists: create a platform::Engine before using scene objects";
        Misuse(kWhat);
        throw std::logic_error(kWhat);
    }
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// Without a time source, real time is the sum of the unscaled steps, so it stands still between
// them.
double Engine::realtimeSinceStartup() const {
    return realTimeSource_ ? realTimeSource_() - realTimeOrigin_ : realTime_;
}

// Only game time is scaled: with dt 0.1 and timeScale 0.5, deltaTime_ is 0.05 while unscaledTime_
// and realTime_ grow by 0.1.
void Engine::Step(float dt) {
    inStep_ = true;
    ++frameCount_;
    deltaTime_ = dt * timeScale;
    time_ += static_cast<double>(dt) * timeScale;
    unscaledTime_ += dt;
    realTime_ += dt;

    StartPendingComponents();
    RunFrameCallbacks(FramePhase::Input);
    const std::vector<Component*>& all = live_.slots();
    // The loop goes by index and rereads the size because an Update may attach or destroy
    // components. One attached here has not started yet, so it gets no Update or LateUpdate before
    // the next step starts it.
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && c->started_ && c->enabledState_) c->Update();
    }
    // Loads finish before the routines resume, so a routine waiting on an operation's isDone can
    // go on in the same frame.
    ProcessPendingLoads();
    ResumeRoutines(false);
    RunFrameCallbacks(FramePhase::Tweens);
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && c->started_ && c->enabledState_) c->LateUpdate();
    }
    inEndOfFrame_ = true;
    ResumeRoutines(true);
    inEndOfFrame_ = false;
    // Destruction waits until updates and routines are over, so objects passed to Destroy stay
    // usable for the rest of the frame; FrameEnd callbacks already see them gone.
    FlushDestroyed();
    RunFrameCallbacks(FramePhase::FrameEnd);
    inStep_ = false;
}

void Engine::Run(double seconds, int stepsPerSecond) {
    // Adding 0.5 rounds to the nearest whole step: 1.01 seconds at 60 steps is 60.6, which runs
    // 61.
    long long steps = static_cast<long long>(seconds * stepsPerSecond + 0.5);
    float dt = 1.0f / static_cast<float>(stepsPerSecond);
    for (long long i = 0; i < steps && !quitRequested_; ++i) Step(dt);
}

int Engine::AddFrameCallback(FramePhase phase, std::function<void()> callback) {
    frameCallbacks_.push_back({nextFrameCallbackId_, phase, std::move(callback)});
    return nextFrameCallbackId_++;
}

// Only empties the entry, since erasing it could shift the list under a running RunFrameCallbacks,
// which sweeps out empty entries when it ends.
void Engine::RemoveFrameCallback(int id) {
    for (auto& c : frameCallbacks_)
        if (c.id == id) c.callback = nullptr;
}

void Engine::RunFrameCallbacks(FramePhase phase) {
    // Callbacks added meanwhile wait for the next frame; removed ones are skipped.
    size_t n = frameCallbacks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (frameCallbacks_[i].phase != phase || !frameCallbacks_[i].callback) continue;
        // Called through a copy, because the callback may remove itself or add others and so move
        // the vector's storage.
        auto callback = frameCallbacks_[i].callback;
        callback();
    }
    frameCallbacks_.erase(std::remove_if(frameCallbacks_.begin(), frameCallbacks_.end(),
                                         [](const auto& c) { return !c.callback; }),
                          frameCallbacks_.end());
}

// Starts components that are awake and enabled. One that is disabled is passed over on each step
// until it is enabled, so its Start may come long after its Awake.
void Engine::StartPendingComponents() {
    const std::vector<Component*>& all = live_.slots();
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && !c->started_ && c->awoken_ && c->enabledState_) {
            // Set before the call, so Start can't run a second time.
            c->started_ = true;
            c->Start();
        }
    }
}

// The routine runs at once up to its first wait, inside the caller's call; later steps resume it
// from routines_.
void Engine::StartRoutine(const std::shared_ptr<RoutineState>& state) {
    routines_.push_back(state);
    Resume(*state);
}

// Runs the routine to its next wait or its end. The old wait is cleared first, so what stands in
// `state` afterwards is what the routine asked for during this run.
void Engine::Resume(RoutineState& state) {
    if (state.done || state.stopped || !state.leaf) return;
    // While set, it keeps FlushDestroyed from dropping a routine whose code is still on the stack.
    state.running = true;
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.leaf.resume();
    state.running = false;
    if (state.done) {
        // An exception that ended the routine is logged here and goes no further, so the other
        // routines and the frame carry on.
        if (state.root && state.root.promise().error) {
            try {
                std::rethrow_exception(state.root.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine on '") + (state.owner ? state.owner->name() : "") +
                           "' ended with an error: " + e.what());
            } catch (...) {
                Log::Error("Routine ended with an unknown error");
            }
        }
        state.DestroyFrames();
    } else if (state.stopped) {
        // A routine stopped during its own run loses its frames only now, after resume() has
        // returned from them.
        state.DestroyFrames();
    }
}

// Called twice a step: the end-of-frame call wakes only EndOfFrame waits, the earlier call all
// other kinds.
void Engine::ResumeRoutines(bool endOfFrame) {
    // The count is fixed beforehand, so routines started during this pass wait for a later one.
    // The shared_ptr copy below keeps the state alive if routines_ reallocates.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        // resumeFrame holds a routine back until the frame count reaches it, even if its wait is
        // already over.
        if (s->done || s->stopped || s->resumeFrame > frameCount_) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::NextFrame: ready = !endOfFrame; break;
            case WaitKind::Seconds: ready = !endOfFrame && time_ + kTimeEpsilon >= s->until; break;
            case WaitKind::SecondsRealtime:
                ready = !endOfFrame && realtimeSinceStartup() + kTimeEpsilon >= s->until;
                break;
            case WaitKind::Until: ready = !endOfFrame && s->predicate && s->predicate(); break;
            case WaitKind::None: break;
        }
        if (ready) Resume(*s);
    }
}

void Engine::ProcessPendingLoads() {
    // Loads requested during this pass start counting next frame.
    auto pending = std::move(pendingLoads_);
    pendingLoads_.clear();
    std::vector<PendingLoad> still;
    for (auto& p : pending) {
        --p.framesLeft;
        if (p.framesLeft > 0) {
            // With asyncLoadFrames 4, progress goes 0.25, 0.5, 0.75 and then 1 on the loading
            // pass. The cap matters for longer waits: with 20, the last waiting pass would give
            // 0.95 and shows 0.9.
            p.op->progress = std::min(0.9f, 1.0f - static_cast<float>(p.framesLeft) / static_cast<float>(asyncLoadFrames));
            still.push_back(std::move(p));
            continue;
        }
        if (p.unload) {
            if (Scene* s = GetSceneByName(p.name)) UnloadScene(s);
        } else {
            LoadScene(p.name, p.mode);
        }
        p.op->progress = 1;
        // Set even when the scene file was not found or no scene had that name, so waiters don't
        // hang; isDone is no proof of success.
        p.op->isDone = true;
    }
    for (auto& p : pendingLoads_) still.push_back(std::move(p));
    pendingLoads_ = std::move(still);
}

void Engine::FlushDestroyed() {
    // The list is taken out first, so a Destroy called from an OnDestroy hook lands in the new
    // list and is carried out at the next flush.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // The entries are handles: an object destroyed in the meantime reads as null and is skipped.
    for (auto& r : pending)
        if (auto* o = r.Get()) DestroyNow(o);
    // Compacting happens here because the step's index loops over live_ are finished; earlier it
    // would move slots under them.
    live_.Compact();
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return (s->done || s->stopped) && !s->running; }),
                    routines_.end());
    graveyard_.clear();
    componentGraveyard_.clear();
}

Scene* Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes_.back().get();
    if (!activeScene_) activeScene_ = s;
    return s;
}

// Gives the first match in creation order when several scenes share a name; the persistent scene
// is never returned.
Scene* Engine::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name && s->loaded_ && s.get() != persistentScene_) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->loaded_ && s.get() != persistentScene_) out.push_back(s.get());
    return out;
}

// The file is read before anything is unloaded, so a missing scene leaves the current ones in
// place and returns null.
Scene* Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto text = SceneLoader::ReadSceneFile(contentRoot_, name);
    if (!text) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no file " + SceneLoader::ScenePath(contentRoot_, name));
        return nullptr;
    }
    return LoadSceneFromText(name, *text, mode);
}

Scene* Engine::LoadSceneFromText(const std::string& name, const std::string& text, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes leaves out the persistent scene, which is how its objects survive a Single
        // load.
        for (auto* s : LoadedScenes()) UnloadScene(s);
        activeScene_ = nullptr;
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) activeScene_ = scene;
    SceneLoader::Build(*this, *scene, text);
    return scene;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // At least one frame is counted, so the load happens in a ProcessPendingLoads pass and not
    // inside this call.
    pendingLoads_.push_back({name, mode, op, std::max(1, asyncLoadFrames), false});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, LoadSceneMode::Additive, op, 1, true});
    return op;
}

void Engine::UnloadScene(Scene* scene) {
    // The roots leave the scene together, then go one by one in their order
    // (taking each out of the scene's list would cost as many moves as there
    // are roots after it). Roots made while they go are taken next.
    while (!scene->roots_.empty()) {
        std::vector<std::unique_ptr<GameObject>> leaving = std::move(scene->roots_);
        scene->roots_.clear();
        for (auto& root : leaving) {
            // With no scene and no parent, DestroyNow finds no owner to take the root from; it
            // stays in `leaving` and is moved to the graveyard here.
            root->scene_ = nullptr;
            DestroyNow(root.get());
            graveyard_.push_back(std::move(root));
        }
    }
    // Cleared before the next active scene is chosen, since LoadedScenes goes by this flag.
    scene->loaded_ = false;
    if (activeScene_ == scene) {
        auto loaded = LoadedScenes();
        activeScene_ = loaded.empty() ? nullptr : loaded.front();
    }
    // The persistent scene keeps its place in scenes_; any other scene is freed below, and
    // pointers to it end there.
    if (scene == persistentScene_) return;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
}

GameObject* Engine::Instantiate(GameObject* original, GameObject* parent) { return Instantiate(original, parent, {}); }

GameObject* Engine::Instantiate(GameObject* original, GameObject* parent,
                                const std::function<void(GameObject&)>& prepare) {
    if (!original || original->isDestroyed()) {
        Log::Error("Instantiate was given no object");
        return nullptr;
    }
    return SceneLoader::Instantiate(*this, *original, parent, prepare);
}

// Compares addresses without reading through `scene`, so it can be asked about a pointer whose
// scene is already gone.
bool Engine::HoldsScene(const Scene* scene) const {
    if (!scene) return false;
    if (scene == persistentScene_) return true;
    for (const auto& s : scenes_)
        if (s.get() == scene) return s->loaded_;
    return false;
}

// Moves the whole tree, since only roots belong to a scene. The persistent scene is made on first
// use, and an object that is in no scene stays as it is.
void Engine::DontDestroyOnLoad(GameObject* object) {
    while (object->parent()) object = object->parent();
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName));
        persistentScene_ = scenes_.back().get();
    }
    if (object->scene_ == persistentScene_) return;
    if (Scene* from = object->scene_) persistentScene_->AddRoot(from->Detach(object));
}

// Searches the scenes in creation order, the persistent one included, and sees only objects active
// in the hierarchy.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (!s->loaded_) continue;
        GameObject* found = nullptr;
        for (const auto& r : s->roots_) {
            r->Walk([&](GameObject& o) {
                // Walk visits the whole tree regardless, so `!found` keeps the first match from
                // being overwritten.
                if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

// Only queues a handle for FlushDestroyed. Queuing the same object twice is harmless, as the
// second entry finds it already destroyed.
void Engine::Destroy(GameObject* object) {
    if (object && !object->destroyed_) pendingDestroy_.emplace_back(object);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(object);
}

// Runs a component's last hooks: OnDisable only if it was enabled, OnDestroy only if it was ever
// woken. The enabled flag is cleared before its hook, so OnDisable can't be run twice.
void Engine::TearDown(Component* c) {
    if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
    }
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    live_.Remove(c);
}

void Engine::DestroyNow(GameObject* object) {
    if (object->destroyed_) return;
    // Hooks first, children before their parent's components go.
    object->Walk([&](GameObject& o) {
        for (auto& c : o.components_)
            if (!c->destroyed_) TearDown(c.get());
    });
    // A second walk, so that during the hooks of the first the handles to all objects of the tree
    // still resolve.
    object->Walk([&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) c->ReleaseId();
        o.ReleaseId();
    });
    std::unique_ptr<GameObject> owned;
    if (auto* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object->scene_) {
        owned = object->scene_->Detach(object);
    }
    // The memory is kept until the next flush, because the call may come from a method of this
    // very object.
    if (owned) graveyard_.push_back(std::move(owned));
}

// Takes effect at once, unlike Destroy for objects; only the memory waits, in componentGraveyard_.
void Engine::DestroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    TearDown(component);
    component->ReleaseId();
    auto& list = component->owner_->components_;
    auto owned = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (owned != list.end()) {
        componentGraveyard_.push_back(std::move(*owned));
        list.erase(owned);
    }
}

void Engine::RegisterComponent(Component* c) { live_.Add(c); }

void Engine::OnComponentAttached(Component* c) {
    if (inertDepth_ > 0) return;  // a template's component: never woken, never run
    RegisterComponent(c);
    if (building()) return;  // the scene builder runs the hooks once the scene exists
    // Under an inactive owner the component is registered but not woken here.
    if (c->owner_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        c->RefreshEnabledState();
    }
}

// Injects the whole set before waking any of it, so an Awake can rely on the injected members of
// other components built with it.
void Engine::AfterSceneBuilt(Scene& scene, const std::vector<GameObject*>& roots) {
    std::vector<Component*> added;
    for (auto* r : roots)
        r->Walk([&](GameObject& o) {
            for (auto& c : o.components_) added.push_back(c.get());
        });
    if (injector_) {
        injector_(scene, added);
    } else {
        // Hooks may destroy components in the list; the graveyard keeps their memory, so reading
        // destroyed_ is still valid.
        for (auto* c : added)
            if (!c->destroyed_) c->OnInject();
    }
    AwakeAll(added);
}

void Engine::AwakeAll(const std::vector<Component*>& added) {
    for (auto* c : added) {
        // Checked afresh for each one, because an earlier Awake may have destroyed, deactivated or
        // already woken it.
        if (c->destroyed_ || !c->owner_->activeInHierarchy() || c->awoken_) continue;
        c->awoken_ = true;
        c->Awake();
        c->RefreshEnabledState();
    }
}

// Reaches enabled components whether or not they have started; the index loop allows `f` to attach
// or destroy some.
void Engine::CallForAll(const std::function<void(Component&)>& f) {
    const std::vector<Component*>& all = live_.slots();
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && c->enabledState_) f(*c);
    }
}

void Engine::SetApplicationPaused(bool paused) {
    CallForAll([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    CallForAll([&](Component& c) { c.OnApplicationFocus(focused); });
}

// Tells the components once, then sets the flag that makes Run stop before its next step; the
// scenes stay loaded until the engine is destroyed.
void Engine::Quit() {
    if (quitRequested_) return;
    CallForAll([](Component& c) { c.OnApplicationQuit(); });
    quitRequested_ = true;
}

}  // namespace platform
