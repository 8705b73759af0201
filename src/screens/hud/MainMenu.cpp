/*
 * Connects the HUD to its scene widgets and services and handles showing, hiding, counters and
 * buttons. Deserialize and Inject have to run before OnInAnimationStart, which wires callbacks,
 * subscribes to gems and kitchen events, hides the optional widgets and ends with Refresh.
 * OnOutAnimationStart releases the subscriptions and drops both counter locks. A locked gems
 * counter ignores account changes, and the unlock writes the current amount. The button handlers
 * open other screens through _screens, most by name alone and some with a farm model.
 */
#include "screens/hud/MainMenu.h"

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/quests/IGameQuests.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/GamesService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/pools/PooledParticle.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/MapSystem.h"
#include "world/map/ProductionLine.h"
#include "world/map/RefreshKitchenEvent.h"

namespace quorvanta {

namespace {

// Switches what a scene reference points to and skips an empty reference. A GameObject is switched
// directly; for a component the object that owns it is switched, so its siblings on that object go
// with it.
template <typename T>
void Activate(const platform::Ref<T>& ref, bool active) {
    if (auto* o = ref.Get()) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            o->SetActive(active);
        else
            o->gameObject()->SetActive(active);
    }
}

// The first component of that type in the loaded scenes, or null.
template <typename T>
T* FirstOfType() {
    auto all = platform::Engine::Current().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace

MainMenu::SharedAssets& MainMenu::Shared() {
    // Built on the first call, so it doesn't depend on the order in which static objects are
    // initialised.
    static SharedAssets shared;
    return shared;
}

// This also clears the loaded flag, so the next show reads the colours and sprites again.
void MainMenu::ResetSharedAssets() { Shared() = SharedAssets{}; }

void MainMenu::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    fields.RefList("plantBarWidgets", plantBarWidgets);
    fields.Ref("moneyLabel", moneyLabel);
    fields.Ref("moneyUnitLabel", moneyUnitLabel);
    fields.Ref("gemsLabel", gemsLabel);
    fields.Ref("moneyEarningsLabel", moneyEarningsLabel);
    fields.Ref("moneyEarningsUnitLabel", moneyEarningsUnitLabel);
    fields.Ref("sweetsEarningsLabel", sweetsEarningsLabel);
    fields.Ref("sweetsEarningsUnitLabel", sweetsEarningsUnitLabel);
    fields.Ref("sweetsEarningIcon", sweetsEarningIcon);
    fields.Object("moneyEarningsGroup", [this](platform::GameObject* o) { moneyEarningsGroup = o; });
    fields.Object("sweetsEarningsGroup", [this](platform::GameObject* o) { sweetsEarningsGroup = o; });
    fields.RefList("tapBonusWidgets", tapBonusWidgets);
    fields.Ref("thermometerController", thermometerController);
    fields.Ref("birdGiftWidget", birdGiftWidget);
    fields.RefList("boosterBonusWidgets", boosterBonusWidgets);
    fields.RefList("fullWarningWidgets", fullWarningWidgets);
    fields.Object("videoPowerUpLabel", [this](platform::GameObject* o) { videoPowerUpLabel = o; });
    fields.Object("timeLeftContainer", [this](platform::GameObject* o) { timeLeftContainer = o; });
    fields.Ref("timeLeftLabel", timeLeftLabel);
    fields.RefList("saleButtonWidgets", saleButtonWidgets);
    fields.Ref("salesButton", salesButton);
    fields.Ref("shopButton", shopButton);
    fields.Object("bottomUIWidget", [this](platform::GameObject* o) { bottomUIWidget = o; });
    fields.Object("topButtonsWidget", [this](platform::GameObject* o) { topButtonsWidget = o; });
    fields.Object("tapScreen", [this](platform::GameObject* o) { tapScreen = o; });
    fields.Ref("videoButtonAnimator", videoButtonAnimator);
    fields.Ref("questImage", questImage);
    fields.Ref("plantsSelectorFx", plantsSelectorFx);
    fields.Ref("questInfoWidget", questInfoWidget);
    fields.Ref("challengeNotificationMenu", challengeNotificationMenu);
    fields.Ref("idleEventButton", idleEventButton);
    fields.Ref("googlePlayButton", googlePlayButton);
    fields.Object("boosterInventoryNotificationIcon",
                  [this](platform::GameObject* o) { boosterInventoryNotificationIcon = o; });
    fields.Ref("boosterInventoryButton", boosterInventoryButton);
    fields.Object("medalsButton", [this](platform::GameObject* o) { medalsButton = o; });
}

void MainMenu::Inject(kernel::DiContainer& container) {
    QuorvantaBasicMenu::Inject(container);
    // The first four services are kept as plain pointers, so they have to outlive their use by the
    // HUD. One that doesn't resolve leaves its member as it was.
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto m = container.TryResolve<MapSystem>()) _mapSystem = m.get();
    if (auto c = container.TryResolve<CharacterSystem>()) _characterSystem = c.get();
    if (auto u = container.TryResolve<server::UserController>()) _userController = u.get();
    if (auto i = container.TryResolve<presentation::FilteredInputModule>()) _filteredInputModule = i.get();
    // From here on the result is assigned directly: a service that doesn't resolve leaves null,
    // which the code using it has to test for.
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _gameDynamicModel = container.TryResolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _authenticationSystem = container.TryResolve<server::IAuthenticationSystem>();
    _questGroups = container.TryResolve<IQuestGroups>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
    _idleEventSystem = container.TryResolve<IIdleEventSystem>();
    _preferences = container.TryResolve<platform::IPreferenceStore>();
    _gamesService = container.TryResolve<platform::IGamesService>();
    // _menuProvider isn't resolved in this method, so it must be set by now; the base class's
    // Inject therefore runs first.
    _screens.SetProvider(_menuProvider.Get());
}

