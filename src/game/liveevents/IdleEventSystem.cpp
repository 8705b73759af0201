/*
 * Finds the running or announced live event by server time, switches play between the normal and
 * event slots, and claims rewards with their medals. Event questions go through two cached lookups
 * that search the static data again once the kept event leaves its window. A mode change saves,
 * sets the flags and asks for a restart; GetCurrentMode then answers Normal until Initialize
 * clears the waiting flag. A claim goes to the server first, and on success medal levels pass
 * through the event save record into the running model before the game is saved.
 */
#include "game/liveevents/IdleEventSystem.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/GameController.h"
#include "game/IGameAccount.h"
#include "game/liveevents/ILiveEventAccount.h"
#include "game/model/GameStaticModel.h"
#include "game/save/IGameSaveSystem.h"
#include "kernel/ITimeProvider.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/core/RandomSource.h"
#include "server/calls/CallBase.h"

namespace quorvanta {

int64_t UnixSeconds(std::chrono::system_clock::time_point date) {
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

namespace {

// Stands for "no event" in the time-left methods. Zero would not do, because an event in its last
// second really has zero seconds left.
constexpr platform::TimeSpan kSmallestSpan{std::numeric_limits<int64_t>::min()};

}  // namespace

// Without a clock the time is 0, the Unix epoch, so a window that opens after 1970 stays shut.
int IdleEventSystem::Now() const { return c_.serverTime ? c_.serverTime->Time() : 0; }

void IdleEventSystem::SetGameController(GameController* controller) { gameController = controller; }

GameModel* IdleEventSystem::RunningModel() const {
    GameController* controller = gameController.Get();
    return controller && controller->model ? controller->model.get() : nullptr;
}

// ---- state and modes ------------------------------------------------------

void IdleEventSystem::Initialize() {
    // _isEventCurrentMode is deliberately left alone: it carries the chosen mode across the
    // restart, and clearing _waitingForRestart lets GetCurrentMode act on it.
    _claimingInProcess = false;
    _waitingForRestart = false;
    InitTestAB();
}

SaveType IdleEventSystem::GetCurrentMode() {
    return IsIdleEventActive() && _isEventCurrentMode && !_waitingForRestart ? SaveType::Event : SaveType::Normal;
}

void IdleEventSystem::EnterIdleEventMode() {
    // Save comes before the flags change, while GetCurrentMode still names the slot being played.
    if (c_.saveSystem) c_.saveSystem->Save();
    _isEventCurrentMode = true;
    _waitingForRestart = true;
    if (c_.restart) c_.restart();
    shouldCheckIdleEventRewards_ = true;
}

void IdleEventSystem::EnterNormalMode() {
    // Lowered before the save and the restart, so neither runs with the automatic reward check
    // still on.
    shouldCheckIdleEventRewards_ = false;
    if (c_.saveSystem) c_.saveSystem->Save();
    _isEventCurrentMode = false;
    _waitingForRestart = true;
    if (c_.restart) c_.restart();
}

// ---- events ---------------------------------------------------------------

bool IdleEventSystem::IsEventOnTime(const IdleEventStaticModel& event) const {
    const int64_t now = Now();
    return UnixSeconds(event.start_date) <= now && now <= UnixSeconds(event.end_date);
}

bool IdleEventSystem::IsEventOnAdTime(const IdleEventStaticModel& event) const {
    // Both ends count. With a start on day 10 and days_countdown 3, the event is announced from
    // day 7 up to the starting second, which also belongs to IsEventOnTime; GetCurrentIdleEvent
    // prefers the running event there.
    const int64_t now = Now();
    return UnixSeconds(event.ad_start_date()) <= now && now <= UnixSeconds(event.start_date);
}

// The member pointer chooses which window to test. When several events overlap, the first in the
// map's iteration order wins.
std::shared_ptr<IdleEventStaticModel> IdleEventSystem::FirstEvent(
    bool (IdleEventSystem::*inWindow)(const IdleEventStaticModel&) const) const {
    if (!c_.gameStaticModel) return nullptr;
    for (const auto& [id, event] : c_.gameStaticModel->events)
        if (event && (this->*inWindow)(*event)) return event;
    return nullptr;
}

void IdleEventSystem::RefreshFirstIdleEventActive() { _currentEvent = FirstEvent(&IdleEventSystem::IsEventOnTime); }

void IdleEventSystem::RefreshFirstIdleEventActiveForAd() {
    _currentAdEvent = FirstEvent(&IdleEventSystem::IsEventOnAdTime);
}

std::shared_ptr<IdleEventStaticModel> IdleEventSystem::GetCurrentIdleEventActive() {
    // A kept event stays current while its window holds, even if another one opens meanwhile. The
    // refresh overwrites it with null when nothing fits, so an ended event is not returned.
    if (!_currentEvent || !IsEventOnTime(*_currentEvent)) RefreshFirstIdleEventActive();
    return _currentEvent;
}

std::shared_ptr<IdleEventStaticModel> IdleEventSystem::GetCurrentIdleEventAd() {
    if (!_currentAdEvent || !IsEventOnAdTime(*_currentAdEvent)) RefreshFirstIdleEventActiveForAd();
    return _currentAdEvent;
}

std::shared_ptr<IdleEventStaticModel> IdleEventSystem::GetCurrentIdleEvent() {
    if (auto running = GetCurrentIdleEventActive()) return running;
    return GetCurrentIdleEventAd();
}

// The A/B switch is applied on top of the lookup. GetCurrentIdleEventActive ignores it, so farm
// id, time left and rewards still answer for the event when the switch turns events off.
bool IdleEventSystem::IsIdleEventActive() { return GetCurrentIdleEventActive() && !AreEventsDisabledByTestAB(); }

bool IdleEventSystem::IsIdleEventActiveForAd() { return GetCurrentIdleEventAd() && !AreEventsDisabledByTestAB(); }

platform::TimeSpan IdleEventSystem::GetTimeLeftForCurrentActiveEvent() {
    auto event = GetCurrentIdleEventActive();
    if (!event) return kSmallestSpan;
    return platform::TimeSpan::FromSeconds(static_cast<double>(UnixSeconds(event->end_date) - Now()));
}

platform::TimeSpan IdleEventSystem::GetTimeLeftForCurrentActiveEventForAd() {
    auto event = GetCurrentIdleEventAd();
    if (!event) return kSmallestSpan;
    return platform::TimeSpan::FromSeconds(static_cast<double>(UnixSeconds(event->start_date) - Now()));
}

std::string IdleEventSystem::GetCurrentEventFarmId() {
    auto event = GetCurrentIdleEventActive();
    return event ? event->farm_id : std::string();
}

// ---- A/B switch -----------------------------------------------------------

void IdleEventSystem::InitTestAB() {
    // Draws the group only while none is stored, so a player keeps the same group in later runs. A
    // stored 0 means no events; -1 is reserved for "not drawn yet".
    if (c_.preferences && !HasBeenTestABInitlialized()) {
        platform::IRandomSource& random = c_.random ? *c_.random : platform::RandomSource::Get();
        c_.preferences->SetInt(KEY_TEST_AB, random.Range(0, 2));
    }
    SetCustomDimension();
}

bool IdleEventSystem::HasBeenTestABInitlialized() const {
    return c_.preferences && c_.preferences->GetInt(KEY_TEST_AB, -1) != -1;
}

bool IdleEventSystem::IsTestABDisabledithoutConfigFlags() const {
    return c_.preferences && c_.preferences->GetInt(KEY_TEST_AB, -1) == 0;
}

bool IdleEventSystem::AreEventsDisabledByTestAB() const {
    // The stored group matters only when eventTestAB is on and neither force flag is set: a player
    // with 0 then has no events, one with 1 has them. Without a configuration events stay on, and
    // ForceA wins if both flags are set.
    auto config = c_.configuration ? c_.configuration() : nullptr;
    if (!config || !config->eventTestAB) return false;
    if (config->eventTestABForceA) return true;
    if (config->eventTestABForceB) return false;
    return IsTestABDisabledithoutConfigFlags();
}

void IdleEventSystem::SetCustomDimension() {
    if (c_.setCustomDimension)
        c_.setCustomDimension(1, IsTestABDisabledithoutConfigFlags() ? "IdleEventsDisabled" : "IdleEventsEnabled");
}

// ---- event save -----------------------------------------------------------

std::shared_ptr<SaveModel> IdleEventSystem::GetActiveEventSaveModel() {
    if (!IsIdleEventActive() || !c_.saveSystem) return nullptr;
    if (auto local = c_.saveSystem->LoadLocalSave(SaveType::Event)) return local;
    return c_.saveSystem->GetLastSaveModel(SaveType::Event);
}

int IdleEventSystem::GetIdleEventLastCreationTime() {
    if (!c_.saveSystem) return 0;
    if (auto normal = c_.saveSystem->GetLastSaveModel(SaveType::Normal)) return normal->lastIdleEventCreation;
    return c_.saveSystem->LoadLastIdleEventCreation();
}

bool IdleEventSystem::ShouldResetEventSaveModel() {
    auto event = GetCurrentIdleEvent();
    if (!event) return false;
    // Compared with the announcement, not the start, so a save made during the countdown survives
    // the opening. For a start on day 10 announced from day 7, a creation on day 5 asks for a
    // reset and one on day 8 does not.
    return GetIdleEventLastCreationTime() < UnixSeconds(event->ad_start_date());
}

void IdleEventSystem::ModifyInitialSaveModelForCurrentEvent(SaveModel& save) {
    auto event = GetCurrentIdleEvent();
    if (!event) return;
    const int now = Now();
    // Common data is loaded first so that the event's own creation time, farm level and money, set
    // below, have the last word.
    if (c_.saveSystem) c_.saveSystem->LoadCommonData(save);
    SetIdleEventLastEnter(now);
    save.lastIdleEventCreation = now;
    if (save.farms && !save.farms->empty()) save.farms->front().level = event->initial_evolution;
    save.money = event->initial_money;
}

void IdleEventSystem::SetIdleEventLastEnter(int time) {
    if (c_.saveSystem) c_.saveSystem->SaveLastIdleEventCreation(time);
    // The running model gets the time too, so it agrees with the stored value.
    if (GameModel* model = RunningModel()) model->lastIdleEventCreation = time;
}

// ---- rewards --------------------------------------------------------------

std::vector<std::shared_ptr<IdleEventRewardStaticModel>> IdleEventSystem::GetIdleEventRewardsForEvent(
    const std::string& eventId) const {
    std::vector<std::shared_ptr<IdleEventRewardStaticModel>> rewards;
    if (!c_.gameStaticModel) return rewards;
    for (const auto& [id, reward] : c_.gameStaticModel->eventRewards)
        if (reward && reward->event_id == eventId) rewards.push_back(reward);
    return rewards;
}

// The account remembers only the last claim, so every reward with an objective up to that one's
// counts as claimed. With objectives 100, 500 and 1000 and the last claim at 500, the first two
// are claimed and the third is open.
bool IdleEventSystem::HasRewardBeenClaimed(const IdleEventRewardStaticModel& reward) {
    auto event = GetCurrentIdleEventActive();
    if (!event || !c_.account || !c_.gameStaticModel) return false;
    if (c_.account->live_event_id() != event->id) return false;
    // A claim older than this start belongs to an earlier run under the same event id.
    if (c_.account->live_event_reward_time() < UnixSeconds(event->start_date)) return false;
    // A last claim that names no reward of the data counts as nothing claimed.
    auto last = c_.gameStaticModel->GetEventReward(c_.account->live_event_reward_id());
    return last && last->objective >= reward.objective;
}

std::shared_ptr<IdleEventRewardStaticModel> IdleEventSystem::GetRewardReadyToBeClaimed(double value) {
    auto event = GetCurrentIdleEventActive();
    if (!event) return nullptr;
    // The rewards keep the order of the data and are not sorted by objective. With 100, 500 and
    // 1000 in that order, 100 claimed and a value of 600, the result is the 500 reward.
    for (auto& reward : GetIdleEventRewardsForEvent(event->id))
        if (reward->objective <= value && !HasRewardBeenClaimed(*reward)) return reward;
    return nullptr;
}

void IdleEventSystem::ClaimEventReward(std::shared_ptr<IdleEventRewardStaticModel> reward, Action onSucceeded,
                                       Action onFailed) {
    // A second request during a pending claim is dropped, and neither of its callbacks runs.
    if (_claimingInProcess) return;
    if (!reward) throw std::invalid_argument("IdleEventSystem::ClaimEventReward: no reward; pass the reward to claim");
    if (!c_.makeClaimCall)
        return platform::Misuse("IdleEventSystem::ClaimEventReward: no claim call; set makeClaimCall in Setup");
    const std::string id = reward->id;
    platform::Log::Info("#CLAIM REWARD#Claiming event " + id);
    // Raised before the call is sent, so a reply that arrives at once still finds it set and can
    // lower it.
    _claimingInProcess = true;
    auto call = c_.makeClaimCall();
    call->AddParameter("live_event_id", reward->event_id);
    call->AddParameter("live_reward_id", id);
    // The callbacks capture this, so they test the weak pointer before touching any member, in
    // case the system is gone when the reply comes.
    std::weak_ptr<bool> alive = alive_;
    call->Call(
        [this, alive, reward, onSucceeded = std::move(onSucceeded)](server::CallBase&) {
            if (alive.expired()) return;
            platform::Log::Info("#CLAIM REWARD# reward " + reward->id + " claimed");
            // Medals go in before Save so that the save can include them. The claiming flag falls
            // before onSucceeded, which may therefore start the next claim itself.
            if (reward->hasMedal()) AddRewardMedals(*reward);
            _claimingInProcess = false;
            if (c_.saveSystem) c_.saveSystem->Save();
            if (onSucceeded) onSucceeded();
        },
        [this, alive, id, onFailed = std::move(onFailed)](server::CallBase&) {
            if (alive.expired()) return;
            platform::Log::Info("#CLAIM REWARD# reward " + id + " failed");
            _claimingInProcess = false;
            if (onFailed) onFailed();
        });
}

// ---- medals ---------------------------------------------------------------

std::shared_ptr<MedalStaticModel> IdleEventSystem::GetMedalTemplateForEvent(const std::string& eventId) const {
    if (!c_.gameStaticModel) return nullptr;
    for (const auto& [id, medal] : c_.gameStaticModel->medals)
        if (medal && medal->event_id == eventId) return medal;
    return nullptr;
}

std::shared_ptr<SaveModel> IdleEventSystem::EventRecordForMedals() {
    if (!c_.saveSystem) return nullptr;
    if (auto held = c_.saveSystem->GetLastSaveModel(SaveType::Event)) return held;
    // Nothing saved in the event slot during this run: its file, else the running game.
    if (auto local = c_.saveSystem->LoadLocalSave(SaveType::Event)) return local;
    // The new record takes over the running model's medals, because AddRewardMedals later replaces
    // the model's list from this record and would otherwise drop those already earned.
    auto built = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Event));
    if (GameModel* model = RunningModel()) AddMedalsIntoSaveModel(*built, *model);
    return built;
}

