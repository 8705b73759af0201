/*
 * Offers a gift of gold or gems for watching a video. Accepting starts the video, and its success
 * leads to Grant: gold is paid to the local model at once, while gems need a server call that
 * keeps the HUD's gem counter locked until the reply. `_busy` blocks a second tap during this, and
 * `_gemsLocked` records whether this popup still has to release the counter.
 */
#include "screens/rewards/BirdVideoPopup.h"

#include "game/GameController.h"
#include "game/calls/GameCalls.h"
#include "game/model/ExtensionsUtil.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/hud/MainMenu.h"
#include "screens/kit/RewardFlow.h"
#include "screens/kit/ScreenOpener.h"
#include "screens/kit/WidgetToggles.h"
#include "services/VideoAdSystem.h"

namespace quorvanta {

void BirdVideoPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "giftIcon", giftIcon);
    widgets::Bind(fields, "giftLabel", giftLabel);
}

void BirdVideoPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _container = &container;
    _videoAdSystem = container.TryResolve<services::VideoAdSystem>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
}

void BirdVideoPopup::Show() { ScreenOpener::ShowMenu(*this); }

// Gift type and amount are read here, so they must be set before the popup is shown. The video is
// requested now to give it time to load before the tap.
void BirdVideoPopup::OnInAnimationStart() {
    _busy = _gemsLocked = false;
    if (_videoAdSystem) _videoAdSystem->PreloadVideo({});
    std::string icon, text;
    if (_giftType == eGiftType::GEMS) {
        icon = "icon_gem";
        text = kernel::IntExtensions::ToDotSeparated(static_cast<int32_t>(_giftAmount)) + COLOR_INFIX +
               platform::LocalizationService::Get().GetText("gems", "RESOURCES");
    } else {
        icon = "icon_gold";
        std::string unit;
        const std::string number = ExtensionsUtil::ToLongUnit(_giftAmount, unit);
        text = number + COLOR_INFIX + unit;
    }
    if (auto* label = giftLabel.Get()) label->SetText(text);
    if (auto* image = giftIcon.Get()) {
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(icon) : nullptr;
        image->SetSprite(sprite ? sprite->name() : icon);
    }
}

void BirdVideoPopup::OnOutAnimationStart() {
    // Covers a popup that closes while the gem claim is still waiting for its reply.
    if (_gemsLocked)
        if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) hud->UnlockGems();
    _gemsLocked = false;
}

void BirdVideoPopup::OnAcceptButtonClick() {
    if (!isVisible() || _busy) return;
    _busy = true;
    // Exactly one outcome matters to the popup: Grant after a watched video, or the second
    // callback, which hides the popup without a gift.
    RewardFlow::ShowVideo(
        _videoAdSystem.get(), _serverTime.get(), kPlacement, this, _videoStartTimestamp, [this] { Grant(); },
        [this] {
            _busy = false;
            Hide();
        });
}

// The origin is taken first, while the popup is still in place, because the gift flies from its
// centre.
void BirdVideoPopup::Grant() {
    const platform::Vector2 origin = RewardFlow::ScreenCenter(*gameObject());
    if (_giftType == eGiftType::GOLD) {
        RewardFlow::Fly(_menuProvider.Get(), FlyingResourceWidget::eType::GOLD, origin);
        if (GameModel* model = _gameController ? _gameController->model.get() : nullptr) model->AddMoney(_giftAmount);
        _busy = false;
        Hide();
        return;
    }
    if (!_container) {
        _busy = false;
        return;
    }
    // Lock and flag are set before the call goes out, so that even an immediate reply finds them
    // in place.
    if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) hud->LockGems();
    _gemsLocked = true;
    // The callbacks capture `this`, which may be destroyed before the reply; `alive` has to be
    // tested before any member is touched.
    platform::Ref<platform::Component> alive = this;
    auto call = _container->Instantiate<CallDroneClaim>();
    call->Call(
        [this, alive, origin](server::CallBase&) {
            if (!alive) return;
            // Cleared before Hide, so that OnOutAnimationStart does not release the counter the
            // gems are still flying to.
            _gemsLocked = false;
            _busy = false;
            RewardFlow::Fly(_menuProvider.Get(), FlyingResourceWidget::eType::GEMS, origin);
            Hide();
        },
        [this, alive](server::CallBase&) {
            if (!alive) return;
            if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) hud->UnlockGems();
            _gemsLocked = false;
            _busy = false;  // the offer stays open
        });
}

}  // namespace quorvanta
