/*
 * Lets a test steer the game through plain public fields and read back what the game did. Fakes
 * answer from the fields a test sets, and recorders append to vectors or raise counters. Several
 * methods have empty bodies because the interface demands them and nothing is recorded there. The
 * menu bars and popups report to their owner through back pointers set in the owner's constructor,
 * so an owner must stay at one address. Callbacks are answered inside the call, while the
 * transition sequences are routines that need game time to finish.
 */
#pragma once
// Recording stand-ins for the services the farm economy calls into: the
// clock, the screens and tutorials, the account and preferences, the world,
// the live-event service, the save system, the quest groups, the games
// service and the transition sequences.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NoGameScreens.h"
#include "game/IGameAccount.h"
#include "game/IGameWorld.h"
#include "game/ITransitionSequences.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/GameModel.h"
#include "game/model/OrderedMap.h"
#include "game/notifications/IBadges.h"
#include "game/quests/IGameQuests.h"
#include "game/save/IGameSaveSystem.h"
#include "game/screens/IGameScreens.h"
#include "kernel/ITimeProvider.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/GamesService.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/TestLocalization.h"

namespace gametest {

using namespace quorvanta;

// An English device with texts that show their keys and arguments.
struct EnglishDevice {
    // Members are built in this order and destroyed in reverse, so each Scope starts after the
    // device or texts it is given and ends before they go.
    platform::FixedDeviceLocale device{"English"};
    platform::DeviceLocale::Scope useDevice{device};
    // The result of Find is dereferenced at once, so the culture name has to be one that
    // CultureInfo knows.
    platform::Culture::Scope useCulture{*platform::CultureInfo::Find("en-US")};
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
};

struct FakeClock : kernel::ITimeProvider {
    // Time stands still until a test or the harness changes this field, so code that reads it
    // twice within a frame sees the same second.
    int32_t now = 1'000'000;
    int32_t Time() const override { return now; }
};

struct RecordingMainMenu : IMainMenu {
    // Each bar writes its own index into the owner's plantFx, so one vector keeps the order of
    // effects across all four bars.
    struct Bar : IPlantBarWidget {
        RecordingMainMenu* menu = nullptr;
        int typeIndex = 0;
        void PlayAddPlantsFx() override { menu->plantFx.push_back(typeIndex); }
        void SetFarmModel(FarmModel&) override {}
    };
    struct Gift : IBirdGiftWidget {
        void Show() override {}
    };
    int questButtonRefreshes = 0;
    int newQuestButtonRefreshes = 0;
    std::vector<int> plantFx;  // the farm type index of each add-plants effect
    Bar bars[4];
    Gift gift;
    RecordingMainMenu() {
        // The bars point back at this menu. A copied menu would hold bars that still report to the
        // one they were copied from.
        for (int i = 0; i < 4; ++i) bars[i].menu = this, bars[i].typeIndex = i;
    }
    void RefreshQuestButton() override { ++questButtonRefreshes; }
    void RefreshNewQuestButton() override { ++newQuestButtonRefreshes; }
    void SetIdleEventButtons() override {}
    IPlantBarWidget* GetPlantBarWidget(int typeIndex) override {
        // An index outside 0 to 3 gives null instead of an address past the array, so -1 and 4
        // both mean no widget.
        return typeIndex >= 0 && typeIndex < 4 ? &bars[typeIndex] : nullptr;
    }
    IBirdGiftWidget* GetBirdGiftWidget() override { return &gift; }
    void OnQuestButtonClick() override {}
    void OnIdleEventButtonClick() override {}
};

struct RecordingScreens : testsupport::NoGameScreens {
    struct Rate : IRatePopup {
        RecordingScreens* screens = nullptr;
        std::string text;
        void SetDescriptionText(const std::string& t) override { text = t; }
        // Text and accept handler are taken at the moment of showing. A test calls rateAccept
        // later to play the player's consent; a handler assigned after Show would not be seen
        // here.
        void Show() override {
            screens->ratePopups.push_back(text);
            screens->rateAccept = OnAccept;
        }
    };
    struct Reward : IIdleEventNotificationPopup {
        RecordingScreens* screens = nullptr;
        std::shared_ptr<IdleEventRewardStaticModel> reward;
        void SetReward(std::shared_ptr<IdleEventRewardStaticModel> r) override { reward = std::move(r); }
        // The reward stays set after showing, so a second Show without a new SetReward records the
        // same reward again.
        void Show() override { screens->rewardPopups.push_back(reward); }
    };
    RecordingMainMenu menu;
    Rate rate;
    Reward reward;
    bool hasMenu = true;
    bool popupOpen = false;
    std::vector<std::string> ratePopups;
    std::function<void()> rateAccept;
    std::vector<std::shared_ptr<IdleEventRewardStaticModel>> rewardPopups;
    int inputCleared = 0;
    // Both popups need this pointer before their first Show, which writes through it.
    RecordingScreens() { rate.screens = reward.screens = this; }
    // Clearing hasMenu plays the state in which no main menu exists, while the menu's counters
    // stay readable.
    IMainMenu* GetMainMenu() override { return hasMenu ? &menu : nullptr; }
    bool IsPopupOpen() const override { return popupOpen; }
    IRatePopup* GetRatePopup() override { return &rate; }
    IIdleEventNotificationPopup* GetIdleEventNotificationPopup() override { return &reward; }
    void ClearInputAllowedObject() override { ++inputCleared; }
};

struct RecordingTutorial : IQuorvantaTutorialController {
    bool canBeEnabled = false;
    bool running = false;
    std::vector<bool> enables;  // the forced flag of each Enable
    bool CanBeEnabled() override { return canBeEnabled; }
    // Clearing canBeEnabled makes a caller that asks CanBeEnabled first enable the tutorial once,
    // until a test sets the flag again. The running flag is left alone, so a test that needs a
    // running tutorial sets it itself.
    void Enable(bool forced) override {
        enables.push_back(forced);
        canBeEnabled = false;
    }
    bool IsRunning() const override { return running; }
    bool IsTutorialCompleted() const override { return false; }
};

struct FakeAccount : IGameAccount {
    bool tutorialRunning = false;
    // A resource must be in this map before it can be subscribed to. Set adds a name that is
    // absent, so a test can introduce another resource that way.
    std::map<std::string, int> resources{{"ancient_seeds", 0}};
    std::function<void(int)> listener;
    bool IsTutorialRunning() const override { return tutorialRunning; }
    // Returns null for an unknown resource and leaves the current listener in place. There is one
    // listener slot, so a later successful subscription replaces the earlier listener.
    std::shared_ptr<void> SubscribeResource(const std::string& resource, std::function<void(int)> onValue) override {
        auto it = resources.find(resource);
        if (it == resources.end()) return nullptr;
        listener = std::move(onValue);
        // The subscriber hears the current value before the call returns, for example 0 for
        // ancient_seeds when no Set came before.
        listener(it->second);
        // The handle points at the account but does not own it: its deleter clears the listener
        // instead of deleting anything. Dropping the last copy therefore ends the subscription,
        // and the account must outlive the handle.
        return std::shared_ptr<void>(this, [this](void*) { listener = nullptr; });
    }
    void Set(const std::string& resource, int value) {
        resources[resource] = value;
        if (listener) listener(value);
    }
};

struct FakePreferences : IGamePreferences {
    // Both kinds of preference share this map, with booleans held as 0 or 1. SetBool with true
    // reads back as 1 through GetInt, and SetInt with 5 reads back as true. The transparent
    // comparison lets a string_view be looked up without building a string.
    std::map<std::string, int, std::less<>> values;
    bool GetBool(std::string_view key, bool fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second != 0;
    }
    void SetBool(std::string_view key, bool value) override { values[std::string(key)] = value ? 1 : 0; }
    int GetInt(std::string_view key, int fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
};

// Map and selection calls share one list, so their relative order can be checked. Extractor
// refreshes and character resets go to lists of their own, because there the farm id matters.
struct RecordingWorld : IGameWorld {
    std::vector<std::string> calls;
    std::vector<int> extractorRefreshes;  // farm ids
    std::vector<int> characterResets;     // farm ids
    std::vector<std::unique_ptr<platform::GameObject>> pool;
    std::vector<platform::GameObject*> returned;
    bool FindMapController() override {
        calls.push_back("FindMapController");
        return true;
    }
    void ForgetMapController() override { calls.push_back("ForgetMapController"); }
    void RefreshMap() override { calls.push_back("RefreshMap"); }
    void EnableSelection() override { calls.push_back("EnableSelection"); }
    void DisableSelection() override { calls.push_back("DisableSelection"); }
    void ResetFarmCharacters(FarmModel& farm) override { characterResets.push_back(farm.id()); }
    void RefreshMapExtractor(FarmModel& farm) override { extractorRefreshes.push_back(farm.id()); }
    platform::GameObject* TakeFromPool(const std::string& name) override {
        // Every take creates a new object, whatever was returned before. The vector holds owning
        // pointers, so an object keeps its address when the vector grows.
        pool.push_back(std::make_unique<platform::GameObject>(name));
        return pool.back().get();
    }
    // Notes the pointer without destroying or reusing the object, so a test can still inspect it
    // until the world itself goes.
    void ReturnToPool(platform::GameObject* object) override { returned.push_back(object); }
};

struct RecordingFrameSystem : IGameFrameSystem {
    std::string name;
    // Several systems given the same vector append their names to it, which shows the order they
    // were updated in. Left null, only the elapsed time is kept.
    std::vector<std::string>* order = nullptr;
    int enables = 0;
    float elapsed = 0;
    void Enable() override { ++enables; }
    void UpdateSystem(float dt) override {
        elapsed += dt;
        if (order) order->push_back(name);
    }
};

struct FakeIdleEvents : IIdleEventSystem {
    SaveType mode = SaveType::Normal;
    bool eventModeActive = false;
    std::string eventFarmId;
    bool shouldCheck = false;
    std::shared_ptr<IdleEventRewardStaticModel> readyReward;
    double readyAt = 0;
    std::vector<double> rewardQueries;
    int initializes = 0;
    GameController* controller = nullptr;
    // The medals every loaded model gets, at these levels.
    OrderedMap<std::string, std::shared_ptr<MedalStaticModel>> medalTemplates;
    MedalLevels medalLevels;

