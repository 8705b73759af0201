#pragma once
// One booster offer of the shop's booster tab: the booster's texts and icon,
// its gem price (the in-game offer whose id is the booster's id name) on the
// purchase button, the disabled button while the gems do not cover it, and a
// purchase with gems ("Buy/InGame", context "BoosterShop") whose success
// refreshes the HUD's booster badge, sends a flying booster to the inventory
// button and runs the shop's purchase callback; a refused purchase shows the
// error message.
#include <functional>
#include <memory>

#include "data/InGameStaticModel.h"
#include "game/model/BoosterStaticModel.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"

namespace server {
class CallInGame;
class UserController;
}  // namespace server

namespace services {
class InGameSystem;
}

namespace quorvanta {

class GameStaticModel;

class BoosterShopWidget : public presentation::BasicButton {
public:
    using OnPurchase = std::function<void()>;
    static constexpr const char* kContext = "BoosterShop";
    static constexpr const char* kPurchaseFx = "FX_UpgradePremiumButton";
    static constexpr const char* kGems = "gems";

    platform::Ref<platform::Label> title, durationLabel, earningsLabel, descriptionLabel;
    platform::Ref<presentation::BasicButton> purchaseButton, disabledPurchaseButton;
    std::shared_ptr<BoosterStaticModel> boosterStaticModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;

    void SetBoosterStaticModel(std::shared_ptr<BoosterStaticModel> booster) { boosterStaticModel = std::move(booster); }
    void SetPurchaseCallback(OnPurchase callback) { _onPurchase = std::move(callback); }
    void Show();
    void Hide();
    void RefreshButton();
    void OnButtonClick();
    void ShowUpgradeFx();
    void OnInGamePurchaseFinished(const server::CallInGame& call);
    void OnPurchaseError();

    std::shared_ptr<const corebase::InGameStaticModel> inGame() const { return _inGame; }
    int Price() const { return _inGame ? _inGame->amount : 0; }

private:
    int Gems() const;

    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    platform::Ref<server::UserController> _userController;
    std::shared_ptr<GameStaticModel> _staticModel;
    std::shared_ptr<services::InGameSystem> _inGameSystem;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<const corebase::InGameStaticModel> _inGame;
    OnPurchase _onPurchase;
};

}  // namespace quorvanta
