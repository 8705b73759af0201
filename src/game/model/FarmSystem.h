#pragma once
// The farm economy of the running game. Every frame each farm grows plants,
// turns them into products, sells what its robots and trucks carry and pays
// the money into the game model; taps add plants, spend the farmers' stamina
// and raise a temporary earnings multiplier. Research effects and boosters,
// prestige and farm resets, and the money earned over an interval while the
// game was away belong to the same class (FarmResearch.cpp, FarmPrestige.cpp,
// MoneyWhileAway.cpp).
//
// Units: plants are whole plants (a fraction is growth in progress);
// production and transport are products per minute; earnings are money per
// second; times are seconds. The per-frame step allocates nothing.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "game/model/BoosterId.h"
#include "game/model/ModelManager.h"
#include "game/model/ResearchType.h"
#include "kernel/di/IInjectable.h"

namespace kernel {
class ITimeProvider;
}

namespace quorvanta {

class BadgesDispatcher;
struct BoosterStaticModel;
class FarmModel;
class GameController;
struct GameConfigStaticModel;
class GameModel;
class GameStaticModel;
class IGameAccount;
class IGamePreferences;
class IGameScreens;
class IGameWorld;
class IMainMenu;
class ResearchModel;

class FarmSystem : public kernel::IInjectable {
public:
    using eResearchType = ResearchType;
    using eBoosterId = BoosterId;

    // Plants on one farm.
    static constexpr std::array<double, 7> achievement_farm_plants{30, 5e4, 2.5e5, 1e6, 5e7, 1.5e8, 3e8};
    // Money held.
    static constexpr std::array<double, 6> achievement_cash_money{1e6, 1e9, 1e12, 1e15, 1e21, 1e33};
    static constexpr std::string_view KEY_APP_REVIEW_SHOWN = "AppReviewShown";
    static constexpr std::string_view KEY_APP_REVIEW_SHOWN_INDEX = "AppReviewShownIndex";
    static constexpr std::array<std::string_view, 6> MANAGER_RESEARCHES_IDS{
        "UNLOCK_MANAGER", "MANAGER_SPEECH", "MANAGER_PHONE", "BUSINESS_MANAGER", "NEURONAL_MANAGER", "ULTIMATE_MANAGER"};
    static constexpr std::string_view MANAGER_RESEARCH_ID = "UNLOCK_MANAGER";
    static constexpr int MAX_EXTRACTOR_LEVEL = 7;

    struct Collaborators {
        GameController* gameController = nullptr;
        const GameStaticModel* gameStaticModel = nullptr;
        const kernel::ITimeProvider* serverTime = nullptr;
        IGameScreens* screens = nullptr;
        IGameAccount* account = nullptr;
        IGamePreferences* preferences = nullptr;
        IGameWorld* world = nullptr;
        BadgesDispatcher* badges = nullptr;
    };

    FarmSystem() = default;
    explicit FarmSystem(const Collaborators& collaborators) : c_(collaborators) {}
    FarmSystem(const FarmSystem&) = delete;
    FarmSystem& operator=(const FarmSystem&) = delete;
    void SetCollaborators(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container (the screens, the
    // account, the preferences, the world and the badges may be missing).
    void Inject(kernel::DiContainer& container) override;

    void Enable();
    void Disable();

    // Computes every derived value of the farm, then registers it.
    void AddModel(std::shared_ptr<FarmModel> farm);
    FarmModel* GetModel(int id) const { return modelManager.GetModel(id); }
    void RemoveModel(int id) { modelManager.RemoveModel(id); }

    void RefreshFarm(FarmModel& farm);
    void RefreshMaxPlants(FarmModel& farm);
    void RefreshMaxResistance(FarmModel& farm);
    void RefreshResistanceRegeneration(FarmModel& farm);
    void RefreshFruitValue(FarmModel& farm);
    void RefreshVehicleCapacity(FarmModel& farm);
    void RefreshTruckCapacity(FarmModel& farm);

    // The per-frame step, and one farm's part of it.
    void UpdateSystem(float deltaTime);
    void UpdateFarm(FarmModel& farm, float deltaTime, int serverTimestamp);

    // A tap on the farm's belt; false when the farm is full or its farmers are tired.
    bool AddPlants(FarmModel& farm) { return AddTestPlants(farm, 1); }
    bool AddTestPlants(FarmModel& farm, double numPlants);

    // The evolve and prestige tutorials' triggers and the rate-the-game prompt.
    void UpdateTutorialStatus();
    double GetMoneyEarningsWithMinimum() const;
    bool GetAppReviewShown(int index) const;
    void SetAppReviewShown(int index, bool value);
    int CurrentAppReviewShownIndex() const;
    void SetCurrentAppReviewShownIndex(int value);
    void SetAllReviewsAsShown();
    bool isTutorialRunning() const;

    // Research and boosters (FarmResearch.cpp).
    void RefreshResearch(FarmModel& farm, eResearchType researchType);
    bool UpgradeResearch(FarmModel& farm, ResearchModel& research, int levelsEarned);
    float GetTemporaryValueBonus(const GameModel& gameModel, int serverTimestamp) const;

    // Prestige and farm resets (FarmPrestige.cpp).
    double TransformMoneyToSeed(double money) const;
    double TransformSeedToMoney(double seeds) const;
    double GetPrestigeEarned() const;
    float GetInfinitySeedsBonus() const;
    void RefreshInfinitySeedBonus();
    void ResetFarm(FarmModel& farm);

    // Money over an interval of server time, in closed form (MoneyWhileAway.cpp).
    // A farm's plants and the growth in progress towards its next plant.
    struct AwayGrowth {
        double plants = 0;
        double growth = 0;
    };
    double CalculateSilosMoneyEarned(int startTimestamp, int endTimestamp);
    double CalculateMoneyEarned(int startTimestamp, int endTimestamp);
    double CalculateMoneyEarned(FarmModel& farm, int startTimestamp, int endTimestamp);
    // One interval in which no booster starts or ends, before the booster
    // factor; advances the growth state to the interval's end.
    double InternalCalculateMoneyEarned(const FarmModel& farm, int startTimestamp, int endTimestamp,
                                        AwayGrowth& state);

    ModelManager<FarmModel> modelManager;
    std::shared_ptr<GameConfigStaticModel> gameConfig;
    IMainMenu* mainMenu = nullptr;
    std::shared_ptr<BoosterStaticModel> bolt2, bolt4, bolt50, event100;
    int ancientSeeds = 0;
    std::map<int, bool> areResearchTiersCompleted;

private:
    GameModel* Model() const;
    void CheckCashBadges(double before, double now);
    void CheckPlantBadges(double before, double now);
    void CheckChallengeCompletion(GameModel& model);
    void UpdateRatePrompt(GameModel& model);

    static std::string AppReviewKey(int index);

    Collaborators c_;
    std::shared_ptr<void> ancientSeedsSubscription_;
    // "AppReviewShown_" + index for the configured thresholds, made once so the frame allocates nothing.
    std::vector<std::string> appReviewKeys_;
};

}  // namespace quorvanta
