#pragma once
// The daily reward ("DailyRewardPopup"): a row of day widgets (collected,
// ready, coming) drawn from the "DAILY_QUEST" calendar and today's reward
// with its claim button. A claim goes through the quests service (today's
// quest is granted at once and leaves the group); on the server's OK a prize
// list's first prize decides what lands (boosters fly to their button, any
// other prize names a premium research, which every farm applies again),
// else gems fly to their counter; a refused claim releases the gems counter.
// The popup hides after either answer.
//
// TaskShowDailyRewardPopup, a step of the game scene's start, shows it when
// today's quest is ready (no tutorial running or shown this run, online) and
// completes once it is closed.
#include <memory>
#include <string>
#include <vector>

#include "kernel/extensions/ColorLibrary.h"
#include "kernel/tasks/Task.h"
#include "liveops/quests/DailyQuestCalendar.h"
#include "platform/core/Routine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace corebase {
class QuestsSystem;
template <typename T>
class IWarehouse;
}  // namespace corebase
namespace server {
class CallQuestsClaim;
class UserModel;
}  // namespace server

namespace quorvanta {

class FarmSystem;
class GameController;
class MainMenu;

class DailyRewardWidget : public platform::Component, public kernel::IInjectable {
public:
    platform::Ref<platform::Image> frame, icon, amountFrame;
    platform::Ref<platform::Label> dayLabel, amountLabel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show(const corebase::DailyQuestCalendar::Day& day);
    void Hide();
    void SetInfo(const corebase::QuestStaticModel& definition);
    corebase::DailyQuestCalendar::eState state() const { return state_; }

private:
    corebase::DailyQuestCalendar::eState state_ = corebase::DailyQuestCalendar::eState::COMING;
};

class DailyRewardPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "DailyRewardPopup";
    static constexpr const char* dailyRewardsID = corebase::DailyQuestCalendar::kGroupId;

    std::vector<platform::Ref<DailyRewardWidget>> rewardWidgets;
    platform::Ref<platform::Image> rewardIcon;
    platform::Ref<platform::Label> dayLabel, gemsLabel, typeLabel, nameLabel;

    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupsWarehouse;
    std::shared_ptr<corebase::QuestsSystem> _questsSystem;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnPopupInAnimationStart() override;
    void OnOutAnimationFinish() override;
    // The back key asks whether to quit; a tap on the background does nothing.
    void OnNativeBackButtonClick() override { OnCloseButtonClick(); }
    void OnPopupBackgroundClick() override {}

    void Refresh();
    void RefreshTodayQuest();
    void OnClaimQuestClick();
    void OnClaimedOk(server::CallQuestsClaim& call);
    void OnClaimedFail();
    // Every farm applies the premium research of that template again.
    void RefreshResearches(const std::string& researchTemplateId);

    bool claiming = false;

private:
    void FlyAndHide(const char* widgetName);
    std::shared_ptr<corebase::QuestGroup> _dailyRewardsGroup;
    std::shared_ptr<corebase::Quest> _questToClaim;
    platform::Ref<MainMenu> _mainMenu;
};

class TaskShowDailyRewardPopup : public kernel::Task {
public:
    std::shared_ptr<server::UserModel> _userModel;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupsWarehouse;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    platform::Routine WaitWhileShown(platform::Ref<DailyRewardPopup> popup);
};

}  // namespace quorvanta
