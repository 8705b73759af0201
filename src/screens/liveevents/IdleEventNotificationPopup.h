#pragma once
// The announcement of a live-event reward just reached
// ("IdleEventNotificationPopup"): the reward as a cell of the rewards list,
// and an accept button that claims it from the server behind the wait popup.
// Whatever the outcome the popup hides and the game checks rewards again, so
// a refused claim is announced anew on a later frame.
#include <memory>

#include "game/screens/GamePopups.h"
#include "platform/scene/Object.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace presentation {
class MenuProvider;
}

namespace quorvanta {

class IdleEventRewardCellView;
class IdleEventSystem;
class MainMenu;
struct SaveModel;

class IdleEventNotificationPopup : public presentation::QuorvantaBasicPopup, public IIdleEventNotificationPopup {
public:
    using IIdleEventNotificationPopup::kMenuName;

    IdleEventSystem* _idleEventSystem = nullptr;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    platform::Ref<IdleEventRewardCellView> _rewardView;
    std::shared_ptr<IdleEventRewardStaticModel> _model;
    std::shared_ptr<SaveModel> _saveModel;
    platform::Ref<MainMenu> _mainMenu;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnPopupInAnimationStart() override;

    void SetReward(std::shared_ptr<IdleEventRewardStaticModel> reward) override;
    void Show() override { QuorvantaBasicPopup::Show(); }
    void OnAcceptButtonClick();
    void ShowWaitPopup();
    void HideWaitPopup();

private:
    void OnClaimSucceeded();
    void OnClaimFailed();

    kernel::DiContainer* container_ = nullptr;
};

}  // namespace quorvanta
