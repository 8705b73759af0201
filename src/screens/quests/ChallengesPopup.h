#pragma once
// The challenges of the group "CHALLENGES" ("ChallengesPopup"): a recycling
// list of the finished challenge groups first, in group order (each showing
// the group's last challenge), then each open group's first challenge. The
// open cells refresh their progress every frame; a claimed challenge hides
// the popup.
//
// ChallengeNotificationMenu is the HUD's banner: "a challenge is available",
// or "completed" with the tier's emblem; it hides 3 s after it was last asked
// to show.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/IGameStaticModel.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/core/Routine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/IUISoundPlayer.h"
#include "presentation/kit/QuorvantaBasicMenu.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/quests/ChallengeWidgets.h"

namespace corebase {
template <typename T>
class IWarehouse;
}

namespace quorvanta {

class ChallengesScroller : public platform::Component, public kernel::IInjectable, public platform::IScrollListDelegate {
public:
    enum class eCellType { CHALLENGE = 0, COMPLETED = 1 };
    static constexpr float kChallengeCellSize = 422.4f;
    static constexpr float kCompletedCellSize = 195.9f;

    platform::Ref<platform::UiScrollList> list;
    platform::Ref<ChallengeWidget> challengeCell;
    platform::Ref<CompletedChallengeWidget> completedCell;
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupsWarehouse;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;

    void Show();
    void Hide();
    void SetClaimCallback(std::function<void()> hook) { claimCallback_ = std::move(hook); }

    int GetNumberOfCells(platform::UiScrollList&) override { return static_cast<int>(_cellTypes.size()); }
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

    const std::vector<eCellType>& cellTypes() const { return _cellTypes; }
    const std::vector<int>& challengeIndexes() const { return _challengeIndexes; }

private:
    std::vector<eCellType> _cellTypes;
    std::vector<int> _challengeIndexes;
    std::shared_ptr<corebase::QuestGroup> _questGroup;
    std::function<void()> claimCallback_;
    kernel::DiContainer* _container = nullptr;  // injects each cell once
};

class ChallengesPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "ChallengesPopup";
    platform::Ref<ChallengesScroller> challengesScroller;

    void Deserialize(platform::SceneFields& fields) override;
    void OnPopupInAnimationStart() override;
    void OnOutAnimationFinish() override;
};

class ChallengeNotificationMenu : public presentation::QuorvantaBasicMenu {
public:
    static constexpr const char* DEFAULT_RANK_ICON = "icon_emblem_1";
    static constexpr float AUTO_HIDE_SECONDS = 3;

    std::string openSound;
    platform::Ref<platform::Label> title;
    platform::Ref<platform::Image> rankIcon;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    // A tier (int) shows the banner as completed; no model shows it as available.
    void SetModel(const std::any& model) override;
    void OnInAnimationStart() override;

    void ShowAsCompleted(int tier);
    void ShowAsAvailable();
    bool isWaitingToHide() const { return autoHide_.IsRunning(); }

private:
    void ShowBanner();
    platform::Routine WaitAndHide();
    std::optional<std::string> _rankIcon;
    platform::RoutineHandle autoHide_;
};

}  // namespace quorvanta
