#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
// OnInject (after the scene's injection), Awake, OnEnable, Start (before the
// first Update), Update every frame while active and enabled, OnDisable,
// OnDestroy, and the application's pause, focus and quit.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/scene/Object.h"

namespace platform {

class GameObject;
class LiveComponents;
class SceneFields;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    const std::string& name() const;
    // Name under which the component registry knows this type ("" when unregistered).
    const std::string& TypeName() const { return typeName_; }
    void SetTypeName(std::string typeName) { typeName_ = std::move(typeName); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in its hierarchy.
    bool isActiveAndEnabled() const;

    // Routines owned by this component. Starting runs the routine at once up to
    // its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Reads serialized fields from a scene file. Object references resolve
    // later, when the whole scene exists.
    virtual void Deserialize(SceneFields& fields);

    virtual void OnInject() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend class LiveComponents;
    void RefreshEnabledState();

    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // whether OnEnable was the last hook of the pair called
    bool destroyed_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Where the engine's list of live components holds it: its place in the
    // whole list and in each type list (list, place).
    LiveComponents* live_ = nullptr;
    uint32_t liveSlot_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> typeSlots_;
};

}  // namespace platform
