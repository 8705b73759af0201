// The character system's creation and removal of workers and its farm-slot records.
#include <algorithm>

#include "game/GameController.h"
#include "game/liveevents/IEventReminderView.h"
#include "game/model/FarmSystem.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "world/IWorldEvents.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/LaboratoryStaticModel.h"
#include "world/map/MapController.h"
#include "world/map/WorldPool.h"
#include "world/map/WorldTransforms.h"

namespace quorvanta {

// Keeps raw pointers that own nothing, so the resolved objects must outlive this system. World
// events come through TryResolve because they may be absent.
void CharacterSystem::Inject(kernel::DiContainer& container) {
    c_.gameController = container.Resolve<GameController>().get();
    c_.farmSystem = container.Resolve<FarmSystem>().get();
    c_.events = container.TryResolve<IWorldEvents>().get();
}

namespace {

platform::IRandomSource& Random() { return platform::RandomSource::Get(); }

// Spreads the looks over kitchens and slots by a suffix from 1 to FARMER_SKINS_COUNT: kitchen 2
// with slot 1 sums to 3 and gives suffix 4, provided the count is above 3. Larger sums start again
// from 1.
std::string SlotName(const std::string& base, int cropIndex, int slotIndex) {
    return base + std::to_string((cropIndex + slotIndex) % CharacterSystem::FARMER_SKINS_COUNT + 1);
}

void RemoveFrom(std::vector<platform::Ref<CharacterController>>& list, const CharacterController* c) {
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& r) { return !r || r.Get() == c; }), list.end());
}

}  // namespace

// Builds one record per farm slot of the map and must run before characters are created: they
// store raw pointers into these records, which a rebuild would invalidate. Without a map the list
// stays empty, FarmRecord then returns null and nobody is created.
void CharacterSystem::Enable() {
    _gameFarmModels.clear();
    if (!mapController) return;
    _gameFarmModels.resize(mapController->farms.size());
    for (size_t f = 0; f < mapController->farms.size(); ++f) {
        const MapFarmModel& slot = mapController->farms[f];
        GameFarmModel& record = _gameFarmModels[f];
        record.crops.resize(slot.crops.size());
        for (size_t k = 0; k < slot.crops.size(); ++k) {
            GameCropModel& crop = record.crops[k];
            // Two copies of the same list: the free one shrinks as workers take spots, the full
            // one stays whole so that ResetGameFarmModel can refill from it.
            crop.freeFarmerSpotTransforms = crop.allFarmerSpotTransforms = slot.crops[k].workerSpotTransforms;
            crop.freeChefSpotTransforms = crop.allChefSpotTransforms = slot.crops[k].chefSpotTransforms;
            crop.managerSpotTransforms = slot.crops[k].managerSpotTransforms;
        }
        record.mayorSpotTransforms = slot.mayorSpotTransforms;
        record.scientistSpotTransform = slot.scientistSpotTransform;
        record.mechanicSpotTransform = slot.mechanicSpotTransform;
        record.eventCharacterSpotTransform = slot.eventCharacterSpotTransform;
        record.engineerSpotTransform = slot.engineerSpotTransform;
        record.extractorTransform = slot.extractorTransform;
    }
}

GameFarmModel* CharacterSystem::FarmRecord(int typeIndex) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(_gameFarmModels.size())) return nullptr;
    return &_gameFarmModels[static_cast<size_t>(typeIndex)];
}

FarmWorkers& CharacterSystem::Workers(const FarmModel& farm) { return workers_[farm.id()]; }

bool CharacterSystem::Owns(const std::string& premiumResearchId) const {
    return c_.gameController && c_.gameController->IsPremiumResearchPurchased(premiumResearchId);
}

bool CharacterSystem::EventModeActive() const { return c_.events && c_.events->IsIdleEventModeActive(); }