void IdleEventSystem::AddRewardMedals(const IdleEventRewardStaticModel& reward) {
    auto record = EventRecordForMedals();
    if (!record) return;
    if (!record->medalsLevel) record->medalsLevel = std::make_shared<MedalLevels>();
    // A medal not listed yet starts at 0, so its first reward gives level 1 and a second one level
    // 2.
    ++(*record->medalsLevel)[reward.medal_id];
    if (GameModel* model = RunningModel()) AddMedalsIntoGameModel(*model, *record);
}

void IdleEventSystem::AddMedalsIntoGameModel(GameModel& model, const SaveModel& save) {
    if (!c_.gameStaticModel) {
        model.medals.clear();
        return;
    }
    // This replaces the whole list, so the save must hold the levels of all medals to keep. Its
    // level map may be null.
    model.medals = MedalsAtLevels(c_.gameStaticModel->medals, save.medalsLevel.get());
}

void IdleEventSystem::AddMedalsIntoSaveModel(SaveModel& save, const GameModel& model) const {
    // Builds a fresh map instead of merging, so levels already in the save are lost. Medals at
    // level 0 are left out: a at 2 and b at 0 store only a.
    auto levels = std::make_shared<MedalLevels>();
    for (const auto& medal : model.medals)
        if (medal.level() > 0) (*levels)[medal.templateId()] = medal.level();
    save.medalsLevel = std::move(levels);
}

int IdleEventSystem::GetMedalsClaimedInCurrentEvent() {
    auto event = GetCurrentIdleEventActive();
    if (!event) return 0;
    int count = 0;
    for (const auto& reward : GetIdleEventRewardsForEvent(event->id))
        if (reward->hasMedal() && HasRewardBeenClaimed(*reward)) ++count;
    return count;
}

float IdleEventSystem::GetMedalBonus(const GameModel& model, ResearchStaticModel::eResearchType type) const {
    return SumMedalBonus(model.medals, type);
}

}  // namespace quorvanta