// Covers a HUD destroyed while it is shown, when OnOutAnimationStart has not released the
// subscriptions. They go before the base class tears down.
void MainMenu::OnDestroy() {
    ReleaseGems();
    ReleaseKitchens();
    QuorvantaBasicMenu::OnDestroy();
}

// Showing and hiding.

void MainMenu::LoadSharedAssets() {
    SharedAssets& shared = Shared();
    // Without a colour library the flag stays false, so a later show tries again.
    if (shared.loaded || !_colorLibrary) return;
    shared.loaded = true;
    const kernel::IColorLibrary& colors = *_colorLibrary;
    shared.googlePlayButtonConnected = colors.GetAssociatedColor("googlePlayButtonConnected");
    shared.googlePlayButtonDisconnected = colors.GetAssociatedColor("googlePlayButtonDisconnected");
    shared.until50 = colors.GetAssociatedColor("tapBonusWidgetColorUntil50");
    shared.until75 = colors.GetAssociatedColor("tapBonusWidgetColorUntil75");
    shared.until85 = colors.GetAssociatedColor("tapBonusWidgetColorUntil85");
    shared.upper85 = colors.GetAssociatedColor("tapBonusWidgetColorUpper85");
    shared.cool = colors.GetAssociatedColor("tapBonusWidgetColorCool");
    auto sprite = [this](const char* name) {
        // Without a provider or a matching sprite the requested name itself is kept, for example
        // icon_quest_completed. Because the loaded flag is already set, that choice stays until
        // ResetSharedAssets.
        auto* s = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(name) : nullptr;
        return s ? s->name() : std::string(name);
    };
    shared.questCompletedSprite = sprite(kQuestCompletedSprite);
    shared.questProgressSprite = sprite(kQuestProgressSprite);
}

