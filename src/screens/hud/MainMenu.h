#pragma once
// The in-game HUD ("MainMenu"), the main menu that stays over the farms while
// the game runs. Every frame while it is shown and the game runs it writes the
// money, the earnings per second (or the live event's), each farm's plants,
// tap multiplier and heat, the video power-up and booster timers; the gems
// follow the account through one subscription per show, released on hide. It
// carries the buttons that open the other screens, the farm tabs, the quest
// sign and bubble, the sale buttons and the counter locks the reward screens
// hold while a reward flies to a counter.
//
// Scene fields name its widgets (see content/scenes/MainMenu.json); every
// one may be absent, and what is missing is skipped. MainMenu.cpp holds its
// show, hide, locks and buttons, MainMenuRefresh.cpp the per-frame refresh,
// MainMenuQuests.cpp the quest button, the sale buttons and the live-event
// layout.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/BoosterStaticModel.h"
#include "game/screens/MainMenu.h"
#include "kernel/ITimeProvider.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/device/GamesService.h"
#include "platform/device/PreferenceStore.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/IUISoundPlayer.h"
#include "presentation/kit/QuorvantaBasicMenu.h"
#include "presentation/kit/RadioButton.h"
#include "presentation/widgets/ThermometerController.h"
#include "server/account/IAuthenticationSystem.h"
#include "server/account/view/UserController.h"
#include "server/account/UserModel.h"
#include "world/map/RefreshKitchenEvent.h"
#include "screens/hud/BirdGiftWidget.h"
#include "screens/hud/PlantBarWidget.h"
#include "screens/hud/QuestWidgets.h"
#include "screens/hud/SaleButtonWidget.h"
#include "screens/hud/ToggleWidgets.h"
#include "screens/kit/ScreenOpener.h"

namespace quorvanta {

class CharacterSystem;
class CookingController;
class FarmModel;
class FarmSystem;
class GameController;
class GameDynamicModel;
class GameStaticModel;
class IIdleEventSystem;
class IQuestGroups;
class IGameQuestGroup;
class MapSystem;

class MainMenu : public presentation::QuorvantaBasicMenu, public IMainMenu {
public:
    using eBoosterId = BoosterStaticModel::eBoosterId;
    enum class eQuestMode { NONE = 0, COMPLETED = 1, IN_PROGRESS = 2 };

    static constexpr int kBoosterWidgets = 5;
    static constexpr float MAX_HEAT_STAMINA = 0.02f;
    static constexpr const char* kGemsResource = "gems";
    static constexpr const char* kSteamEffect = "FX_ItsBurning";
    static constexpr const char* kSteamSound = "steam_pot";
    static constexpr const char* kQuestCompletedSprite = "icon_quest_completed";
    static constexpr const char* kQuestProgressSprite = "icon_quest_progress";
    static constexpr const char* kNewMissionSprite = "icon_new_mission";
    static constexpr const char* kChallengeNotificationMenu = "ChallengeNotificationMenu";
    static constexpr const char* kHasBeenAuthenticated = "HasBeenAuthenticated";

    // Scene references.
    std::vector<platform::Ref<PlantBarWidget>> plantBarWidgets;
    platform::Ref<platform::Label> moneyLabel, moneyUnitLabel, gemsLabel;
    platform::Ref<platform::Label> moneyEarningsLabel, moneyEarningsUnitLabel;
    platform::Ref<platform::Label> sweetsEarningsLabel, sweetsEarningsUnitLabel;
    platform::Ref<platform::Image> sweetsEarningIcon;
    platform::Ref<platform::GameObject> moneyEarningsGroup, sweetsEarningsGroup;
    std::vector<platform::Ref<TapBonusWidget>> tapBonusWidgets;
    platform::Ref<presentation::ThermometerController> thermometerController;
    platform::Ref<BirdGiftWidget> birdGiftWidget;
    std::vector<platform::Ref<BoosterBonusWidget>> boosterBonusWidgets;
    std::vector<platform::Ref<FullWarningWidget>> fullWarningWidgets;
    platform::Ref<platform::GameObject> videoPowerUpLabel, timeLeftContainer;
    platform::Ref<platform::Label> timeLeftLabel;
    std::vector<platform::Ref<SaleButtonWidget>> saleButtonWidgets;
    // The HUD's "Sales" button: shown while a sale runs, it opens the sale popup on the first one.
    platform::Ref<platform::GameObject> salesButton;
    platform::Ref<presentation::BasicButton> shopButton;
    platform::Ref<platform::GameObject> bottomUIWidget, topButtonsWidget, tapScreen;
    platform::Ref<platform::Animator> videoButtonAnimator;
    platform::Ref<platform::Image> questImage;
    platform::Ref<platform::ParticleSystem> plantsSelectorFx;
    platform::Ref<QuestInfoWidget> questInfoWidget;
    // The challenge banner (a ChallengeNotificationMenu); without one the stand-in logs it.
    platform::Ref<presentation::BasicMenu> challengeNotificationMenu;
    // Opens the live event's rewards; shown while an event runs or is announced.
    platform::Ref<platform::GameObject> idleEventButton;
    platform::Ref<presentation::BasicButton> googlePlayButton;
    platform::Ref<platform::GameObject> boosterInventoryNotificationIcon;
    platform::Ref<presentation::BasicButton> boosterInventoryButton;
    platform::Ref<platform::GameObject> medalsButton;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDestroy() override;
    void Update() override;

    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;

