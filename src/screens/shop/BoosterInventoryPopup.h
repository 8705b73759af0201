#pragma once
// The booster inventory ("BoosterInventoryPopup"): every booster of the
// static data (event-only ones too) as a pooled BoosterItemWidget with the
// number held, and the bolt boosters' summed bonus. A tap on a held booster
// uses one: "/User/ConsumeBoost", and only once the server has confirmed it
// the booster is applied to the game model (an earnings booster runs for its
// duration after any running one; the time machine pays the farms' earnings
// of its duration at once and pulls every running booster's end, and the
// video power-up's, that much earlier), its sound and effect play and the
// popup hides. During a live event a booster locked in events shows grey
// and cannot be used; offline no booster can.
#include <memory>
#include <string>
#include <vector>

#include "game/model/BoosterStaticModel.h"
#include "kernel/ITimeProvider.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/IUISoundPlayer.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace server {
class UserModel;
}

namespace quorvanta {

class FarmSystem;
class GameController;
class GameDynamicModel;
class GameStaticModel;
class IIdleEventSystem;

class BoosterItemWidget : public platform::Component, public kernel::IInjectable {
public:
    using eBoosterId = BoosterStaticModel::eBoosterId;
    static constexpr const char* kGreyMaterial = "Grey";

    platform::Ref<platform::Label> title;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> durationLabel, earningsLabel, descriptionLabel;
    platform::Ref<presentation::BasicButton> useButton, disabledUseButton;
    platform::Ref<platform::Image> frame;
    platform::Ref<platform::Label> amountLabel, requiresOnlineLabel;
    std::shared_ptr<BoosterStaticModel> boosterStaticModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;

    void SetBoosterStaticModel(std::shared_ptr<BoosterStaticModel> booster) { boosterStaticModel = std::move(booster); }
    void Show();
    void RefreshButton();
    void Hide();
    void OnButtonClick();
    // The booster's run in the game model (after the server confirmed its use).
    void ApplyBooster(const BoosterStaticModel& booster);
    void ShowEffect();
    void ShowBoltEffect(bool atCentre);

    int quantity() const { return _quantity; }
    bool isLocked() const { return _locked; }
    bool isProcessing() const { return _processing; }
    static void ResetSharedColors() { Shared() = {}; }

private:
    struct SharedColors {
        bool loaded = false;
        platform::Color frameDefault, frameLocked, frameEmpty, requiresOnlineDefault, requiresOnlineEmpty;
    };
    static SharedColors& Shared();
    void OnConsumed();
    int Now() const;

    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<GameDynamicModel> _gameDynamicModel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<server::UserModel> _userModel;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    GameController* _gameController = nullptr;
    kernel::DiContainer* _container = nullptr;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;
    std::shared_ptr<IIdleEventSystem> _idleEventSystem;
    bool _processing = false;
    bool _locked = false;
    int _quantity = 0;
    std::shared_ptr<BoosterStaticModel> _consuming;
};

class BoosterInventoryPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "BoosterInventoryPopup";
    static constexpr const char* kItemWidget = "BoosterItemWidget";

    platform::Ref<platform::Label> boltDescriptionLabel;
    platform::Ref<platform::GameObject> scrollContent;
    // Where the item widgets stand under the scroll content: a grid of
    // `columns`, each cell `cellSize` apart, the first at the content's top left.
    int columns = 2;
    platform::Vector3 cellSize{420, 330, 0};

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnOutAnimationFinish() override { OnOutAnimationEnd(); }
    // The popup has closed: its widgets go back to the pool.
    void OnOutAnimationEnd();
    void OnDestroy() override;

    const std::vector<platform::Ref<BoosterItemWidget>>& itemWidgets() const { return _itemWidgets; }

private:
    void SetBoosterWidgets();
    void FreeWidgets();

    kernel::DiContainer* _container = nullptr;
    std::shared_ptr<GameStaticModel> _staticModel;
    std::vector<platform::Ref<BoosterItemWidget>> _itemWidgets;
};

}  // namespace quorvanta