void MainMenu::BuildBoosterMap() {
    _boosterBonusWidgetDictionary.clear();
    // The map is all or nothing: with four widgets it stays empty and BoosterWidget returns null
    // for each id. Widgets beyond the fifth are ignored.
    if (boosterBonusWidgets.size() < kBoosterWidgets) {
        platform::Log::Warning("#MAIN MENU#Check the widgets");
        return;
    }
    // The position in the scene's list decides the booster, so reordering that list would put
    // timers on the wrong widgets.
    _boosterBonusWidgetDictionary = {{eBoosterId::BOLT_2, boosterBonusWidgets[0]},
                                     {eBoosterId::BOLT_4, boosterBonusWidgets[1]},
                                     {eBoosterId::BOLT_50, boosterBonusWidgets[2]},
                                     {eBoosterId::ULTRA_QEV, boosterBonusWidgets[3]},
                                     {eBoosterId::EVENT_100, boosterBonusWidgets[4]}};
}

// Null means either that the id is not in the map or that its scene reference is empty, so callers
// need just one test.
BoosterBonusWidget* MainMenu::BoosterWidget(eBoosterId id) const {
    auto it = _boosterBonusWidgetDictionary.find(id);
    return it == _boosterBonusWidgetDictionary.end() ? nullptr : it->second.Get();
}

void MainMenu::OnInAnimationStart() {
    BuildBoosterMap();
    // The scene search runs only when the scene field gave no thermometer, and what it finds is
    // kept for later shows.
    if (!thermometerController) thermometerController = FirstOfType<presentation::ThermometerController>();
    SubscribeKitchens();
    // The bus reports only later changes, so the controller is looked up once by hand for the
    // kitchen that is already there.
    RefreshCookingController({});
    // Has to come before RefreshGooglePlayButtonColor, which reads the shared colours.
    LoadSharedAssets();
    SetIdleEventButtons();
    _challengesGroup = _questGroups ? _questGroups->Find(LocalQuestModel::CHALLENGE_GROUP) : nullptr;
    SubscribeGems();
    RefreshPlantBarWidgets();
    for (auto& w : tapBonusWidgets)
        if (auto* widget = w.Get()) widget->ForceHide();
    if (auto* t = thermometerController.Get()) t->ForceHide();
    if (auto* b = birdGiftWidget.Get()) b->Hide();
    for (size_t i = 0; i < fullWarningWidgets.size(); ++i) {
        auto* widget = fullWarningWidgets[i].Get();
        if (!widget) continue;
        platform::Ref<MainMenu> self = this;
        // Warnings alternate in the list: entries 0, 2 and 4 open the crop popup, entries 1, 3 and
        // 5 the shipping depot popup. The farm comes from the widget's own typeIndex, not from its
        // position here.
        if (i % 2 == 0)
            widget->SetClickCallback([self](FullWarningWidget* w) {
                if (auto* hud = self.Get()) hud->OnCropButtonClick(w->typeIndex);
            });
        else
            widget->SetClickCallback([self](FullWarningWidget* w) {
                if (auto* hud = self.Get()) hud->OnShippingDepotButtonClick(w->typeIndex);
            });
        widget->ForceHide();
    }
    CheckSale();
    for (auto& w : boosterBonusWidgets)
        if (auto* widget = w.Get()) widget->ForceHide();
    // Set before RefreshQuestButton, so that the mode left by the previous show doesn't carry over
    // into it.
    _questMode = eQuestMode::NONE;
    RefreshQuestButton();
    RefreshBoosterInventoryNotificationIcon();
    Activate(googlePlayButton, true);
    RefreshGooglePlayButtonColor();
    // Runs last, after the widgets have been hidden and the subscriptions made, so its values are
    // not overwritten by the resets above.
    Refresh();
}

void MainMenu::OnOutAnimationStart() {
    ReleaseKitchens();
    ReleaseGems();
    _challengesGroup.reset();
    // A reward may still be flying when the HUD leaves. Dropping the locks here keeps the counters
    // from being frozen at the next show, and a late unlock then only rewrites the label.
    _lockGems = false;
    _lockMoney = false;
    if (auto* fx = plantsSelectorFx.Get()) fx->Stop();
}

