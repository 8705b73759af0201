/*
 * Carries out the tutorial steps that act on the world: selection filters, arrows, drones, the
 * door, the stargate, the mayor, pooled effects and resets of the map. They reach the systems
 * through the tutorial controller, though the crop dialogs and pooled particles are found through
 * the engine or the pool directly. Steps written as OnEnter call Finish themselves; those written
 * as Run contain just the work. Objects placed under the mayor spots or the door stay there until
 * ResetMapToLevel1 returns them to the pool.
 */
#include "screens/tutorial/QuorvantaWorldSteps.h"

#include "game/GameController.h"
#include "game/audio/MusicSystem.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "platform/core/Engine.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/tutorial/QuorvantaTutorialSteps.h"
#include "world/characters/CharacterController.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/effects/Effects.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "world/map/ProductionLine.h"
#include "world/selection/SelectSystem.h"

// A specialization must be declared before the first use that would instantiate the template, so
// this stands ahead of FilterSelect::Parameters.
template <>
struct platform::EnumNames<quorvanta::SelectController::eType> {
    // The names go by position, so a new one needs its right place and a matching array size: too
    // small a size does not compile, too large a one leaves empty names at the end.
    static constexpr std::array<std::string_view, 12> names{"CONVEYOR_BELT", "LABORATORY", "SILO", "SHIPPING_DEPOT",
                                                            "KITCHEN", "BIRD", "PRODUCTION", "QUEST",
                                                            "PRESTIGE", "NONE", "INVALID", "IDLE_EVENT"};
};

namespace quorvanta {

namespace {

MapController* TutorialMap(QuorvantaTutorialController* t) { return t && t->mapSystem ? t->mapSystem->mapController : nullptr; }

// Collects plain pointers while the model manager keeps ownership, and leaves out empty entries.
// Callers loop over this separate list, so resetting farms does not happen during a walk over the
// manager's own container.
std::vector<FarmModel*> TutorialFarms(QuorvantaTutorialController* t) {
    std::vector<FarmModel*> farms;
    if (t && t->farmSystem)
        for (const auto& farm : t->farmSystem->modelManager.models)
            if (farm) farms.push_back(farm.get());
    return farms;
}

// The parent is set first, because position, rotation and scale are then relative to it; the
// object ends up exactly on the parent's spot.
void PlaceUnderAtZero(platform::GameObject& object, platform::GameObject* parent) {
    object.SetParent(parent);
    object.transform.localPosition = {};
    object.transform.localEulerAngles = {};
    object.transform.localScale = {1, 1, 1};
}

// The children of the anchor back to the world pool, from the last to the first.
void ReturnChildrenToPool(platform::GameObject* anchor) {
    WorldObjectPool* pool = WorldObjectPool::instance();
    if (!anchor || !pool) return;
    // Going backwards keeps the remaining indices valid if a returned child leaves the anchor:
    // three children are visited as 2, 1, 0. With no children the test fails at once.
    for (size_t i = anchor->childCount(); i-- > 0;) pool->unloadObjectNow(anchor->GetChild(i));
}

}  // namespace

void FilterSelect::Parameters(platform::FsmParameters& p) {
    p.Enum("type", type);
    p.Int("farmTypeIndex", farmTypeIndex);
}

// The filter outlives this step; UnfilterSelect or MainFinishTutorial lifts it.
void FilterSelect::OnEnter() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->selectSystem)
        t->selectSystem->Filter(type, farmTypeIndex);
    Finish();
}

void UnfilterSelect::OnEnter() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->selectSystem) t->selectSystem->Unfilter();
    Finish();
}

void ShowTutorialArrow::OnEnter() {
    if (QuorvantaTutorialController* t = GameTutorial(*this))
        if (GameController* game = t->gameController.Get()) game->ShowTutorialArrow(arrowPosition);
    Finish();
}

void HideTutorialArrows::Run() {
    if (QuorvantaTutorialController* t = GameTutorial(*this))
        if (GameController* game = t->gameController.Get()) game->HideTutorialArrows();
}

void ShowTargetCropFx::Run() {
    if (MapController* map = TutorialMap(GameTutorial(*this)))
        if (auto* fx = map->targetCropFx.Get()) fx->Play();
}

void HideTargetCropFx::Run() {
    if (MapController* map = TutorialMap(GameTutorial(*this)))
        if (auto* fx = map->targetCropFx.Get()) fx->Stop();
}

void HideShadow::Run() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->mapSystem) t->mapSystem->HideShadow();
}

