#pragma once
// The cells of the challenges list: an open challenge (ChallengeWidget: its
// name and description in sheet "CHALLENGES", rank emblem, the fruit it
// needs, its plants goal with the first farm's progress, its reward and a
// claim button once the farm loop has completed it), a finished challenge
// group (CompletedChallengeWidget), and the plants goal inside a cell
// (ChallengeFruitWidget, greyed while the first farm is on another level).
//
// A claim locks the HUD counter of the reward and goes through the quests
// service; on the server's OK the local challenge record is dropped, the
// reward lands (gems fly, ancient seeds play their loading sequence, gold
// and infinity seeds are paid by the client), the game picks the next
// challenge, the HUD refreshes its quest button and the claim hook runs. A
// refused claim, or a cell taken away during a claim, releases the counter.
#include <functional>
#include <memory>
#include <string>

#include "kernel/extensions/ColorLibrary.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScrollList.h"
#include "screens/kit/ListCells.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace corebase {
class Quest;
class QuestGroup;
class QuestsSystem;
struct QuestStaticModel;
}  // namespace corebase
namespace server {
class UserController;
}

namespace quorvanta {

class FarmSystem;
class GameController;
class MainMenu;

class ChallengeFruitWidget : public platform::Component, public kernel::IInjectable {
public:
    platform::Ref<platform::Slider> progressBar;
    platform::Ref<platform::Image> plantsIcon, progressBarBackground;
    platform::Ref<platform::Label> plantsLabel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    GameController* _gameController = nullptr;
    bool isShownAsEnabled = false;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show();
    void Hide();
    void SetAsEnabled();
    void SetAsDisabled();
};

class ChallengeWidget : public InjectedCell {
public:
    enum class eRewardType { GOLD = 0, GEMS = 1, INFINITY_SEEDS = 2 };
    enum class eButtonState { NONE = 0, IN_PROGRESS = 1, COMPLETED = 2 };
    static constexpr const char* kIdentifier = "CHALLENGE";

    platform::Ref<platform::Label> nameLabel, descriptionLabel, rewardLabel;
    platform::Ref<platform::Image> rankIcon, evolutionIcon, rewardFrame, rewardIcon;
    platform::Ref<platform::GameObject> evolutionUnknown, claimButton, disabledClaimButton;
    platform::Ref<ChallengeFruitWidget> challengeFruitWidget;

    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<corebase::QuestsSystem> _questsSystem;
    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<server::UserController> _userController;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;

    ChallengeWidget() : InjectedCell(kIdentifier) {}
    void Deserialize(platform::SceneFields& fields) override;
    void InjectCell(kernel::DiContainer& container) override;
    void OnDisable() override;

    void SetQuestGroup(std::shared_ptr<corebase::QuestGroup> group) { questGroup_ = std::move(group); }
    void SetQuestModel(std::shared_ptr<corebase::Quest> quest);
    void SetClaimCallback(std::function<void()> hook) { claimCallback_ = std::move(hook); }
    void Show();
    void Hide();
    void Refresh();
    void RefreshProgress();
    void OnClaimButtonClick();

    eButtonState buttonState() const { return _buttonState; }
    eRewardType rewardType() const { return _rewardType; }
    bool isClaiming() const { return _isClaiming; }
    const std::shared_ptr<corebase::Quest>& questModel() const { return quest_; }

private:
    void RefreshReward();
    void OnClaimedOk();
    void OnClaimedFail();
    void UnlockCounter();
    double Goal(size_t index) const;
    std::string ChallengeId() const;

    std::shared_ptr<corebase::QuestGroup> questGroup_;
    std::shared_ptr<corebase::Quest> quest_;
    std::function<void()> claimCallback_;
    eRewardType _rewardType = eRewardType::GEMS;
    eButtonState _buttonState = eButtonState::NONE;
    bool _isClaiming = false;
    platform::Ref<MainMenu> _mainMenu;
};

class CompletedChallengeWidget : public InjectedCell {
public:
    static constexpr const char* kIdentifier = "COMPLETED";

    platform::Ref<platform::Label> nameLabel;
    platform::Ref<platform::Image> rankIcon, evolutionIcon;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    CompletedChallengeWidget() : InjectedCell(kIdentifier) {}
    void Deserialize(platform::SceneFields& fields) override;
    void InjectCell(kernel::DiContainer& container) override;
    void SetQuestStaticModel(std::shared_ptr<corebase::QuestStaticModel> definition) {
        definition_ = std::move(definition);
    }
    void Show();
    void Hide();

private:
    std::shared_ptr<corebase::QuestStaticModel> definition_;
};

}  // namespace quorvanta
