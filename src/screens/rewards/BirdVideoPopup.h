#pragma once
// The bonus drone's gift ("BirdVideoPopup"): money or gems for one rewarded
// video ("bird_video"). Money is paid at once and flies to the HUD; gems are
// granted by the server ("/User/DroneClaim", the amount shown is only shown)
// and fly to the gems counter; a failed gem claim releases the counter and
// keeps the offer open. Cancel closes it; a tap on the background does
// nothing. A second accept while the first runs does nothing.
#include <memory>

#include "game/screens/GamePopups.h"
#include "kernel/ITimeProvider.h"
#include "kernel/di/DiContainer.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace services {
class VideoAdSystem;
}

namespace quorvanta {

class GameController;

class BirdVideoPopup : public presentation::QuorvantaBasicPopup, public IBirdVideoPopup {
public:
    using IBirdVideoPopup::kMenuName;
    using eGiftType = IBirdVideoPopup::eGift;
    static constexpr const char* kPlacement = "bird_video";
    static constexpr const char* COLOR_INFIX = " <color=#53616FFF>";

    platform::Ref<platform::Image> giftIcon;
    platform::Ref<platform::Label> giftLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetGift(eGiftType gift, double amount) override {
        _giftType = gift;
        _giftAmount = amount;
    }
    void Show() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnPopupBackgroundClick() override {}

    void OnAcceptButtonClick();
    void OnCancelButtonClick() { Hide(); }
    bool busy() const { return _busy; }

private:
    void Grant();

    std::shared_ptr<services::VideoAdSystem> _videoAdSystem;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    GameController* _gameController = nullptr;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    kernel::DiContainer* _container = nullptr;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;

    int _videoStartTimestamp = 0;
    eGiftType _giftType = eGiftType::GOLD;
    double _giftAmount = 0;
    bool _busy = false, _gemsLocked = false;
};

}  // namespace quorvanta