void MainMenu::SubscribeGems() {
    auto* users = _userController.Get();
    // A live subscription is kept, so two shows without a hide between them don't subscribe twice.
    if (!users || gemsSubscription_) return;
    platform::Ref<MainMenu> self = this;
    gemsSubscription_ = users->SubscribeLocal(kGemsResource, [self](int gems) {
        MainMenu* hud = self.Get();
        // A change during the lock is dropped, not stored. If gems go from 100 to 150 while one is
        // flying, the label stays at 100 until UnlockGems reads the amount anew.
        if (!hud || hud->_lockGems) return;
        if (auto* l = hud->gemsLabel.Get()) l->SetText(kernel::IntExtensions::ToDotSeparated(gems, "N0"));
    });
}

void MainMenu::ReleaseGems() {
    if (!gemsSubscription_) return;
    // The controller may be gone before the HUD; the subscription is then disposed of directly.
    if (auto* users = _userController.Get())
        users->UnSubscribeLocal(gemsSubscription_);
    else
        gemsSubscription_->Dispose();
    // Emptied so that the test in SubscribeGems lets the next show subscribe again.
    gemsSubscription_.reset();
}

void MainMenu::SubscribeKitchens() {
    if (!_messageBus || kitchensConnection_.Connected()) return;
    // The handler is bound to a plain this, unlike the gems callback with its Ref, so the
    // connection must be released before the HUD is destroyed.
    kitchensConnection_ =
        _messageBus->ConnectToGlobalBus<RefreshKitchenEvent, &MainMenu::RefreshCookingController>(this);
}

void MainMenu::ReleaseKitchens() {
    kitchensConnection_.Disconnect();
}

// The event is only a signal and its content is not read: the controller at 0, 0 is looked up
// afresh, and without a map system the reference is cleared.
void MainMenu::RefreshCookingController(const RefreshKitchenEvent&) {
    cookingController = _mapSystem ? _mapSystem->FindCookingController(0, 0) : nullptr;
}

// Counters.

void MainMenu::UnlockMoney() {
    // The label is written at once, so the counter shows the new total as the reward lands.
    _lockMoney = false;
    RefreshMoney();
}

void MainMenu::UnlockGems() {
    _lockGems = false;
    // Without a user controller the counter shows 0.
    const int gems = _userController ? _userController->GetResourceAmount(kGemsResource) : 0;
    if (auto* l = gemsLabel.Get()) l->SetText(kernel::IntExtensions::ToDotSeparated(gems, "N0"));
}

void MainMenu::SetMoney(double money) {
    std::string unit;
    std::string number = ExtensionsUtil::ToLongUnit(money, unit);
    if (auto* l = moneyLabel.Get()) l->SetText(number);
    if (auto* l = moneyUnitLabel.Get()) l->SetText(unit);
}

// Neither this method nor SetMoney looks at _lockMoney, so a caller that has to respect the lock
// must test it first. Without a model the label keeps its text.
void MainMenu::RefreshMoney() {
    if (_gameController && _gameController->model) SetMoney(_gameController->model->currentMoney);
}

// Bars and small parts.

IPlantBarWidget* MainMenu::GetPlantBarWidget(int typeIndex) {
    // An index of -1 or one equal to the list's size gives null. An index in range can give null
    // too, when that scene reference is empty.
    if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= plantBarWidgets.size()) return nullptr;
    return plantBarWidgets[static_cast<size_t>(typeIndex)].Get();
}

// A bar's position is its farm index, so bar 2 shows farm 2. A bar whose farm has no model is
// hidden, and running this again updates the bars in place.
void MainMenu::RefreshPlantBarWidgets() {
    for (size_t i = 0; i < plantBarWidgets.size(); ++i) {
        auto* widget = plantBarWidgets[i].Get();
        if (!widget) continue;
        if (auto* tab = widget->button.Get()) {
            // OnPlantButtonClick reads this index back from the tab to find the farm.
            tab->SetIndex(static_cast<int>(i));
            platform::Ref<MainMenu> self = this;
            tab->SetRadioButtonCallback([self](presentation::RadioButton* b) {
                if (auto* hud = self.Get()) hud->OnPlantButtonClick(b);
            });
        }
        FarmModel* farm = _farmSystem ? _farmSystem->GetModel(static_cast<int>(i)) : nullptr;
        if (farm) {
            widget->SetFarmModel(*farm);
            widget->Show();
        } else {
            widget->Hide();
        }
    }
}

