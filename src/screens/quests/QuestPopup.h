#pragma once
// The current quest of the group "DEFAULT_QUEST" ("QuestPopup"): its name and
// goal (sheet "QUESTS"), its progress and best progress, its place in the
// group ("3/20") and its reward, with a claim button once the goal is reached
// (a disabled one, and the requires-online label, while offline).
//
// A claim locks the HUD counter its reward flies to and goes through the
// quests service, which grants the server's reward at once; on the server's
// OK the reward flies (gems), or the client pays its own (gold, infinity
// seeds), the game picks the next quest and the popup hides. A refused claim
// releases the counter and leaves the popup open; a tap during a claim is ignored.
#include <memory>
#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace corebase {
class Quest;
class QuestGroup;
class QuestsSystem;
template <typename T>
class IWarehouse;
}  // namespace corebase
namespace server {
class UserModel;
}

namespace quorvanta {

class GameController;
class MainMenu;
struct LocalQuestModel;

class QuestPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "QuestPopup";
    enum class eRewardType { GOLD = 0, GEMS = 1, INFINITY_SEEDS = 2 };

    platform::Ref<platform::Label> title, questNameLabel, questDescriptionLabel, rewardLabel, questCountLabel,
        requiresOnlineLabel;
    // The quest's progress against its goal ("12 / 20"), beside the bars.
    platform::Ref<platform::Label> questProgressLabel;
    platform::Ref<platform::Image> questIcon, rewardIcon;
    platform::Ref<platform::Slider> highestQuestProgressBar, questProgressBar;
    platform::Ref<platform::GameObject> claimButton, disabledClaimButton;

    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupsWarehouse;
    std::shared_ptr<corebase::QuestsSystem> _questsSystem;
    GameController* _gameController = nullptr;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<server::UserModel> _userModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnPopupInAnimationStart() override;
    void OnPopupOutAnimationStart() override;
    void Update() override;

    void Refresh();
    void RefreshProgress();
    void OnClaimButtonClick();
    void OnClaimedOk();
    void OnClaimedFail();

    bool isClaiming() const { return _isClaiming; }
    eRewardType rewardType() const { return _rewardType; }
    // The description's value of the quest's type and goal.
    // "progress / goal" in the numbers the quest's description uses; the progress is shown up to the goal.
    static std::string ProgressText(int localQuestType, double progress, double goal);
    static std::string DescriptionValue(int localQuestType, double goal);

private:
    void UnlockResources();
    double Goal() const;
    std::shared_ptr<corebase::Quest> ClaimedQuest() const;

    std::shared_ptr<corebase::QuestGroup> _questGroup;
    std::shared_ptr<LocalQuestModel> _localQuest;
    bool _isClaiming = false;
    float _lastProgressPercentage = 0;
    double _localRewardAmount = 0;  // of the quest being claimed
    eRewardType _rewardType = eRewardType::GEMS;
    platform::Ref<MainMenu> _mainMenu;
};

}  // namespace quorvanta