// Takes a copy from the pool, binds it to the farm's record and puts it on the spot; returns null
// if the record, the spot or the component is missing. The create methods rely on what it leaves
// behind: Idle, no time left, no kitchen, and targetSpot set to where the character stands, from
// which later walks and scientist actions are worked out.
CharacterController* CharacterSystem::Spawn(const std::string& templateName, FarmModel& farm,
                                            platform::GameObject* spot) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    if (!record || !spot) {
        platform::Log::Warning("#CharacterSystem# no spot for '" + templateName + "' on farm slot " +
                               std::to_string(farm.staticModel->type_index) + "; not created");
        return nullptr;
    }
    platform::GameObject* copy = world::TakeFromPool(templateName);
    auto* c = copy ? copy->GetComponent<CharacterController>() : nullptr;
    if (!c) {
        if (copy) world::ReturnToPool(copy);
        return nullptr;
    }
    c->cachedTransform = copy;
    c->currentFarm = record;
    c->currentCrop = nullptr;
    c->farmModel = &farm;
    world::StepOnto(*copy, *spot);
    _characters.emplace_back(c);
    c->targetSpot = spot;
    c->currentAction = eAction::Idle;
    c->timeLeft = 0;
    c->SetAnimatorSpeed(1);
    // Moves the animation on by a random amount, so that characters created together don't move in
    // step.
    if (c->animator) c->animator->Advance(static_cast<float>(Random().Value()));
    RefreshEventItems(*c);
    return c;
}

// Hangs a marker under the character's alert point. The event marker is also remembered with its
// view, because UpdateReminder writes the time left into it on each update. The system remembers
// one such marker, so a later one replaces an earlier one.
void CharacterSystem::PlaceMarker(CharacterController& c, const char* markerName) {
    if (!c.alertTransformPoint) return;
    platform::GameObject* marker = world::PlaceUnder(markerName, *c.alertTransformPoint);
    if (!marker) return;
    marker->transform.localEulerAngles = {10, 180, 0};
    if (std::string(markerName) != "eventReminder") return;
    reminderObject_ = marker;
    _idleEventReminder = nullptr;
    for (const auto& component : marker->components())
        if (auto* view = dynamic_cast<IEventReminderView*>(component.get())) _idleEventReminder = view;
    if (_idleEventReminder && c_.events) _idleEventReminder->SetImage(c_.events->GetCurrentEventIcon());
}

void CharacterSystem::CreateCropCharacters(FarmModel& farm, int cropIndex) {
    CreateFarmers(farm, cropIndex);
    CreateChefs(farm, cropIndex);
}

// Slots 0 and 1 are filled for every kitchen, and each baker research owned adds one more. The
// slot index picks only the look; the place comes from the kitchen's free spots.
void CharacterSystem::CreateFarmers(FarmModel& farm, int cropIndex) {
    CreateFarmer(farm, cropIndex, 0);
    CreateFarmer(farm, cropIndex, 1);
    const std::pair<const char*, int> bakers[] = {{"BAKER_VESPER", BAKER_VESPER_INDEX},
                                                  {"BAKER_ORLAN", BAKER_ORLAN_INDEX},
                                                  {"BAKER_TAVIK", BAKER_TAVIK_INDEX},
                                                  {"BAKER_MERROW", BAKER_MERROW_INDEX}};
    for (const auto& [research, slot] : bakers)
        if (Owns(research)) CreateFarmer(farm, cropIndex, slot);
}

void CharacterSystem::CreateChefs(FarmModel& farm, int cropIndex) {
    const std::pair<const char*, int> chefs[] = {
        {"CHEF_1", CHEF_1_INDEX}, {"CHEF_2", CHEF_2_INDEX}, {"CHEF_3", CHEF_3_INDEX}};
    for (const auto& [research, slot] : chefs)
        if (Owns(research)) CreateChef(farm, cropIndex, slot);
}

