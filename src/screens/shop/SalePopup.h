#pragma once
// A running sale offered in full ("SalePopup"): what its pack holds (the
// gems, and as its display record says the pro licence, premium research
// cards and boosters), the store price, and a countdown to its end; bought
// through the sales system ("Sales/Purchase"). A bought sale leaves the
// player's sales; buying the day's offer of the local rotation moves the
// rotation on (the next offer starts at the next day's midnight), buying
// another sale keeps the day's offer. TaskShowSalePopup shows the popup
// once per session after the HUD has appeared.
#include <memory>
#include <string>
#include <vector>

#include "data/InAppStaticModel.h"
#include "data/SaleRecords.h"
#include "kernel/ITimeProvider.h"
#include "kernel/tasks/Task.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "presentation/kit/ScrollingEffectMgr.h"

namespace corebase {
class INativeInAppSystem;
class SalesSystem;
class ISale;
template <typename T>
class IWarehouse;
class IGameDynamicModel;
}  // namespace corebase
namespace server {
class CallPurchaseSale;
class UserModel;
}  // namespace server

namespace quorvanta {

class CharacterSystem;
class FarmSystem;
class GameController;
class GameDynamicModel;
class GameStaticModel;
class IGamePreferences;
class IIdleEventSystem;
struct SaleInfoStaticModel;

// One content line of the sale popup.
class SaleWidget : public platform::Component {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> rarityLabel, nameLabel, descriptionLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void SetName(const std::string& text);
    void SetDescription(const std::string& text);
    void SetRarity(const std::string& text);
    void SetIcon(const std::string& sprite, presentation::IAssetProvider* assets);
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
};

class SalePopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "SalePopup";
    static constexpr const char* kLocalTier = "QEVS_SALE_TIER_2";
    static constexpr float kRefreshSeconds = 0.2f;

    platform::Ref<platform::Image> frame;
    platform::Ref<presentation::ScrollingEffectMgr> patternScrollEffect;
    platform::Ref<platform::Image> titleFrame;
    platform::Ref<platform::Label> title;
    platform::Ref<platform::Image> multiplierFrame;
    platform::Ref<platform::Label> multiplierLabel;
    platform::Ref<platform::Image> illustration;
    platform::Ref<platform::Label> gemsLabel;
    platform::Ref<presentation::BasicButton> buyButton;
    platform::Ref<platform::Label> timeLeftLabel;
    platform::Ref<SaleWidget> licenseWidget;
    platform::Ref<platform::GameObject> fakeSaleWidget;
    std::vector<platform::Ref<SaleWidget>> cardSaleWidgets;
    platform::Ref<platform::Image> valueImage;
    std::shared_ptr<corebase::SaleDynamicModel> saleDynamicModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;

    void SetModel(const std::any& model) override;
    void SetSaleDynamicModel(std::shared_ptr<corebase::SaleDynamicModel> sale) { saleDynamicModel = std::move(sale); }
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void SetPrice();
    void RefreshTimeLeft();
    void StopRefreshTimeLeft();
    void OnBuyButtonClick();
    void ShowWaitPopup();
    void OnBuySuccess(const server::CallPurchaseSale& call);
    void OnBuyFail();
    void RefreshResearches();

    // The countdown text: hours, minutes and seconds, or days first when more than 86399 seconds are left.
    static std::string TimeLeftText(int seconds);
    bool isCountingDown() const { return _countdown.IsRunning(); }
    const std::shared_ptr<corebase::SaleDynamicModel>& localTierSale() const { return _tierSale; }

private:
    void FindLocalTierSale();
    platform::Routine CountDown();
    int Now() const;

    GameController* _gameController = nullptr;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    std::shared_ptr<GameStaticModel> _staticModel;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<corebase::INativeInAppSystem> _nativeInAppSystem;
    std::shared_ptr<corebase::SalesSystem> _salesSystem;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<GameDynamicModel> _dynamicModel;
    std::shared_ptr<corebase::IWarehouse<corebase::ISale>> _salesWarehouse;
    CharacterSystem* _characterSystem = nullptr;
    std::shared_ptr<IGamePreferences> _preferences;
    std::shared_ptr<SaleInfoStaticModel> _saleInfo;
    std::shared_ptr<const corebase::InAppStaticModel> _pack;
    platform::RoutineHandle _countdown;
    std::shared_ptr<corebase::SaleDynamicModel> _tierSale;
    bool _buying = false;
};

// Start-up task: once per session, after the HUD has shown, the popup with
// the first running sale that fits the game's mode; completes when it is closed.
class TaskShowSalePopup : public kernel::Task {
public:
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    platform::Routine ShowSaleAndWait();
    std::shared_ptr<corebase::SaleDynamicModel> SaleToShow() const;

    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<server::UserModel> _userModel;
    std::shared_ptr<GameDynamicModel> _dynamicModel;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    std::shared_ptr<IIdleEventSystem> _idleEventSystem;
};

}  // namespace quorvanta
