#pragma once
// The live event's rewards ("IdleEventRewardsPopup"): the running or
// announced event's texts and product, the medal it awards, the recycling
// list of its rewards with their progress, a countdown redrawn each second,
// and the buttons that switch between event mode and normal mode. While it is
// shown it holds exactly one subscription to the server clock's second.
#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "server/ServerTimeController.h"

namespace quorvanta {

class FarmSystem;
class GameController;
class GameStaticModel;
class IdleEventRewardCellView;
class IdleEventSystem;
struct IdleEventRewardStaticModel;
struct IdleEventStaticModel;
struct SaveModel;

class IdleEventRewardsScroller : public platform::Component,
                                 public kernel::IInjectable,
                                 public platform::IScrollListDelegate {
public:
    static constexpr float kCellSize = 212;

    platform::Ref<platform::UiScrollList> list;
    platform::Ref<IdleEventRewardCellView> eventRewardCell;
    std::vector<std::shared_ptr<IdleEventRewardStaticModel>> dataList;
    std::shared_ptr<SaveModel> _saveModel;
    IdleEventSystem* _idleEventSystem = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show(const std::string& eventId);
    void Hide();
    void RefreshRewards();

    int GetNumberOfCells(platform::UiScrollList&) override { return static_cast<int>(dataList.size()); }
    float GetCellViewSize(platform::UiScrollList&, int) override { return kCellSize; }
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    kernel::DiContainer* _container = nullptr;
};

class IdleEventRewardsPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "IdleEventRewardsPopup";

    platform::Ref<IdleEventRewardsScroller> _rewardsScroller;
    platform::Ref<platform::Image> _iconProduct, _medalIcon;
    platform::Ref<platform::Label> _descLabel, _titleLabel, _medalDescLabel, _medalTitleLabel, _timerLabel,
        _accessEventButtonLabel, _productValueLabel;
    platform::Ref<platform::GameObject> _accessEventButton, _accessNormalButton, _accessDisabledButton;

    const GameStaticModel* _gameStaticModel = nullptr;
    FarmSystem* _farmSystem = nullptr;
    IdleEventSystem* _eventSystem = nullptr;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnPopupInAnimationStart() override;
    void OnOutAnimationFinish() override;
    void OnDestroy() override { Unsubscribe(); }

    void SetContent();
    void RefreshRewards();
    void OnEnterEventButtonClick();
    void OnEnterNormalButtonClick();
    // How many second handlers the popup has on the bus (0 or 1).
    int secondSubscriptions() const { return subscribed_ ? 1 : 0; }

private:
    void OnSecondElapsed(const server::ServerTimeController::SecondElapsedEvent&);
    void SetHeader(const IdleEventStaticModel& event);
    void SetFooter(const IdleEventStaticModel& event);
    void SetButtons();
    void SetTimer();
    void Subscribe();
    void Unsubscribe();

    bool subscribed_ = false;
};

}  // namespace quorvanta
