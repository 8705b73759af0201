/*
 * Takes a drone from a tap to its prize. OnDroneClick records the catch and, when drone data
 * exists, ClaimPrize picks one of three ends: money now, a money video offer or a gem video offer,
 * each opened by way of the WaitAndShowPrize routine. isProcessing spans that time, and the drone
 * system keeps the drone out of the pool until it falls. Show and Hide both clear the tap state,
 * so a pooled copy starts fresh.
 */
#include "world/drones/DroneController.h"

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/SceneFields.h"
#include "world/IWorldSounds.h"
#include "world/drones/IDroneServices.h"
#include "world/map/WorldPool.h"
#include "world/map/WorldTransforms.h"

namespace quorvanta {

namespace {
constexpr int kBirdCatchSteps = 5;
double RandomBetween(double from, double to) { return from + platform::RandomSource::Get().Value() * (to - from); }
}  // namespace

void DroneController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("animator", animator);
    // BLACK is not assigned here: it, a missing field and an unknown name leave type as it was,
    // BLACK by default.
    const std::string name = fields.String("droneType", "BLACK");
    if (name == "GOLD")
        type = eType::GOLD;
    else if (name != "BLACK")
        platform::Log::Warning("#Drone# unknown drone type '" + name + "', taken as BLACK");
}

void DroneController::ResetTapState() {
    isProcessing = false;
    _processed = false;
    _waitServer = false;
    _waitMenu = false;
    _prizeAmount = 0;
}

void DroneController::Show() {
    gameObject()->SetActive(true);
    ResetTapState();
}

void DroneController::Hide() {
    gameObject()->SetActive(false);
    ResetTapState();
}

void DroneController::PlayAction(eAction action) {
    currentAction = action;
    TriggerAnim(action == eAction::Idle ? "Idle" : "Die");
}

void DroneController::TriggerAnim(const std::string& name) {
    if (animator) animator->SetTrigger(name);
}

void DroneController::OnDroneClick() {
    // isProcessing falls once the prize is shown, but _processed stays up until Show or Hide, so a
    // second tap on the same flight pays nothing.
    if (isProcessing || _processed) return;
    isProcessing = true;
    _processed = true;
    if (c_.musicSystem) c_.musicSystem->PlayDroneTap(static_cast<int>(type));
    // Cuts the remaining flight short; ClearDrones still waits for isProcessing to fall before it
    // takes the drone away.
    lifeTimeLeft = 0.1f;
    if (c_.gameController) c_.gameController->IncreaseQuestProgress(GameController::eQuestType::BIRD_CATCH_1, 1);
    if (c_.badgesDispatcher) c_.badgesDispatcher->IncrementAchievement("BIRD_CATCH", 1, kBirdCatchSteps);
    if (type == eType::BLACK) {
        if (platform::GameObject* fx = world::TakeFromPool("FX_PickMoney")) {
            world::SetWorldPosition(*fx, world::WorldPosition(*gameObject()));
            if (auto* particles = fx->GetComponentInChildren<platform::ParticleSystem>()) particles->Play();
        }
        if (c_.gameController && c_.gameController->model) ++c_.gameController->model->dronesCaught;
    }
    ClaimPrize();
}

// Weights 50, 30, 20 with r = 65: the sums run 50, 80, and 80 is the first above 65, giving band
// 1. With r = 100 no sum exceeds it and band 0 is returned.
size_t DroneController::ChooseBand(const std::vector<float>& probabilities, double r) {
    double sum = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        if (sum > r) return i;
    }
    return 0;
}

// A band without a maximum uses its minimum as a fixed multiplier. Base 1000, a multiplier of 3
// drawn from 2 to 4 and a bonus of 0.5 give 1000 * 3 * 1.5 = 4500.
double DroneController::CalculateCashPrize(const DroneStaticModel& model) const {
    const double base = c_.farmSystem ? c_.farmSystem->GetMoneyEarningsWithMinimum() : 0;
    const size_t band = ChooseBand(model.probabilities, RandomBetween(0, 100));
    const double low = band < model.min_amount.size() ? model.min_amount[band] : 0;
    const double high = band < model.max_amount.size() ? model.max_amount[band] : low;
    const double bonus = c_.gameController && c_.gameController->model ? c_.gameController->model->crowRewardBonusMultiplier : 0;
    return base * RandomBetween(low, high) * (1 + bonus);
}

void DroneController::ClaimPrize() {
    auto model = c_.gameStaticModel ? c_.gameStaticModel->GetDrone(type == eType::GOLD ? "GOLD" : "BLACK") : nullptr;
    if (!model) {
        platform::Log::Error("#Drone# no drone data for the caught drone; no prize");
        isProcessing = false;
        return;
    }
    if (type == eType::BLACK) {
        _prizeAmount = CalculateCashPrize(*model);
        StartRoutine(WaitAndShowPrize(&DroneController::ShowGiftWidget));
        return;
    }
    if (RandomBetween(0, 100) <= model->cash_probability) {
        _prizeAmount = CalculateCashPrize(*model);
        StartRoutine(WaitAndShowPrize(&DroneController::ShowChashVideoPopup));
        return;
    }
    // Both waits are raised before the routine starts and the call goes out, so an early reply
    // finds the menu wait still up and leaves the popup to the routine.
    _waitServer = true;
    _waitMenu = true;
    StartRoutine(WaitAndShowPrize(&DroneController::TryShowGemsVideoPopup));
    if (!c_.services) {
        // The routine still runs to its end, but TryShowGemsVideoPopup then finds isProcessing
        // down and opens nothing.
        isProcessing = false;
        return;
    }
    // The reply may come after the component is gone, so the callbacks hold this reference and
    // test it before use.
    platform::Ref<DroneController> self = this;
    c_.services->CallDroneKill(
        [self](int prizeGems) {
            if (!self) return;
            self->_prizeAmount = prizeGems;
            self->_waitServer = false;
            self->TryShowGemsVideoPopup();
        },
        [self] {
            if (self) self->isProcessing = false;
        });
}

platform::Routine DroneController::WaitAndShowPrize(void (DroneController::*step)()) {
    _waitMenu = true;
    co_await platform::WaitSeconds(0.1f);
    _waitMenu = false;
    (this->*step)();
}

void DroneController::TryShowGemsVideoPopup() {
    if (!_waitServer && !_waitMenu && isProcessing) ShowGemsVideoPopup();
}

void DroneController::ShowGiftWidget() {
    // The money is credited here, so it arrives even when there is no service to show the widget.
    if (c_.gameController && c_.gameController->model) c_.gameController->model->AddMoney(_prizeAmount);
    if (c_.services) c_.services->ShowBirdGiftWidget(_prizeAmount);
    if (c_.musicSystem) c_.musicSystem->PlayUISound("ui_coins_quak", "");
    isProcessing = false;
}

void DroneController::ShowChashVideoPopup() {
    if (c_.services) c_.services->ShowBirdVideoPopup(IDroneServices::eGift::GOLD, _prizeAmount);
    isProcessing = false;
}

void DroneController::ShowGemsVideoPopup() {
    if (c_.services) c_.services->ShowBirdVideoPopup(IDroneServices::eGift::GEMS, _prizeAmount);
    isProcessing = false;
}

void DroneEventsReceiver::DisableObject() { gameObject()->SetActive(false); }

}  // namespace quorvanta
