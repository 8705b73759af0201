#pragma once
// The shop ("ShopPopup"): two tabs, the real-money packs of category 0 (each
// a ShopWidget with its store price, bought through the store in the context
// "Shop") and the gem-priced boosters that are not event-only (each a
// BoosterShopWidget). Filled from the static data every time it opens, on
// the packs tab; offline it shows only the label that asks for a connection.
//
// A bought pack sends flying gems to the HUD's gems counter, which the
// purchase locked; a pack with ancient seeds first shows the ancient-seeds
// transition and sends the gems 11 seconds later. That delayed step dies
// with the widget (hidden, disabled or destroyed, or the shop with it), and
// then unlocks the counter itself. Every other end of a purchase unlocks the
// counter at once; an error also shows the error message.
#include <functional>
#include <memory>
#include <vector>

#include "data/InAppStaticModel.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "presentation/kit/QuorvantaButtonTween.h"
#include "presentation/kit/RadioButton.h"
#include "screens/shop/BoosterShopWidget.h"

namespace corebase {
class INativeInAppSystem;
}
namespace server {
class CallInApp;
class UserController;
class UserModel;
}  // namespace server
namespace services {
class IInAppSystem;
}

namespace quorvanta {

class GameController;
class GameStaticModel;

class ShopWidget : public presentation::BasicButton {
public:
    using OnPurchase = std::function<void()>;
    static constexpr const char* kContext = "Shop";
    static constexpr const char* kAncientSeeds = "ancient_seeds";
    static constexpr float kAncientSeedsDelay = 11;

    platform::Ref<platform::Label> title, amountLabel, ancientSeedsLabel;
    platform::Ref<platform::Image> featuredFrame;
    platform::Ref<platform::Label> featuredLabel, priceLabel;
    std::shared_ptr<const corebase::InAppStaticModel> inAppStaticModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;
    void OnDisable() override;

    void SetInAppStaticModel(std::shared_ptr<const corebase::InAppStaticModel> pack) { inAppStaticModel = std::move(pack); }
    void SetPurchaseCallback(OnPurchase callback) { _onPurchase = std::move(callback); }
    void Show();
    void Hide();
    void SetPrice();
    void OnButtonClick();
    void OnInAppPurchaseFinished(const server::CallInApp& call);
    void ShowFlyingGems();
    bool isWaitingForSeeds() const { return _delayed.IsRunning(); }

private:
    int AncientSeeds() const;
    platform::Routine FinishAfterSeeds();
    void CancelDelayed();
    void Finish();

    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<services::IInAppSystem> _inAppSystem;
    std::shared_ptr<corebase::INativeInAppSystem> _nativeInAppSystem;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    GameController* _gameController = nullptr;
    platform::Ref<server::UserController> _userController;
    OnPurchase _onPurchase;
    platform::RoutineHandle _delayed;
};

class ShopTabButton : public presentation::RadioButton {
public:
    platform::Ref<platform::Image> frame;
    platform::Ref<presentation::QuorvantaButtonTween> buttonTween;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show();
    void Hide();
    void SetButtonColor(const platform::Color& color);

    static const platform::Color& selectedColor() { return _selected; }
    static const platform::Color& deselectedColor() { return _deselected; }
    static void ResetSharedColors() { _colorsRead = false; }

private:
    platform::Tween ColorTween(bool selected);
    static inline bool _colorsRead = false;
    static inline platform::Color _selected, _deselected;
};

class ShopPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "ShopPopup";

    std::vector<platform::Ref<ShopWidget>> shopWidgets;
    std::vector<platform::Ref<BoosterShopWidget>> boosterShopWidgets;
    platform::Ref<platform::Label> requiresOnlineLabel;
    platform::Ref<platform::GameObject> shopWidgetsLayoutObject, boosterShopWidgetsLayoutObject;
    std::vector<platform::Ref<ShopTabButton>> tabButtons;
    platform::Ref<platform::GameObject> boltDescriptionWidget;
    platform::Ref<platform::Label> boltDescriptionLabel;
    platform::Ref<platform::GameObject> ancientSeedsDescriptionWidget;
    platform::Ref<platform::Label> ancientSeedsDescriptionLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnTabButtonClick(presentation::RadioButton* button);
    void OnShopWidgetPurchase();

    ShopTabButton* selectedTab() const { return _selected.Get(); }
    int boosterWidgetsUsed() const { return _boosterWidgetsUsed; }

private:
    std::shared_ptr<GameStaticModel> _staticModel;
    std::shared_ptr<server::UserModel> _userModel;
    platform::Ref<ShopTabButton> _selected;
    int _boosterWidgetsUsed = 0;
};

}  // namespace quorvanta