// Works on the crop controllers found in the scene, so it needs neither the tutorial controller
// nor the map.
void EnableCropDialogs::Run() {
    for (EmptyCropController* crop : platform::Engine::Current().FindObjectsOfType<EmptyCropController>())
        crop->EnableDialog();
}

void DisableCropDialogs::Run() {
    for (EmptyCropController* crop : platform::Engine::Current().FindObjectsOfType<EmptyCropController>())
        crop->DisableDialog();
}

// The pause outlasts the step. ResumeDrones ends it, and so does MainFinishTutorial.
void PauseDrones::Run() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->droneSystem) t->droneSystem->PauseDrones();
}

void ResumeDrones::Run() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->droneSystem) t->droneSystem->ResumeDrones();
}

// Enabling the animator is what sets the door moving. The sound is separate and plays even if no
// door was found.
void AnimateOpenDoor::Run() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    MapFarmModel* farm = TutorialFirstMapFarm(t);
    if (platform::GameObject* door = farm ? farm->doorTransform.Get() : nullptr)
        if (auto* animator = door->GetComponentInChildren<platform::Animator>()) animator->SetEnabled(true);
    if (t && t->musicSystem) t->musicSystem->PlayUISound(std::string(MusicSystem::open_door), "");
}

void OpenStargate::Run() {
    if (QuorvantaTutorialController* t = GameTutorial(*this); t && t->mapSystem) t->mapSystem->PlayOpenStargate();
}

// Left out while live-event mode is on; a missing event system counts as the mode being off.
void RefreshStargateParticles::Run() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    if (!t || !t->mapSystem || (t->idleEventSystem && t->idleEventSystem->IsIdleEventModeActive())) return;
    t->mapSystem->RefreshStargateParticles();
}

// Puts a pooled mayor on the prestige spot and starts its animation. ResetMapToLevel1 later
// returns it to the pool by emptying that spot.
void CreateMayorsForEndPrestige::Run() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    MapController* map = TutorialMap(t);
    WorldObjectPool* pool = WorldObjectPool::instance();
    std::vector<FarmModel*> farms = TutorialFarms(t);
    platform::GameObject* spot = map ? map->mayorTutorialPrestigeTransform.Get() : nullptr;
    // The spot is checked before the pool is asked, so no mayor is taken out without a place to
    // stand.
    platform::GameObject* mayor = pool && spot ? pool->getObject("Mayor") : nullptr;
    if (!mayor) return;
    if (auto* c = mayor->GetComponent<CharacterController>()) {
        c->SetEnabled(true);
        // The mayor belongs to the first farm, or to none when there are no farms.
        c->farmModel = farms.empty() ? nullptr : farms.front();
        c->targetSpot = spot;
        // The event items are switched off because a pooled mayor may still have them on from
        // earlier use.
        for (auto& item : c->eventItems)
            if (auto* o = item.Get()) o->SetActive(false);
    }
    PlaceUnderAtZero(*mayor, spot);
    // Played after the mayor has been placed, so the animation starts on the spot.
    if (auto* animator = mayor->GetComponentInChildren<platform::Animator>()) animator->Play("Prestige");
}

// Prepares the map for the start of the tutorial: the map farm is refreshed first, then the farms
// are reset and their mayors moved to the tutorial spot, where PlayMayorMovementAnimation can move
// them.
void ResetMapToLevel0::Run() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    if (!t || !t->mapSystem) return;
    t->mapSystem->RefreshMapFarmForTutorial();
    MapController* map = TutorialMap(t);
    platform::GameObject* spot = map ? map->mayorTutorialTransform.Get() : nullptr;
    for (FarmModel* farm : TutorialFarms(t)) {
        // Set before ResetFarm and CreateMayor, so both get a farm that is already at level 0.
        farm->dynamicModel->level = 0;
        if (t->farmSystem) t->farmSystem->ResetFarm(*farm);
        CharacterController* mayor = t->characterSystem ? t->characterSystem->CreateMayor(*farm) : nullptr;
        // Without a spot the mayor stays where CreateMayor put it.
        if (mayor && spot) PlaceUnderAtZero(*mayor->gameObject(), spot);
    }
}