CharacterController* CharacterSystem::CreateFarmer(FarmModel& farm, int cropIndex, int slotIndex) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    if (!record || cropIndex < 0 || cropIndex >= static_cast<int>(record->crops.size())) return nullptr;
    GameCropModel& crop = record->crops[static_cast<size_t>(cropIndex)];
    if (crop.freeFarmerSpotTransforms.empty()) {
        platform::Log::Warning("#CharacterSystem# kitchen " + std::to_string(cropIndex) + " of farm slot " +
                               std::to_string(farm.staticModel->type_index) +
                               " has no free farmer spot left; no farmer created");
        return nullptr;
    }
    platform::GameObject* spot = crop.freeFarmerSpotTransforms.front().Get();
    CharacterController* c = Spawn(SlotName("PastryChef", cropIndex, slotIndex), farm, spot);
    if (!c) return nullptr;
    // Taken off only after Spawn succeeded, so a failed attempt leaves the spot free for the next
    // farmer.
    crop.freeFarmerSpotTransforms.erase(crop.freeFarmerSpotTransforms.begin());
    c->currentCrop = &crop;
    // With production running, a draw of 0 or 1 starts work and 2 leaves the farmer standing.
    // Without it the farmer just stands, idle or tired by the farm's resistance.
    if (farm.plantsIncreasePerMin > 0) {
        switch (Random().Range(0, 3)) {
            case 0: PlayFarmerWork1(*c); break;
            case 1: PlayFarmerWork2(*c); break;
            default: PlayFarmerStanding(*c); break;
        }
    } else {
        PlayFarmerStanding(*c);
    }
    Workers(farm).farmers.emplace_back(c);
    return c;
}

CharacterController* CharacterSystem::CreateChef(FarmModel& farm, int cropIndex, int slotIndex) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    if (!record || cropIndex < 0 || cropIndex >= static_cast<int>(record->crops.size())) return nullptr;
    const std::string name = SlotName("Chef", cropIndex, slotIndex);
    FarmWorkers& workers = Workers(farm);
    // Names are compared over the whole farm, not just this kitchen, so requests that lead to the
    // same suffix give one chef: kitchen 0 with slot 1 and kitchen 1 with slot 0 both sum to 1.
    for (const auto& chef : workers.chefs)
        if (chef && chef->gameObject()->name() == name) return nullptr;
    GameCropModel& crop = record->crops[static_cast<size_t>(cropIndex)];
    if (crop.freeChefSpotTransforms.empty()) {
        platform::Log::Warning("#CharacterSystem# kitchen " + std::to_string(cropIndex) + " of farm slot " +
                               std::to_string(farm.staticModel->type_index) +
                               " has no free chef spot left; no chef created");
        return nullptr;
    }
    CharacterController* c = Spawn(name, farm, crop.freeChefSpotTransforms.front().Get());
    if (!c) return nullptr;
    crop.freeChefSpotTransforms.erase(crop.freeChefSpotTransforms.begin());
    c->currentCrop = &crop;
    // Spawn left the chef in Idle, so UpdateChef makes its first choice once these 4 seconds run
    // out.
    c->timeLeft = 4;
    workers.chefs.emplace_back(c);
    return c;
}

// Each role is created only while its place in FarmWorkers is empty, so repeated calls fill gaps
// without doubling anyone.
void CharacterSystem::CreateLaboratoryCharacters(FarmModel& farm) {
    FarmWorkers& w = Workers(farm);
    if (!w.mayor) CreateMayor(farm);
    if (!w.engineer && !EventModeActive()) CreateEngineer(farm);
    if (!w.mechanic) CreateMechanic(farm);
    const GameModel* model = c_.gameController ? c_.gameController->model.get() : nullptr;
    const bool eventAround = c_.events && (c_.events->IsIdleEventActive() || c_.events->IsIdleEventActiveForAd());
    // Outside event mode the event character also waits for a first prestige or for this farm's
    // level to rise above 0; in event mode it needs neither.
    const bool seasoned = (model && model->prestigeDoneCount > 0) || farm.dynamicModel->level > 0;
    if (!w.eventCharacter && (EventModeActive() || (eventAround && seasoned))) CreateEventCharacter(farm);
    if (!w.scientist) CreateScientist(farm, false);
    if (!w.premiumScientist && Owns("SCIENTIFIC")) CreateScientist(farm, true);
}