void MainMenu::RefreshBoosterInventoryNotificationIcon() {
    // The player's items of the framework's other modules share the container:
    // only a booster held counts.
    bool any = false;
    if (_gameDynamicModel && _gameStaticModel)
        for (const auto& id : _gameStaticModel->Boosters()) {
            auto item = _gameDynamicModel->GetItemByTemplateId(id);
            if (item && item->quantity > 0) {
                any = true;
                break;
            }
        }
    // Without the player's items or the booster list the icon is switched off rather than left as
    // it was.
    Activate(boosterInventoryNotificationIcon, any);
}

void MainMenu::EnableUI() {
    // topButtonsWidget decides for the whole group: without it the shop button and the bottom bar
    // are left alone as well.
    if (!topButtonsWidget) return;
    Activate(shopButton, true);
    Activate(bottomUIWidget, true);
    Activate(topButtonsWidget, true);
    if (auto* q = questInfoWidget.Get()) q->HideNow();
    CheckSale();
}

void MainMenu::DisableTopUI() {
    if (!topButtonsWidget) return;
    Activate(shopButton, false);
    Activate(topButtonsWidget, false);
    if (auto* q = questInfoWidget.Get()) q->gameObject()->SetActive(false);
}

void MainMenu::EnableTopUI() {
    if (!topButtonsWidget) return;
    Activate(shopButton, true);
    Activate(topButtonsWidget, true);
    // The bubble is switched off here just as in DisableTopUI, so it doesn't come back together
    // with the buttons.
    if (auto* q = questInfoWidget.Get()) q->gameObject()->SetActive(false);
}

void MainMenu::DisableBottomUI() { Activate(bottomUIWidget, false); }
void MainMenu::EnableBottomUI() { Activate(bottomUIWidget, true); }
void MainMenu::ShowTapScreen() { Activate(tapScreen, true); }
void MainMenu::HideTapScreen() { Activate(tapScreen, false); }

QuestSign* MainMenu::GetQuestSign() {
    // The search is repeated while nothing has been found, so a sign loaded after the HUD is
    // picked up by a later call.
    if (!_questSign) _questSign = FirstOfType<QuestSign>();
    return _questSign.Get();
}

bool MainMenu::TutorialRunning() const { return _userModel && _userModel->isTutorialRunning; }
// Without a user model the player counts as online and, in TutorialRunning, as outside the
// tutorial.
bool MainMenu::Online() const { return !_userModel || !_userModel->isOffline; }

// Buttons.

void MainMenu::OnShopButtonClick() { _screens.Open("ShopPopup"); }
void MainMenu::OnSettingsButtonClick() { _screens.Open("SettingsPopup"); }
void MainMenu::OnPrestigeButtonClick() { _screens.Open("PrestigePopup"); }
void MainMenu::OnVideoButtonClick() { _screens.Open("MultiplyEarningsPopup"); }
void MainMenu::OnPremiumResearchButtonClick() { _screens.Open("PremiumResearchPopup"); }
void MainMenu::OnBoosterInventoryButtonClick() { _screens.Open("BoosterInventoryPopup"); }
void MainMenu::OnIdleEventButtonClick() { _screens.Open("IdleEventRewardsPopup"); }
void MainMenu::OnMedalsButtonClick() { _screens.Open("MedalsPopup"); }

void MainMenu::OnResearchButtonClick() {
    // The research screen picks the farm itself when it has none.
    _screens.Open<presentation::BasicMenu>("ResearchPopup", [](presentation::BasicMenu& popup) { popup.SetModel({}); },
                                           "for the farm it picks");
}

