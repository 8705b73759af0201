#pragma once
// The farms' workers: farmers and chefs at each kitchen, a mayor walking
// along a path, an engineer, a mechanic, one or two scientists and, around
// live events, an event character. They are pooled copies placed at the map's
// spots; once a frame each one's action timer runs down and its next action
// is picked by fixed random rules (platform::RandomSource). Workers show the
// farm state and never change it. Creation (CharacterCreation.cpp) and the
// per-frame rules (CharacterRules.cpp) share this class.
#include <map>
#include <memory>
#include <vector>

#include "game/IGameWorld.h"
#include "kernel/di/IInjectable.h"
#include "world/characters/CharacterController.h"
#include "world/characters/GameFarmModel.h"

namespace quorvanta {

class FarmModel;
class FarmSystem;
class GameController;
class IEventReminderView;
class IWorldEvents;
class LaboratoryStaticModel;
class MapController;

// The workers a runtime farm has on the map.
struct FarmWorkers {
    std::vector<platform::Ref<CharacterController>> farmers;
    std::vector<platform::Ref<CharacterController>> chefs;
    platform::Ref<CharacterController> mayor, engineer, mechanic, eventCharacter, scientist, premiumScientist;
};

class CharacterSystem : public IGameFrameSystem, public kernel::IInjectable {
public:
    using eAction = CharacterController::eAction;
    using eType = CharacterController::eType;

    static constexpr float FARMER_IDLE_DURATION = 4;
    static constexpr float MAYOR_IDLE_DURATION = 5;
    static constexpr float MECHANIC_IDLE_DURATION = 5;
    static constexpr float SCIENTIST_IDLE_DURATION = 5;
    static constexpr float EVENT_CHARACTER_IDLE_DURATION = 5;
    static constexpr float SCIENTIST_ACTION_DURATION = 5;
    static constexpr float TIRED_RESISTANCE_LIMIT = 0.1f;
    static constexpr int FARMER_SKINS_COUNT = 6;
    static constexpr int FARMER_MAX_COUNT = 6;
    static constexpr int CHEF_MAX_COUNT = 3;
    static constexpr int BAKER_VESPER_INDEX = 5;
    static constexpr int BAKER_ORLAN_INDEX = 4;
    static constexpr int BAKER_TAVIK_INDEX = 3;
    static constexpr int BAKER_MERROW_INDEX = 2;
    static constexpr int CHEF_1_INDEX = 0;
    static constexpr int CHEF_2_INDEX = 1;
    static constexpr int CHEF_3_INDEX = 2;
    static constexpr float CHEFF_WORK_TIME = 9.3f;
    static constexpr float CHEFF_WORK1_TIME = 4.3f;
    static constexpr float CHEFF_WORK2_TIME = 2.15f;
    static constexpr float BELT_TAP_DURATION = 0.5f;
    static constexpr float FARMER_WORK_DURATION = 5.001f;

    struct Collaborators {
        GameController* gameController = nullptr;
        FarmSystem* farmSystem = nullptr;
        IWorldEvents* events = nullptr;
    };