    // Counter locks, held while a reward flies to a counter.
    void LockMoney() { _lockMoney = true; }
    void UnlockMoney();
    void LockGems() { _lockGems = true; }
    void UnlockGems();
    bool isMoneyLocked() const { return _lockMoney; }
    bool isGemsLocked() const { return _lockGems; }
    void SetMoney(double money);
    void RefreshMoney();

    // What the game and the other screens call.
    void RefreshQuestButton() override;
    void RefreshNewQuestButton() override;
    void SetIdleEventButtons() override;
    IPlantBarWidget* GetPlantBarWidget(int typeIndex) override;
    IBirdGiftWidget* GetBirdGiftWidget() override { return birdGiftWidget.Get(); }
    void CheckSale();
    // The player-state sales that run now and fit the mode (a live event's
    // during the event, the others outside it) and have a display record, in
    // their stored order; at most `limit` of them.
    std::vector<std::shared_ptr<corebase::SaleDynamicModel>> RunningSales(size_t limit) const;
    void RefreshBoosterInventoryNotificationIcon();
    void RefreshPlantBarWidgets();
    void EnableUI();
    void DisableTopUI();
    void EnableTopUI();
    void DisableBottomUI();
    void EnableBottomUI();
    void ShowTapScreen();
    void HideTapScreen();
    QuestSign* GetQuestSign();
    void RefreshCookingController(const RefreshKitchenEvent& e);
    eQuestMode questMode() const { return _questMode; }

    // Buttons.
    void OnShopButtonClick();
    void OnSettingsButtonClick();
    void OnPrestigeButtonClick();
    void OnQuestButtonClick() override;
    void OnVideoButtonClick();
    void OnPremiumResearchButtonClick();
    void OnResearchButtonClick();
    void OnBoosterInventoryButtonClick();
    void OnIdleEventButtonClick() override;
    void OnMedalsButtonClick();
    void OnPlantButtonClick(presentation::RadioButton* tab);
    void OnCropButtonClick(int farmIndex);
    void OnShippingDepotButtonClick(int farmIndex);
    void OnGooglePlayButtonClick();
    void OnSalesButtonClick();

    // The per-frame refresh (also run once when the HUD shows).
    void Refresh();
    // Whether the farm's engineer shows that a fruit level can be discovered
    // or evolved to: its next price is below the money (never at the last
    // fruit once it is discovered and reached).
    static bool EvolutionAlert(const FarmModel& farm, double money);
    // The heat colour of a farm's tap widget and the thermometer.
    platform::Color HeatColor(float heat, int now) const;
    // The booster timer widget of a booster id, when the HUD has one.
    BoosterBonusWidget* BoosterWidget(eBoosterId id) const;

    // The colours and sprites shared by every HUD, read by the first one shown; for tests.
    static void ResetSharedAssets();

private:
    struct SharedAssets {
        bool loaded = false;
        platform::Color googlePlayButtonConnected, googlePlayButtonDisconnected;
        platform::Color until50, until75, until85, upper85, cool;
        std::string questCompletedSprite = kQuestCompletedSprite, questProgressSprite = kQuestProgressSprite;
    };
    static SharedAssets& Shared();
    void LoadSharedAssets();
    void BuildBoosterMap();
    void UpdateFarm(int index, FarmModel& farm, int now);
    void RefreshVideoPowerUp(int now);
    void RefreshBoosters(int now);
    void ShowMaxHeatEffect();
    void StopMaxHeatEffect();
    void RefreshChallengeButton();
    void RefreshGooglePlayButtonColor();
    void ShowAchievements();
    bool TutorialRunning() const;
    bool Online() const;
    void SubscribeGems();
    void ReleaseGems();
    void SubscribeKitchens();
    void ReleaseKitchens();

    // Collaborators.
    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    MapSystem* _mapSystem = nullptr;
    CharacterSystem* _characterSystem = nullptr;
    platform::Ref<server::UserController> _userController;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    platform::Ref<presentation::FilteredInputModule> _filteredInputModule;
    std::shared_ptr<GameDynamicModel> _gameDynamicModel;
    std::shared_ptr<server::UserModel> _userModel;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<server::IAuthenticationSystem> _authenticationSystem;
    std::shared_ptr<IQuestGroups> _questGroups;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;
    std::shared_ptr<IIdleEventSystem> _idleEventSystem;
    std::shared_ptr<platform::IPreferenceStore> _preferences;
    std::shared_ptr<platform::IGamesService> _gamesService;
    ScreenOpener _screens;

    // State.
    bool _lockGems = false;
    bool _lockMoney = false;
    std::shared_ptr<IGameQuestGroup> _challengesGroup;
    platform::Ref<QuestSign> _questSign;
    eQuestMode _questMode = eQuestMode::NONE;
    std::map<eBoosterId, platform::Ref<BoosterBonusWidget>> _boosterBonusWidgetDictionary;
    platform::Ref<CookingController> cookingController;
    platform::Ref<platform::GameObject> itsBurningParticles;
    server::UserController::Subscription gemsSubscription_;
    kernel::BusConnection kitchensConnection_;
};

}  // namespace quorvanta
