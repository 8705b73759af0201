#pragma once
// The component on each drone template: a tap catches the drone once, plays
// its catch sound and effect, counts the catch and hands out its prize. A
// black drone pays money at once (shown by the gift widget); a gold drone
// offers money or, from the server, gems for watching a video. The 0.1 s
// wait routine and the server reply are ordered so that the gem offer opens
// once, after whichever of the two ends last.
#include "platform/core/Routine.h"
#include "platform/media/Animator.h"
#include "platform/scene/Component.h"

namespace quorvanta {

class BadgesDispatcher;
class FarmSystem;
class GameController;
class GameStaticModel;
class IDroneServices;
class IWorldSounds;
struct DroneStaticModel;

class DroneController : public platform::Component {
public:
    enum class eType { BLACK = 0, GOLD = 1 };
    enum class eAction { Idle = 0, Die = 1 };

    struct Collaborators {
        const GameStaticModel* gameStaticModel = nullptr;
        FarmSystem* farmSystem = nullptr;
        GameController* gameController = nullptr;
        IDroneServices* services = nullptr;
        IWorldSounds* musicSystem = nullptr;
        BadgesDispatcher* badgesDispatcher = nullptr;
    };

    platform::Ref<platform::Animator> animator;
    eType type = eType::BLACK;
    platform::GameObject* cachedTransform = nullptr;
    eAction currentAction = eAction::Idle;
    float lifeTimeLeft = 0;
    bool isProcessing = false;

    // "type" names the component in a scene file, so the drone's type is "droneType" ("BLACK" or "GOLD").
    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override { cachedTransform = gameObject(); }
    void Setup(const Collaborators& collaborators) { c_ = collaborators; }

    void OnDroneClick();
    void Show();
    void Hide();
    void PlayAction(eAction action);
    void TriggerAnim(const std::string& name);

    bool processed() const { return _processed; }
    double prizeAmount() const { return _prizeAmount; }
    // The money prize: the earnings base times a multiplier drawn in a band chosen by weight.
    double CalculateCashPrize(const DroneStaticModel& model) const;
    // The band a draw r (0 to 100) falls in: the first whose running weight exceeds r, else 0.
    static size_t ChooseBand(const std::vector<float>& probabilities, double r);

private:
    void ClaimPrize();
    void ResetTapState();
    platform::Routine WaitAndShowPrize(void (DroneController::*step)());
    void ShowGiftWidget();
    void ShowChashVideoPopup();
    void ShowGemsVideoPopup();
    void TryShowGemsVideoPopup();

    Collaborators c_;
    bool _processed = false;
    double _prizeAmount = 0;
    bool _waitServer = false;
    bool _waitMenu = false;
};

// On the drone template: its animation's last event switches the drone off.
class DroneEventsReceiver : public platform::Component {
public:
    void DisableObject();
};

}  // namespace quorvanta