void MainMenu::OnQuestButtonClick() {
    // A missing controller or model counts as having no quest and leads to ChallengesPopup.
    const bool quest = _gameController && _gameController->model && _gameController->model->currentLocalQuest;
    _screens.Open(quest ? "QuestPopup" : "ChallengesPopup");
}

void MainMenu::OnPlantButtonClick(presentation::RadioButton* tab) {
    FarmModel* farm = tab && _farmSystem ? _farmSystem->GetModel(tab->index) : nullptr;
    // A tab without a farm opens nothing, whereas the crop and depot handlers open their popup
    // even with a null farm.
    if (!farm) return;
    _screens.Open<presentation::BasicMenu>(
        "EvolutionPopup", [farm](presentation::BasicMenu& popup) { popup.SetModel(farm); },
        "for the farm " + std::to_string(farm->id()));
}

void MainMenu::OnCropButtonClick(int farmIndex) {
    FarmModel* farm = _farmSystem ? _farmSystem->GetModel(farmIndex) : nullptr;
    // The farm may be null here and is passed on as it is, so the popup has to accept a null
    // model.
    _screens.Open<presentation::BasicMenu>(
        "CropPopup", [farm](presentation::BasicMenu& popup) { popup.SetModel(farm); },
        "for the farm " + std::to_string(farmIndex));
}

void MainMenu::OnShippingDepotButtonClick(int farmIndex) {
    FarmModel* farm = _farmSystem ? _farmSystem->GetModel(farmIndex) : nullptr;
    _screens.Open<presentation::BasicMenu>(
        "ShippingDepotPopup", [farm](presentation::BasicMenu& popup) { popup.SetModel(farm); },
        "for the farm " + std::to_string(farmIndex));
}

// The platform games service.

void MainMenu::RefreshGooglePlayButtonColor() {
    auto* button = googlePlayButton.Get();
    if (!button || !button->icon) return;
    // Without an authentication system the button takes the signed-out colour.
    const bool signedIn = _authenticationSystem && _authenticationSystem->IsAuthenticated();
    button->icon->SetColor(signedIn ? Shared().googlePlayButtonConnected : Shared().googlePlayButtonDisconnected);
}

void MainMenu::OnGooglePlayButtonClick() {
    if (!_authenticationSystem) return;
    if (_authenticationSystem->IsAuthenticated()) {
        ShowAchievements();
        return;
    }
    // Sign-in may answer after the HUD is gone, so the callback holds a Ref and tests it. On
    // success the achievements follow without a second click.
    platform::Ref<MainMenu> self = this;
    _authenticationSystem->Authenticate(
        [self](const std::string&) {
            if (auto* hud = self.Get()) {
                hud->RefreshGooglePlayButtonColor();
                hud->ShowAchievements();
            }
        },
        [](const std::string& info) { platform::Log::Error("OnGooglePlayButtonClick Authenticate fail: " + info); });
}

void MainMenu::ShowAchievements() {
    // Used only during this call, so it can capture this; closed may run much later and takes a
    // Ref instead.
    auto signedIn = [this] { return _authenticationSystem && _authenticationSystem->IsAuthenticated(); };
    platform::Log::Info(std::string("antes de mostrar achievements. User autenticado? ") + (signedIn() ? "True" : "False"));
    platform::Ref<MainMenu> self = this;
    auto closed = [self] {
        MainMenu* hud = self.Get();
        if (!hud) return;
        // The sign-in state may have changed while the achievements were open, so it is read
        // again, and both the stored flag and the button colour follow the new value.
        const bool now = hud->_authenticationSystem && hud->_authenticationSystem->IsAuthenticated();
        if (hud->_preferences) hud->_preferences->SetBool(kHasBeenAuthenticated, now);
        platform::Log::Info(std::string("despues de mostrar achievements. User autenticado? ") + (now ? "True" : "False"));
        hud->RefreshGooglePlayButtonColor();
    };
    // Without a games service closed runs at once, so the flag and the colour are still brought up
    // to date.
    if (_gamesService)
        _gamesService->ShowAchievementsUI(closed);
    else
        closed();
}

}  // namespace quorvanta
