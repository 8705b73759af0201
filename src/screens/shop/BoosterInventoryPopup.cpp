/*
 * Fills the booster popup with pooled widgets and carries the use of a booster from tap to effect.
 * Each opening returns the old widgets, then takes, injects, fills, shows and places one per
 * booster in the static data. A tap sends a consume call; on success OnConsumed changes the game
 * model first and then plays the effect, which also hides the popup. The booster in use is held in
 * _consuming apart from the one on display, because a pooled widget can be emptied while the call
 * is under way. When the closing animation ends, or the popup is destroyed, the widgets go back to
 * the pool.
 */
#include "screens/shop/BoosterInventoryPopup.h"

#include <algorithm>

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/calls/GameCalls.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/RectTransform.h"
#include "presentation/pools/SceneObjectPools.h"
#include "server/account/UserModel.h"
#include "screens/hud/MainMenu.h"
#include "screens/loading/LoadingScreens.h"
#include "screens/shop/ShopDialogs.h"

namespace quorvanta {

namespace {


// The sound each booster plays when used.
const char* UseSound(BoosterStaticModel::eBoosterId id) {
    using Id = BoosterStaticModel::eBoosterId;
    // BOLT_50 and EVENT_100 share one sound. An id without a case yields an empty name, which
    // ShowEffect still hands to the sound player.
    switch (id) {
        case Id::BOLT_2: return "booster_x2";
        case Id::BOLT_4: return "booster_x4";
        case Id::BOLT_50:
        case Id::EVENT_100: return "booster_x50";
        case Id::ULTRA_QEV: return "booster_qevs";
        case Id::MANY_BIRD: return "booster_birds";
        case Id::TIME_MACHINE: return "booster_time";
        default: return "";
    }
}

}  // namespace

// One colour set serves all widgets, so the colour library is asked by the first Show that has one
// and not by each widget. ResetSharedColors puts back a default set with loaded false, which makes
// the next such Show read it again.
BoosterItemWidget::SharedColors& BoosterItemWidget::Shared() {
    static SharedColors colors;
    return colors;
}

void BoosterItemWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("title", title);
    fields.Ref("icon", icon);
    fields.Ref("durationLabel", durationLabel);
    fields.Ref("earningsLabel", earningsLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("useButton", useButton);
    fields.Ref("disabledUseButton", disabledUseButton);
    fields.Ref("frame", frame);
    fields.Ref("amountLabel", amountLabel);
    fields.Ref("requiresOnlineLabel", requiresOnlineLabel);
}

void BoosterItemWidget::Inject(kernel::DiContainer& container) {
    _container = &container;
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _gameDynamicModel = container.TryResolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
    _idleEventSystem = container.TryResolve<IIdleEventSystem>();
}

void BoosterItemWidget::Start() {
    // Only the usable button gets a callback; the disabled one is a separate object that
    // RefreshButton swaps in.
    if (auto* b = useButton.Get()) b->SetSuccessCallback([this] { OnButtonClick(); });
}

// Without a time source the clock reads 0, so end times would count from 0.
int BoosterItemWidget::Now() const { return _serverTime ? _serverTime->Time() : 0; }

// Expects the container and the booster to be set beforehand, as SetBoosterWidgets does. Without a
// booster the object turns active but its texts and button stay untouched.
void BoosterItemWidget::Show() {
    gameObject()->SetActive(true);
    // A pooled widget may still carry the flag from an earlier use, which would make it ignore
    // taps.
    _processing = false;
    SharedColors& colors = Shared();
    if (!colors.loaded && _colorLibrary) {
        colors.loaded = true;
        colors.frameDefault = _colorLibrary->GetAssociatedColor("boosterItemWidgetFrameDefault");
        colors.frameLocked = _colorLibrary->GetAssociatedColor("boosterItemWidgetFrameLocked");
        colors.frameEmpty = _colorLibrary->GetAssociatedColor("boosterItemWidgetFrameEmpty");
        colors.requiresOnlineDefault = _colorLibrary->GetAssociatedColor("boosterRequiresOnlineDefault");
        colors.requiresOnlineEmpty = _colorLibrary->GetAssociatedColor("boosterRequiresOnlineEmpty");
    }
    if (!boosterStaticModel) return;
    shop::SetBoosterTexts(*boosterStaticModel,
                          {title.Get(), durationLabel.Get(), earningsLabel.Get(), descriptionLabel.Get()});
    shop::SetSpriteByName(icon.Get(), boosterStaticModel->icon, _assetProvider.get());
    RefreshButton();
}

void BoosterItemWidget::RefreshButton() {
    if (!boosterStaticModel) return;
    const SharedColors& colors = Shared();
    const std::string id(platform::EnumName(boosterStaticModel->id));
    // Inventory items are looked up by the name of the booster's enum value, so that name has to
    // equal the item's template id. ApplyBooster uses the same key to remove the item.
    auto item = _gameDynamicModel ? _gameDynamicModel->GetItemByTemplateId(id) : nullptr;
    const bool held = item && item->quantity > 0;
    const bool eventRunning = _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
    // The lock needs both a running event and a booster marked for it. With three held and locked,
    // the widget reads "x3" but is grey with the disabled button.
    _locked = eventRunning && boosterStaticModel->locked_in_event;
    _quantity = held ? item->quantity : 0;
    if (auto* l = amountLabel.Get()) l->SetText("x" + std::to_string(_quantity));
    if (auto* i = icon.Get()) i->SetMaterial(_locked ? kGreyMaterial : "");
    // The lock takes precedence over the stock: a locked booster gets the locked frame whether or
    // not one is held, and the empty frame is left for an unlocked booster with none.
    if (auto* f = frame.Get()) f->SetColor(_locked ? colors.frameLocked : held ? colors.frameDefault : colors.frameEmpty);
    if (auto* l = requiresOnlineLabel.Get())
        l->SetColor(_locked || held ? colors.requiresOnlineDefault : colors.requiresOnlineEmpty);
    const bool offline = _userModel && _userModel->isOffline;
    // Offline hides both buttons and shows the online notice instead, whatever the stock or the
    // lock; the early return keeps the code below from turning a button back on.
    if (offline) {
        shop::SetActive(useButton.Get(), false);
        shop::SetActive(disabledUseButton.Get(), false);
        shop::SetActive(requiresOnlineLabel.Get(), true);
        return;
    }
    shop::SetActive(requiresOnlineLabel.Get(), false);
    // Online exactly one of the two buttons is active, as their conditions are opposites.
    const bool usable = held && !_locked;
    shop::SetActive(useButton.Get(), usable);
    shop::SetActive(disabledUseButton.Get(), !usable);
}

void BoosterItemWidget::Hide() {
    // Dropping the booster makes a late tap or refresh return early. _consuming is left alone, so
    // a call still under way keeps its booster.
    boosterStaticModel.reset();
    gameObject()->SetActive(false);
}

void BoosterItemWidget::OnButtonClick() {
    if (_processing || !boosterStaticModel || !_container) return;
    // The button is only shown for a held booster that may be used; a stale tap changes nothing.
    if (_quantity <= 0 || _locked || (_userModel && _userModel->isOffline)) return;
    auto call = _container->TryResolve<CallConsumeBoost>();
    if (!call) return;
    _processing = true;
    // Shares ownership of the booster being used, so the answer applies this one even if the
    // widget has been hidden and its displayed booster cleared.
    _consuming = boosterStaticModel;
    call->boostId(_consuming->id);
    platform::Ref<BoosterItemWidget> self = this;
    call->Call(
        [self](server::CallBase&) {
            if (auto* widget = self.Get()) widget->OnConsumed();
        },
        [self](server::CallBase&) {
            // A refused or failed use changes nothing in the model; only the tap guard is lifted
            // so that the player may try again.
            if (auto* widget = self.Get()) widget->_processing = false;
        });
}

// The order matters: ShowEffect clears _consuming, so the model has to be changed before it runs.
void BoosterItemWidget::OnConsumed() {
    _processing = false;
    if (_consuming) ApplyBooster(*_consuming);
    ShowEffect();
}

void BoosterItemWidget::ApplyBooster(const BoosterStaticModel& booster) {
    if (!_gameController || !_gameController->model) return;
    GameModel& model = *_gameController->model;
    const int now = Now();
    const int duration = booster.duration;
    if (booster.id == eBoosterId::TIME_MACHINE) {
        // The earnings are worked out before the end times below are moved, so the calculation
        // still meets them as they stood. The window runs from now to now plus the duration.
        if (_farmSystem) model.AddMoney(_farmSystem->CalculateMoneyEarned(now, now + duration));
        // Running boosters end that much earlier (on purpose: the time machine
        // spends their time too); the time machine has no end of its own.
        if (model.boosterEndTimestamps)
            for (auto& [id, end] : *model.boosterEndTimestamps)
                if (end > now) end -= duration;
        // The video power-up is shifted by the same rule as the boosters. With now 1000 and a
        // duration of 600, an end of 1900 becomes 1300, an end of 1200 becomes 600 and so lies in
        // the past, and an end of 1000 or less is not moved.
        if (model.finishVideoPowerUpTimestamp > now) model.finishVideoPowerUpTimestamp -= duration;
    } else {
        if (!model.boosterEndTimestamps) model.boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
        // A running booster is extended from its end, an expired one starts from now. With now
        // 1000 and a duration of 600, an end of 1300 gives 1900, while an old end of 400 gives
        // 1600.
        const int end = model.GetBoosterEndTimestamp(booster.id);
        (*model.boosterEndTimestamps)[booster.id] = std::max(now, end) + duration;
    }
    // _quantity is the count from the last RefreshButton; 1 means the last one was just used, so
    // its item entry is taken out of the local inventory.
    if (_quantity == 1 && _gameDynamicModel) {
        const std::string id(platform::EnumName(booster.id));
        if (auto item = _gameDynamicModel->GetItemByTemplateId(id)) _gameDynamicModel->RemoveItem(item->id);
    }
    if (auto* hud = shop::Hud(_menuProvider.Get())) hud->RefreshBoosterInventoryNotificationIcon();
    // Runs after the removal, so the count, frame and buttons are drawn from the changed
    // inventory.
    RefreshButton();
    _gameController->RefreshQuestProgress();
}

void BoosterItemWidget::ShowEffect() {
    if (!_consuming) return;
    if (_musicSystem) _musicSystem->PlayUISound(UseSound(_consuming->id), "");
    switch (_consuming->id) {
        case eBoosterId::ULTRA_QEV:
        case eBoosterId::MANY_BIRD: ShowBoltEffect(true); break;
        case eBoosterId::TIME_MACHINE:
            // The time machine opens its own loading screen in place of a pooled effect, once the
            // menu is delivered.
            if (auto* provider = _menuProvider.Get())
                provider->GetMenu<TimeMachineLoadingScreen>(TimeMachineLoadingScreen::kMenuName,
                                                            [](TimeMachineLoadingScreen* screen) {
                                                                if (screen) screen->Show();
                                                            });
            break;
        default: ShowBoltEffect(false); break;
    }
    // Cleared only now because ShowBoltEffect reads the effect name from it. Hiding the popup
    // comes last; its widgets are freed when the closing animation ends.
    _consuming.reset();
    if (auto* provider = _menuProvider.Get())
        if (auto* popup = provider->GetMenuNow<BoosterInventoryPopup>(BoosterInventoryPopup::kMenuName)) popup->Hide();
}

void BoosterItemWidget::ShowBoltEffect(bool atCentre) {
    MainMenu* hud = shop::Hud(_menuProvider.Get());
    if (!hud || !_consuming) return;
    const platform::Rect screen = platform::RectTransform::ScreenRectOf(*hud->gameObject());
    platform::Vector2 at = screen.center();
    if (!atCentre) {
        // Across the HUD at the height of its money label.
        at.x = screen.x + screen.width / 2;
        // Only the height changes. If the HUD has no money label, the effect stays at the screen's
        // centre height.
        if (auto* money = hud->moneyLabel.Get()) at.y = shop::ScreenPosition(money->gameObject()).y;
    }
    shop::PlayPooledEffect(_consuming->fx, at);
}

void BoosterInventoryPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("boltDescriptionLabel", boltDescriptionLabel);
    fields.Object("scrollContent", [this](platform::GameObject* o) { scrollContent = o; });
    // At least one column is enforced, because the grid placement divides by this number.
    columns = std::max(1, fields.Int("columns", columns));
    cellSize = fields.Vector3Field("cellSize", cellSize);
}

void BoosterInventoryPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _container = &container;
    _staticModel = container.TryResolve<GameStaticModel>();
}

void BoosterInventoryPopup::OnInAnimationStart() { SetBoosterWidgets(); }

void BoosterInventoryPopup::SetBoosterWidgets() {
    // Frees first, so that a repeated opening does not leave a second set of widgets in the grid.
    FreeWidgets();
    auto* pool = WidgetPool::instance();
    if (!pool || !_staticModel) return;
    for (const auto& [id, booster] : _staticModel->boosters) {
        platform::GameObject* copy = pool->getObject(kItemWidget, true);
        auto* widget = copy ? copy->GetComponent<BoosterItemWidget>() : nullptr;
        // An object without the widget component goes back to the pool and the loop ends, as the
        // next copy would come from the same pool entry. The description label below is still
        // filled.
        if (!widget) {
            platform::Log::Error("#SHOP# no BoosterItemWidget in the widget pool");
            if (copy) pool->unloadObject(copy, true, 0);
            break;
        }
        // Injection comes before Show, which needs the asset provider, the inventory and the other
        // services to fill the widget.
        if (_container) _container->InjectGameObject(*copy);
        widget->SetBoosterStaticModel(booster);
        widget->Show();
        if (auto* content = scrollContent.Get()) copy->SetParent(content);
        copy->transform.localScale = {1, 1, 1};
        if (auto* rect = copy->GetComponent<platform::RectTransform>()) {
            // The index is the number of widgets already placed, so it has to be read before this
            // one is appended.
            const int i = static_cast<int>(_itemWidgets.size());
            rect->anchorMin = rect->anchorMax = {0, 1};
            rect->pivot = {0, 1};
            // Cells fill row by row from the top left, with y going down as negative values. With
            // 2 columns and cells of 420 by 330, index 3 is column 1, row 1, and lands at (420,
            // -330).
            rect->anchoredPosition = {static_cast<float>(i % columns) * cellSize.x,
                                      -static_cast<float>(i / columns) * cellSize.y};
        }
        _itemWidgets.emplace_back(widget);
    }
    if (auto* l = boltDescriptionLabel.Get()) l->SetText(shop::BoltDescription(*_staticModel));
}

void BoosterInventoryPopup::OnOutAnimationEnd() { FreeWidgets(); }

void BoosterInventoryPopup::OnDestroy() {
    // Covers a popup destroyed before its closing animation ended. If the widgets are already
    // back, the list is empty and this does nothing.
    FreeWidgets();
    QuorvantaBasicPopup::OnDestroy();
}

// Skips widgets that no longer exist and hides the others before returning them, so none goes back
// to the pool with a booster still set. Without a pool they are still hidden, and the list is
// emptied either way, which makes repeated calls harmless.
void BoosterInventoryPopup::FreeWidgets() {
    auto* pool = WidgetPool::instance();
    for (auto& ref : _itemWidgets) {
        auto* widget = ref.Get();
        if (!widget) continue;
        widget->Hide();
        if (pool) pool->unloadObjectNow(widget->gameObject(), true);
    }
    _itemWidgets.clear();
}

}  // namespace quorvanta