CharacterController* CharacterSystem::CreateMayor(FarmModel& farm) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    if (!record || record->mayorSpotTransforms.empty()) return nullptr;
    const auto count = static_cast<int32_t>(record->mayorSpotTransforms.size());
    CharacterController* c =
        Spawn("Mayor", farm, record->mayorSpotTransforms[static_cast<size_t>(Random().Range(0, count))].Get());
    if (!c) return nullptr;
    c->timeLeft = MAYOR_IDLE_DURATION;
    // Set before MayorBreakPick, which may start a walk at once and reads the direction to find
    // the next spot.
    c->isNormalDirection = Random().Range(0, 2) == 0;
    MayorBreakPick(*c);
    Workers(farm).mayor = c;
    return c;
}

CharacterController* CharacterSystem::CreateEngineer(FarmModel& farm) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    CharacterController* c = record ? Spawn("Engineer", farm, record->engineerSpotTransform.Get()) : nullptr;
    if (!c) return nullptr;
    PlaceMarker(*c, "reminder");
    c->timeLeft = 5;
    EngineerPick(*c);
    Workers(farm).engineer = c;
    return c;
}

CharacterController* CharacterSystem::CreateMechanic(FarmModel& farm) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    CharacterController* c = record ? Spawn("Mechanic", farm, record->mechanicSpotTransform.Get()) : nullptr;
    if (!c) return nullptr;
    PlaceMarker(*c, "reminder");
    c->timeLeft = MECHANIC_IDLE_DURATION;
    MechanicPick(*c);
    Workers(farm).mechanic = c;
    return c;
}

CharacterController* CharacterSystem::CreateEventCharacter(FarmModel& farm) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    CharacterController* c =
        record ? Spawn("EventCharacter", farm, record->eventCharacterSpotTransform.Get()) : nullptr;
    if (!c) return nullptr;
    PlaceMarker(*c, "eventReminder");
    c->timeLeft = EVENT_CHARACTER_IDLE_DURATION;
    MechanicPick(*c);
    Workers(farm).eventCharacter = c;
    return c;
}

CharacterController* CharacterSystem::CreateScientist(FarmModel& farm, bool premium) {
    GameFarmModel* record = FarmRecord(farm.staticModel->type_index);
    // The ordinary scientist's spot is listed first and the premium one's second, so a list of one
    // spot gives no premium scientist.
    const size_t index = premium ? 1 : 0;
    if (!record || index >= record->scientistSpotTransform.size()) return nullptr;
    CharacterController* c =
        Spawn(premium ? "Scientist2" : "Scientist1", farm, record->scientistSpotTransform[index].Get());
    if (!c) return nullptr;
    c->timeLeft = SCIENTIST_IDLE_DURATION;
    // Works from the spot that Spawn set as target, so the first action suits the place where the
    // scientist appears.
    ChooseRandomScientistAction(*c);
    (premium ? Workers(farm).premiumScientist : Workers(farm).scientist) = c;
    return c;
}

// Takes the character out of the system's lists and single places, then clears it and returns it
// to the pool. Its spot isn't put back on the kitchen's free list here; ResetGameFarmModel refills
// those lists.
void CharacterSystem::RemoveCharacter(CharacterController* character) {
    if (!character) return;
    RemoveFrom(_characters, character);
    for (auto& [id, w] : workers_) {
        RemoveFrom(w.farmers, character);
        RemoveFrom(w.chefs, character);
        for (auto* single : {&w.mayor, &w.engineer, &w.mechanic, &w.eventCharacter, &w.scientist, &w.premiumScientist})
            if (single->Get() == character) *single = nullptr;
    }
    // Its markers go back with it, so a reused copy starts without them.
    if (platform::GameObject* point = character->alertTransformPoint.Get()) {
        // Forgets the event view before its object goes back, or UpdateReminder would go on
        // writing to a pooled marker. The loop below relies on ReturnToPool detaching each child,
        // since the count must fall for it to end.
        if (reminderObject_ && reminderObject_->parent() == point) {
            _idleEventReminder = nullptr;
            reminderObject_ = nullptr;
        }
        while (point->childCount() > 0) world::ReturnToPool(point->GetChild(point->childCount() - 1));
    }
    character->Disable();
    world::ReturnToPool(character->gameObject());
}

