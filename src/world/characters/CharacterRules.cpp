// The character system's per-frame rules and its single actions.
#include "game/liveevents/IEventReminderView.h"
#include "game/model/FarmSystem.h"
#include "game/model/FarmModel.h"
#include "kernel/extensions/TimeSpanExtensions.h"
#include "platform/core/RandomSource.h"
#include "platform/time/TimeSpan.h"
#include "world/IWorldEvents.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/LaboratoryStaticModel.h"
#include "world/map/WorldTransforms.h"

namespace quorvanta {

namespace {

using eAction = CharacterController::eAction;
using eType = CharacterController::eType;
using eLabAction = LaboratoryStaticModel::eTYPE_SCIENTIST_ACTTION;

platform::IRandomSource& Random() { return platform::RandomSource::Get(); }

bool OneOf(eAction a, std::initializer_list<eAction> actions) {
    for (eAction x : actions)
        if (a == x) return true;
    return false;
}

// Runs the timer down by the step; true when it has ended (it stops at 0).
bool RunTimer(CharacterController& c, float step) {
    // Stops at 0: with 0.3 left and a step of 0.5 the result is 0, not -0.2. It then reports the
    // end on each update until SetAction gives a new time.
    c.timeLeft = std::max(0.0f, c.timeLeft - step);
    return c.timeLeft <= 0;
}

// Walks toward the target; on arrival steps onto it. True on arrival.
bool MoveCharacter(CharacterController& c, float dt) {
    platform::GameObject* target = c.targetSpot.Get();
    // No target counts as arrived, so a walker without one picks its next action instead of
    // staying in Run.
    if (!target) return true;
    // A character that is its own target has arrived too. The step is scaled by animator speed, so
    // a faster run also covers more ground.
    if (target == c.gameObject() || world::MoveTowards(*c.gameObject(), *target, c.animatorSpeed() * dt)) {
        if (target != c.gameObject()) world::StepOnto(*c.gameObject(), *target);
        return true;
    }
    return false;
}

}  // namespace

// Sets both halves of a character's state, which the update methods read together. Runs are given
// 0 seconds, since arrival and not the timer is meant to end them.
void CharacterSystem::SetAction(CharacterController& c, eAction action, float seconds) {
    c.PlayAction(action);
    c.timeLeft = seconds;
}

// Ages the belt boost first, so that farmers see in this same frame whether it is over, then hands
// each character to the rule for its type. Managers have no rule and keep what they were doing.
void CharacterSystem::UpdateSystem(float deltaTime) {
    _timeBelt -= deltaTime;
    if (_timeBelt < 0) _isBeltTapped = false;
    UpdateReminder();
    for (size_t i = 0; i < _characters.size(); ++i) {
        CharacterController* c = _characters[i].Get();
        if (!c) continue;
        switch (c->type) {
            case eType::FARMER: UpdateFarmer(*c, deltaTime); break;
            case eType::MAYOR: UpdateMayor(*c, deltaTime); break;
            case eType::MECHANIC:
            case eType::EVENT_CHARACTER: UpdateMechanic(*c, deltaTime); break;
            case eType::ENGINEER: UpdateEngineer(*c, deltaTime); break;
            case eType::CHEFF: UpdateChef(*c, deltaTime); break;
            case eType::SCIENTIST:
            case eType::SCIENTIST_PREMIUM: UpdateScientist(*c, deltaTime); break;
            case eType::MANAGER: break;
        }
    }
}

void CharacterSystem::UpdateReminder() {
    if (!_idleEventReminder || !c_.events) return;
    const double seconds = c_.events->IsIdleEventActive() ? c_.events->GetTimeLeftForCurrentActiveEvent()
                                                          : c_.events->GetTimeLeftForCurrentActiveEventForAd();
    _idleEventReminder->SetText(kernel::TimeSpanExtensions::ToShortReadableTime(
        platform::TimeSpan::FromSeconds(seconds), 2, kernel::TIME_UNIT::SECOND, kernel::TIME_UNIT::DAY));
}

void CharacterSystem::UpdateFarmer(CharacterController& c, float dt) {
    // Set before the timer runs, because the step uses the animator's speed: a tapped belt turns a
    // frame of 0.02 into 0.04, so work ends twice as soon, in time with the faster animation.
    c.SetAnimatorSpeed(_isBeltTapped ? 2.0f : 1.0f);
    const bool ended = RunTimer(c, c.animatorSpeed() * dt);
    const bool hasPlants = c.farmModel && c.farmModel->plants() > 0;
    // Without plants the current action runs out before the farmer idles. A run has no time left,
    // so it stops at once where the farmer is.
    if (!hasPlants) {
        if (ended) PlayFarmerIdle(c);
        return;
    }
    auto pickWork = [&] {
        switch (Random().Range(0, 3)) {
            case 0: PlayFarmerWork1(c); break;
            case 1: PlayFarmerWork2(c); break;
            default: PlayFarmerWork3(c); break;
        }
    };
    if (c.currentAction == eAction::Run) {
        if (MoveCharacter(c, dt)) pickWork();
    } else if (ended && OneOf(c.currentAction, {eAction::Idle, eAction::Work1, eAction::Work2, eAction::Work3,
                                                 eAction::Tired})) {
        pickWork();
    }
}

void CharacterSystem::UpdateMayor(CharacterController& c, float dt) {
    // A running tutorial freezes the mayor's rule: neither the timer nor a walk moves on.
    if (c_.farmSystem && c_.farmSystem->isTutorialRunning()) return;
    const bool ended = RunTimer(c, c.animatorSpeed() * dt);
    switch (c.currentAction) {
        case eAction::Idle:
            if (ended) MayorBreakPick(c);
            break;
        case eAction::Break1:
            if (ended) MayorActionPick(c);
            break;
        case eAction::Run:
            if (MoveCharacter(c, dt)) MayorBreakPick(c);
            break;
        case eAction::Tap:
            if (ended) MayorWalkOn(c);
            break;
        default: break;
    }
}

void CharacterSystem::UpdateMechanic(CharacterController& c, float dt) {
    const bool ended = RunTimer(c, dt);
    // Idle covers all three idle looks here, because MechanicPick has PlayIdleVariant record Idle
    // whichever look it triggers.
    if (ended && OneOf(c.currentAction, {eAction::Idle, eAction::Break1, eAction::Break2, eAction::Work}))
        MechanicPick(c);
}

void CharacterSystem::UpdateEngineer(CharacterController& c, float dt) {
    const bool ended = RunTimer(c, dt);
    // EngineerPick records the idle look it plays, so IdleAlt and IdleAlt2 must be listed as well;
    // an action left out here would not be followed by another.
    if (ended && OneOf(c.currentAction, {eAction::Idle, eAction::Break1, eAction::Work1, eAction::Work2,
                                         eAction::IdleAlt, eAction::IdleAlt2}))
        EngineerPick(c);
}

void CharacterSystem::UpdateChef(CharacterController& c, float dt) {
    const bool ended = RunTimer(c, dt);
    if (!ended || !OneOf(c.currentAction, {eAction::Idle, eAction::Work, eAction::Work1, eAction::Work2,
                                            eAction::IdleAlt, eAction::IdleAlt2}))
        return;
    // Puts away the props of the last action before the next one starts, as its animation switches
    // on its own.
    c.DisableAll();
    const int a = Random().Range(0, 2);
    const int b = Random().Range(0, 3);
    // The first draw splits work from idling and the second picks within the half: 1 and 2 give
    // Work2 with the back turned, 1 and 0 give Work, 0 and 1 give IdleAlt.
    if (a == 1) {
        if (b == 2) {
            c.TurnBack();
            SetAction(c, eAction::Work2, CHEFF_WORK2_TIME);
        } else {
            c.TurnFront();
            SetAction(c, b == 0 ? eAction::Work : eAction::Work1, b == 0 ? CHEFF_WORK_TIME : CHEFF_WORK1_TIME);
        }
        return;
    }
    c.TurnFront();
    const eAction idles[] = {eAction::Idle, eAction::IdleAlt, eAction::IdleAlt2};
    SetAction(c, idles[b], 8.6f);
}

// Alternates between resting and working: when idling ends the scientist runs to a drawn spot,
// when work ends it runs to an idle spot, and on arrival the spot reached decides the action.
void CharacterSystem::UpdateScientist(CharacterController& c, float dt) {
    const bool ended = RunTimer(c, c.animatorSpeed() * dt);
    if (c.currentAction == eAction::Run) {
        if (MoveCharacter(c, dt)) ChooseRandomScientistAction(c);
    } else if (ended && OneOf(c.currentAction, {eAction::Idle, eAction::IdleAlt})) {
        ScientistGo(c, false);
    } else if (ended && OneOf(c.currentAction, {eAction::Work, eAction::Work1, eAction::Work2, eAction::Work3})) {
        ScientistGo(c, true);
    }
}

void CharacterSystem::MayorBreakPick(CharacterController& c) {
    if (Random().Range(0, 2) == 0)
        MayorWalkOn(c);
    else
        PlayMayorIdle(c);
}

void CharacterSystem::MayorActionPick(CharacterController& c) {
    if (Random().Range(0, 3) == 0)
        MayorWalkOn(c);
    else
        PlayMayorIdle(c);
}

void CharacterSystem::MayorWalkOn(CharacterController& c) {
    // If no spot is found the target is empty; MoveCharacter then reports arrival at the next
    // update and the mayor picks again.
    SetAction(c, eAction::Run, 0);
    c.targetSpot = NextMayorSpot(c);
    if (c.targetSpot) world::Face(*c.gameObject(), *c.targetSpot);
}

// Walks the spots back and forth. With four spots, going up from 3 gives 4, so the direction flips
// and the result is 2; going down from 0 gives -1, and the result is 1.
platform::GameObject* CharacterSystem::NextMayorSpot(CharacterController& mayor) {
    if (!mayor.currentFarm || mayor.currentFarm->mayorSpotTransforms.empty()) return nullptr;
    const auto& spots = mayor.currentFarm->mayorSpotTransforms;
    const int count = static_cast<int>(spots.size());
    int index = mayor.currentFarm->GetMayorSpotIndex(mayor.targetSpot.Get());
    if (mayor.isNormalDirection) {
        ++index;
        if (index >= count) {
            mayor.isNormalDirection = false;
            index = count - 2;
        }
    } else {
        --index;
        if (index < 0) {
            mayor.isNormalDirection = true;
            index = 1;
        }
    }
    // Matters with a single spot, where turning round gives -1 or 1 and both must become 0.
    index = std::clamp(index, 0, count - 1);
    return spots[static_cast<size_t>(index)].Get();
}

// Of the four draws, 0 gives Idle, 1 gives IdleAlt and the other two give IdleAlt2. With
// setTriggerThenIdle the look is only triggered and the state is kept as Idle; otherwise the look
// itself becomes the current action.
void CharacterSystem::PlayIdleVariant(CharacterController& c, float seconds, bool setTriggerThenIdle) {
    const int r = Random().Range(0, 4);
    const eAction variant = r == 0 ? eAction::Idle : r == 1 ? eAction::IdleAlt : eAction::IdleAlt2;
    if (setTriggerThenIdle) {
        c.TriggerAnim(CharacterController::ActionName(variant));
        SetAction(c, eAction::Idle, seconds);
    } else {
        SetAction(c, variant, seconds);
    }
}

void CharacterSystem::MechanicPick(CharacterController& c) {
    switch (Random().Range(0, 3)) {
        case 0: SetAction(c, eAction::Break2, 3.3f); break;
        case 1: SetAction(c, eAction::Work, 5); break;
        default: PlayIdleVariant(c, 10, true); break;
    }
}

void CharacterSystem::EngineerPick(CharacterController& c) {
    switch (Random().Range(0, 3)) {
        case 0: SetAction(c, eAction::Break1, 6); break;
        case 1: PlayIdleVariant(c, 10, false); break;
        default: SetAction(c, eAction::Work2, 5); break;
    }
}

// Starts the run even if no spot was found; the old target then stays, so the run ends at the spot
// the scientist already has.
void CharacterSystem::ScientistGo(CharacterController& c, bool toIdleSpot) {
    ChooseNextAction(c, toIdleSpot);
    PlayScientistRun(c);
}

void CharacterSystem::ChooseNextAction(CharacterController& c, bool toIdleSpot) {
    const bool premium = c.type == eType::SCIENTIST_PREMIUM;
    // The upper bound is not drawn, so a premium scientist gets 0 to 2 and the other 0 to 3. The
    // number is used directly as an eLabAction, so reordering that enum changes where scientists
    // go.
    const int r = Random().Range(0, premium ? 3 : 4);
    const eLabAction wanted = toIdleSpot ? eLabAction::IDLE : static_cast<eLabAction>(r);
    // Without a laboratory description the scientist stays where it is.
    if (!c.currentFarm) return;
    platform::GameObject* spot =
        premium ? c.currentFarm->GetScientistPremiumSpot(wanted) : c.currentFarm->GetScientistSpot(wanted);
    if (!spot) return;
    c.targetSpot = spot;
    world::Face(*c.gameObject(), *spot);
}

// The action follows from the spot the scientist was sent to; only the idle look is drawn at
// random. Without a farm record it idles.
void CharacterSystem::ChooseRandomScientistAction(CharacterController& c) {
    eLabAction action = eLabAction::IDLE;
    if (const GameFarmModel* farm = c.currentFarm)
        action = c.type == eType::SCIENTIST_PREMIUM ? farm->GetScientistPremiumSpotAction(c.targetSpot.Get())
                                                    : farm->GetScientistSpotAction(c.targetSpot.Get());
    switch (action) {
        case eLabAction::BOARD: PlayScientistBoard(c); break;
        case eLabAction::PC: PlayScientistPc(c); break;
        case eLabAction::MICRO: PlayScientistMicro(c); break;
        default: PlayScientistIdle(c); break;
    }
}

void CharacterSystem::PlayFarmerIdle(CharacterController& c) { SetAction(c, eAction::Idle, FARMER_IDLE_DURATION); }
void CharacterSystem::PlayFarmerWork1(CharacterController& c) { SetAction(c, eAction::Work1, FARMER_WORK_DURATION); }
void CharacterSystem::PlayFarmerWork2(CharacterController& c) { SetAction(c, eAction::Work2, FARMER_WORK_DURATION); }
void CharacterSystem::PlayFarmerWork3(CharacterController& c) { SetAction(c, eAction::Work3, FARMER_WORK_DURATION); }
void CharacterSystem::PlayFarmerTired(CharacterController& c) { SetAction(c, eAction::Tired, FARMER_IDLE_DURATION); }

void CharacterSystem::PlayFarmerStanding(CharacterController& c) {
    // The limit itself still counts as rested, and a farmer without a farm is taken as tired.
    const bool rested = c.farmModel && c.farmModel->GetResistancePercentage() >= TIRED_RESISTANCE_LIMIT;
    if (rested)
        PlayFarmerIdle(c);
    else
        PlayFarmerTired(c);
}

void CharacterSystem::PlayFarmerRun(CharacterController& c) {
    SetAction(c, eAction::Run, 0);
    if (!c.currentCrop || c.currentCrop->freeFarmerSpotTransforms.empty()) return;
    // Swaps spots with the free list: standing on C with A and B free, the farmer heads for A and
    // the list becomes B, C. The old spot is copied before targetSpot is overwritten, or it would
    // be lost to the kitchen.
    Spot old = c.targetSpot;
    c.targetSpot = c.currentCrop->freeFarmerSpotTransforms.front();
    c.currentCrop->freeFarmerSpotTransforms.erase(c.currentCrop->freeFarmerSpotTransforms.begin());
    if (old) c.currentCrop->freeFarmerSpotTransforms.push_back(old);
    if (c.targetSpot) world::Face(*c.gameObject(), *c.targetSpot);
}

void CharacterSystem::PlayMayorIdle(CharacterController& c) { SetAction(c, eAction::Idle, MAYOR_IDLE_DURATION); }
void CharacterSystem::PlayMayorBreak(CharacterController& c) { SetAction(c, eAction::Break1, 6); }
void CharacterSystem::PlayScientistRun(CharacterController& c) { SetAction(c, eAction::Run, 0); }
void CharacterSystem::PlayScientistBoard(CharacterController& c) { SetAction(c, eAction::Work, SCIENTIST_ACTION_DURATION); }
void CharacterSystem::PlayScientistPc(CharacterController& c) { SetAction(c, eAction::Work1, SCIENTIST_ACTION_DURATION); }
void CharacterSystem::PlayScientistMicro(CharacterController& c) { SetAction(c, eAction::Work2, SCIENTIST_ACTION_DURATION); }

void CharacterSystem::PlayScientistIdle(CharacterController& c) {
    SetAction(c, Random().Range(0, 2) == 0 ? eAction::Idle : eAction::IdleAlt, SCIENTIST_IDLE_DURATION);
}

void CharacterSystem::ChooseRandomFarmerAction(CharacterController& c) {
    switch (Random().Range(0, 4)) {
        case 0: PlayFarmerWork1(c); break;
        case 1: PlayFarmerWork2(c); break;
        case 2: PlayFarmerStanding(c); break;
        default: PlayFarmerRun(c); break;
    }
}

// Draws among three outcomes where ChooseRandomFarmerAction has four: standing is left out, so the
// farmer always works or runs.
void CharacterSystem::ChooseRandomFarmerWorkOrMove(CharacterController& c) {
    switch (Random().Range(0, 3)) {
        case 0: PlayFarmerWork1(c); break;
        case 1: PlayFarmerWork2(c); break;
        default: PlayFarmerRun(c); break;
    }
}

}  // namespace quorvanta