    CharacterSystem() = default;
    explicit CharacterSystem(const Collaborators& collaborators) : c_(collaborators) {}
    void SetCollaborators(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container.
    void Inject(kernel::DiContainer& container) override;
    // The map whose spots the workers use (none: nothing is created).
    MapController* mapController = nullptr;

    // Builds one record per farm slot of the map.
    void Enable() override;
    void UpdateSystem(float deltaTime) override;

    const std::vector<platform::Ref<CharacterController>>& characters() const { return _characters; }
    FarmWorkers& Workers(const FarmModel& farm);
    GameFarmModel* FarmRecord(int typeIndex);

    // Creation (CharacterCreation.cpp).
    void CreateCropCharacters(FarmModel& farm, int cropIndex);
    void CreateFarmers(FarmModel& farm, int cropIndex);
    void CreateChefs(FarmModel& farm, int cropIndex);
    CharacterController* CreateFarmer(FarmModel& farm, int cropIndex, int slotIndex);
    CharacterController* CreateChef(FarmModel& farm, int cropIndex, int slotIndex);
    void CreateLaboratoryCharacters(FarmModel& farm);
    CharacterController* CreateMayor(FarmModel& farm);
    CharacterController* CreateEngineer(FarmModel& farm);
    CharacterController* CreateMechanic(FarmModel& farm);
    CharacterController* CreateEventCharacter(FarmModel& farm);
    CharacterController* CreateScientist(FarmModel& farm, bool premium);
    // No manager exists in this world.
    CharacterController* CreateManager(FarmModel&, int) { return nullptr; }
    void RemoveCharacter(CharacterController* character);
    // Every worker of the farm, as a farm reset does.
    void RemoveFarmCharacters(FarmModel& farm);
    void ResetGameFarmModel(int typeIndex);
    void ResetGameFarmModel(const FarmModel& farm);
    void UpdateCurrentLaboratory(int typeIndex, LaboratoryStaticModel* laboratory);
    void RefreshPremiumCharacters(FarmModel& farm);

    // Belt taps.
    void OnTapBelt();
    void PlayMayorTap(CharacterController* mayor);
    bool isBeltTapped() const { return _isBeltTapped; }

    // Single actions (CharacterRules.cpp).
    void PlayFarmerIdle(CharacterController& c);
    void PlayFarmerWork1(CharacterController& c);
    void PlayFarmerWork2(CharacterController& c);
    void PlayFarmerWork3(CharacterController& c);
    void PlayFarmerTired(CharacterController& c);
    void PlayFarmerStanding(CharacterController& c);
    void PlayFarmerRun(CharacterController& c);
    void PlayMayorIdle(CharacterController& c);
    void PlayMayorBreak(CharacterController& c);
    void PlayScientistRun(CharacterController& c);
    void PlayScientistBoard(CharacterController& c);
    void PlayScientistPc(CharacterController& c);
    void PlayScientistMicro(CharacterController& c);
    void PlayScientistIdle(CharacterController& c);
    void ChooseRandomFarmerAction(CharacterController& c);
    void ChooseRandomFarmerWorkOrMove(CharacterController& c);
    // The mayor's next spot along its path, turning at the ends.
    platform::GameObject* NextMayorSpot(CharacterController& mayor);
    void RefreshEventItems(CharacterController& c);

private:
    CharacterController* Spawn(const std::string& templateName, FarmModel& farm, platform::GameObject* spot);
    void PlaceMarker(CharacterController& c, const char* markerName);
    bool Owns(const std::string& premiumResearchId) const;
    bool EventModeActive() const;

    void UpdateReminder();
    void UpdateFarmer(CharacterController& c, float dt);
    void UpdateMayor(CharacterController& c, float dt);
    void UpdateMechanic(CharacterController& c, float dt);
    void UpdateEngineer(CharacterController& c, float dt);
    void UpdateChef(CharacterController& c, float dt);
    void UpdateScientist(CharacterController& c, float dt);
    void MayorBreakPick(CharacterController& c);
    void MayorActionPick(CharacterController& c);
    void MayorWalkOn(CharacterController& c);
    void MechanicPick(CharacterController& c);
    void EngineerPick(CharacterController& c);
    void PlayIdleVariant(CharacterController& c, float seconds, bool setTriggerThenIdle);
    void ScientistGo(CharacterController& c, bool toIdleSpot);
    void ChooseNextAction(CharacterController& c, bool toIdleSpot);
    void ChooseRandomScientistAction(CharacterController& c);
    void SetAction(CharacterController& c, eAction action, float seconds);

    Collaborators c_;
    std::vector<GameFarmModel> _gameFarmModels;
    std::vector<platform::Ref<CharacterController>> _characters;
    std::map<int, FarmWorkers> workers_;  // by runtime farm id
    IEventReminderView* _idleEventReminder = nullptr;
    platform::Ref<platform::GameObject> reminderObject_;
    float _timeBelt = 0;
    bool _isBeltTapped = false;
};

}  // namespace quorvanta
