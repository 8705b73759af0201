#pragma once
// The tutorial steps that drive the map's touch selection, the map, its
// characters, the bonus drones and the sounds. The first farm is the farm
// system's first farm model, the first map farm the map controller's first
// farm entry; each step does nothing where its object is missing.
#include <string>

#include "platform/fsm/FsmAction.h"
#include "platform/math/Vector3.h"
#include "world/selection/SelectController.h"

namespace platform {
class FsmActionRegistry;
}

namespace quorvanta {

// The selection accepts only objects of that type on that farm type index.
class FilterSelect : public platform::FsmAction {
public:
    SelectController::eType type = SelectController::eType::NONE;
    int farmTypeIndex = 0;
    void Parameters(platform::FsmParameters& p) override;
    void OnEnter() override;
};

class UnfilterSelect : public platform::FsmAction {
public:
    void OnEnter() override;
};

class ShowTutorialArrow : public platform::FsmAction {
public:
    platform::Vector3 arrowPosition;
    void Parameters(platform::FsmParameters& p) override { p.Vector("arrowPosition", arrowPosition); }
    void OnEnter() override;
};

// A step whose whole work is one call on entry.
class InstantWorldStep : public platform::FsmAction {
public:
    void OnEnter() override {
        Run();
        Finish();
    }

protected:
    virtual void Run() = 0;
};

#define QUORVANTA_WORLD_STEP(Name)        \
    class Name : public InstantWorldStep { \
    protected:                             \
        void Run() override;               \
    };
QUORVANTA_WORLD_STEP(HideTutorialArrows)
QUORVANTA_WORLD_STEP(ShowTargetCropFx)
QUORVANTA_WORLD_STEP(HideTargetCropFx)
QUORVANTA_WORLD_STEP(HideShadow)
QUORVANTA_WORLD_STEP(EnableCropDialogs)
QUORVANTA_WORLD_STEP(DisableCropDialogs)
QUORVANTA_WORLD_STEP(PauseDrones)
QUORVANTA_WORLD_STEP(ResumeDrones)
QUORVANTA_WORLD_STEP(AnimateOpenDoor)
QUORVANTA_WORLD_STEP(OpenStargate)
QUORVANTA_WORLD_STEP(RefreshStargateParticles)
QUORVANTA_WORLD_STEP(CreateMayorsForEndPrestige)
QUORVANTA_WORLD_STEP(ResetMapToLevel0)
QUORVANTA_WORLD_STEP(ResetMapToLevel1)
#undef QUORVANTA_WORLD_STEP

class PlayPooledParticle : public platform::FsmAction {
public:
    std::string particleName;
    platform::Vector3 worldPosition;
    void Parameters(platform::FsmParameters& p) override {
        p.Text("particleName", particleName);
        p.Vector("worldPosition", worldPosition);
    }
    void OnEnter() override;
};

class StopPooledParticle : public platform::FsmAction {
public:
    std::string particleName;
    void Parameters(platform::FsmParameters& p) override { p.Text("particleName", particleName); }
    void OnEnter() override;
};

class PlayMayorAnimation : public platform::FsmAction {
public:
    std::string animationKey;
    void Parameters(platform::FsmParameters& p) override { p.Text("animationKey", animationKey); }
    void OnEnter() override;
};

class PlayMayorMovementAnimation : public platform::FsmAction {
public:
    std::string animationKey;
    void Parameters(platform::FsmParameters& p) override { p.Text("animationKey", animationKey); }
    void OnEnter() override;
};

void RegisterQuorvantaWorldSteps(platform::FsmActionRegistry& registry);

}  // namespace quorvanta