    void Initialize() override { ++initializes; }
    void SetGameController(GameController* c) override { controller = c; }
    SaveType GetCurrentMode() override { return mode; }
    bool IsIdleEventModeActive() const override { return eventModeActive; }
    std::string GetCurrentEventFarmId() override { return eventFarmId; }
    // Ignores the save, so medals depend on the two fields above alone and a test sets them before
    // the model is loaded.
    void AddMedalsIntoGameModel(GameModel& model, const SaveModel&) override {
        model.medals = MedalsAtLevels(medalTemplates, &medalLevels);
    }
    // Sums over the medals in the model passed in, not over the templates, so a model that never
    // got its medals is not given a bonus from them.
    float GetMedalBonus(const GameModel& model, ResearchStaticModel::eResearchType type) const override {
        return SumMedalBonus(model.medals, type);
    }
    bool ShouldCheckIdleEventRewards() const override { return shouldCheck; }
    void SetShouldCheckIdleEventRewards(bool value) override { shouldCheck = value; }
    // Notes the query before deciding, so refused queries are recorded too. With readyAt at 100, a
    // value of 99 gives null and 100 gives readyReward, which is itself null until a test sets it.
    std::shared_ptr<IdleEventRewardStaticModel> GetRewardReadyToBeClaimed(double value) override {
        rewardQueries.push_back(value);
        return value >= readyAt ? readyReward : nullptr;
    }
};

struct FakeSaveSystem : IGameSaveSystem {
    // Null means there is no such save. The requested save type is ignored, so one save answers
    // for every mode, and callers receive the same object the test holds.
    std::shared_ptr<SaveModel> remote, local;
    bool remoteBetter = false;
    int saves = 0;
    int commonLoads = 0;
    GameController* controller = nullptr;
    FarmSystem* farmSystem = nullptr;
    std::shared_ptr<SaveModel> GetLastSaveModel(SaveType) override { return remote; }
    std::shared_ptr<SaveModel> LoadLocalSave(SaveType) override { return local; }
    // Answers from the flag without comparing the two saves, so a test chooses the outcome
    // directly.
    bool IsRemoteSaveBetter(const SaveModel*, const SaveModel*) override { return remoteBetter; }
    void LoadCommonData(SaveModel&) override { ++commonLoads; }
    int lastIdleEventCreation = 0;
    int LoadLastIdleEventCreation() override { return lastIdleEventCreation; }
    // Kept in memory, so the next load returns the time just saved.
    void SaveLastIdleEventCreation(int time) override { lastIdleEventCreation = time; }
    void Save() override { ++saves; }
    void SetReferences(GameController* c, FarmSystem* f, IIdleEventSystem*) override {
        controller = c;
        farmSystem = f;
    }
};

struct FakeQuest : IGameQuest {
    std::string id, templateId;
    std::vector<std::string> goalParameter;
    std::vector<double> localGoalValues;
    int groupId = 0, groupTier = 0;
    // The member id is declared before templateId and so is set first, which allows the template
    // id to be built from it: "Q1" gives "Q1_T". The questId argument has already been moved from
    // by then. The type becomes the single entry of goalParameter.
    FakeQuest(std::string questId, std::string type, std::vector<double> goals, int group = 0, int tier = 0)
        : id(std::move(questId)), templateId(id + "_T"), goalParameter{std::move(type)},
          localGoalValues(std::move(goals)), groupId(group), groupTier(tier) {}
    const std::string& Id() const override { return id; }
    const std::string& TemplateId() const override { return templateId; }
    const std::vector<std::string>& GoalParameter() const override { return goalParameter; }
    const std::vector<double>& LocalGoalValues() const override { return localGoalValues; }
    int GroupId() const override { return groupId; }
    int GroupTier() const override { return groupTier; }
};

struct FakeQuestGroup : IGameQuestGroup {
    // Keeps the order of Add, which the map below loses because it sorts by id. Tests about the
    // first quest of a group depend on it.
    std::vector<std::string> ids;
    std::map<std::string, std::shared_ptr<FakeQuest>> quests;
    // Set by hand and not tied to the quests added, so a group can hold quests and still report
    // none active.
    int activeQuests = 1;
    void Add(std::shared_ptr<FakeQuest> quest) {
        ids.push_back(quest->id);
        // The cast by itself moves nothing, so the id is still readable for the key before the
        // assignment takes the pointer. Adding an id twice lists it twice, while the map keeps the
        // later quest.
        quests[quest->id] = std::move(quest);
    }
    const std::vector<std::string>& QuestIds() const override { return ids; }
    std::shared_ptr<IGameQuest> FindQuest(const std::string& id) const override {
        auto it = quests.find(id);
        return it == quests.end() ? nullptr : it->second;
    }
    int ActiveQuests() const override { return activeQuests; }
};

struct FakeQuestGroups : IQuestGroups {
    std::map<std::string, std::shared_ptr<FakeQuestGroup>> groups;
    // A group no test has added is null, so a game started without any setup here has no quests to
    // choose from.
    std::shared_ptr<IGameQuestGroup> Find(const std::string& id) const override {
        auto it = groups.find(id);
        return it == groups.end() ? nullptr : it->second;
    }
};

// Plays both ends of a badge report: it turns the badge name into an achievement id and then
// receives the report for that id. With no mapping set, the name comes back unchanged, so tests
// can look for badge names directly in unlocked.
struct RecordingGamesService : IBadges, platform::IGamesService {
    bool signedIn = true;
    std::map<std::string, std::string, std::less<>> ids;  // badge name -> achievement id; unknown names map to themselves
    bool answer = true;
    std::vector<std::string> unlocked;                     // achievement ids reported complete
    std::vector<std::pair<std::string, int>> increments;  // achievement id, steps
    std::string GetBadgeId(std::string_view name) override {
        auto it = ids.find(name);
        return it == ids.end() ? std::string(name) : it->second;
    }
    void Activate() override {}
    void Authenticate(bool, SignInCallback) override {}
    bool IsAuthenticated() const override { return signedIn; }
    std::string LocalUserId() const override { return signedIn ? "G-1" : ""; }
    void SignOut() override { signedIn = false; }
    void LoadAchievements(AchievementsCallback done) override { done(std::nullopt); }
    void ReportProgress(const std::string& id, double progress, ReportCallback done) override {
        // Only a progress of exactly 100 counts as an unlock; a lower value leaves no trace but
        // still gets its answer. The id is recorded even when answer is false, so a refused report
        // can be seen as well.
        if (progress == 100) unlocked.push_back(id);
        done(answer);
    }
    void IncrementAchievement(const std::string& id, int steps, ReportCallback done) override {
        increments.emplace_back(id, steps);
        done(answer);
    }
    size_t Count(std::string_view id) const {
        size_t n = 0;
        // Each comparison adds 0 or 1, so an achievement reported twice counts as 2.
        for (const auto& u : unlocked) n += u == id;
        return n;
    }
};

struct RecordingTransitions : ITransitionSequences {
    std::vector<std::string> started;
    std::vector<std::string> finished;
    std::function<void()> onStart;
    // The name is taken by value because the routine still needs it after the wait, when the
    // caller's string is gone.
    platform::Routine Sequence(std::string name) {
        started.push_back(name);
        // Runs after the start is recorded and before the wait, so a test can look at the game as
        // it is when the sequence begins.
        if (onStart) onStart();
        // Keeps started and finished apart by a second of game time, which lets a test check what
        // happens in between.
        co_await platform::WaitSeconds(1);
        finished.push_back(name);
    }
    platform::Routine DoShowEvolutionLoading(FarmModel& farm) override {
        return Sequence("evolution " + std::to_string(farm.id()));
    }
    platform::Routine DoShowPrestigeLoading(double earned, double old) override {
        // The casts drop fractions, so earned 2.9 and old 0 are recorded as "prestige 2 0".
        return Sequence("prestige " + std::to_string(static_cast<int>(earned)) + " " +
                        std::to_string(static_cast<int>(old)));
    }
    platform::Routine DoShowArcaneLoading(double earned, double old) override {
        return Sequence("arcane " + std::to_string(static_cast<int>(earned)) + " " +
                        std::to_string(static_cast<int>(old)));
    }
};

}  // namespace gametest
