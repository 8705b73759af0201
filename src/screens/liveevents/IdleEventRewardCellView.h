#pragma once
// One reward of a live event, as the event's rewards list and the reward
// announcement show it: its icon and title by kind (gems, boosters or a
// medal), the objective of products sold with the progress towards it and a
// check mark once it is reached. IdleEventRewardView is a small reward badge.
#include <memory>
#include <string>

#include "kernel/di/IInjectable.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "screens/kit/ListCells.h"
#include "presentation/assets/IAssetProvider.h"

namespace platform {
class Slider;
}

namespace quorvanta {

class GameController;
class IdleEventSystem;
struct IdleEventRewardStaticModel;
struct IdleEventStaticModel;
struct SaveModel;

// A count in the game's short unit form ("1.5 K"), without a trailing blank when it has no unit.
std::string ShortUnitText(double value);

class IdleEventRewardView : public platform::Component {
public:
    platform::Ref<platform::Image> _icon;
    platform::Ref<platform::Label> _amountLabel;

    void Deserialize(platform::SceneFields& fields) override;
    // The icon alone, the amount label hidden.
    void Show(const std::string& sprite);
    void Show(const std::string& sprite, const std::string& amountText);
};

class IdleEventRewardCellView : public InjectedCell {
public:
    static constexpr const char* kIdentifier = "IDLE_EVENT_REWARD";
    static constexpr const char* kCompletedIcon = "icon_upgrade_completed";
    static constexpr const char* kIncompleteIcon = "icon_objetive_event_incompleted";

    std::shared_ptr<IdleEventRewardStaticModel> eventRewardModel;
    platform::Ref<platform::Image> _icon, _checkIcon;
    platform::Ref<platform::Label> _titleLabel, _descLabel, _objectiveLabel;
    platform::Ref<platform::Slider> _sliderObjective;
    platform::Ref<platform::GameObject> _rewardsTransform;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    GameController* _gameController = nullptr;
    IdleEventSystem* _idleEventSystem = nullptr;
    std::shared_ptr<SaveModel> _saveModel;

    IdleEventRewardCellView() : InjectedCell(kIdentifier) {}
    void Deserialize(platform::SceneFields& fields) override;

    void Show(std::shared_ptr<IdleEventRewardStaticModel> reward, std::shared_ptr<SaveModel> save);
    void RefreshView(std::shared_ptr<IdleEventRewardStaticModel> reward);
    // Each second: the running event's progress, in event mode only.
    void RefreshCellView();
    void RefreshObjective();
    void RefreshProgress(double current, double objective);
    void RefreshReward();
    std::string GetObjectiveDescription(const IdleEventRewardStaticModel* reward,
                                        const IdleEventStaticModel* event) const;
    // The fill of the bar shown last (0..1).
    float fill() const { return fill_; }

protected:
    void InjectCell(kernel::DiContainer& container) override;

private:
    bool InEventMode() const;
    float fill_ = 0;
};

}  // namespace quorvanta