void CharacterSystem::RemoveFarmCharacters(FarmModel& farm) {
    // Collected first because RemoveCharacter erases from _characters, which would break a loop
    // running over it.
    std::vector<CharacterController*> leaving;
    for (const auto& c : _characters)
        if (c && c->farmModel == &farm) leaving.push_back(c.Get());
    for (auto* c : leaving) RemoveCharacter(c);
    workers_.erase(farm.id());
}

// Marks every farmer and chef spot free again, whether or not someone stands on it. It therefore
// belongs with removing and recreating those workers; otherwise an occupied spot could be given
// out twice.
void CharacterSystem::ResetGameFarmModel(int typeIndex) {
    GameFarmModel* record = FarmRecord(typeIndex);
    if (!record) return;
    for (auto& crop : record->crops) {
        crop.freeFarmerSpotTransforms = crop.allFarmerSpotTransforms;
        crop.freeChefSpotTransforms = crop.allChefSpotTransforms;
    }
}

void CharacterSystem::ResetGameFarmModel(const FarmModel& farm) { ResetGameFarmModel(farm.staticModel->type_index); }

void CharacterSystem::UpdateCurrentLaboratory(int typeIndex, LaboratoryStaticModel* laboratory) {
    if (GameFarmModel* record = FarmRecord(typeIndex)) record->laboratoryModel = laboratory;
}

void CharacterSystem::RefreshPremiumCharacters(FarmModel& farm) {
    ResetGameFarmModel(0);
    FarmWorkers& w = Workers(farm);
    if (Owns("SCIENTIFIC") && !w.premiumScientist) CreateScientist(farm, true);
    // Farmers and chefs are all removed and created again, so that newly bought ones appear. The
    // pointers are copied first because RemoveCharacter shortens these same lists.
    std::vector<CharacterController*> leaving;
    for (const auto& c : w.farmers) leaving.push_back(c.Get());
    for (const auto& c : w.chefs) leaving.push_back(c.Get());
    for (auto* c : leaving) RemoveCharacter(c);
    w.farmers.clear();
    w.chefs.clear();
    const auto& crops = farm.dynamicModel->cropLevels;
    // A kitchen with a negative level gets no staff; level 0 already counts.
    for (size_t i = 0; i < crops.size(); ++i)
        if (crops[i] >= 0) CreateCropCharacters(farm, static_cast<int>(i));
}

// Sets the timer rather than adding to it, so quick taps keep the boost going only until
// BELT_TAP_DURATION after the last one. UpdateSystem counts it down and clears the flag, which
// UpdateFarmer reads to double the farmers' speed.
void CharacterSystem::OnTapBelt() {
    if (c_.farmSystem && c_.farmSystem->isTutorialRunning()) return;
    _timeBelt = BELT_TAP_DURATION;
    _isBeltTapped = true;
}

// The tap lasts 1 second of animator time, after which UpdateMayor sends the mayor walking. It is
// ignored during the tutorial, when UpdateMayor doesn't run the timer that would end it.
void CharacterSystem::PlayMayorTap(CharacterController* mayor) {
    if (!mayor || (c_.farmSystem && c_.farmSystem->isTutorialRunning())) return;
    SetAction(*mayor, eAction::Tap, 1);
    mayor->targetSpot = mayor->gameObject();
}

void CharacterSystem::RefreshEventItems(CharacterController& c) {
    if (!EventModeActive()) {
        c.DisableEventItems();
        return;
    }
    // EventModeActive was true, so events can't be null here. If the mode is on but no event is
    // active, the props stay as they are.
    if (c_.events->IsIdleEventActive()) c.EnableEventItems(c_.events->GetCurrentEventIndex());
}

}  // namespace quorvanta
