#pragma once
// The prestige screen ("PrestigePopup", from the HUD or the portal on the
// map): the infinity seeds held and their earnings bonus, the seeds a
// prestige would give now (the first prestige after its tutorial adds the
// configured extra seeds) and the prestige itself, after a confirmation:
// every farm starts again and the seeds are added. Before the player has
// seeds or reaches the tutorial's amount, it shows the lifetime money needed
// and a bar towards it.
#include <memory>

#include "game/screens/FarmPopups.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace server {
class UserModel;
}

namespace quorvanta {

class FarmSystem;
class GameController;
class GameStaticModel;
class InfoWidget;

class PrestigePopup : public presentation::QuorvantaBasicPopup, public IPrestigePopup {
public:
    using IPrestigePopup::kMenuName;
    enum class eMode { NONE = 0, ENABLED = 1, DISABLED = 2 };

    platform::Ref<platform::GameObject> unlockedContent;
    platform::Ref<platform::Label> infinitySeedsLabel, earningBonusLabel, descriptionLabel, prestigeEarnedLabel;
    platform::Ref<platform::GameObject> prestigeButton, disabledPrestigeButton, goalWidget;
    platform::Ref<platform::Label> goalDescriptionLabel;
    platform::Ref<platform::GameObject> prestigeFrameObject;
    platform::Ref<InfoWidget> infinitySeedsInfoWidget;
    platform::Ref<platform::Label> ancientSeedsLabel;
    platform::Ref<InfoWidget> ancientSeedsInfoWidget;
    platform::Ref<platform::Label> descAmountLabel, deltaEarningLabel;
    platform::Ref<platform::GameObject> lockedContet;
    platform::Ref<platform::Label> amountNeededLabel, currentTotalEarningsLabel;
    platform::Ref<platform::Slider> totalEarningBar;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void Update() override;

    void OnPrestigeButtonClick();
    void OnInfinitySeedsInfoButtonClick();
    void OnAncientSeedsInfoButtonClick();

    eMode mode() const { return _mode; }
    bool isPrestigeLocked() const { return _isPrestigeLocked; }
    double infinitySeedsEarned() const { return _infinitySeedsEarned; }

private:
    bool IsLocked() const;
    void SetMode(eMode mode);
    void Refresh();
    void AcceptPrestige();

    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<server::UserModel> _userModel;
    platform::Ref<presentation::MenuProvider> _menuProvider;

    eMode _mode = eMode::NONE;
    double _infinitySeedsEarned = 0;
    bool _isPrestigeLocked = false;
    bool _shownOnce = false;
};

}  // namespace quorvanta
