#pragma once
// Live events: a time-limited second game played on the event save slot.
// While an event runs the player may switch into event mode, which saves the
// normal game and restarts on the event slot with the event's farm; products
// sold in the event reach reward objectives, rewards are claimed from the
// server, and rewards that carry a medal raise it, which gives a research
// bonus in both modes. Events are announced some days before they start, and
// an A/B switch can hide them from half of the players.
//
// One instance for the whole run: the mode survives game restarts, and a new
// process always starts in normal mode.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigurationStaticModel.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "platform/scene/Object.h"
#include "platform/time/TimeSpan.h"

namespace kernel {
class ITimeProvider;
}
namespace platform {
class IRandomSource;
}
namespace server {
class CallBase;
}

namespace quorvanta {

class GameStaticModel;
class IGamePreferences;
class IGameSaveSystem;
class ILiveEventAccount;
struct MedalStaticModel;

class IdleEventSystem : public IIdleEventSystem {
public:
    static constexpr const char* KEY_TEST_AB = "TEST_AB_EVENTS";
    using Action = std::function<void()>;

    struct Collaborators {
        const GameStaticModel* gameStaticModel = nullptr;
        // The framework configuration's A/B flags; null reads as every flag off.
        std::function<std::shared_ptr<corebase::ConfigurationStaticModel>()> configuration;
        const kernel::ITimeProvider* serverTime = nullptr;
        const ILiveEventAccount* account = nullptr;
        IGameSaveSystem* saveSystem = nullptr;
        IGamePreferences* preferences = nullptr;
        // The draw of the A/B group; the platform's source when null.
        platform::IRandomSource* random = nullptr;
        // Restarts the game (the restart manager).
        Action restart;
        // A new "/LiveEvent/ClaimReward" call, injected, bound to the account and the dynamic data.
        std::function<std::shared_ptr<server::CallBase>()> makeClaimCall;
        // Sets a custom dimension of the game analytics service.
        std::function<void(int, const std::string&)> setCustomDimension;
    };

    void Setup(Collaborators collaborators) { c_ = std::move(collaborators); }

    // State and modes.
    void Initialize() override;
    void SetGameController(GameController* controller) override;
    SaveType GetCurrentMode() override;
    bool IsIdleEventModeActive() const override { return _isEventCurrentMode && !_waitingForRestart; }
    bool IsNormalSceneModeActive() const override { return !_isEventCurrentMode; }
    // The event screen's enter button: saves the normal game and restarts into the event.
    void EnterIdleEventMode();
    // The event screen's back button, or the end of the event: saves the event and restarts into the game.
    void EnterNormalMode();
    bool ShouldCheckIdleEventRewards() const override { return shouldCheckIdleEventRewards_; }
    void SetShouldCheckIdleEventRewards(bool value) override { shouldCheckIdleEventRewards_ = value; }
    bool isWaitingForRestart() const { return _waitingForRestart; }
    bool isClaimingInProcess() const { return _claimingInProcess; }

    // Events (running: start <= now <= end; announced: ad start <= now <= start).
    std::shared_ptr<IdleEventStaticModel> GetCurrentIdleEventActive();
    std::shared_ptr<IdleEventStaticModel> GetCurrentIdleEventAd();
    // The running event, else the announced one.
    std::shared_ptr<IdleEventStaticModel> GetCurrentIdleEvent() override;
    bool IsIdleEventActive();
    bool IsIdleEventActiveForAd();
    bool IsEventOnTime(const IdleEventStaticModel& event) const;
    bool IsEventOnAdTime(const IdleEventStaticModel& event) const;
    void RefreshFirstIdleEventActive();
    void RefreshFirstIdleEventActiveForAd();
    // Until the running event ends; the smallest span without one.
    platform::TimeSpan GetTimeLeftForCurrentActiveEvent();
    // Until the announced event starts; the smallest span without one.
    platform::TimeSpan GetTimeLeftForCurrentActiveEventForAd();
    std::string GetCurrentEventFarmId() override;

    // A/B switch ("TEST_AB_EVENTS": -1 not drawn, 0 events hidden, 1 shown).
    void InitTestAB();
    bool HasBeenTestABInitlialized() const;
    bool IsTestABDisabledithoutConfigFlags() const;
    bool AreEventsDisabledByTestAB() const;
    void SetCustomDimension();

    // Event save.
    // The event record to play: the local event file's, else the one the save system holds; null without a running event.
    std::shared_ptr<SaveModel> GetActiveEventSaveModel();
    // Whether the event save predates the current event's announcement.
    bool ShouldResetEventSaveModel();
    int GetIdleEventLastCreationTime();
    // Turns an event starter save into the current event's starting game.
    void ModifyInitialSaveModelForCurrentEvent(SaveModel& save);
    void SetIdleEventLastEnter(int time);

    // Rewards.
    std::vector<std::shared_ptr<IdleEventRewardStaticModel>> GetIdleEventRewardsForEvent(const std::string& eventId) const;
    bool HasRewardBeenClaimed(const IdleEventRewardStaticModel& reward);
    std::shared_ptr<IdleEventRewardStaticModel> GetRewardReadyToBeClaimed(double value) override;
    bool IsAnyRewardReadyToBeClaimed(double value) { return GetRewardReadyToBeClaimed(value) != nullptr; }
    // Ignored while another claim is under way.
    void ClaimEventReward(std::shared_ptr<IdleEventRewardStaticModel> reward, Action onSucceeded, Action onFailed);

    // Medals.
    std::shared_ptr<MedalStaticModel> GetMedalTemplateForEvent(const std::string& eventId) const;
    void AddRewardMedals(const IdleEventRewardStaticModel& reward);
    void AddMedalsIntoGameModel(GameModel& model, const SaveModel& save) override;
    void AddMedalsIntoSaveModel(SaveModel& save, const GameModel& model) const;
    int GetMedalsClaimedInCurrentEvent();
    float GetMedalBonus(const GameModel& model, ResearchStaticModel::eResearchType type) const override;

    // The game scene's controller; absent once its scene is gone.
    platform::Ref<GameController> gameController;

private:
    int Now() const;
    GameModel* RunningModel() const;
    std::shared_ptr<IdleEventStaticModel> FirstEvent(bool (IdleEventSystem::*inWindow)(const IdleEventStaticModel&) const) const;
    std::shared_ptr<SaveModel> EventRecordForMedals();

    Collaborators c_;
    bool _isEventCurrentMode = false;
    bool _waitingForRestart = false;
    bool _claimingInProcess = false;
    bool shouldCheckIdleEventRewards_ = false;
    std::shared_ptr<IdleEventStaticModel> _currentEvent;
    std::shared_ptr<IdleEventStaticModel> _currentAdEvent;
    // Claim replies that arrive after the service is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Unix seconds of a date of the designers' data.
int64_t UnixSeconds(std::chrono::system_clock::time_point date);

}  // namespace quorvanta
