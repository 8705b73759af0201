#pragma once
// The game scene's component that runs the farm game: it owns the running
// GameModel, builds it from the chosen save, enables the game systems in a
// fixed order and drives them once a frame, pays the money earned in the
// background when the application comes back, and hosts the prestige, the
// video power-up, the silo durations, the map's tutorial arrows, the
// transition sequences and the local quests, challenges and badges
// (GameQuests.cpp). The resets the screens start (prestige, new farm, fruit
// evolution) are in GameResets.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/GameModel.h"
#include "kernel/ITimeProvider.h"
#include "kernel/di/IInjectable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class BadgesDispatcher;
class FarmSystem;
class GameDynamicModel;
class GameStaticModel;
class IGameFrameSystem;
class IGameSaveSystem;
class IGameScreens;
class IGameWorld;
class IIdleEventSystem;
class IMainMenu;
class IQuestGroups;
class ITransitionSequences;
class IQuorvantaTutorialController;

class GameController : public platform::Component, public kernel::IInjectable {
public:
    // The identifiers under which the game scene binds its character and drone
    // systems as frame systems.
    static constexpr const char* kCharacterSystemId = "CharacterSystem";
    static constexpr const char* kDroneSystemId = "DroneSystem";
    using eQuestType = LocalQuestModel::eType;

    struct Collaborators {
        FarmSystem* farmSystem = nullptr;
        const GameStaticModel* gameStaticModel = nullptr;
        GameDynamicModel* gameDynamicModel = nullptr;
        IIdleEventSystem* idleEventSystem = nullptr;
        IGameSaveSystem* saveSystem = nullptr;
        const kernel::ITimeProvider* serverTime = nullptr;
        IGameScreens* screens = nullptr;
        IGameWorld* world = nullptr;
        IGameFrameSystem* characterSystem = nullptr;
        IGameFrameSystem* droneSystem = nullptr;
        IGameFrameSystem* musicSystem = nullptr;
        IQuestGroups* questGroups = nullptr;
        BadgesDispatcher* badges = nullptr;
        ITransitionSequences* transitions = nullptr;
        // True while a restart is under way (the restart manager's didRestart).
        std::function<bool()> restartUnderWay = nullptr;
    };

    void Setup(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container, where the composition
    // root injects the scene's components.
    void Inject(kernel::DiContainer& container) override;
    const Collaborators& collaborators() const { return c_; }

    void Enable();
    void Disable();
    void Stop() { isEnabled = false; }

    // The debug overlay's switch of isDebugPaused.
    static constexpr const char* kDebugPauseLabel = "Pause the game";
    // The scene names the objects of the four tutorials ("mainTutorial", ...).
    void Deserialize(platform::SceneFields& fields) override;
    // Offers the debug pause to the debug overlay.
    void Awake() override;
    // The per-frame step with the engine's frame time, and with a given one.
    void Update() override;
    void UpdateGame(float deltaTime);
    // Coming back from the background pays the money earned while away.
    void OnApplicationPause(bool paused) override;

    void LoadSaveModel(SaveModel& save);
    bool IsRemoteSaveBetter(const SaveModel* remote, const SaveModel* local);
    bool IsPremiumResearchPurchased(const std::string& premiumResearchId) const;
    void RefreshPremiumResearches();

    void AddVideoPowerUp();
    int GetVideoBonusDuration() const;
    int GetMaxVideoPowerUpDuration() const;
    float GetSiloDuration() const;
    float GetTotalSilosDuration() const;

    void ShowEvolutionLoading(FarmModel& farm);
    void StopShowEvolutionLoading();
    void ShowPrestigeLoading(double seedsEarned, double oldSeeds, bool isNewFarm);
    void StopShowPrestigeLoading();
    void ShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds);
    void StopShowArcaneLoading();

    void ShowTutorialArrow(platform::Vector3 position);
    void HideTutorialArrows();

    // Prestige and the resets the screens start (GameResets.cpp).
    void DoPrestige(double infinitySeedsEarned, bool isNewFarm);
    // The seeds the prestige screen offers: the prestige earnings, plus the
    // configured extra seeds on the first prestige.
    double GetPrestigeSeedsOffered() const;
    // Builds the farm of that type index and prestiges (allowed from its farm price on).
    bool BuildNewFarm(int typeIndex);
    // Pays a fruit level's discover price; false when it is discovered or not affordable.
    bool DiscoverFruitLevel(FarmModel& farm, int level);
    // Evolves the farm to a discovered fruit level (allowed from its evolve price on).
    bool EvolveFarm(FarmModel& farm, int level);

    // Local quests, challenges and badges (GameQuests.cpp).
    void SetNewQuest();
    void SetNewChallenge();
    void RefreshQuestProgress();
    void SetQuestProgress(eQuestType questType, double newValue);
    void IncreaseQuestProgress(eQuestType questType, double addedValue);
    void ResetQuestProgress();
    void RefreshAchievementProgress(eQuestType type);
    void UnlockTomatoAchievement(FarmModel* farm, int level);
    void UnlockBananaAchievement(FarmModel* farm, int level);
    void UnlockFarmTierAchievement(FarmModel& farm, std::map<int, bool>& completed,
                                   std::map<int, bool>* alreadyAchieved);
    void UnlockFruitsAchievement();

    bool isEnabled = false;
    bool isDebugPaused = false;
    std::shared_ptr<GameModel> model;
    // The UI material the screens put on images shown greyed out (set with the scene).
    static constexpr const char* kGreyscaleUiMaterial = "UIGreyscale";
    std::string greyscaleUiMaterial = kGreyscaleUiMaterial;
    // That material of a controller, the default one without a controller.
    static const std::string& GreyscaleUiMaterial(const GameController* controller);
    IQuorvantaTutorialController* mainTutorial = nullptr;
    IQuorvantaTutorialController* evolveTutorial = nullptr;
    IQuorvantaTutorialController* prestigeTutorial = nullptr;
    IQuorvantaTutorialController* endPrestigeTutorial = nullptr;
    IMainMenu* mainMenu = nullptr;
    bool hasMapController = false;
    std::shared_ptr<IGameQuestGroup> questGroup;
    std::shared_ptr<IGameQuestGroup> challengesGroup;
    std::vector<platform::GameObject*> tutorialArrows;

private:
    platform::Routine WaitAndAddMoney(int savedTimestamp, int now);
    void LoadFarms(const SaveModel& save);
    void LoadPremiumResearches();
    void LoadCurrentQuest();
    double QuestGoal() const;
    FarmModel* Farm(int id) const;
    void UnlockBadge(std::string_view name);
    void StartSequence(platform::RoutineHandle& handle, platform::Routine routine);

    Collaborators c_;
    platform::RoutineHandle evolutionSequence_;
    platform::RoutineHandle prestigeSequence_;
    platform::RoutineHandle arcaneSequence_;
};

}  // namespace quorvanta