// Leaves the tutorial scene for the normal map. The order matters: pooled objects go back first,
// then the map is cleared, the farms are reset and the map is refreshed from them.
void ResetMapToLevel1::Run() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    if (!t || !t->mapSystem) return;
    MapController* map = TutorialMap(t);
    MapFarmModel* farm = TutorialFirstMapFarm(t);
    // The two mayor spots and the door are emptied before ClearMap, while the pointers fetched
    // above still refer to the current map. The door's children include the tap effect from
    // ShowTapTheScreen.
    ReturnChildrenToPool(map ? map->mayorTutorialTransform.Get() : nullptr);
    ReturnChildrenToPool(map ? map->mayorTutorialPrestigeTransform.Get() : nullptr);
    ReturnChildrenToPool(farm ? farm->doorTransform.Get() : nullptr);
    t->mapSystem->HideShadow();
    t->mapSystem->ClearMap();
    for (FarmModel* f : TutorialFarms(t)) {
        f->dynamicModel->level = 0;
        if (t->farmSystem) t->farmSystem->ResetFarm(*f);
    }
    // Comes last so that the refreshed map reflects the farms after their reset.
    t->mapSystem->RefreshMap();
}

void PlayPooledParticle::OnEnter() {
    WorldObjectPool* pool = WorldObjectPool::instance();
    if (platform::GameObject* fx = pool ? pool->getObject(particleName) : nullptr) {
        // Without a parent the local position is the world position, which is what worldPosition
        // states.
        fx->SetParent(nullptr);
        fx->transform.localPosition = worldPosition;
        PlayEffects(fx);
    }
    Finish();
}

// Finds the effect in the scene by name, as no reference is kept from PlayPooledParticle. It stops
// the effect but does not itself return the object to the pool.
void StopPooledParticle::OnEnter() {
    if (platform::GameObject* o = platform::Engine::Current().Find(particleName))
        if (auto* pooled = o->GetComponent<PooledParticleBase>())
            if (auto* effect = pooled->effect.Get()) effect->Stop();
    Finish();
}

// Plays on the mayor's own animator, for the first farm. No farm, no mayor or no animator means
// that nothing plays and the step still finishes.
void PlayMayorAnimation::OnEnter() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    std::vector<FarmModel*> farms = TutorialFarms(t);
    if (t && t->characterSystem && !farms.empty())
        if (CharacterController* mayor = t->characterSystem->Workers(*farms.front()).mayor.Get())
            if (auto* animator = mayor->animator.Get()) animator->Play(animationKey);
    Finish();
}

// Animates the parent of the tutorial spot, not the mayor: whatever stands under the spot is
// carried along, while PlayMayorAnimation controls the figure itself.
void PlayMayorMovementAnimation::OnEnter() {
    MapController* map = TutorialMap(GameTutorial(*this));
    platform::GameObject* spot = map ? map->mayorTutorialTransform.Get() : nullptr;
    if (platform::GameObject* parent = spot ? spot->parent() : nullptr)
        if (auto* animator = parent->GetComponent<platform::Animator>()) {
            // The explicit time 0 restarts the state even if it is already playing.
            animator->Play(animationKey, -1, 0);  // from the start of the state
        }
    Finish();
}

// Called from RegisterQuorvantaTutorialSteps, so these names share one registry with the
// framework's steps and the other game steps.
void RegisterQuorvantaWorldSteps(platform::FsmActionRegistry& registry) {
    registry.Register<FilterSelect>("FilterSelect");
    registry.Register<UnfilterSelect>("UnfilterSelect");
    registry.Register<ShowTutorialArrow>("ShowTutorialArrow");
    registry.Register<HideTutorialArrows>("HideTutorialArrows");
    registry.Register<ShowTargetCropFx>("ShowTargetCropFx");
    registry.Register<HideTargetCropFx>("HideTargetCropFx");
    registry.Register<HideShadow>("HideShadow");
    registry.Register<EnableCropDialogs>("EnableCropDialogs");
    registry.Register<DisableCropDialogs>("DisableCropDialogs");
    registry.Register<PauseDrones>("PauseDrones");
    registry.Register<ResumeDrones>("ResumeDrones");
    registry.Register<AnimateOpenDoor>("AnimateOpenDoor");
    registry.Register<OpenStargate>("OpenStargate");
    registry.Register<RefreshStargateParticles>("RefreshStargateParticles");
    registry.Register<PlayPooledParticle>("PlayPooledParticle");
    registry.Register<StopPooledParticle>("StopPooledParticle");
    registry.Register<PlayMayorAnimation>("PlayMayorAnimation");
    registry.Register<PlayMayorMovementAnimation>("PlayMayorMovementAnimation");
    registry.Register<CreateMayorsForEndPrestige>("CreateMayorsForEndPrestige");
    registry.Register<ResetMapToLevel0>("ResetMapToLevel0");
    registry.Register<ResetMapToLevel1>("ResetMapToLevel1");
}

}  // namespace quorvanta
